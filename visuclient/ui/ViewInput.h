#pragma once
// The operating handlers of one view window: what a click, a level report
// or the list grid does to an object, the object pop-up "Zeittabelle" and
// the window's time-table menu entries. The handlers only change value
// slots and mark objects changed; the tables go at once.
#include <QAction>
#include <QMenu>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/UserPort.h"
#include "visuclient/core/OperatorInput.h"
#include "visuclient/ui/ElementHandlers.h"
#include "visuclient/ui/ModalDialogs.h"
#include "visuclient/ui/ThermostatDialogs.h"
#include "visuclient/ui/ViewWindowPort.h"

namespace visu {

class VisuModel;
struct ClientSettings;

// What the handlers need of the main window and the engine.
class InputServices {
 public:
  virtual ~InputServices() = default;
  // ComTaskrunner with a 32000-byte buffer: the answer text when answered.
  virtual std::optional<std::string> command(int code, const std::string& request) = 0;
  // The all-objects request, unless all objects are loaded.
  virtual void loadAllObjects() = 0;
  // The main window opens the view of that name.
  virtual void openView(const std::string& name) = 0;
  virtual void bringMainToFront() = 0;
  virtual platform::UserPort& port() = 0;
  // Monotonic milliseconds; the thermostat dialogs' date and time.
  virtual std::int64_t nowMs() = 0;
  virtual QDateTime now() { return QDateTime::currentDateTime(); }
};

// The buffer of the time-table requests.
inline constexpr int kTableBuffer = 32000;
inline constexpr int kCmdGetTimeTable = 1110;
inline constexpr int kCmdSetTimeTable = 1111;
inline constexpr int kCmdGetPresenceSim = 1120;
inline constexpr int kCmdSetPresenceSim = 1121;
inline constexpr int kCmdGetMacroTimes = 1130;
inline constexpr int kCmdSetMacroTimes = 1131;

class TViewInput : public ElementHandlers {
 public:
  TViewInput(ViewWindowPort& window, VisuModel& model, ClientSettings& settings, InputServices& services,
             ModalDialogs& dialogs);

  // The window is closed: every handler does nothing from now on, and one
  // whose dialog was open returns without touching window or objects.
  void Close() { closed_ = true; }
  bool Closed() const { return closed_; }

  void TextPanelClick(int objIdx) override;
  void ObjPanelClick(int objIdx) override;
  void ButtonClick(int objIdx) override;
  void GaugeClick(int objIdx) override;
  void RoomContrClick(int objIdx) override;
  void FHTContrClick(int objIdx) override;
  void ElementMouseDown(int objIdx, Qt::MouseButton button, QPoint globalPos) override;
  void TrackPnlValChanged(double newVal, int backIdx) override;
  void DimmerValChanged(int state, double newVal, int colourTemp, int backIdx) override;
  void ColorLightValChanged(int state, int colorMode, int bright, int hue, int sat, int colourTemp,
                            int backIdx) override;
  void JaloInput(int objIdx, int level, int levelSlats) override;
  void PreSimMpClick() override;
  void MacroTimesMpClick() override;
  void ShowGridMouseUp(QPoint gridPos) override;
  void ShowGridMouseMove(QPoint gridPos) override;
  void PaintBoxDblClick() override;
  void TimeTableMpClick();

  void InputObjValue(TPSObj& obj);
  void OpenRoomContrWin(TPSObj& obj, QPoint at);
  void OpenFHTContrWin(TPSObj& obj, QPoint at);

  QMenu* ObjPopUpMn;
  QAction* TimeTableMp;
  int PopUpTag = -1;
  TimeTableGuard Guard;

 private:
  TPSObj* objectAt(int objIdx);
  bool allObjects() const;
  void stateChoice(TPSObj& obj, QPoint at);
  void runInstruction(const ViewInstruction& i);
  // Top left of the element of the object on screen, moved by dx, dy.
  QPoint elementPos(const TPSObj& obj, int dx, int dy, bool below) const;
  void tableDialog(int getCode, int setCode, bool presence);
  // Runs the dialog modally: true when it ended with OK and the window is
  // still open.
  bool accepted(QDialog& dialog);

  ViewWindowPort& window_;
  VisuModel& model_;
  ClientSettings& settings_;
  InputServices& services_;
  ModalDialogs& dialogs_;
  bool closed_ = false;
};

}  // namespace visu
