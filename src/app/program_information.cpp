/*
 * Answers --help and --version: informationRequested looks through the arguments in order and
 * returns the usage text or the version line for the first of them it finds, or nothing.
 */
#include "app/program_information.hpp"

#ifndef QUORBEL_VERSION
#error "QUORBEL_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace quorbel {

namespace {

// usageText returns this as is, and informationRequested returns a copy of it for --help.
constexpr std::string_view kUsage =
    "Usage: quorbel [OPTION]...\n"
    "Manage the file areas (files.bbs lists) of a BBS.\n"
    "\n"
    "Without an option quorbel shows its two-pane screen. With options it runs\n"
    "them as batch jobs, in the order given, without using the terminal.\n"
    "An option is matched by its beginning, in any case (-SORTALL runs -sort):\n"
    "  -adopt      adopt orphan files in all areas\n"
    "  -file_id    import FILE_ID.DIZ / DESC.SDI descriptions in all areas\n"
    "  -allfiles   write the listing of all files, quorbel.all\n"
    "  -sort       sort the lists of all areas by name\n"
    "  -dupelist   write the listing of duplicate files, quorbel.dup\n"
    "  -html       write the web page of all files (HtmlFile, quorbel.html)\n"
    "  --help      show this help and exit\n"
    "  --version   show the program's name and version and exit\n"
    "\n"
    "quorbel.cfg is read from the current directory (its name in any case);\n"
    "the listings are written there.\n"
    "\n"
    "Exit status:\n"
    "  0    the run ended normally\n"
    "  1    a batch run in which something failed (an unknown option, a list\n"
    "       not read or saved, a listing not written, no areas)\n"
    "  255  quorbel.cfg or the area file cannot be read, or the terminal\n"
    "       cannot be used (fewer than 20 rows)\n"
    "\n"
    "See quorbel(1) for the settings of quorbel.cfg.\n";

}  // namespace

std::optional<std::string> informationRequested(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        // Only the exact spellings count, so --HELP or --he get no answer here.
        if (argument == "--help") {
            return std::string(usageText());
        }
        if (argument == "--version") {
            return versionText();
        }
    }
    return std::nullopt;
}

std::string_view usageText() {
    return kUsage;
}

std::string versionText() {
    // QUORBEL_VERSION must expand to a string literal, because it is joined to the literals around
    // it at compile time; the #error above stops a build that lacks it.
    return "quorbel (Quorbel/2) " QUORBEL_VERSION "\n";
}

}  // namespace quorbel
