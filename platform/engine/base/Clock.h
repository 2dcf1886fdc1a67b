// The wall clock the game seeds its random generator from; the host can fix it (--seed) so a run
// repeats exactly.
#pragma once

#include <cstdint>
#include <optional>

namespace eng {

namespace clock {

// Seconds and microseconds of the wall clock.
struct WallTime {
    long seconds = 0;
    long microseconds = 0;
};
WallTime now();
// From now on now() returns this value (seconds = value / 1000, microseconds = (value % 1000) * 1000).
void setFixedMillis(std::optional<std::int64_t> millis);

}  // namespace clock

}  // namespace eng
