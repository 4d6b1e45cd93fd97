/*
 * Lays out the contents window text for a library listing. The name column is sized from the
 * members' names, each member becomes one line of name, size, date and time, and the text closes
 * with totals or a note that more members follow, then any read problem. Names are cleaned of
 * control characters before they are shown.
 */
#include "ops/archives/contents_listing.hpp"

#include <algorithm>
#include <cstdio>

namespace quorbel::ops {

namespace {

std::string shownName(const platform::ArchiveMember& member) {
    std::string name = member.name;
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Each control byte and DEL becomes one '?', so the name keeps its length.
        if (byte < 0x20 || byte == 0x7F) {
            c = '?';
        }
    }
    return name;
}

std::string twoDigits(int number) {
    char text[8];
    // Only the last two digits show: a year of 2024 gives "24", and 7 gives "07".
    std::snprintf(text, sizeof text, "%02d", number % 100);
    return text;
}

// Size, date and time in columns; a directory says so in place of a size.
std::string columnsOf(const platform::ArchiveMember& member, bool americanDate) {
    char size[24];
    if (member.directory) {
        // Twelve characters wide either way, so the columns after it line up.
        std::snprintf(size, sizeof size, "%12s", "<dir>");
    } else {
        std::snprintf(size, sizeof size, "%12llu", static_cast<unsigned long long>(member.size));
    }
    std::string text = size;
    if (member.dated) {
        const int first = americanDate ? member.month : member.day;
        const int second = americanDate ? member.day : member.month;
        text += "  " + twoDigits(first) + "/" + twoDigits(second) + "/" + twoDigits(member.year) +
                "  " + twoDigits(member.hour) + ":" + twoDigits(member.minute);
    } else {
        // Blanks stand where the date and time would be, keeping the encrypted mark in its column.
        text += "                 ";
    }
    if (member.encrypted) {
        text += "  encrypted";
    }
    return text;
}

std::string problemLine(const platform::ArchiveError& error) {
    std::string line = "The archive could not be read to its end: ";
    if (error.problem == platform::ArchiveProblem::kEncrypted) {
        line += "it is encrypted";
    } else {
        line += error.detail;
    }
    return line + "\n";
}

}  // namespace

std::string contentsListing(const platform::ArchiveListing& listing, bool americanDate) {
    // The column is at least as wide as the "Name" heading and at most kListingNameWidth: names of
    // 3 and 10 characters give 10, and one of 60 gives 48.
    std::size_t width = 4;
    for (const platform::ArchiveMember& member : listing.members) {
        width = std::max(width, std::min(member.name.size(), kListingNameWidth));
    }
    std::string text = "Name" + std::string(width - 4, ' ') + "        Size  Date      Time\n";
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
    for (const platform::ArchiveMember& member : listing.members) {
        std::string name = shownName(member);
        // A name wider than the column takes a line of its own, and the columns follow on the next
        // line behind a blank name column.
        if (name.size() > width) {
            text += name + "\n";
            name.clear();
        }
        text += name + std::string(width - name.size(), ' ') + columnsOf(member, americanDate);
        text += "\n";
        // Directories count toward neither the file count nor the bytes.
        if (!member.directory) {
            files++;
            bytes += member.size;
        }
    }
    // Totals of a listing cut short would be wrong, so only a note is given then.
    if (listing.more) {
        text += "... more members follow\n";
    } else {
        text += std::to_string(files) + (files == 1 ? " file, " : " files, ") +
                std::to_string(bytes) + " bytes\n";
    }
    // The reason comes after the totals, which then cover only the members read before the
    // problem.
    if (listing.error.failed()) {
        text += problemLine(listing.error);
    }
    return text;
}

}  // namespace quorbel::ops
