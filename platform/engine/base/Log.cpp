// The engine log: printf-style lines to stderr or to a sink a test installs, and a once-only form
// so a missing file is reported once rather than every frame.
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <set>
#include <vector>

namespace eng {

namespace {
// The function object lives on the heap and is not deleted, so a line logged while static objects
// are being destroyed at exit still finds a live sink.
std::function<void(const std::string&)>& sink() {
    static auto* s = new std::function<void(const std::string&)>();
    return *s;
}
std::set<std::string>& seenLines() {
    static auto* s = new std::set<std::string>();
    return *s;
}

// Formats in two passes, one to measure and one to write. The first pass uses up its va_list, so
// it runs on a copy and leaves args intact for the second. Empty or failed formatting gives an
// empty string.
std::string formatLine(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return std::string();
    // The extra char holds the terminator: "abc" measures 3, needs 4, and the returned string
    // takes 3.
    std::vector<char> buf(std::size_t(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    return std::string(buf.data(), std::size_t(n));
}

void emit(const std::string& line) {
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    emit(line);
}

void logOnce(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    // The formatted text is the key, so one format with two file names gives two lines.
    if (!seenLines().insert(line).second) return;
    emit(line);
}

namespace {
bool g_debugLogging = false;
}  // namespace

void logDebug(const char* format, ...) {
    // Returning here skips the formatting, though the caller has already evaluated the arguments.
    if (!g_debugLogging) return;
    va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    emit(line);
}

void setDebugLogging(bool on) { g_debugLogging = on; }
bool isDebugLogging() { return g_debugLogging; }

void setLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

void resetLogOnce() { seenLines().clear(); }

}  // namespace eng
