// quorbel.cfg: any bytes are read without a crash, and every setting stays
// within what the program can use.
#include <cstdint>
#include <sstream>
#include <string_view>

#include "core/config_reader.hpp"
#include "fuzz_check.hpp"

namespace {

// A Sleeper that returns at once, so the pauses asked for by batch reports cost a fuzz run
// nothing.
class NoSleep final : public quorbel::platform::Sleeper {
  public:
    void sleepMs(int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using quorbel::fuzz::check;
    quorbel::AppConfig config;
    std::ostringstream out;
    NoSleep sleeper;
    // Reports are written to a string stream so that every byte can be inspected after reading.
    quorbel::readConfiguration(std::string_view(reinterpret_cast<const char*>(data), size), config,
                               quorbel::batchConfigReports(out, sleeper));
    // Each report byte must be a newline or at least 32 and not 127. Bytes of 128 and above pass,
    // while ESC (27) or TAB (9) would abort the run.
    for (const char c : out.str()) {
        const auto byte = static_cast<unsigned char>(c);
        check(c == '\n' || (byte >= 32 && byte != 127),
              "the reports send no control byte to the terminal");
    }
    check(config.Adopt.size() <= quorbel::kMaxAdoptTypes, "at most 15 Adopt types");
    for (const auto& type : config.Adopt) {
        check(type.size() <= 3, "Adopt types have at most 3 characters");
    }
    for (int colour : {config.ColourName, config.ColourSize, config.ColourDate, config.ColourDesc,
                       config.ColourReadOnly, config.ColourComment, config.ColourOffline}) {
        check(colour >= 0 && colour <= 7, "colours are 0 to 7");
    }
    // The highlight must be 7 or a background colour in the high nibble. For example, 0x10 (16)
    // and 0x70 (112) pass, while 0x17 fails because 23 % 16 is 7, not 0.
    check(config.ColourHighlight == 7 ||
              (config.ColourHighlight % 16 == 0 && config.ColourHighlight <= 7 * 16),
          "the highlight is a background");
    check(config.FBP.size() <= 80 && config.DefDescription.size() <= 80,
          "a text value fits its 80-character piece");
    check(config.ProgramTimeout >= 0, "the program time limit is not negative");
    return 0;
}
