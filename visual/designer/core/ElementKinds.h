#pragma once
// Which element control an object gets on a view, the default look of its
// kind group, the placement and look of the edited view, the value ranges
// of sliders and dimmers and the state-picture entry of picture elements.
#include <string>
#include <string_view>

#include "configurator/model/Project.h"
#include "configurator/model/Records.h"

namespace designer {

// The first placement of the object on the view (exact name), -1 when none.
int FindPlanIdx(const model::TPSObj& obj, std::string_view view);
// The look the placement names; 0 when it names none that exists and the
// object has looks, -1 without placement or looks.
int FindVisuIdx(const model::TPSObj& obj, std::string_view view);

// The element kind letter of the object with this look.
char ElementKindOf(const model::TPSObj& obj, const model::TVisuForm& look);
// 'B', 'C', 'D', 'G', 'I', 'J', 'P', 'Q', 'R', 'X', 'Y'.
bool IsKnownKind(char kind);

// Copies the default look of the kind's group into the look (a picture
// gets nothing).
void CopyKindDefaults(const model::Project& p, char kind, model::TVisuForm& look);

// Round half to even, as the factory rounds the object's limits.
int RoundHalfEven(double v);

// The range and value digits of a slider or dimmer, and the dimmer's kind.
struct TrackRange {
  int kind = 1;
  int min = 0, max = 0;
  int vk = 5, nk = 1;
  bool operator==(const TrackRange&) const = default;
};
TrackRange SliderRange(const model::TPSObj& obj);
TrackRange DimmerRange(const model::TPSObj& obj);

// The gauge's value kind letter.
char GaugeKind(const model::TVisuForm& look);

// The picture file of a state of a picture element: the look's state
// pictures (when visuIdx names a look with any), else the object's; the
// entry of key state + 1 "B:" without its kind letter and cut to its file
// name. Empty when there is none.
std::string StatePictureEntry(const model::TPSObj& obj, int visuIdx, int state);

}  // namespace designer
