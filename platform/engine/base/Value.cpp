// Property-list values and their lenient conversions (a string "12" reads as 12, anything
// unreadable as 0), so callers never have to handle a conversion failure.
#include "base/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace eng {

namespace {
// Allocated once and not deleted, so a reference handed out by asVector stays valid even while
// other statics are being destroyed at exit.
const ValueVector& emptyVector() {
    static const auto* v = new ValueVector();
    return *v;
}
const ValueMap& emptyMap() {
    static const auto* m = new ValueMap();
    return *m;
}
std::string formatReal(double d) {
    // Shortest text that reads back as the same double.
    char buf[40];
    // Starts at 6 digits, so 0.1 gives "0.1" at the first try; 17 significant digits are enough to
    // bring back any finite double. NaN equals nothing, itself included, so it runs through the
    // loop and keeps the last text written.
    for (int precision = 6; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, d);
        if (std::strtod(buf, nullptr) == d) break;
    }
    return buf;
}
}  // namespace

Value::Value(bool b) : m_type(Type::Bool), m_bool(b) {}
Value::Value(long long i) : m_type(Type::Integer), m_int(i) {}
Value::Value(double d) : m_type(Type::Real), m_real(d) {}
Value::Value(std::string s) : m_type(Type::String), m_string(std::move(s)) {}
// The container sits behind a shared_ptr, so copies of a Value share one vector instead of
// duplicating it; asVector only hands it out as const.
Value::Value(ValueVector v) : m_type(Type::Array), m_vector(std::make_shared<ValueVector>(std::move(v))) {}
Value::Value(ValueMap m) : m_type(Type::Dict), m_map(std::make_shared<ValueMap>(std::move(m))) {}

bool Value::asBool() const {
    switch (m_type) {
        case Type::Bool: return m_bool;
        case Type::Integer: return m_int != 0;
        case Type::Real: return m_real != 0.0;
        case Type::String:
            if (m_string == "true" || m_string == "yes" || m_string == "YES") return true;
            // Words other than the three above count as numbers: "0.5" is true, while "True"
            // parses as 0 and is false.
            return std::strtod(m_string.c_str(), nullptr) != 0.0;
        default: return false;
    }
}

namespace {
// Out-of-range numbers saturate (NaN gives 0): a file's numbers never make the conversion undefined.
int saturatedInt(long long v) {
    return int(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
int saturatedInt(double v) {
    if (std::isnan(v)) return 0;
    // Both limits are tested before the cast, which is undefined outside int's range. In between
    // it truncates towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(v);
}
}  // namespace

int Value::asInt() const {
    switch (m_type) {
        case Type::Bool: return m_bool ? 1 : 0;
        case Type::Integer: return saturatedInt(m_int);
        case Type::Real: return saturatedInt(m_real);
        // strtoll itself stops at the long long limits and saturatedInt then narrows to int.
        // Parsing is decimal and ends at the first other character, so "1e3" gives 1 here but 1000
        // from asDouble.
        case Type::String: return saturatedInt(static_cast<long long>(std::strtoll(m_string.c_str(), nullptr, 10)));
        default: return 0;
    }
}

float Value::asFloat() const { return float(asDouble()); }

double Value::asDouble() const {
    switch (m_type) {
        case Type::Bool: return m_bool ? 1.0 : 0.0;
        case Type::Integer: return double(m_int);
        case Type::Real: return m_real;
        case Type::String: return std::strtod(m_string.c_str(), nullptr);
        default: return 0.0;
    }
}

std::string Value::asString() const {
    switch (m_type) {
        case Type::Bool: return m_bool ? "true" : "false";
        case Type::Integer: return std::to_string(m_int);
        case Type::Real: return formatReal(m_real);
        case Type::String: return m_string;
        default: return std::string();
    }
}

const ValueVector& Value::asVector() const {
    return (m_type == Type::Array && m_vector) ? *m_vector : emptyVector();
}

const ValueMap& Value::asMap() const { return (m_type == Type::Dict && m_map) ? *m_map : emptyMap(); }

}  // namespace eng
