#pragma once
// TJaloPn, the blinds element: a window with the blind lowered to its
// level, optional slats and sash, and an input panel that a click opens.
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <string>

#include "visual/ElementFonts.h"
#include "visual/Panel.h"
#include "visual/core/BlindsGeometry.h"

namespace visual {

class TJaloPn;
using TJaloInputEvent = std::function<void(TJaloPn* Sender, int Level, int LevelSlats)>;

class TJaloPn : public TPanel, public ElementFonts {
 public:
  explicit TJaloPn(QWidget* owner = nullptr);

  bool NoHeadline = false;
  bool NoValue = false;
  bool Selected = false;
  bool NoInput = false;
  std::string TopText;
  int Level = 60;       // % open
  int LevelSlats = -1;  // -1 = no slats
  int Window = 0;       // 0 no window; 1, 2 an open sash
  Colour ValColor = clWhite;
  Colour BkColor = clBtnFace;
  TPanel* PnInput = nullptr;
  QSpinBox* SELevelInp = nullptr;
  QSpinBox* SELevelSlatsInp = nullptr;
  QLabel* LbLevelSlats = nullptr;
  QPushButton* BtInputOK = nullptr;
  QPushButton* BtInputCancel = nullptr;
  TJaloInputEvent InputEvent;

  void Init() { show(); }
  void SetTopText(const std::string& tz);
  // Sets both levels and repaints; does not report.
  void SetLevels(int level, int levelSlats);
  void PnInputCreate();
  // Opens the input panel as a click does.
  void OpenInput();
  const BlindsPicture& LastPicture() const { return picture_; }

 protected:
  void Paint(QPainter& p) override;

 private:
  void closeInput();
  void ok();
  int oWidth_ = 0, oHeight_ = 0;
  BlindsPicture picture_;
};

class TPSJaloPn : public TJaloPn {
 public:
  using TJaloPn::TJaloPn;
  int ObjIdx = 0;
};

}  // namespace visual
