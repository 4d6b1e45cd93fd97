// FILE_ID.DIZ and DESC.SDI from uploads, and archive listings: any bytes
// give a description that keeps to the list's rules and listing lines that
// fit the contents window, without a crash.
#include <cstdint>
#include <string_view>

#include "fuzz_check.hpp"
#include "ops/archives/file_id_text.hpp"
#include "ui/dialogs/contents_window.hpp"

// Reads the same bytes four times, once for each pairing of the extended-description marker (NUL
// or '|') with the 256 cut switched on or off.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const char marker : {'\0', '|'}) {
        for (const bool cut : {true, false}) {
            quorbel::AppConfig config;
            config.ExtendedDesc = marker;
            config.descriptions256 = cut;
            const auto description = quorbel::ops::descriptionFromFileId(bytes, config);
            // An empty optional means the bytes yielded no description, so there is nothing to
            // check for this pairing.
            if (!description) {
                continue;
            }
            quorbel::fuzz::check(!cut || description->size() <= 256, "cut to 256");
            quorbel::fuzz::check(description->find('\r') == std::string::npos &&
                                     description->find('\0') == std::string::npos &&
                                     description->find('\x1a') == std::string::npos,
                                 "no CR, NUL or Ctrl-Z reaches a description");
            // Line feeds are ruled out only when the marker is NUL. With '|' a line feed may
            // remain between lines.
            quorbel::fuzz::check(marker != 0 || description->find('\n') == std::string::npos,
                                 "joined lines hold no line feed");
            // Every byte must be below 128, for each marker and whether or not the cut is on.
            for (const char c : *description) {
                quorbel::fuzz::check(static_cast<unsigned char>(c) < 128,
                                     "high characters stripped");
            }
        }
    }
    // The contents listing depends on the bytes alone, so it is checked once, outside the
    // configuration loops.
    const auto lines = quorbel::ui::contentsLines(bytes);
    quorbel::fuzz::check(lines.size() <= quorbel::ui::kContentsMostLines, "at most 400 lines");
    for (const auto& line : lines) {
        quorbel::fuzz::check(line.size() <= quorbel::ui::kContentsLineLength,
                             "at most 79 characters");
    }
    return 0;
}
