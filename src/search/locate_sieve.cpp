#include "search/locate_sieve.hpp"

#include "core/text/case_folding.hpp"
#include "core/text/line_encoding.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/file_entry.hpp"
#include "filelist/list_paths.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/path_text.hpp"
#include "platform/files/whole_file.hpp"

namespace quorbel::search {

namespace {

// Calls `found` with the place of each `c` in `text` until it says true;
// memchr, as a list holds thousands of bytes between them.
template <class Found>
bool anyPlaceOf(std::string_view text, char c, Found found) {
    for (std::size_t at = text.find(c); at != std::string_view::npos; at = text.find(c, at + 1)) {
        if (found(at)) {
            return true;
        }
    }
    return false;
}

bool holdsAny(std::string_view text, char a, char b) {
    return text.find(a) != std::string_view::npos || text.find(b) != std::string_view::npos;
}

// A line whose name is absolute: the reading normalises it ("C:\A\..\B"
// becomes "C:\B"), so the name shown is not the name written.
bool hasAbsoluteName(std::string_view text) {
    const auto startsLine = [&](std::size_t at) { return at == 0 || text[at - 1] == '\n'; };
    const auto drive = [&](std::size_t colon) {
        return colon > 0 && startsLine(colon - 1) &&
               platform::hasDriveLetter(text.substr(colon - 1));
    };
    return anyPlaceOf(text, '/', startsLine) || anyPlaceOf(text, '\\', startsLine) ||
           anyPlaceOf(text, ':', drive);
}

}  // namespace

LocateSieve::LocateSieve(std::string folded) : folded_(std::move(folded)) {
    const std::size_t first = folded_.find_first_not_of(' ');
    if (first != std::string::npos) {
        core_ = folded_.substr(first, folded_.find_last_not_of(' ') + 1 - first);
    }
    step_.fill(core_.size());
    for (std::size_t i = 0; i + 1 < core_.size(); ++i) {
        step_[static_cast<unsigned char>(core_[i])] = core_.size() - 1 - i;
    }
}

bool LocateSieve::mayHold(std::string_view text,
                          const std::function<bool()>& directoryHoldsName) const {
    // A text that spans lines or is all blanks, or a list with characters of
    // either code page (folded by Unicode, where a sign may fold to a
    // letter): only the reading can tell.
    if (core_.empty() || core_.find_first_of("\r\n") != std::string::npos ||
        text::hasHighBytes(text)) {
        return true;
    }
    // Every comment entry is named COMMENTS.
    if (text::holdsFolded(filelist::kCommentName, folded_)) {
        return true;
    }
    // Names and descriptions are the list's own bytes, the names filled out
    // with blanks: an entry that holds the text holds its core there.
    if (!text::hasHighBytes(core_) && holdsAscii(text)) {
        return true;
    }
    if (hasAbsoluteName(text)) {
        return true;
    }
    if (!holdsAny(text, '*', '?')) {
        return false;
    }
    // A wildcard line stands for the files the disk holds: in the download
    // directory, or (a pattern with a directory part) elsewhere.
    if (holdsAny(text, '/', '\\')) {
        return true;
    }
    return directoryHoldsName();
}

bool LocateSieve::nameHolds(std::string_view name) const {
    std::string filled;
    filelist::assignFilledName(filled, name);
    return text::holdsFolded(filled, folded_);
}

// Horspool's search, letters folded: the bytes of a large list are passed
// over in steps of up to the text's length.
bool LocateSieve::holdsAscii(std::string_view text) const {
    const std::size_t length = core_.size();
    if (text.size() < length) {
        return false;
    }
    const char last = core_.back();
    for (std::size_t at = length - 1; at < text.size();) {
        const char c = platform::foldCase(text[at]);
        if (c == last) {
            const std::string_view candidate = text.substr(at + 1 - length, length);
            std::size_t k = 0;
            while (k + 1 < length && platform::foldCase(candidate[k]) == core_[k]) {
                ++k;
            }
            if (k + 1 == length) {
                return true;
            }
        }
        at += step_[static_cast<unsigned char>(c)];
    }
    return false;
}

bool areaMayHold(const LocateSieve& sieve, const AreaRecord& area, const AppConfig& config,
                 std::string& bytes) {
    // A list beyond MaxListSize is never read whole: the reading refuses it
    // and says so.
    const std::uint64_t sizeLimit = static_cast<std::uint64_t>(config.MaxListSize) << 20;
    if (platform::readWholeFile(filelist::listHostPath(area, config), bytes, sizeLimit) != 0) {
        return true;
    }
    return sieve.mayHold(bytes, [&] {
        for (const std::string& name :
             platform::findFileNames(platform::hostPath(area.downloadDir, config.DriveMap))) {
            if (sieve.nameHolds(name)) {
                return true;
            }
        }
        return false;
    });
}

}  // namespace quorbel::search
