#pragma once
// TEObjPnl, the object frame: the object's description, the text of its
// current state and, at the right, the state's picture (mode 1) or a
// coloured panel with the state text (mode 2).
#include <string>

#include "visual/ElementFonts.h"
#include "visual/Image.h"
#include "visual/Panel.h"

namespace visual {

class TPnlImage : public TImage {
 public:
  using TImage::TImage;
  int ObjIdx = 0;
};

class TPnlPanel : public TPanel {
 public:
  using TPanel::TPanel;
  int ObjIdx = 0;
};

class TEObjPnl : public TPanel, public ElementFonts {
 public:
  explicit TEObjPnl(QWidget* owner = nullptr);

  std::string TopText;
  std::string ValueTxt;
  std::string ObjBez;
  std::string TypInfo;   // "1Z:text;2Z:text;..."
  std::string TypInfoB;  // "1B:reference;..."
  TPnlImage* Image = nullptr;
  Colour ValColor = clWhite;
  int ObjIdx = 0;
  int WertIndex = 0;
  bool Selected = false;
  Colour ValueColor = clBlack;
  FontStyles ValueStyle;

  // 1 picture, 2 text panel, other values no child; once, after size,
  // ObjBez, ObjIdx and OnClick are set.
  void Init(int mode);
  void ShowValue(int wert);
  TPnlPanel* StatePanel() const { return panel_; }
  int Mode() const { return mrkMode_; }

 protected:
  void Paint(QPainter& p) override;

 private:
  QImage imageTemp_;
  TPnlPanel* panel_ = nullptr;
  int mrkMode_ = 0;
};

}  // namespace visual
