#pragma once
// The panel "Zustände" of the object editor's visual forms: the object's
// states, a picture per state, and a whole picture set (possibly with
// another type) from the display-type choice.
#include <QWidget>
#include <functional>
#include <string>

#include "configurator/model/Project.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
namespace visual {
class TImage;
}

namespace logic {

class TSelPictureF;
class TGetBitmapF;

class TStatePicturesPanel : public QWidget {
  Q_OBJECT

 public:
  TStatePicturesPanel(model::Project& project, TSelPictureF& pictures, QWidget* parent = nullptr);

  std::string AktTypInfo, AktTypInfoB;  // the editor's state texts and state pictures
  model::TPSObj* Obj = nullptr;         // whose type fields a picture set writes
  int FormCount = 1;                    // the object's visual forms
  // Modal showing of the two choices (seams for tests); true on OK.
  std::function<bool(TSelPictureF&)> ShowPicture;
  std::function<bool(TGetBitmapF&)> ShowDisplayTypes;
  // After a picture set: the editor selects the type and refills its
  // start values.
  std::function<void()> TypeChanged;

  // The state list from AktTypInfo ("1Z:", "2Z:", ... up to the first
  // empty one); the first state selected and shown.
  void FillStates();
  bool stretch() const;
  void setStretch(bool on);

 public slots:
  void ObjZustBoxClick();
  void ZustBitBtnClick();
  void BitMapDelBtnClick();
  void GetSymBtnClick();
  void BitmapSizeCBClick();

 private:
  int state() const;  // counted from 1, 0 none

  model::Project& project_;
  TSelPictureF& pictures_;
  QListWidget* ObjZustBox;
  visual::TImage* TypIm;
  QLabel* BitmapFileLb;
  QPushButton *ZustBitBtn, *BitMapDelBtn;
  QCheckBox* BitmapSizeCB;
};

}  // namespace logic
