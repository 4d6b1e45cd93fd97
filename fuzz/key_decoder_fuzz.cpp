// What a terminal sends: whatever bytes arrive, the decoder reads them to
// the end and gives only keys the program knows and mouse reports on cells
// of sense. The first byte's low bit says whether mouse reporting is on; a
// byte 0xFF ends a burst (a pause before the next bytes).
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.hpp"
#include "platform/terminal/key_decoder.hpp"
#include "platform/terminal/pc_keys.hpp"

using quorbel::fuzz::check;
namespace platform = quorbel::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::vector<std::string> bursts(1);
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0xFF) {
            bursts.emplace_back();
        } else {
            bursts.back().push_back(static_cast<char>(data[i]));
        }
    }
    platform::StringByteSource source(bursts);
    platform::KeyDecoder decoder(source, {});
    decoder.setMouseReporting((data[0] & 1) != 0);
    std::size_t keys = 0;
    while (const std::optional<platform::KeyEvent> key = decoder.nextKey(true)) {
        check(++keys <= size, "no more keys than bytes");
        if (key->isExtended(platform::kScanMouse)) {
            const platform::MouseEvent& mouse = key->mouse;
            check(mouse.action != platform::MouseAction::kNone,
                  "a mouse report says what happened");
            check(mouse.x >= 0 && mouse.y >= 0, "a mouse report's cell is on the screen's side");
            check(mouse.button >= 0 && mouse.button <= platform::kUnknownButton, "a known button");
        } else if (key->isExtended(platform::kScanTyped)) {
            check(key->codePoint > 0x7F && key->codePoint <= 0x10FFFF &&
                      (key->codePoint < 0xD800 || key->codePoint > 0xDFFF),
                  "a character typed beyond code page 437 is a Unicode scalar value");
        } else if (key->extended) {
            check(key->code > 0 && key->code < 0x100, "a scan code");
        } else {
            check(key->code > 0 && key->code < 0x100, "a character");
        }
    }
    return 0;
}
