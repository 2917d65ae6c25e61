#pragma once
// The dialog "Feiertage" without widgets: which public holidays count as
// Sundays in time tables (Feiertage, codes each followed by ";") and the
// special days and ranges (FreieTage, "yyyy-mm-dd" or
// "yyyy-mm-dd -> yyyy-mm-dd", each followed by ";").
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CivilDate.h"
#include "platform/UserPort.h"

namespace shell {

struct HolidayCode {
  const char* code;
  const char* box;      // the check box's object name
  const char* caption;  // Windows-1252
};

inline constexpr std::size_t kHolidayCount = 19;
using HolidayChecks = std::array<bool, kHolidayCount>;

// The codes in the order they are written into Feiertage.
const std::array<HolidayCode, kHolidayCount>& holidayCodes();
// The boxes from top to bottom, as indices into holidayCodes().
const std::array<std::size_t, kHolidayCount>& holidayBoxOrder();

// A box is checked when its code followed by ";" occurs anywhere.
HolidayChecks holidaysChecked(std::string_view feiertage);
// The checked codes in table order, each followed by ";" (none: "").
std::string holidaysText(const HolidayChecks& checked);

// The entries of a FreieTage text: cut at each ";"; a piece of one
// character is skipped, an empty piece or a rest without ";" ends it.
std::vector<std::string> readFreeDays(std::string_view text);
// "yyyy-mm-dd", whatever the locale.
std::string dayText(const platform::DateParts& d);

inline constexpr const char* kEndBeforeStart = "Bis-Datum ist kleiner Von-Datum. Bitte berichtigen.";
inline constexpr const char* kNothingToDelete = "Kein Eintrag zum L\xF6schen ausgew\xE4hlt.";

class PubHolis {
 public:
  // Handed over by the settings window before each showing; set on OK.
  std::string Feiertage, FreieTage;
  // The entry being made is a range.
  bool Duration = false;

  // FormShow: both dates to today, the list from FreieTage, the boxes
  // from Feiertage.
  void show(const platform::DateParts& today);

  HolidayChecks checked{};
  // The list, kept sorted by text (which is date order).
  const std::vector<std::string>& entries() const { return entries_; }
  int selected() const { return selected_; }
  void select(int index);

  bool panelShown() const { return panel_; }
  const platform::DateParts& from() const { return from_; }
  const platform::DateParts& to() const { return to_; }

  // "&Tage einfügen": opens the date panel for a single day.
  void createDays();
  // The start date changed: the end date follows while no range is made.
  void setFrom(const platform::DateParts& d);
  // The user changed the end date: the entry is a range.
  void setTo(const platform::DateParts& d);
  // The panel's OK: refuses an end before the start (panel stays open);
  // else adds the entry and closes the panel. true when added.
  bool confirmDate(platform::UserPort& port);
  void cancelDate() { panel_ = false; }
  // "Tage &löschen"; false with an error box when nothing is selected.
  bool deleteSelected(platform::UserPort& port);
  // OK: both texts from the list and the boxes.
  void ok();

 private:
  void insertSorted(std::string entry);

  std::vector<std::string> entries_;
  int selected_ = -1;
  bool panel_ = false;
  platform::DateParts from_, to_;
};

}  // namespace shell
