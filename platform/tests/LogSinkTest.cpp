/*
 * Swaps in collecting sinks to show that an error line arrives even at level 0 while a log line
 * needs a level no higher than the set one.
 */
#include "platform/LogSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

TEST(LogSink, ErrorLinesReachTheInstalledSinkAndLogLinesObeyTheLevel) {
  std::vector<std::string> errors, logs;
  auto oldErr = setErrorSink([&](std::string_view l) { errors.emplace_back(l); });
  auto oldLog = setLogSink([&](std::string_view l) { logs.emplace_back(l); });
  int oldLevel = logLevel();

  setLogLevel(0);
  errorLine("broken");
  logLine(1, "hidden");
  setLogLevel(2);
  logLine(2, "shown");
  logLine(3, "hidden too");

  // The sinks hold references to the local vectors, so the old ones return before those die.
  setErrorSink(oldErr);
  setLogSink(oldLog);
  setLogLevel(oldLevel);
  EXPECT_EQ(errors, std::vector<std::string>{"broken"});
  EXPECT_EQ(logs, std::vector<std::string>{"shown"});
}
