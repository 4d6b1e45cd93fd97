/*
 * Runs the batch-mode command-line options. Each argument is matched by case-insensitive prefix
 * against a fixed table of option texts, and the first match's function runs. Every argument
 * shares one BatchContext built from the App. Arguments that match nothing are reported on
 * standard error and counted.
 */
#include "app/batch_options.hpp"

#include <array>
#include <string_view>

#include "batch/adopt_all_areas.hpp"
#include "batch/all_files_listing.hpp"
#include "batch/duplicate_listing.hpp"
#include "batch/html_listing.hpp"
#include "batch/import_all_descriptions.hpp"
#include "batch/sort_all_areas.hpp"
#include "platform/files/path_text.hpp"
#include "platform/terminal/cp437.hpp"

namespace quorbel {

namespace {

struct BatchOption {
    std::string_view text;
    void (*run)(batch::BatchContext&);
};

// Tried in this order; the first whose text begins the argument wins.
constexpr std::array<BatchOption, 6> kOptions{{
    {"-adopt", batch::adoptAllAreas},
    {"-file_id", batch::importAllDescriptions},
    {"-allfiles", batch::writeAllFilesListing},
    {"-sort", batch::sortAllAreas},
    {"-dupelist", batch::writeDuplicateListing},
    {"-html", batch::writeHtmlListing},
}};

// The size check comes first, so an argument shorter than an option's text never matches it. For
// example, "-SORTED" matches "-sort", and "-ht" matches nothing.
const BatchOption* findOption(std::string_view argument) {
    for (const BatchOption& option : kOptions) {
        if (argument.size() >= option.text.size() &&
            platform::equalsIgnoringCase(argument.substr(0, option.text.size()), option.text)) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

int runBatchOptions(App& app, const std::vector<std::string>& arguments, MessageBoxes& messages) {
    batch::BatchContext context{app.config, app.areas, app.io.out,
                                messages,   app.jobs,  app.lateLines.get()};
    int unknown = 0;
    for (const std::string& argument : arguments) {
        if (const BatchOption* option = findOption(argument)) {
            option->run(context);
        } else {
            // A failure like any other: on standard error, where cron looks.
            app.io.err << "I don't understand the command line option: "
                       << platform::visibleText(argument) << "\n";
            app.io.err.flush();
            ++unknown;
        }
        // Written after every argument, known or not, and flushed so each option's output is out
        // before the next option runs.
        app.io.out << "\n\n";
        app.io.out.flush();
    }
    return unknown;
}

}  // namespace quorbel
