#pragma once
// Recording stand-ins of the main window, the file choices and the clock
// for the shell core's tests.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/core/ProjectPassword.h"
#include "configurator/shell/core/Seams.h"
#include "configurator/shell/core/Shell.h"
#include "platform/CivilDate.h"
#include "platform/ServiceManager.h"
#include "platform/testing/ScriptedPort.h"

namespace shell::testing {

// Local time is UTC; the test sets the instant.
class FixedClock : public platform::TimeSource {
 public:
  // Seconds since 1970-01-01. Time stands still until a test changes this value.
  std::int64_t now = 0;
  void set(int y, int mo, int d, int h, int mi, int s) {
    // Whole days times 86400 plus the seconds of the day: 09:05:03 adds 9 * 3600 + 5 * 60 + 3 =
    // 32703.
    now = platform::daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
  }
  std::int64_t utcNow() const override { return now; }
  // Derived from the same value, so moving the clock back moves this one back too.
  std::int64_t monotonicMs() const override { return now * 1000; }
  // Undoes set(): the day part becomes the date and the rest the time of day, with no zone offset
  // added, so the six values set are the six values read.
  platform::CivilTime localTimeOf(std::int64_t utc) const override {
    platform::CivilTime t;
    const auto d = platform::civilFromDays(platform::floorDays(utc));
    const auto tod = platform::splitTimeOfDay(utc);
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    t.hour = tod.hour;
    t.minute = tod.minute;
    t.second = tod.second;
    return t;
  }
};

// File, save and folder dialogs share one queue of answers, so a test must queue them in the order
// in which the dialogs open, whatever their kind.
class ScriptedChooser : public FileChooser {
 public:
  std::deque<std::string> answers;  // "" cancels
  std::vector<std::string> asked;   // captions
  std::vector<std::string> starts;  // per file dialog: its folder, "|", the start value
  bool openFile(const std::string& caption, const std::string& folder, const std::string&, const std::string&,
                std::string& chosen) override {
    // Recorded before next() runs, because next() overwrites chosen with the answer and the start
    // value would be lost.
    starts.push_back(folder + "|" + chosen);
    return next(caption, chosen);
  }
  bool saveFile(const std::string& caption, const std::string& folder, const std::string&, const std::string&,
                std::string& chosen) override {
    starts.push_back(folder + "|" + chosen);
    return next(caption, chosen);
  }
  bool chooseFolder(const std::string& caption, std::string& chosen) override {
    return next(caption, chosen);
  }
  // Colours and fonts: the next answer, or cancelled when none is scripted.
  std::deque<std::uint32_t> colours;
  std::deque<FontChoice> fonts;
  // On cancel the caller's colour is left as it was. The question is recorded in either case.
  bool chooseColour(std::uint32_t& bgr) override {
    asked.push_back("Farbe");
    if (colours.empty()) return false;
    bgr = colours.front();
    colours.pop_front();
    return true;
  }
  bool chooseFont(FontChoice& font) override {
    asked.push_back("Schriftart");
    if (fonts.empty()) return false;
    font = fonts.front();
    fonts.pop_front();
    return true;
  }

 private:
  // The two ways to cancel differ: with no answer left, chosen keeps its start value, while a
  // queued empty answer is used up and clears it. Both return false.
  bool next(const std::string& caption, std::string& chosen) {
    asked.push_back(caption);
    if (answers.empty()) return false;
    chosen = answers.front();
    answers.pop_front();
    return !chosen.empty();
  }
};

// A marker of its own, since an empty text is a possible password entry and must reach the form.
inline const std::string kCancel = "<Abbrechen>";

class RecordingView : public MainView {
 public:
  std::vector<std::string> status;
  std::string projectName = "...", wizardCaption;
  bool helpPresent = false;
  bool timerOn = true, helpHidden = false, started = false, runModeEnabled = true, engineShown = false,
       releaseNotesShown = false;
  int interval = 200, beeps = 0, top = 10, left = 20;
  // Starts at -1, so that an applied mask of 0 can be told from none applied.
  std::int32_t mask = -1;
  std::vector<std::string> helpOpened;
  // Answers of the password window: the texts typed, each followed by OK;
  // kCancel (or none left) cancels.
  std::deque<std::string> passwords;
  int passwordAsked = 0;

  void setStatusText(const std::string& t) override { status.push_back(t); }
  void showProjectName(const std::string& n) override { projectName = n; }
  void setTimer(bool on, int ms) override {
    timerOn = on;
    interval = ms;
  }
  bool helpAvailable() const override { return helpPresent; }
  void hideHelpItem() override { helpHidden = true; }
  void enableAfterStart() override { started = true; }
  void enableRunModeControls(bool on) override { runModeEnabled = on; }
  void applyAccessMask(std::int32_t m) override { mask = m; }
  void showEngineActive() override { engineShown = true; }
  void setWizardCaption(const std::string& c) override { wizardCaption = c; }
  void showReleaseNotes() override { releaseNotesShown = true; }
  void openHelp(const std::string& k) override { helpOpened.push_back(k); }
  void beep() override { ++beeps; }
  // Only top and left follow moveTo. The window size and the 1280 by 1024 screen are fixed.
  void geometry(int& t, int& l, int& w, int& h, int& sw, int& sh) const override {
    t = top;
    l = left;
    w = 537;
    h = 90;
    sw = 1280;
    sh = 1024;
  }
  void moveTo(int t, int l) override {
    top = t;
    left = l;
  }
  void closeSettingsWindow() override {}
  void fillObjectList() override {}
  void initSettingsWindow() override {}
  // Must be set before a typed password is tried, because askProjectPassword dereferences it.
  platform::UserPort* port = nullptr;
  // Counts windows, not attempts. Texts are tried in turn until the form accepts one, so a wrong
  // password followed by the right one returns true with a count of 1. Running out of texts
  // cancels.
  bool askProjectPassword(std::string& passw) override {
    ++passwordAsked;
    ProjectPasswordForm form(passw);
    while (!passwords.empty()) {
      std::string typed = passwords.front();
      passwords.pop_front();
      if (typed == kCancel) return false;
      if (form.ok(typed, *port)) return true;
    }
    return false;
  }
  void placeMessageList(int, int, int, int) override {}
  void messageListGeometry(int& t, int& l, int& w, int& h) const override { t = l = w = h = 0; }
};

// The module window: each call with the number of the project's modules at
// that moment; InitAll builds the built-in type lists.
class RecordingModules : public ModuleWindows {
 public:
  explicit RecordingModules(model::Project& p) : p_(p) {}
  std::vector<std::string> calls;

  void InitAll() override {
    model::FillTypStdList(p_);
    model::InitTypeLists(p_);
    model::ClearProjectLists(p_);
    // Recorded last, so the number shows the modules left after the lists were cleared.
    record("InitAll");
  }
  void clearModuleBox() override { record("clearModuleBox"); }
  void RefreshBox() override { record("RefreshBox"); }
  void closeModuleWindow() override { record("closeModuleWindow"); }
  void showModuleWindow() override { record("showModuleWindow"); }

 private:
  // With one module in the project, RefreshBox is recorded as "RefreshBox 1".
  void record(const std::string& call) { calls.push_back(call + " " + std::to_string(p_.ModulList.size())); }
  // Held by reference, so the project must outlive this object.
  model::Project& p_;
};

}  // namespace shell::testing
