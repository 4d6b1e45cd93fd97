#include "search/duplicate_action.hpp"

#include <map>
#include <utility>

#include "filelist/directory_merge.hpp"
#include "filelist/entry_texts.hpp"
#include "filelist/files_bbs_reader.hpp"
#include "filelist/files_bbs_writer.hpp"
#include "filelist/list_edits.hpp"
#include "filelist/list_paths.hpp"
#include "ops/entries/delete_marked.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/lists/list_append.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::search {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return platform::compareIgnoringCase(a, b) == 0;
}

// The entry of `list` at `place`, or -1.
std::int32_t findPlace(const filelist::FileList& list, const ListPlace& place) {
    std::int32_t seen = 0;
    for (std::int32_t i = 0; i < list.count(); ++i) {
        const filelist::FileEntry& entry = list.entries[static_cast<std::size_t>(i)];
        if (!entry.isComment() && sameName(filelist::fileNameOf(entry.name), place.name) &&
            seen++ == place.occurrence) {
            return i;
        }
    }
    return -1;
}

// The area's list as it is on disk now, without directory information, and
// the bytes read, so that a pane can tell what was appended since it read.
bool readListNow(ops::OperationContext& context, std::int32_t areaIndex, filelist::FileList& list,
                 std::string& bytes) {
    const AreaRecord none;
    const AreaRecord& area = areaAt(context.areas, areaIndex, none);
    const std::string path = filelist::listHostPath(area, context.config);
    list = filelist::FileList();
    list.areaIndex = areaIndex;
    const std::uint64_t sizeLimit = static_cast<std::uint64_t>(context.config.MaxListSize) << 20;
    if (const int error = platform::readListFile(path, bytes, list.source, sizeLimit); error != 0) {
        context.messages.messageBox3("The files.bbs could not be read again, nothing was changed",
                                     "Area " + area.areaName + ", " + path,
                                     platform::errorText(error));
        return false;
    }
    filelist::DirectoryListing listing;
    filelist::parseFilesBbs(bytes, list, area, context.config, listing);
    list.asRead = bytes;
    return true;
}

void changeEntry(filelist::FilePane& pane, std::int32_t at, DuplicateAction action,
                 const filelist::FileEntry& duplicate) {
    if (action != DuplicateAction::kDescription) {
        filelist::removeEntry(pane, at);
        return;
    }
    filelist::FileEntry& entry = pane.list.entries[static_cast<std::size_t>(at)];
    // A wildcard group is written with its first member's text: a member
    // with a text of its own needs a line of its own.
    if (entry.pattern && duplicate.description.str() != entry.description.str()) {
        entry.pattern.reset();
    }
    entry.description = duplicate.description.str();
}

// The main panes that hold the area get the same change, and take the list
// just written as the one they read. A pane whose list is not the start of
// what was read here (changed on disk in another way) or lacks the entry is
// left as it is; its own save is then refused with the reason.
void changePanes(ops::OperationContext& context, const ListPlace& place, DuplicateAction action,
                 const filelist::FileEntry& duplicate, const std::string& bytesRead,
                 const platform::FileIdentity& readIdentity, const filelist::FileList& written) {
    ScreenLockGuard locked(context.panes.screenLock());
    platform::ListAppendResult asRead;
    asRead.before = bytesRead;
    asRead.identity = readIdentity;
    for (filelist::FilePane* pane : context.panes.panesShowingArea(duplicate.areaIndex)) {
        filelist::FileList& list = pane->list;
        const std::int32_t at = findPlace(list, place);
        const auto since = platform::appendedSinceRead(list.source, asRead);
        if (at < 0 || !since) {
            context.messages.messageBox2("A pane shows this area as it was read before:",
                                         "read it again (R) before saving it");
            continue;
        }
        changeEntry(*pane, at, action, duplicate);
        list.carriedOver += *since + written.carriedOver;
        list.source = written.source;
        list.asRead = written.asRead;
        list.changed = true;
        list.marks.clear();
        context.panes.redrawPane(*pane);
    }
}

// The duplicate leaves the review; later lines of the same name in its area
// move up one place in their list.
void dropDuplicate(filelist::FilePane& review, std::vector<ListPlace>& places, std::int32_t index) {
    const ListPlace gone = places[static_cast<std::size_t>(index)];
    const std::int32_t area = review.list.entries[static_cast<std::size_t>(index)].areaIndex;
    filelist::removeEntry(review, index);
    places.erase(places.begin() + index);
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (review.list.entries[i].areaIndex == area && sameName(places[i].name, gone.name) &&
            places[i].occurrence > gone.occurrence) {
            --places[i].occurrence;
        }
    }
}

}  // namespace

std::vector<ListPlace> listPlaces(const filelist::FileList& duplicates) {
    std::vector<ListPlace> places;
    places.reserve(duplicates.entries.size());
    std::map<std::pair<std::int32_t, std::string>, std::int32_t> seen;
    for (const filelist::FileEntry& entry : duplicates.entries) {
        std::string name(filelist::fileNameOf(entry.name));
        std::int32_t& count = seen[{entry.areaIndex, platform::foldedText(name)}];
        places.push_back({std::move(name), count++});
    }
    return places;
}

ActionResult applyDuplicateAction(ops::OperationContext& context, filelist::FilePane& review,
                                  std::vector<ListPlace>& places, std::int32_t index,
                                  DuplicateAction action) {
    if (index < 0 || index >= review.list.count() ||
        static_cast<std::size_t>(index) >= places.size()) {
        return ActionResult::kNotFound;
    }
    const filelist::FileEntry duplicate = review.list.entries[static_cast<std::size_t>(index)];
    const ListPlace place = places[static_cast<std::size_t>(index)];
    filelist::FilePane areaList;
    std::string bytes;
    if (!readListNow(context, duplicate.areaIndex, areaList.list, bytes)) {
        return ActionResult::kNotSaved;
    }
    const platform::FileIdentity readIdentity = areaList.list.source;
    const std::int32_t at = findPlace(areaList.list, place);
    if (at < 0) {
        const AreaRecord none;
        context.messages.messageBox3(
            "This file is no longer listed in the files.bbs of its area:", place.name,
            "Area " + areaAt(context.areas, duplicate.areaIndex, none).areaName +
                ": nothing was deleted or removed");
        return ActionResult::kNotFound;
    }
    if (action == DuplicateAction::kDelete &&
        !ops::deleteListedFile(context, areaList.list.entries[static_cast<std::size_t>(at)])) {
        return ActionResult::kNotDeleted;
    }
    changeEntry(areaList, at, action, duplicate);
    if (filelist::saveFileList(areaList.list, context.areas, context.config, context.messages,
                               filelist::handingLateLinesTo(context.lateLines)) ==
        filelist::ListSaved::kNo) {
        // A deleted file's line stays in the list it could not leave.
        if (action == DuplicateAction::kDelete) {
            filelist::setOffline(review.list.entries[static_cast<std::size_t>(index)]);
        }
        return ActionResult::kNotSaved;
    }
    changePanes(context, place, action, duplicate, bytes, readIdentity, areaList.list);
    if (action != DuplicateAction::kDescription) {
        dropDuplicate(review, places, index);
    }
    return ActionResult::kDone;
}

}  // namespace quorbel::search
