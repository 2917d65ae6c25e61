#pragma once
// The statement that acts on one object: what the dialog offers for the
// object's codes, the choice of an action and a value, the statement it
// builds and how an old statement fills it again.
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"

namespace logic {

enum class ActionPanel { Actions, Setting, Text, Nothing };

// What the dialog offers for an object.
struct ActionSetup {
  ActionPanel panel = ActionPanel::Nothing;
  std::vector<std::string> actions;  // the action list
  std::vector<std::string> values;   // the setting panel's values
  int AktVarIdx = 0;
  int StartFocus = 1;
  bool settingShowsGivenName = false;  // false: the object's name
  // A number object without values to offer: the setting panel takes a
  // typed value (a number in the statement form "12,5", or an object).
  bool freeValue = false;
};

// kind: the object's ObjArt ('S' counts as code 9000); states: the
// type's state names in double quotes.
ActionSetup SetupForObject(int valCode, int devCode, char kind, std::string_view objTyp, double maxVal,
                           const std::vector<std::string>& states);

// The state names after "1Z:", "2Z:", ... of a state text, each quoted.
std::vector<std::string> QuotedStateNames(std::string_view typInfo);
// A number as statements write it: "12", "-3", "12,5".
bool IsStatementNumber(std::string_view text);
// "6,0", "6,5" ... "30,0".
std::vector<std::string> ThermostatValues();

// The dialog's state between Init and OK.
class ObjActionModel {
 public:
  ObjActionModel(const model::Project& p, const model::TPSObj& obj, std::string givenName);

  // Fills the fields from a statement this dialog wrote (or one typed in
  // its form).
  void init(std::string_view oldStatement);
  void chooseAction(int index);
  void chooseValue(int index);
  void setValueText(std::string text) { valueText_ = std::move(text); }
  void chooseSetting(int index) { settingIndex_ = index; }
  // The typed value of a free value.
  void setFreeValue(std::string text) { freeValue_ = std::move(text); }
  void setDuration(std::string clock) { duration_ = std::move(clock); }
  void setLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
  // Leaving the duration field: NewValLb from the duration.
  void leaveDuration();
  // Builds the statement; empty with noExit() set when a value, or the
  // action of an object that offers actions, is missing, and with
  // valueError() set when a typed value is no number and no object.
  std::string ok();
  const char* valueError() const { return valueError_; }
  const std::string& freeValue() const { return freeValue_; }

  const ActionSetup& setup() const { return setup_; }
  int actionIndex() const { return actionIndex_; }
  const std::string& actionLabel() const { return AktionLb_; }
  const std::string& valueLabel() const { return NewValLb_; }
  bool durationShown() const { return durationShown_; }
  const std::string& duration() const { return duration_; }
  bool valuesShown() const { return valuesShown_; }
  const std::vector<std::string>& values() const { return values_; }
  int valueIndex() const { return valueIndex_; }
  const std::string& valueText() const { return valueText_; }
  int settingIndex() const { return settingIndex_; }
  const std::vector<std::string>& lines() const { return lines_; }
  const std::string& shownName() const { return ObjNamLb_; }
  const std::string& settingName() const { return ObjZNamLb_; }
  int AktNewVal() const { return AktNewVal_; }
  int StartFocus() const { return startFocus_; }
  bool noExit() const { return noExit_; }
  // Closing with an incomplete statement asks, unless the window simply
  // stays open (hardware kinds 50 and above).
  bool asksOnIncomplete() const { return obj_.HdwKind < 50; }
  bool isText() const { return code_ == 9000 || code_ == 1090; }

 private:
  void resetValue();

  const model::Project& p_;
  const model::TPSObj& obj_;
  std::string given_;
  int code_ = 0;
  ActionSetup setup_;
  std::string ObjNamLb_, ObjZNamLb_, AktionLb_, NewValLb_, duration_, valueText_, freeValue_;
  const char* valueError_ = nullptr;
  std::vector<std::string> values_, lines_;
  int actionIndex_ = -1, valueIndex_ = -1, settingIndex_ = -1;
  int AktNewVal_ = 0, startFocus_ = 1;
  bool durationShown_ = false, valuesShown_ = false, noExit_ = false;
};

}  // namespace logic
