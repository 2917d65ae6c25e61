#pragma once
// Where libraries send their levelled log lines and their error lines.
// Programs install their own sinks; the defaults write errors to stderr and
// drop log lines above the configured level (0: none).
#include <functional>
#include <string_view>

namespace platform {

using LineSink = std::function<void(std::string_view line)>;

// Replace the sink for error lines (default: one line to stderr). An empty
// function restores the default. Returns the previous sink.
LineSink setErrorSink(LineSink sink);
// Replace the sink for log lines (default: stderr, subject to the level).
LineSink setLogSink(LineSink sink);

void setLogLevel(int level);
int logLevel();

// Write one error line (a newline is added by the default sink).
void errorLine(std::string_view line);
// Write one log line when level <= logLevel().
void logLine(int level, std::string_view line);

}  // namespace platform
