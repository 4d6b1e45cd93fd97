#include "ops/entries/orphan_adoption.hpp"

#include <cerrno>
#include <memory>

#include "filelist/directory_merge.hpp"
#include "filelist/entry_texts.hpp"
#include "ops/archives/description_import.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/path_text.hpp"
#include "platform/terminal/cp437.hpp"

namespace quorbel::ops {

namespace {

// The 8.3 form: eight characters, a dot and three.
constexpr std::size_t kShortNameLength = 12;

// A name longer than 8.3 may be replaced by a short one the dialogs give (a
// batch run's give none: the file is skipped). The rename never replaces
// another file; when it fails the file is not adopted and the sysop is told.
// Returns the name to adopt, or empty.
std::string shortenedName(AdoptionContext& context, const filelist::FileList& list,
                          const std::string& directory, const std::string& name) {
    std::string shortName = name;
    if (!context.dialogs.askShortName(shortName)) {
        return {};
    }
    if (!canStandInList(shortName, context.config.ExtendedDesc)) {
        context.messages.messageBox2("A files.bbs line cannot name a file", shortName);
        return {};
    }
    if (findEntryByName(list, shortName) >= 0) {
        context.messages.messageBox2("The list already names a file", shortName);
        return {};
    }
    const int error = platform::renameNoReplace(platform::joinPath(directory, name),
                                                platform::joinPath(directory, shortName));
    if (error != 0) {
        context.messages.messageBox2("Could not rename " + name + " to " + shortName,
                                     platform::errorText(error));
        return {};
    }
    return shortName;
}

// The name under which the orphan is adopted, or empty when it is not.
std::string adoptableName(AdoptionContext& context, const filelist::FileList& list,
                          const std::string& directory, const std::string& name) {
    const AppConfig& config = context.config;
    if (!hasAdoptedExtension(name, config.Adopt) || findEntryByName(list, name) >= 0) {
        return {};
    }
    if (!canStandInList(name, config.ExtendedDesc)) {
        context.messages.showNotice({"Not adopted: a files.bbs line cannot name the file", name},
                                    kMessageMs);
        return {};
    }
    if (name.size() <= kShortNameLength) {
        return name;
    }
    return shortenedName(context, list, directory, name);
}

// An area without a files.bbs holds only the placeholder line until
// something is added: the first adoption takes its place, so that a new
// list begins with the adopted files, not with an empty line.
void dropNewListPlaceholder(filelist::FileList& list) {
    if (list.readError == ENOENT && !list.changed && list.entries.size() == 1 &&
        list.entries[0].isComment() && list.entries[0].description.view().empty()) {
        list.entries.clear();
    }
}

}  // namespace

bool hasAdoptedExtension(std::string_view name, const std::vector<std::string>& extensions) {
    // One to three characters after the last dot: FOO.7Z as well as FOO.ZIP.
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || name.size() - dot < 2 ||
        name.size() - dot > 4) {
        return false;
    }
    const std::string_view extension = name.substr(dot + 1);
    for (const std::string& wanted : extensions) {
        if (platform::equalsIgnoringCase(extension, wanted)) {
            return true;
        }
    }
    return false;
}

bool canStandInList(std::string_view name, char extendedDesc) {
    if (name.empty() || name[0] == '-' || (extendedDesc != 0 && name[0] == extendedDesc)) {
        return false;
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 32 || byte == 127 || c == '*' || c == '?' || c == '\\') {
            return false;
        }
    }
    return true;
}

std::int32_t findEntryByName(const filelist::FileList& list, std::string_view name) {
    for (std::int32_t i = 0; i < list.count(); ++i) {
        const std::string_view entryName =
            filelist::baseName(list.entries[static_cast<std::size_t>(i)].name);
        if (entryName.size() >= name.size() &&
            platform::equalsIgnoringCase(entryName.substr(0, name.size()), name)) {
            return i;
        }
    }
    return -1;
}

int adoptOrphans(AdoptionContext& context, filelist::FileList& list) {
    const AppConfig& config = context.config;
    const auto areaIndex = static_cast<std::size_t>(list.areaIndex);
    if (areaIndex >= context.areas.size()) {
        return 0;
    }
    const AreaRecord& area = context.areas[areaIndex];
    const std::string directory = platform::hostPath(area.downloadDir, config.DriveMap);
    if (!platform::isDirectory(directory)) {
        return 0;
    }
    const bool batch = context.report != nullptr;
    std::uint64_t totalKb = list.totalBytes / 1024;
    // The progress window, made when the first orphan is adopted and closed
    // at the end.
    const std::unique_ptr<ProgressBox> progress = context.dialogs.progressBox();
    int adopted = 0;
    for (const platform::FoundFile& found : platform::findFiles(directory)) {
        const std::string name = adoptableName(context, list, directory, found.name);
        if (name.empty()) {
            continue;
        }
        const std::string path = platform::joinPath(directory, name);
        if (adopted == 0) {
            dropNewListPlaceholder(list);
        }
        if (batch) {
            // Names, titles and descriptions come from uploads and lists:
            // their bytes are shown, never sent to the terminal as controls.
            *context.report << "\nadopting file " << platform::visibleText(name) << "\nin area "
                            << platform::visibleText(area.areaTitle) << "\n";
        }
        if (config.Touch_Adoptee) {
            // An adoptee that cannot be touched is adopted with its own date.
            static_cast<void>(platform::touchFile(path, platform::currentTime()));
        }
        progress->show("adding", path);
        filelist::FileEntry entry;
        entry.name = filelist::fillName(name);
        entry.areaIndex = list.areaIndex;
        std::string description;
        // Without one the entry takes DefDescription: adopted either way.
        static_cast<void>(
            importDescription(config, context.messages, path, description, true, batch));
        if (batch) {
            *context.report << "with description: " << platform::visibleText(description, true)
                            << "\n\n";
            context.report->flush();
        }
        entry.description = std::move(description);
        if (const std::optional<platform::FoundFile> file = platform::findFile(path)) {
            filelist::fillFromFound(entry, *file, config.American_date);
            totalKb += file->size / 1024;
            list.totalBytes += file->size;
        }
        list.entries.push_back(std::move(entry));
        ++adopted;
    }
    list.totalText = " (" + std::to_string(totalKb) + "k)";
    return adopted;
}

}  // namespace quorbel::ops
