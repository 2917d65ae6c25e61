#pragma once
// The rules of the look dialog without windows: the kind index of an
// element kind letter, the switches each kind shows, the default look of a
// kind loaded into the edited look and stored back, and the edited look's
// session (kind shown, demo size, the stores made on every kind switch).
#include <string>

#include "configurator/model/Project.h"
#include "configurator/model/Records.h"

namespace designer {

// Kind indexes in the order of the dialog's kind box.
enum KindIndex {
  kText = 0,
  kObjectFrame = 1,
  kGauge = 2,
  kSlider = 3,
  kDimmer = 4,
  kBlinds = 5,
  kButton = 6,
  kRoomThermostat = 7,
  kRadiatorThermostat = 8,
  kKindCount = 9
};

// The kind box entries, index by index.
const char* KindEntry(int kind);

// The kind index of an element kind letter; the thermostat letters 'X' and
// 'Y' are the radiator kind for device codes 10016 and 10017.
int KindIndexOf(char visuType, int devCode);

// The default look a kind index stores into (7 and 8 share one).
model::LookKind LookKindOf(int kind);

// What the dialog shows for a kind.
struct KindSwitches {
  bool valueColour = true;  // "Hintergrundfarbe Wert" with its label
  bool noHeadline = true;   // "ohne Überschrift"
  bool panel = true;        // PanelPn (bevels, widths, frame colour, value font)
  bool valueShown = false;  // "Wertanzeige"
  bool third = false;       // "Skala anzeigen" or its thermostat caption
  std::string valueShownCaption = "Wertanzeige";
  std::string thirdCaption = "Skala anzeigen";
};
KindSwitches SwitchesOf(int kind);

// Size of the demo and of an object's element.
struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

// Loads the kind's default into the look and returns its size (the
// button kind: only size, colour and header font).
Size LoadDefault(const model::Project& p, int kind, model::TVisuForm& look);
// Stores the look and size into the kind's default; the bevel width is
// stored as at least 1.
void StoreDefault(model::Project& p, int kind, const model::TVisuForm& look, Size size);

// "Wertanzeige" checked or not.
void SetValueShown(model::TVisuForm& look, bool checked);

// The bevel width a kind's demo draws with; the kinds that need a frame
// raise 0 to 1 and write it back into the look.
int DemoBevelWidth(int kind, model::TVisuForm& look);

// The look as the dialog creates it.
model::TVisuForm InitialLook();

inline constexpr const char* kDefaultObjDescr = "Objektbezeichnung";

// The edited look and the kind shown. Mode 1 edits the defaults of the
// project's kinds (each kind switch stores the kind left), mode 2 one
// object's look.
class LookSession {
 public:
  explicit LookSession(model::Project* project) : project_(project) {}

  int Mode = 1;
  model::TVisuForm DemoPnl = InitialLook();
  Size DemoSize{220, 45};

  int ActDemoForm() const { return actDemoForm_; }
  // Stores the kind shown (defaults mode) and shows kind k: loads its
  // default in defaults mode.
  void Show(int k);
  // Stores the kind shown into its default (defaults mode) and ends the demo.
  void Store();
  // Marks the demo of the current kind as built again (bevel width rule).
  void Rebuild();

 private:
  model::Project* project_;
  int actDemoForm_ = -1;
};

}  // namespace designer
