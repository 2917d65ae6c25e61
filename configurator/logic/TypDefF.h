#pragma once
// "Typendefinition": the user's own object types with their states and
// state pictures; the built-in types are listed read-only. The user types
// return to the type list on every close.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "configurator/logic/core/TypeDefinitions.h"
#include "configurator/model/Project.h"

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
namespace visual {
class TImage;
}

namespace logic {

class TSelPictureF;

class TTypDefF : public QDialog {
  Q_OBJECT

 public:
  TTypDefF(model::Project& project, TSelPictureF& pictures, QWidget* parent = nullptr);
  ~TTypDefF() override;

  std::string AktTypInfoB;
  // Shows the picture choice modally (a seam for tests); true on OK.
  std::function<bool(TSelPictureF&)> ShowPicture;

 public slots:
  void TypBoxClick();
  void TypZustLBClick();
  void NeuTypBtnClick();
  void DelTypBtnClick();
  void NeuZustBtnClick();
  void DltZustBtnClick();
  void ZustUpBtnClick();
  void ZustDownBtnClick();
  void ZustBitBtnClick();
  void ZustBitDelBtnClick();

 protected:
  void done(int result) override;

 private:
  void fillTypes(int select);
  void fillStates(int select);
  void clearPicture();
  int type() const;
  int state() const;  // counted from 1, 0 none

  model::Project& project_;
  TSelPictureF& pictures_;
  std::unique_ptr<TypeDefinitions> defs_;
  QListWidget* TypBox;
  QListWidget* TypZustLB;
  QWidget* ZustPnl;
  QPushButton *DelTypBtn, *ZustBitBtn, *ZustBitDelBtn;
  visual::TImage* TypIm;
  QLabel* BitmapFileLb;
};

}  // namespace logic
