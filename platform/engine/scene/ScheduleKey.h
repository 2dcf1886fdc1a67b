// Identity of a scheduled call-back: the member function it calls (or a name for lambdas).
// A timer is (node, key): scheduling the same pair again only changes its interval.
#pragma once

#include <array>
#include <cstring>
#include <string>

namespace eng {

struct ScheduleKey {
    std::array<unsigned char, 16> bytes{};
    std::string name;

    bool operator==(const ScheduleKey& o) const { return bytes == o.bytes && name == o.name; }

    template <class T>
    static ScheduleKey of(void (T::*fn)(float)) {
        static_assert(sizeof(fn) <= 16, "member function pointers larger than 16 bytes");
        ScheduleKey k;
        std::memcpy(k.bytes.data(), &fn, sizeof(fn));
        return k;
    }
    static ScheduleKey named(std::string n) {
        ScheduleKey k;
        k.name = std::move(n);
        return k;
    }
};

}  // namespace eng
