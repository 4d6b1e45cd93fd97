#include "app/screen/duplicate_search_screen.hpp"

#include <optional>

#include "app/screen/duplicate_review.hpp"
#include "app/screen/held_messages.hpp"
#include "search/duplicate_search.hpp"
#include "ui/dialogs/area_chooser.hpp"
#include "ui/key_input.hpp"
#include "ui/key_names.hpp"
#include "ui/palette.hpp"

namespace quorbel {

namespace {

// The one-line box in the screen's middle that tells what the search does.
class StatusBox {
  public:
    explicit StatusBox(ui::WindowLayer& layer) : layer_(layer) {
        const ui::WindowSize screen = layer.queryScreenSize();
        const int centreX = screen.width / 2;
        const int centreY = screen.height / 2;
        window_ = layer.createWindow(centreX - 9, centreY, centreX + 9, centreY, ui::kDoubleBorder,
                                     ui::palette::kActiveFrame, ui::palette::kActiveFrame);
        layer.setWrap(window_, false);
        show();
    }
    ~StatusBox() {
        layer_.closeWindow(window_);
        layer_.deleteWindow(window_);
    }
    StatusBox(const StatusBox&) = delete;
    StatusBox& operator=(const StatusBox&) = delete;

    void say(int column, std::string_view text) {
        ScreenLockGuard oneFrame(layer_.screenLock());
        layer_.clearWindow(window_);
        layer_.putTextAt(window_, column, 0, text);
        layer_.present();
    }
    void hide() { layer_.closeWindow(window_); }
    void show() {
        layer_.openWindow(window_);
        layer_.bringToTop(window_);
    }

  private:
    ui::WindowLayer& layer_;
    ui::TextWindow window_;
};

// The areas of one pass; empty when the search ends (the sysop cancelled, or
// chose nothing and was told).
std::vector<std::int32_t> passAreas(App& app, std::int32_t activeArea, std::int32_t pass) {
    std::vector<std::int32_t> chosen;
    if (app.config.DupeSearchStyle != 0) {
        return {activeArea, pass};
    }
    const std::vector<bool> flags = ui::selectAreas(*app.windows, app.areas, activeArea);
    if (flags.empty()) {
        return {};
    }
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i]) {
            chosen.push_back(static_cast<std::int32_t>(i));
        }
    }
    if (chosen.empty()) {
        app.messages->messageBox1("You must select at least one area to scan for dupes");
    }
    return chosen;
}

// The area read next and how many of them were read, in the status box's
// width: "UTILS 120/1000".
std::string readingText(const App& app, std::size_t read, std::size_t total, std::int32_t next) {
    constexpr std::size_t kWidth = 19;
    const std::string count = std::to_string(read) + "/" + std::to_string(total);
    std::string name = app.areas[static_cast<std::size_t>(next)].areaName;
    name.resize(std::min(name.size(), kWidth - std::min(kWidth, count.size() + 1)));
    return name + std::string(kWidth - std::min(kWidth, name.size() + count.size()), ' ') + count;
}

// Whether the key typed first is Esc; any other stays for what follows the
// reading (the review).
bool escapePressed(App& app) {
    const std::optional<platform::KeyEvent> key = app.windows->nextKey(false);
    if (!key) {
        return false;
    }
    if (key->is(ui::keys::kEsc)) {
        return true;
    }
    app.windows->putKeyBack(*key);
    return false;
}

// Reads the areas of a pass (a reader thread beside this one), saying which
// and how many on a board of many; false when the sysop stopped it with Esc.
bool readPassAreas(App& app, StatusBox& status, const std::vector<std::int32_t>& areas,
                   search::AreaListings& listed) {
    // A few hundred looks at the keyboard and the box, however many areas
    // (the count read goes on by the reader thread's areas too).
    const std::size_t every = std::max<std::size_t>(1, areas.size() / 200);
    std::size_t nextLook = 0;
    const bool counted = app.config.DupeSearchStyle == 0 && areas.size() > 1;
    HeldMessages messages(*app.messages);
    const auto goesOn = [&](std::size_t read, std::int32_t next) {
        messages.showHeld();
        if (read < nextLook) {
            return true;
        }
        nextLook = read + every;
        if (escapePressed(app)) {
            return false;
        }
        if (counted && read > 0) {
            status.say(0, readingText(app, read, areas.size(), next));
        }
        return true;
    };
    const bool whole =
        search::readAreaListings(listed, areas, app.areas, app.config, messages, app.jobs, goesOn);
    messages.showHeld();
    return whole;
}

// One pass of the search; false when the sysop stopped it.
bool runPass(App& app, StatusBox& status, const std::vector<std::int32_t>& areas) {
    const bool byArea = app.config.DupeSearchStyle != 0;
    if (byArea) {
        std::string text = "area " + app.areas[static_cast<std::size_t>(areas.back())].areaName;
        text.resize(std::min<std::size_t>(text.size(), 15));
        status.say(0, text);
    } else {
        status.say(0, app.areas.size() > 1 ? " Reading File Lists" : "Reading File List");
    }
    search::AreaListings listed;
    if (!readPassAreas(app, status, areas, listed)) {
        return false;
    }
    if (!byArea) {
        status.say(3, "Sorting Files");
        status.say(1, "Identifying Dupes");
    }
    filelist::FilePane duplicates;
    duplicates.list =
        search::keepListedDuplicates(std::move(listed), search::duplicateRules(app.config));
    if (!byArea) {
        status.say(1, "Getting File Info");
    }
    std::vector<search::ListPlace> places = search::listPlaces(duplicates.list);
    search::addFileInformation(duplicates.list, app.areas, app.config);
    std::vector<search::ContentMatch> contents;
    if (app.config.DupeCheckContent) {
        contents = search::compareContents(duplicates.list, app.config);
    }
    status.say(0, "");
    if (duplicates.list.count() > 0) {
        status.hide();
        reviewDuplicates(app, duplicates, places, std::move(contents));
        status.show();
    }
    return true;
}

}  // namespace

void runDuplicateSearch(App& app) {
    if (app.areas.empty() || !app.mainScreen) {
        return;
    }
    const std::int32_t activeArea = app.mainScreen->activeView().pane->list.areaIndex;
    const auto areaCount = static_cast<std::int32_t>(app.areas.size());
    const std::int32_t passes = app.config.DupeSearchStyle != 0 ? areaCount : 1;
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        // The pass that would pair the active area with itself is skipped.
        if (app.config.DupeSearchStyle != 0 && pass == activeArea) {
            continue;
        }
        const std::vector<std::int32_t> areas = passAreas(app, activeArea, pass);
        if (areas.empty()) {
            return;
        }
        StatusBox status(*app.windows);
        if (!runPass(app, status, areas)) {
            return;
        }
    }
}

}  // namespace quorbel
