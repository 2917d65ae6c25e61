#pragma once
// Texts of the switching-time, presence-simulation and macro-time tables:
// times of day, sun times and weekday masks (64 Sunday, 32 Monday, 16
// Tuesday, 8 Wednesday, 4 Thursday, 2 Friday, 1 Saturday).
#include <string>
#include <string_view>
#include <vector>

#include "visuclient/model/ClientFormat.h"

namespace visu {

inline constexpr int kSunrise = 90001;
inline constexpr int kSunset = 90002;

// The seven weekday names, Sunday first.
const std::vector<std::string>& WeekdayNames();

// "Sonnenaufgang" 90001, "Sonnenuntergang" 90002, a time of day its
// seconds, anything else 0.
int TimeTextToSeconds(std::string_view text, const ClientFormat& format);
// Seconds as a time of day (fraction of a day).
double SecondsToTime(int seconds);
// The seven weekday names, then "Täglich", "Montag-Freitag", "Samstag/Sonntag".
std::vector<std::string> BuildDayList();
std::string DayMaskToText(int mask);
// Blank 0, a day text its mask, anything else 128.
int DayTextToMask(std::string_view text);

}  // namespace visu
