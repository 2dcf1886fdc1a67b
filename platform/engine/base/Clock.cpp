// The wall clock, or a fixed value the host sets so that seeded runs repeat exactly.
#include "base/Clock.h"

#include <sys/time.h>

namespace eng {

namespace clock {

namespace {
std::optional<std::int64_t> g_fixed;
}

WallTime now() {
    WallTime t;
    if (g_fixed) {
        t.seconds = long(*g_fixed / 1000);
        t.microseconds = long((*g_fixed % 1000) * 1000);
        return t;
    }
    timeval tv{};
    gettimeofday(&tv, nullptr);
    t.seconds = long(tv.tv_sec);
    t.microseconds = long(tv.tv_usec);
    return t;
}

void setFixedMillis(std::optional<std::int64_t> millis) { g_fixed = millis; }

}  // namespace clock

}  // namespace eng
