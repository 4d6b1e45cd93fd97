/*
 * Checks that HeldMessages passes a message made on the main thread straight to the wrapped
 * display, but holds those made on another thread until the main thread calls showHeld, which
 * shows each held message once, in order, with its lines and wait kept.
 */
#include "app/screen/held_messages.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "support/recording_messages.hpp"

namespace quorbel {
namespace {

using Lines = std::vector<std::string>;

TEST(HeldMessages, AReaderThreadsMessageWaitsForTheMainThreadWhole) {
    testing::RecordingMessages shown;
    HeldMessages messages(shown);
    messages.messageBox1("from the main thread");
    ASSERT_EQ(shown.messages.size(), 1u) << "the main thread's message is shown at once";

    std::thread reader([&] {
        messages.showMessage({"one", "two", "three", "four", "five"}, kMessageMs);
        messages.showNotice({"an area without a list"}, kNoPause);
    });
    // Joined before checking, so both of the reader's calls have returned.
    reader.join();
    EXPECT_EQ(shown.messages.size(), 1u) << "nothing is shown from the reader's thread";

    messages.showHeld();
    ASSERT_EQ(shown.messages.size(), 3u);
    EXPECT_EQ(shown.messages[1].lines, (Lines{"one", "two", "three", "four", "five"}));
    EXPECT_EQ(shown.messages[1].wait, kMessageMs);
    EXPECT_EQ(shown.messages[2].lines, Lines{"an area without a list"});
    messages.showHeld();
    EXPECT_EQ(shown.messages.size(), 3u) << "each held message is shown once";
}

}  // namespace
}  // namespace quorbel
