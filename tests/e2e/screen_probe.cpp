// screen_probe: a small program built from the window layer and the
// terminal backend, driven by the end-to-end test in tmux. It shows two
// overlapping windows (one holding text full of escape sequences), a
// status line written by a background thread while the main thread waits
// for a key, a message box that waits for a key, and then echoes the codes
// of every key until 'q'. The key 's' suspends the screen, runs `stty -a`
// on the terminal into the file named by the first argument, and resumes.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "platform/process/clock.hpp"
#include "platform/process/process.hpp"
#include "platform/terminal/terminal_screen.hpp"
#include "ui/dialogs/screen_message_boxes.hpp"
#include "ui/key_input.hpp"
#include "ui/key_names.hpp"
#include "ui/window_layer.hpp"

namespace {

using namespace quorbel;

std::string hex(int code) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(code & 0xFF));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string sttyFile = argc > 1 ? argv[1] : "/dev/null";
    std::string error;
    auto terminal = platform::TerminalScreen::open(error);
    if (!terminal) {
        std::cerr << "screen_probe: " << error << '\n';
        return 1;
    }
    if (!terminal->start()) {
        std::cerr << "screen_probe: cannot set up the terminal\n";
        return 1;
    }
    {
        ui::WindowLayer layer(*terminal);
        layer.initWindows(10);

        const ui::TextWindow alpha = layer.createWindow(2, 2, 30, 8, ui::kDoubleBorder, 0x1F, 0x1F);
        layer.setWindowBorder(alpha, ui::kDoubleBorder, 0x1E, "Alpha", true, 0x1E);
        layer.putTextAt(alpha, 1, 1, "ALPHA WINDOW");
        layer.openWindow(alpha);

        const ui::TextWindow beta =
            layer.createWindow(20, 5, 50, 12, ui::kSingleBorder, 0x0F, 0x07);
        layer.setWindowBorder(beta, ui::kSingleBorder, 0x0F, "Beta", true, 0x0F);
        layer.putTextAt(beta, 1, 0, "BETA WINDOW");
        layer.putTextAt(beta, 1, 2, "\x1b[2J\x1b]2;PWNED\x07\x9b\r\bEND");
        layer.putTextAt(beta, 10, 6, "UNDER THE BOX XYZ");
        layer.openWindow(beta);

        const ui::TextWindow status = layer.createWindow(0, 24, 79, 24, ui::kNoBorder, 0x70, 0x70);
        layer.openWindow(status);

        // Draws while the main thread waits for the key of the message box.
        std::thread background([&] {
            for (int i = 1; i <= 5; ++i) {
                layer.putTextAt(status, 1, 0, "BG " + std::to_string(i));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            layer.putTextAt(status, 1, 0, "BG DONE");
        });

        platform::SystemSleeper sleeper;
        ui::WindowMessages messages(layer, sleeper);
        messages.messageBox2Wait("PROBE MESSAGE", "press a key", kUntilKey);
        background.join();

        const ui::TextWindow keysWindow =
            layer.createWindow(2, 15, 77, 21, ui::kDoubleBorder, 0x0F, 0x07);
        layer.setWindowBorder(keysWindow, ui::kDoubleBorder, 0x0F, "Keys", true, 0x0F);
        layer.openWindow(keysWindow);
        layer.putText(keysWindow, "READY FOR KEYS");
        for (int count = 1;;) {
            const ui::Key key = ui::readWholeKey(layer);
            if (key.is('q')) {
                break;
            }
            if (key.is('s')) {
                layer.suspendScreen();
                platform::ProgramStart start;
                start.arguments = {"sh", "-c", "stty -a > \"$1\"; echo SUSPENDED-SHELL; sleep 0.3",
                                   "sh", sttyFile};
                start.console = platform::Console::kTerminal;
                platform::runProgram(start);
                layer.resumeScreen();
                layer.putText(keysWindow, "\nRESUMED");
                continue;
            }
            std::string line = "\nKEY " + std::to_string(count++) + ": ";
            line += key.extended ? "00 " + hex(key.code) + " " + ui::keys::extendedKeyName(key.code)
                                 : hex(key.code);
            layer.putText(keysWindow, line);
        }
        layer.clearScreen();
        layer.closeAllWindows();
    }
    terminal->stop();
    return 0;
}
