/*
 * Picks a viewer template for each file by its extension and runs the viewers one after the other,
 * writing progress into the shared StatusField. viewFiles turns each list name into a host path,
 * asks viewerFor for the template, and skips files that are missing or have no viewer.
 */
#include "ops/programs/file_viewer.hpp"

#include "ops/programs/outside_program.hpp"
#include "platform/files/file_system.hpp"
#include "platform/files/host_path.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::ops {

namespace {

// Status-line columns for the label and the file name; the clear at the end blanks 17 columns and
// repaints 20 cells from the label on.
constexpr int kViewingColumn = 60;
constexpr int kNameColumn = 68;
constexpr int kStatusCells = 20;

}  // namespace

const std::string& viewerFor(const AppConfig& config, std::string_view name) {
    // Example: "pic.tar.gif  desc" gives base "pic.tar.gif" and extension "tar.gif", taken from
    // the first dot. That matches none of the entries, so the lookup falls to TXT.
    std::string_view base = name.substr(0, name.find(' '));
    base = platform::finalComponent(base);
    const auto dot = base.find('.');
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : base.substr(dot + 1);
    const std::pair<std::string_view, const std::string*> viewers[] = {
        {"GIF", &config.GIF}, {"JPG", &config.JPG}, {"BMP", &config.BMP},
        {"PCX", &config.PCX}, {"TIF", &config.TIF},
    };
    for (const auto& [type, viewer] : viewers) {
        if (platform::equalsIgnoringCase(extension, type)) {
            return *viewer;
        }
    }
    // Returns a reference into `config`, so the result is only valid while `config` lives.
    return config.TXT;
}

void viewFiles(const AppConfig& config, const std::shared_ptr<StatusField>& status,
               const ViewJob& job) {
    for (const std::string& listed : job.names) {
        const std::string name = listed.substr(0, listed.find(' '));
        const std::string path = platform::hostPath(
            platform::isAbsolutePath(name) ? name : platform::joinPath(job.directory, name),
            config.DriveMap);
        const std::string& viewer = viewerFor(config, name);
        // An empty TXT template makes every file without a listed image extension skipped as well.
        if (viewer.empty() || !platform::findFile(path)) {
            continue;
        }
        status->write(kViewingColumn, "Viewing:");
        status->write(kNameColumn, platform::finalComponent(name));
        // A viewer is the sysop's to close: no time limit.
        runOutsideProgram(viewer, {path}, {});
    }
    status->clear(kViewingColumn, 17, kStatusCells);
}

}  // namespace quorbel::ops
