#include "ops/entries/move_entry.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "filelist/entry_texts.hpp"
#include "filelist/list_paths.hpp"
#include "ops/entries/confirm_selection.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/lists/list_append.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::ops {

namespace {

bool validArea(const AreaTable& areas, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < areas.size();
}

// "mm/dd/yy", or "dd/mm/yy" without American dates.
std::string dateOf(std::time_t when, bool americanDate) {
    const platform::PackedDate date = platform::packDate(when);
    const int day = date & 0x1F;
    const int month = (date >> 5) & 0x0F;
    const int year = (1980 + (date >> 9)) % 100;
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", americanDate ? month : day,
                  americanDate ? day : month, year);
    return text;
}

OverwriteFacts overwriteFacts(const OperationContext& context, const std::string& source,
                              const std::string& destination) {
    OverwriteFacts facts;
    facts.destination = destination;
    const bool american = context.config.American_date;
    if (const auto info = platform::queryFileInformation(source)) {
        facts.sourceDate = dateOf(info->lastWrite, american);
        facts.sourceSize = std::to_string(info->size);
    }
    if (const auto info = platform::queryFileInformation(destination)) {
        facts.destinationDate = dateOf(info->lastWrite, american);
        facts.destinationSize = std::to_string(info->size);
    }
    return facts;
}

// The first move into an area in a run keeps its list as Files.bkp, as the
// first save would.
void backUpTargetList(OperationContext& context, AreaRecord& area, const std::string& listPath) {
    if (area.backedUp) {
        return;
    }
    const std::string backupPath = filelist::backupPathFor(listPath);
    const int error = platform::copyFile(listPath, backupPath, true);
    if (error == 0 || (error == ENOENT && !platform::pathExists(listPath))) {
        area.backedUp = true;  // a list made new has no first version to keep
        return;
    }
    context.messages.messageBox3(
        "The Files.bbs could not be backed up to Files.bkp", platform::errorText(error),
        "Area " + area.areaName + ", " + backupPath + ": " + platform::errorText(error));
}

// The pane that shows the target area holds its list: the entry joins it,
// and the list as now on disk becomes what the pane read, so that its next
// save neither writes the line twice nor takes the list for changed.
void addToTargetPane(OperationContext& context, std::int32_t targetArea,
                     const filelist::FileEntry& entry, const platform::ListAppendResult& appended) {
    ScreenLockGuard locked(context.panes.screenLock());
    filelist::FilePane* target = context.panes.paneShowingArea(targetArea);
    if (target == nullptr) {
        return;
    }
    filelist::FileEntry copy;
    filelist::copyEntry(copy, entry);
    copy.pattern.reset();
    copy.areaIndex = targetArea;
    if (!entry.isComment()) {
        copy.name = filelist::fillName(platform::finalComponent(filelist::fileNameOf(entry.name)));
    }
    filelist::FileList& list = target->list;
    list.entries.push_back(std::move(copy));
    if (const auto since = platform::appendedSinceRead(list.source, appended)) {
        list.carriedOver += *since;
        list.source = appended.identity;
        list.asRead = appended.after;
    }
    context.panes.redrawPane(*target);
}

}  // namespace

std::string movedEntryLine(const filelist::FileEntry& entry) {
    if (entry.isComment()) {
        return entry.description;
    }
    std::string line =
        filelist::fillName(platform::finalComponent(filelist::fileNameOf(entry.name)));
    if (line.back() != ' ') {
        line += ' ';
    }
    line += entry.description.str();
    return line;
}

namespace {

// What moving a file needs to do, decided before anything changes.
enum class FileStep { kNothing, kMove, kReplace, kDeclined };

// Nothing when there is no file to move (or it is there already); the
// question when a file at the destination would be replaced.
FileStep fileStepFor(OperationContext& context, const std::string& source,
                     const std::string& destination) {
    if (!platform::pathExists(source) || platform::sameFile(source, destination)) {
        return FileStep::kNothing;
    }
    if (!platform::pathExists(destination)) {
        return FileStep::kMove;
    }
    return context.dialogs.confirmOverwrite(overwriteFacts(context, source, destination))
               ? FileStep::kReplace
               : FileStep::kDeclined;
}

// kYes when the file is at the destination, kNo (after the message) when not.
Moved carryOut(OperationContext& context, FileStep step, const std::string& source,
               const std::string& destination) {
    if (step == FileStep::kNothing) {
        return Moved::kYes;
    }
    const platform::MoveOutcome outcome =
        platform::moveFileTo(source, destination, step == FileStep::kReplace);
    if (outcome.error != 0) {
        context.messages.messageBox4("error in moving file to destination:", destination, " ",
                                     "Move Aborted");
        return Moved::kNo;
    }
    if (outcome.sourceError != 0) {
        context.messages.messageBox2("Could not delete the source file:", source);
    }
    return Moved::kYes;
}

}  // namespace

