// The engine log: printf-style lines to stderr, with a sink tests can capture.
#pragma once

#include <functional>
#include <string>

namespace eng {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Logs a line once per distinct text (missing files are reported once, not every frame).
void logOnce(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Developer lines that carry no behaviour: written only while debug logging is on.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setDebugLogging(bool on);
bool isDebugLogging();

// Replaces the output of the log (nullptr restores stderr). Used by tests to read log lines.
void setLogSink(std::function<void(const std::string&)> sink);
// Forgets which lines logOnce has already written.
void resetLogOnce();

}  // namespace eng
