#include "filelist/listed_area.hpp"

#include <functional>
#include <utility>

#include "filelist/entry_texts.hpp"
#include "filelist/file_entry.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/line_classifier.hpp"
#include "filelist/list_paths.hpp"
#include "platform/files/whole_file.hpp"

namespace quorbel::filelist {

// The classifier's entries as records that point into the text read.
class ListedSink {
  public:
    ListedSink(ListedArea& listed, std::string_view text) : listed_(listed), text_(text) {}

    void comment(std::string_view line) {
        lastLineStart_ = listed_.entries.size();
        listed_.entries.push_back({{}, kept(line), nullptr, true});
    }

    void file(std::string_view name, std::string_view description) {
        lastLineStart_ = listed_.entries.size();
        listed_.entries.push_back({kept(name), kept(description), nullptr, false});
    }

    void group(std::string_view directory, std::string_view /*pattern*/,
               const std::vector<platform::FoundFile>& members, std::string_view description) {
        lastLineStart_ = listed_.entries.size();
        const std::string_view text = kept(description);
        for (const platform::FoundFile& member : members) {
            listed_.entries.push_back(
                {listed_.texts_.add(directory, member.name), text, nullptr, false});
        }
    }

    // Every entry of the last line gets the longer description; a second
    // extended line lengthens the text the first one made.
    bool continueLast(std::string_view line) {
        if (lastLineStart_ == kNone) {
            return false;
        }
        if (joinedFor_ != lastLineStart_) {
            joined_ = listed_.texts_.add(listed_.entries[lastLineStart_].description);
            joinedFor_ = lastLineStart_;
        }
        joined_ = listed_.texts_.extend(listed_.texts_.extend(joined_, "\n"), line);
        for (std::size_t i = lastLineStart_; i < listed_.entries.size(); ++i) {
            listed_.entries[i].description = joined_;
        }
        return true;
    }

  private:
    static constexpr std::size_t kNone = std::string_view::npos;

    // A view that stays valid as long as the area: one into the text read
    // as it is, any other copied.
    std::string_view kept(std::string_view view) {
        const std::less<const char*> before;
        if (!before(view.data(), text_.data()) &&
            !before(text_.data() + text_.size(), view.data() + view.size())) {
            return view;
        }
        return listed_.texts_.add(view);
    }

    ListedArea& listed_;
    std::string_view text_;
    // First entry made by the last line that made entries, and the line
    // whose extended description is the last text made.
    std::size_t lastLineStart_ = kNone;
    std::size_t joinedFor_ = kNone;
    std::string_view joined_;
};

namespace {

// Each file entry gets the directory's file of its name, as a pane's merge
// gives it: the first entry of a name takes it, names with a directory are
// looked up on their own.
void mergeListedDirectory(ListedArea& listed, const AreaRecord& area, const AppConfig& config,
                          const std::vector<platform::FoundFile>& files,
                          std::deque<platform::FoundFile>& ownLookups) {
    DirectoryMatch directory(files);
    for (ListedEntry& entry : listed.entries) {
        if (entry.comment) {
            continue;
        }
        const std::string_view name = fileNameOf(entry.name);
        if (!needsOwnLookup(name)) {
            entry.found = directory.take(name);
        } else if (auto file = findListedFile(name, area, config)) {
            entry.found = &ownLookups.emplace_back(std::move(*file));
        }
    }
}

}  // namespace

void listAreaText(ListedArea& listed, std::string bytes, const AreaRecord& area,
                  const AppConfig& config, bool withFileInfo) {
    listed.bytes_ = std::move(bytes);
    const ListBody body = withoutEndMark(listed.bytes_);
    listed.entries.reserve(lineCount(body.lines) +
                           (body.appended.empty() ? 0 : lineCount(body.appended)));
    if (withFileInfo) {
        // The directory is listed first: its wildcard lines then find their
        // files in that listing.
        listed.listing_.files(area, config);
    }
    ListedSink sink(listed, listed.bytes_);
    classifyBody(body, sink, area, config, listed.listing_);
    // The room was counted in lines, extended ones too: a board of millions
    // of entries held at once (the duplicate listing) keeps only what it
    // uses.
    listed.entries.shrink_to_fit();
    if (withFileInfo) {
        mergeListedDirectory(listed, area, config, listed.listing_.files(area, config),
                             listed.ownLookups_);
    }
}

void readListedArea(ListedArea& listed, std::int32_t areaIndex, const AreaTable& areas,
                    const AppConfig& config, MessageBoxes& messages, bool withFileInfo) {
    const AreaRecord noArea;
    const AreaRecord& area = areaAt(areas, areaIndex, noArea);
    const std::string path = listHostPath(area, config);
    std::string bytes;
    if (const int error = platform::readWholeFile(path, bytes); error != 0) {
        reportUnreadableList(area, path, error, messages);
        listed.entries.push_back({{}, {}, nullptr, true});
        listed.readError = error;
        return;
    }
    listAreaText(listed, std::move(bytes), area, config, withFileInfo);
}

std::string listedDateText(const ListedEntry& entry, bool americanDate) {
    if (entry.comment) {
        return std::string(kCommentDateText);
    }
    return entry.found != nullptr ? foundDateText(*entry.found, americanDate)
                                  : std::string(kOfflineDateText);
}

std::string listedSizeText(const ListedEntry& entry) {
    if (entry.comment) {
        return std::string(kCommentSizeText);
    }
    return entry.found != nullptr ? formatFileSize(entry.found->size)
                                  : std::string(kOfflineSizeText);
}

}  // namespace quorbel::filelist