Moved moveFile(OperationContext& context, const std::string& source,
               const std::string& destination) {
    const FileStep step = fileStepFor(context, source, destination);
    return step == FileStep::kDeclined ? Moved::kNo : carryOut(context, step, source, destination);
}

Moved moveEntryToArea(OperationContext& context, filelist::FilePane& pane, std::int32_t targetArea,
                      std::int32_t index) {
    filelist::FileList& list = pane.list;
    if (!validArea(context.areas, targetArea) || index < 0 || index >= list.count()) {
        return Moved::kNo;
    }
    const filelist::FileEntry entry = list.entries[static_cast<std::size_t>(index)];
    AreaRecord& target = context.areas[static_cast<std::size_t>(targetArea)];
    const std::string listPath = filelist::listHostPath(target, context.config);
    backUpTargetList(context, target, listPath);

    platform::ListAppender appender(listPath);
    if (appender.error() != 0) {
        context.messages.messageBox3("The target files.bbs could not be opened",
                                     "The description will be left in the original files.bbs",
                                     "Area " + target.areaName + ", " + listPath + ": " +
                                         platform::errorText(appender.error()));
        return Moved::kNo;
    }

    std::string source;
    std::string destination;
    FileStep step = FileStep::kNothing;
    if (!entry.isComment()) {
        const AreaRecord none;
        source =
            filelist::entryHostPath(entry,
                                    validArea(context.areas, list.areaIndex)
                                        ? context.areas[static_cast<std::size_t>(list.areaIndex)]
                                        : none,
                                    context.config);
        // Every name goes to the target directory under its final component,
        // as its line there names it.
        destination = platform::hostPath(
            platform::joinPath(target.downloadDir,
                               platform::finalComponent(filelist::fileNameOf(entry.name))),
            context.config.DriveMap);
        // An entry without a file moves on its line alone.
        step = fileStepFor(context, source, destination);
        if (step == FileStep::kDeclined) {
            return Moved::kNo;
        }
    }

    // The line is in the target list, on disk, before the file leaves: a
    // run killed in between leaves the file with its line here and its line
    // there too (offline there, and a duplicate the search finds), never a
    // file whose line is in no list of its directory.
    const platform::ListAppendResult appended = appender.append(movedEntryLine(entry));
    if (appended.error != 0) {
        context.messages.messageBox4("The description could not be added to the target files.bbs",
                                     "Area " + target.areaName + ", " + listPath + ": " +
                                         platform::errorText(appended.error),
                                     "The file and its description stay where they were", "");
        return Moved::kNo;
    }
    target.listWritten = true;
    if (carryOut(context, step, source, destination) != Moved::kYes) {
        // The file stayed with its entry: its line leaves the target again,
        // unless the BBS wrote after it.
        if (appender.takeBack(appended) != 0) {
            context.messages.messageBox3(
                "The file stays here, but its line stays in the target files.bbs too",
                "It shows offline there; the duplicate search finds both",
                "Area " + target.areaName + ", " + listPath);
        }
        return Moved::kNo;
    }
    addToTargetPane(context, targetArea, entry, appended);
    return Moved::kYes;
}

void moveMarked(OperationContext& context, filelist::FilePane& pane) {
    filelist::FileList& list = pane.list;
    if (list.count() == 0 || confirmSelection(context, pane) == 0) {
        return;
    }
    const std::int32_t targetArea = context.dialogs.chooseArea(context.areas, list.areaIndex);
    // A move into the area the list is of would move nothing anywhere.
    if (targetArea >= 0 && targetArea != list.areaIndex) {
        // removeEntry keeps the marks on their entries, so the walk counts
        // the removals itself: each confirmed entry is the one that moves.
        const std::vector<std::int32_t> confirmed = list.marks;
        std::int32_t removed = 0;
        for (const std::int32_t mark : confirmed) {
            const std::int32_t index = mark - removed;
            if (moveEntryToArea(context, pane, targetArea, index) != Moved::kYes) {
                continue;
            }
            const std::int32_t before = list.count();
            filelist::removeEntry(pane, index);
            list.changed = true;
            if (list.count() < before) {
                ++removed;
            }
        }
    }
    list.marks.clear();
    pane.cursorOffset = std::max(pane.cursorOffset, 0);
    context.panes.redrawPane(pane);
}

}  // namespace quorbel::ops
