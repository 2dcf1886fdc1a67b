// Where the window opens: a remembered or default place and size kept inside the display's
// usable area, so the title bar is always in reach.
#include <gtest/gtest.h>

#include "WindowState.h"

namespace {

host::WindowState window(int x, int y, int w, int h) {
    host::WindowState s;
    s.x = x;
    s.y = y;
    s.width = w;
    s.height = h;
    return s;
}

TEST(WindowPlace, KeptInsideTheUsableArea) {
    // A 1600 x 900 display with a 30-pixel panel on top; a 32-pixel title bar.
    const host::ScreenArea area{0, 30, 1600, 870};
    struct Case {
        const char* what;
        host::WindowState in;
        int x, y, w, h;
    };
    const Case cases[] = {
        {"fits: unchanged", window(100, 100, 1280, 720), 100, 100, 1280, 720},
        {"above the top: moved down", window(100, -150, 1280, 720), 100, 30, 1280, 720},
        {"off the right and bottom: moved in", window(1000, 600, 1280, 720), 320, 148, 1280, 720},
        {"left of the display", window(-400, 100, 800, 600), 0, 100, 800, 600},
        {"taller than the display: shrunk and placed", window(50, 0, 800, 1280), 50, 30, 800, 838},
        {"centred stays centred, but no larger", window(-1, -1, 1600, 900), -1, -1, 1600, 838},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const host::WindowState out = host::clampToScreen(c.in, area, 32, 0);
        EXPECT_EQ(out.x, c.x);
        EXPECT_EQ(out.y, c.y);
        EXPECT_EQ(out.width, c.w);
        EXPECT_EQ(out.height, c.h);
    }
}

TEST(WindowPlace, SideBordersAndAnUnknownArea) {
    const host::WindowState out = host::clampToScreen(window(1500, 40, 1280, 720), host::ScreenArea{0, 0, 1280, 800}, 20, 4);
    EXPECT_EQ(out.width, 1272);  // the area less both side borders
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 40);
    // No display information: nothing changes.
    const host::WindowState same = host::clampToScreen(window(-500, -500, 3000, 2000), host::ScreenArea{}, 32, 0);
    EXPECT_EQ(same.x, -500);
    EXPECT_EQ(same.width, 3000);
}

}  // namespace
