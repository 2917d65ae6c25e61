#pragma once
// What a view window shows of an object: the element fields taken from
// its value slots by element kind and device code, the list-grid cell
// texts, the state marks and the picture names kept inside the picture
// folder. Only the object's slots are read; nothing is sent.
#include <optional>
#include <string>

#include "visuclient/model/ClientFormat.h"
#include "visuclient/model/ViewInfo.h"
#include "visuclient/model/VisuModel.h"

namespace visu {

// Slot n, or a slot of type None when the object has no slot n.
TValData SlotAt(const TPSObj& obj, int n);
// The slot's integer (a real rounded half to even; 0 for a missing slot).
int SlotInt(const TPSObj& obj, int n);
// The slot's real (an integer converted; 0 for other types).
double SlotReal(const TPSObj& obj, int n);

struct RoomDisplay {
  double SetPoint = 0;
  bool Others = false;  // humidity and temperature shown too
  std::optional<int> Humidity;
  std::optional<double> Temperature;
  std::optional<int> Mode;
  std::optional<int> VentilPos;
};

struct RadiatorDisplay {
  double SetPoint = 0, CurTemp = 0;
  int FenstStat = 0, Modus = 0, Koffer = 0;
};

// One ShowObj of an element: which of its fields change.
struct ElementDisplay {
  bool Reposition = false;
  bool Visibility = false;
  std::optional<std::string> BottomText;
  // 'C'
  std::optional<int> ColorMode, Bright, Hue, Sat, ColorTemp;
  std::optional<int> LightValue;
  // 'D'
  std::optional<int> DimmerState;
  std::optional<double> DimmerValue;
  // 'G'
  std::optional<int> BarColour;
  std::optional<double> GaugeValue;
  // 'I': the picture name to load, or clear the picture.
  std::optional<std::string> PictureName;
  bool ClearPicture = false;
  // 'J'
  std::optional<int> Level, LevelSlats;
  // 'Q'
  std::optional<int> StateValue;
  // 'R': a real as it is, so the value text keeps the object's decimals
  // (the track bar rounds its position itself).
  std::optional<double> TrackValue;
  std::optional<RoomDisplay> Room;
  std::optional<RadiatorDisplay> Radiator;
};

// The display of the object in an element of the kind letter, with the
// placement's look (none when no look was found). A 1410 light's slot 0
// becomes 1 in the object.
ElementDisplay DisplayOf(TPSObj& obj, char letter, const TVisuForm* form, const ClientFormat& format,
                         bool configuratorFound);

// A picture name from the engine as looked up: with ".." in it, or with a
// folder unless the configuration program's folder is used, only its file
// name; names without a folder are taken from the picture folder.
std::string PictureNameInFolder(const std::string& name, bool configuratorFound);
// The background file of a view: the name by the rule above, a bare name
// prefixed with the picture folder.
std::string BackgroundFile(const std::string& name, const std::string& pictureFolder, bool configuratorFound);

// A list-grid value cell: a thermostat's set point as "Off", "On" or a
// number with the object's decimals; other slots by their display type.
std::string ListCellText(const TPSObj& obj, int valueIndex, const ClientFormat& format);

// The list grid's cells: headers in row 0, one row per list entry; a row
// whose object is unknown stays empty. Listed objects get IsInList.
struct ListGridContents {
  int Rows = 2, Cols = 0;
  std::vector<std::vector<std::string>> Cells;  // [row][col]
  std::vector<int> RowObject;                   // engine index per row, -1 for row 0
};
ListGridContents BuildListGrid(VisuModel& model, const TListInfoView& list);
// Rewrites the rows of the object with the engine index.
void RefreshListRow(ListGridContents& grid, const VisuModel& model, const TListInfoView& list, int mainIdx);

struct MarkRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const MarkRect&) const = default;
};
// The device-state mark of an element: none, the red dotted frame of an
// unreachable device, or the white and blue marks left of its upper edge.
struct StateMark {
  enum Kind { None, Unreachable, Problem } What = None;
  MarkRect Frame;        // Unreachable
  MarkRect White, Blue;  // Problem
};
StateMark StateMarkOf(char letter, int devState, int left, int top, int width, int height);

}  // namespace visu
