#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include "platform/TaskbarListing.h"
#include "platform/memory/MemoryTaskbarListing.h"

namespace tavlo::platform {
namespace {

// A window manager reads the mark as it maps a window and forgets it as it unmaps one: the window is marked before
// each show, while not yet shown, and not while it hides.
TEST(TaskbarListing, AWindowIsMarkedBeforeEachShow) {
    MemoryTaskbarListing listing;
    useTaskbarListing(&listing);
    QWidget window;
    keepOutOfTaskbars(window, [&window] { return window.windowHandle(); });
    EXPECT_TRUE(listing.marks.isEmpty());
    for (int show = 1; show <= 2; ++show) {
        window.show();
        window.hide();
        ASSERT_EQ(listing.marks.size(), show);
        EXPECT_EQ(listing.marks.last().window, window.windowHandle());
        EXPECT_FALSE(listing.marks.last().shown);
    }
    useTaskbarListing(nullptr);
    window.show();
    EXPECT_EQ(listing.marks.size(), 2) << "with no listing installed nothing is marked";
}

}  // namespace
}  // namespace tavlo::platform
