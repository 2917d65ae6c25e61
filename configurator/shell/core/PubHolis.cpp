/*
 * Edits the public holidays and free days as working copies of two semicolon-separated texts. show
 * splits the texts into check boxes and a sorted list, and ok joins them again; until then
 * Feiertage and FreieTage keep their old content. A new entry goes from createDays through setFrom
 * and setTo to confirmDate, which adds it to the list.
 */
#include "configurator/shell/core/PubHolis.h"

#include <algorithm>
#include <cstdio>

namespace shell {

const std::array<HolidayCode, kHolidayCount>& holidayCodes() {
  static const std::array<HolidayCode, kHolidayCount> codes{{
      {"NJ", "cbNeujahr", "Neujahr"},
      {"HDK", "cbHDK", "Heilige drei K\xF6nige"},
      {"RM", "cbRM", "Rosenmontag"},
      {"KF", "cbKarfreitag", "Karfreitag"},
      {"OM", "cbOstermontag", "Ostermontag"},
      {"M1", "cbMai1", "1.Mai"},
      {"HF", "cbHimmelfahrt", "Himmelfahrt"},
      {"PM", "cbPfingstmontag", "Pfingstmontag"},
      {"FL", "cbFronleichnam", "Fronleichnam"},
      {"J17", "cbJuni17", "17.Juni"},
      {"MH", "cbMariaHF", "Maria Himmelfahrt"},
      {"RT", "cbReformationstag", "Reformationstag"},
      {"AH", "cbAH", "Allerheiligen"},
      {"DE", "cbDE", "Tag der deutschen Einheit"},
      {"BB", "cbBussBettag", "Buss- und Bettag"},
      {"HA", "cbHeiligabend", "Heiligabend"},
      {"W1", "cbWeihnacht1", "1. Weihnachtstag"},
      {"W2", "cbWeihnacht2", "2. Weihnachtstag"},
      {"SI", "cbSI", "Silvester"},
  }};
  return codes;
}

const std::array<std::size_t, kHolidayCount>& holidayBoxOrder() {
  // "Allerheiligen" and "Tag der deutschen Einheit" stand above
  // "Reformationstag".
  static const std::array<std::size_t, kHolidayCount> order{0,  1,  2,  3,  4,  5,  6,  7,  8, 9,
                                                            10, 12, 13, 11, 14, 15, 16, 17, 18};
  return order;
}

HolidayChecks holidaysChecked(std::string_view feiertage) {
  HolidayChecks checked{};
  // A plain substring search suffices because no code is the ending of another. A new code must
  // keep this: "K" would also be found in "HDK;".
  for (std::size_t i = 0; i < kHolidayCount; ++i)
    checked[i] = feiertage.find(std::string(holidayCodes()[i].code) + ';') != std::string_view::npos;
  return checked;
}

// Table order replaces the order read: "SI;NJ;" comes back as "NJ;SI;", and unknown codes are
// dropped.
std::string holidaysText(const HolidayChecks& checked) {
  std::string text;
  for (std::size_t i = 0; i < kHolidayCount; ++i)
    if (checked[i]) text.append(holidayCodes()[i].code).push_back(';');
  return text;
}

std::vector<std::string> readFreeDays(std::string_view text) {
  std::vector<std::string> entries;
  for (;;) {
    const std::size_t end = text.find(';');
    // "2024-05-01;x;;2024-06-01;" yields just the first date: "x" is skipped, and the empty piece
    // stops the reading before the last date.
    if (end == std::string_view::npos || end == 0) break;
    if (end > 1) entries.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return entries;
}

std::string dayText(const platform::DateParts& d) {
  char buf[32];
  // The zero padding makes text order equal date order for four-digit years, which insertSorted
  // relies on.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

namespace {

std::int64_t dayNumber(const platform::DateParts& d) {
  return platform::daysFromCivil(d.year, d.month, d.day);
}

}  // namespace

void PubHolis::show(const platform::DateParts& today) {
  from_ = to_ = today;
  panel_ = false;
  entries_.clear();
  selected_ = -1;
  // The stored text may be in any order, so entries are sorted in one by one.
  for (std::string& e : readFreeDays(FreieTage)) insertSorted(std::move(e));
  checked = holidaysChecked(Feiertage);
}

void PubHolis::select(int index) {
  selected_ = index >= 0 && index < static_cast<int>(entries_.size()) ? index : -1;
}

void PubHolis::insertSorted(std::string entry) {
  // Duplicates are kept, a new one after its equals. A single day sorts before a range starting
  // that day, being its prefix.
  entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry), std::move(entry));
}

void PubHolis::createDays() {
  panel_ = true;
  Duration = false;
}

void PubHolis::setFrom(const platform::DateParts& d) {
  from_ = d;
  if (!Duration) to_ = d;
}

void PubHolis::setTo(const platform::DateParts& d) {
  to_ = d;
  Duration = true;
}

bool PubHolis::confirmDate(platform::UserPort& port) {
  // Equal dates pass, so a range may cover a single day.
  if (dayNumber(from_) > dayNumber(to_)) {
    port.error(kEndBeforeStart);
    return false;
  }
  std::string entry = dayText(from_);
  if (Duration) entry += " -> " + dayText(to_);
  panel_ = false;
  insertSorted(std::move(entry));
  // The insertion may have shifted the entries, and the old index could then name another one.
  selected_ = -1;
  return true;
}

bool PubHolis::deleteSelected(platform::UserPort& port) {
  if (selected_ < 0) {
    port.error(kNothingToDelete);
    return false;
  }
  entries_.erase(entries_.begin() + selected_);
  selected_ = -1;
  return true;
}

// Rebuilds both texts completely; an empty list gives an empty FreieTage.
void PubHolis::ok() {
  FreieTage.clear();
  for (const std::string& e : entries_) FreieTage += e + ';';
  Feiertage = holidaysText(checked);
}

}  // namespace shell
