#pragma once
// The client's object: value slots, placements per view and looks.
#include <cstdint>
#include <string>
#include <vector>

#include "visuclient/model/ValueSlots.h"

namespace visu {

// One placement of an object on a view.
struct TObjView {
  std::string Name;      // view name
  std::string VisuName;  // name of the look used there
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  char ActVisuType = ' ';       // kind letter of the created element
  void* VisuElement = nullptr;  // the created element, not owned
};

struct TFontInfo {
  std::string Name = "Arial";
  int Size = 8;
  int Color = 0;
  int StyleByte = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
};

// Colour value of the system's button face colour.
inline constexpr int clBtnFace = static_cast<int>(0xFF00000F);

struct TPanelInfo {
  int Color = clBtnFace;
  int BevelInnerIdx = 1;
  int BevelOuterIdx = 2;
  int BevelWidth = 1;
  int BorderWidth = 0;
  bool Border = false;
};

// One look of an object.
struct TVisuForm {
  std::string VisuName;
  char VisuType = 'I';
  int OutKindNumIdx = 1;
  int OutValIdx = 1;
  int GgeDir = 0;
  int ScreenInputKind = 1;
  int OutForm = 0;
  int PanelChars = 0;
  int PanelRows = 0;
  std::string TypInfoB;
  TFontInfo FontHead;
  TFontInfo FontVal;
  TPanelInfo Panel;
  bool NoHeadline = false;
  bool Stretch = false;
  bool NoInput = false;
  bool AutoSize = false;
  bool NoValue = false;
  int BarColor = 0xFF0000;
  int BarColorHigh = 255;
  int BarColorSwitchVal = 0;
};

// Font style set of a style byte: the value modulo 16.
inline int StyleByteToFontStyles(int styleByte) {
  return ((styleByte % 16) + 16) % 16;
}

// Bit of BitInfos: no operator input on any look.
inline constexpr int kBitNoInput = 256;

// One engine object as the client knows it. Objects are passed by reference;
// the engine index ObjIdxMain is the key of every exchange.
struct TPSObj {
  int ObjIdx = 0;      // position in the object list when created
  int ObjIdxMain = 0;  // the engine's object index
  bool NewValue = false;
  bool Refresh = false;
  bool IsInList = false;
  std::vector<TValData> ValDataList;
  std::string ObjNam;
  std::string ObjDescr;
  std::string VoiceComand;
  std::string OUnit;
  char ObjKind = 'U';
  TValueType ValType = TValueType::None;
  std::uint8_t Format = 0;
  std::uint16_t HdwTyp = 0;
  std::uint16_t DevCode = 0;
  std::uint16_t ValCode = 0;
  bool Unvisible = false;
  bool DoBeep = false;
  bool VoiceControl = false;
  double minVal = 0;
  double maxVal = 999999999;
  double AllVal = 0;
  std::vector<TObjView> Views;  // entry 0 belongs to the all-objects view
  std::vector<TVisuForm> VisuForm;
  std::string TypInfo;   // state list
  std::string TypInfoB;  // picture set
  bool ExChange = false;
  int DevState = 0;
  int BitInfos = 0;
};

// The value slots that an object of the device code carries, with their
// types; slot 0 of a code with one slot gets the object's value type.
std::vector<TValData> CreateValueSlots(std::uint16_t devCode, TValueType valType);

}  // namespace visu
