#pragma once
// What the operator's work on a view element does to the object: the value
// input, state stepping and choice, the view instructions of buttons and
// push buttons, the slot writes of the level controls and thermostats, the
// object pop-up, the list grid's clicks and the switching-time guard. The
// writes only change value slots and mark the object changed; the update
// tick sends it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "visuclient/model/ClientFormat.h"
#include "visuclient/model/VisuObject.h"

namespace visu {

// Input kinds of the generic input form.
inline constexpr int kInputText = 10;
inline constexpr int kInputInteger = 20;
inline constexpr int kInputReal = 30;
inline constexpr int kInputChoice = 90;
inline constexpr int kChoiceInpAnz = 64;

// The look of the object on the view (nullptr: none), by FindVisuFormIdx.
const TVisuForm* FormOnView(const TPSObj& obj, const std::string& viewName);
bool FormNoInput(const TPSObj& obj, const std::string& viewName);

// Whether a level control's report may change the object: the window
// allows input, its look does not forbid it, and the object is not locked
// (bit 256). Without input right no report marks the object changed.
bool LevelInputAllowed(const TPSObj& obj, const std::string& viewName, bool inputOK);

// The value input by the first slot's type; none for a slot type without
// one (or no slot).
struct ValueInput {
  int InpArt = kInputText;
  std::string InpStr;
};
std::optional<ValueInput> StartValueInput(const TPSObj& obj, const ClientFormat& format);
// OK with the typed text: a valid text is stored with SetObjValueIfChanged
// (the slot keeps its type); false when the text was refused and the value
// stays.
bool ApplyValueInput(TPSObj& obj, const std::string& text, const ClientFormat& format);
// Why the input would refuse the typed text (Windows-1252, for the input's
// status line); empty when it takes it. A real is read in the client's
// format with "." taken for its "," separator; an integer takes only a
// whole number, so "21,5" is refused, never read as 215.
std::string ValueInputError(const TPSObj& obj, const std::string& text, const ClientFormat& format);
std::string GridInputError(const TPSObj& obj, const std::string& text, const ClientFormat& format);

// Slot 0's state n becomes n + 1, or 0 when the state list has no entry
// for n + 1.
void StepState(TPSObj& obj);
// The choice's preselected row: the current state when it is on the list,
// else -1.
int ChoiceRow(const TPSObj& obj);
// Slot 0 := the chosen list row (none chosen: unchanged).
void ApplyStateChoice(TPSObj& obj, int row);

// Whether a click on a text frame, an object frame or a picture steps the
// state (else: the choice). allObjects: the all-objects window.
bool ObjPanelSteps(const TPSObj& obj, const std::string& viewName, bool allObjects);
enum class TextPanelAction { None, Step, Choice, Input };
TextPanelAction TextPanelClickAction(const TPSObj& obj, const std::string& viewName, bool allObjects);

struct ViewInstruction {
  enum Kind { None, FullScreen, Window, OpenView } What = None;
  std::string View;  // for OpenView
};
// "Vollbild" / "Fenster" in any case, else a view name; blanks trimmed.
ViewInstruction ParseViewInstruction(std::string_view text);
// After stepping: a push button ("TASTER" type) whose unit names one.
ViewInstruction TasterInstruction(const TPSObj& obj);

// The button press: slot 0 unchanged but marked changed (its current value
// is sent again). The instruction of the button's TypInfo.
void PressButton(TPSObj& obj);
ViewInstruction ButtonInstruction(const TPSObj& obj);

// The level controls' reports. Each returns whether the object was marked
// changed: a report equal to the slots marks nothing.
bool WriteBlinds(TPSObj& obj, int level, int levelSlats);
bool WriteSlider(TPSObj& obj, double newVal);
bool WriteDimmer(TPSObj& obj, int state, double newVal, int colourTemp);
bool WriteColorLight(TPSObj& obj, int state, int colorMode, int bright, int hue, int sat, int colourTemp);
// The thermostat dialogs' results.
bool WriteRoomSetPoint(TPSObj& obj, double sollwert);
struct RadiatorResult {
  double Sollwert = 0;
  double CurTemp = 0;
  int Modus = 0;
  int Koffer = 0;
};
RadiatorResult RadiatorValues(const TPSObj& obj);
void WriteRadiator(TPSObj& obj, const RadiatorResult& r);

// The object pop-up ("Zeittabelle"): not for hardware type 2; for state
// objects, macros, DevCode 1200 and 10000 to 10199.
bool HasObjectPopup(const TPSObj& obj);

// A switching-time table sent for an object is not fetched again within
// 6 s: how long the request for the pop-up's tag still has to wait.
class TimeTableGuard {
 public:
  static constexpr std::int64_t kGuardMs = 6000;
  int LastIdx = -1;
  std::int64_t LastTimeRequest = 0;
  // 0 when the request may go at once.
  std::int64_t WaitMs(int tag, std::int64_t nowMs) const;
  void Sent(int tag, std::int64_t nowMs) {
    LastIdx = tag;
    LastTimeRequest = nowMs;
  }
};

// The text that stores an edited table: the switching times " " when
// empty, the presence simulation and macro times "0;" (no entries).
std::string SwitchingTimesToSend(const std::string& allData);
std::string TableToSend(const std::string& allData);

// The list grid.
struct GridArea {
  int MaxX = -1, MinY = 0, MaxY = 0;
  bool Contains(int x, int y) const { return x <= MaxX && y >= MinY && y <= MaxY; }
};
enum class GridClick { Nothing, Beep, RoomDialog, RadiatorDialog, Toggle, Choice, Input };
// What a click on the row of obj (nullptr: no object) does.
GridClick GridClickAction(const TPSObj* obj, const std::string& viewName);
// The grid's value input: by ExecType; integers start from the shown text.
std::optional<ValueInput> StartGridInput(const TPSObj& obj, const ClientFormat& format);
bool ApplyGridInput(TPSObj& obj, const std::string& text, const ClientFormat& format);
// The grid's two-state toggle: slot 0 between 0 and 1, marked changed.
void ToggleState(TPSObj& obj);

bool IsRoomThermostatCode(int devCode);

}  // namespace visu
