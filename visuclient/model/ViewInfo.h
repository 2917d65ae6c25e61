#pragma once
// Views of the running program and their list views.
#include <memory>
#include <string>
#include <vector>

namespace visu {

// One row of a list view.
struct TObjectRec {
  int ObjIdx = 0;  // engine object index
  int VarCount = 0;
  std::vector<int> Vars;  // the slot shown in each value column
};

struct TListInfoView {
  int Top = 0;
  int Left = 0;
  int Width = 530;
  int Height = 160;
  int ColCount = 3;
  int RowCount = 1;
  int RowHeight = 22;
  int FontSize = 10;
  int ObjCount = 0;
  int FontStyle = 0;
  int FontColor = 0x000000;
  int BgColor = 0xFFFFFF;
  std::string FontName = "Arial";
  std::string Headlines;
  std::vector<int> ColsWidths;
  std::vector<TObjectRec> ObjectList;
};

struct TViewInfo {
  std::string Name;  // "*ALL1" for the all-objects view
  std::string BitmapNam;
  bool StdDir = false;  // the picture name has no folder
  int Mode = 0;         // 8 for the all-objects view
  int ObjCnt = 0;
  int BKColor = 0xFFFFFF;
  std::unique_ptr<TListInfoView> ListInfoView;
  int Top = 0;
  int Left = 0;
  int Width = 0;
  int Height = 0;
  bool Loaded = false;
  bool Active = false;
  bool InputOK = true;
  void* PanorelShowF = nullptr;  // the view window, not owned
};

}  // namespace visu
