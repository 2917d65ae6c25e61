#pragma once
// What the shell needs of windows that other parts of the program build:
// the logic editor's dialogs, the hardware and module windows, the file
// choices, and the main window itself. A missing part is a null pointer:
// its calls are skipped and its commands stay hidden.
#include <cstdint>
#include <string>

#include "configurator/model/Records.h"

namespace shell {

// Start record of the object editor.
struct TDefStart {
  int Code = 0;
  int Page = 0;
  int GPos = 0;
  std::string Msg;
  char Mode = 'C';
};

class LogicEditorWindows {
 public:
  virtual ~LogicEditorWindows() = default;
  // TObjDefF modally on obj, opened at start (SetViewAndVisuIdx first).
  virtual void editObject(model::TPSObj& obj, const TDefStart& start, int viewIdx, int visuIdx) = 0;
  // TAnwSimF modally.
  virtual void presenceSimulation() = 0;
  // False while the presence simulation's window is not wired in.
  virtual bool offersPresenceSimulation() const { return true; }
  // TEMailCfgF modally; false while it is not wired in.
  virtual bool offersMailSettings() const { return false; }
  virtual void mailSettings() {}
  // TAstro1F modally on the astro settings; true when the user changed
  // the coordinates (UserGeoKo). False while it is not wired in.
  virtual bool offersSunTimes() const { return false; }
  virtual bool sunTimes() { return false; }
};

// The module manager "Hardware-Module".
class ModuleWindows {
 public:
  virtual ~ModuleWindows() = default;
  virtual void InitAll() = 0;         // the catalogue built once at start
  virtual void clearModuleBox() = 0;  // the right list emptied
  virtual void RefreshBox() = 0;      // refilled from ModulList
  virtual void closeModuleWindow() = 0;
  virtual void showModuleWindow() = 0;  // not modal, below the main window
};

// The hardware window THdwInterfacesF.
class HardwareWindows {
 public:
  virtual ~HardwareWindows() = default;
  virtual void SetFHZComPort() = 0;
  virtual bool StartFHZ2000Service() = 0;
  virtual bool StartFHZ1xxxService() = 0;
  virtual bool FHZTypeExists(int iType) const = 0;
  // The engine panel: the engine on this PC runs (mode) in that version.
  virtual void SetPCTRActive(const std::string& version, bool mode) = 0;
  virtual void DisconnectInterfaces() = 0;
  virtual int centTypeCount() const = 0;  // entries of CentTypeCB
  virtual void showHardwareWindow() = 0;  // not modal
  // Shown and hidden at once, so that it picks this PC's address.
  virtual void probeOwnAddress() = 0;
};

// A font as the project stores it: name, size, style byte (bit 1 bold,
// 2 italic, 4 underline, 8 strike-out) and colour ($00BBGGRR).
struct FontChoice {
  std::string name;
  int size = 8;
  std::uint8_t style = 0;
  std::uint32_t colour = 0;
};

// The file, folder, colour and font choices; tests script them.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // false when cancelled; chosen holds the start value and the choice.
  virtual bool chooseFolder(const std::string& caption, std::string& chosen) = 0;
  virtual bool chooseColour(std::uint32_t& bgr) = 0;
  virtual bool chooseFont(FontChoice& font) = 0;
  // false when cancelled. filter in the design's form ("Projekt|*.SPG|...").
  virtual bool openFile(const std::string& caption, const std::string& folder, const std::string& defaultExt,
                        const std::string& filter, std::string& chosen) = 0;
  virtual bool saveFile(const std::string& caption, const std::string& folder, const std::string& defaultExt,
                        const std::string& filter, std::string& chosen) = 0;
};

// The main window as the shell's core sees it.
class MainView {
 public:
  virtual ~MainView() = default;
  virtual void setStatusText(const std::string& text) = 0;  // status panel 1
  virtual void showProjectName(const std::string& name) = 0;
  virtual void setTimer(bool enabled, int intervalMs) = 0;
  virtual bool helpAvailable() const = 0;  // the program's help has pages
  virtual void hideHelpItem() = 0;
  virtual void enableAfterStart() = 0;  // ToolBar1, ExecuteHM, RunTBtn
  virtual void enableRunModeControls(bool enabled) = 0;
  virtual void applyAccessMask(std::int32_t mask) = 0;
  virtual void showEngineActive() = 0;  // WizardBt hidden, ActivePn and EndTRBt shown
  virtual void setWizardCaption(const std::string& caption) = 0;
  virtual void showReleaseNotes() = 0;
  virtual void openHelp(const std::string& keyword) = 0;
  virtual void beep() = 0;
  // The main window's placement: top, left, size and the screen's size.
  virtual void geometry(int& top, int& left, int& width, int& height, int& screenW, int& screenH) const = 0;
  virtual void moveTo(int top, int left) = 0;
  virtual void closeSettingsWindow() = 0;
  virtual void fillObjectList() = 0;      // TEinstellF.FillObjLb
  virtual void initSettingsWindow() = 0;  // TEinstellF.Init
  // TProjPasswF modally over the stored password passw (changed in place
  // when a new one is set); true when it ended with OK.
  virtual bool askProjectPassword(std::string& passw) = 0;
  // The message list window's placement (InfoWin*).
  virtual void placeMessageList(int top, int left, int width, int height) = 0;
  virtual void messageListGeometry(int& top, int& left, int& width, int& height) const = 0;
};

}  // namespace shell
