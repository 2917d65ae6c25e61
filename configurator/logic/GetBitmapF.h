#pragma once
// "Objekttyp / Objektdarstellung auswählen": the display type of one object
// from its current look, the standard picture sets, the user display types
// and the user types; single pictures exchanged, copies saved under a new
// name, user display types deleted.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "configurator/model/Project.h"

class QLabel;
class QListWidget;
class QPushButton;
namespace visual {
class TImage;
}

namespace logic {

class TSelPictureF;

class TGetBitmapF : public QDialog {
  Q_OBJECT

 public:
  TGetBitmapF(model::Project& project, TSelPictureF& pictures, QWidget* parent = nullptr);
  ~TGetBitmapF() override;

  std::uint32_t AktTypID = 0, AktGesTypMaske = 0;
  // Before SetType: the "O" entry or empty; after OK: the chosen entry
  // without its marker, empty when none was chosen.
  std::string AktTypInfoB;
  std::function<bool(TSelPictureF&)> ShowPicture;

  void SetType(std::uint32_t typId, std::uint32_t typMaske);
  void ClearAll();

 public slots:
  void TypPictLBClick();
  void ZustLBClick();
  void ChgBMPClick();
  void OKBtnClick();
  void MoreBmpsBtnClick();
  void NewTypViewBtnClick();
  void DelTypViewBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Row {
    std::string text;
    model::TStrObj* user = nullptr;  // "U": the UsrBMPList entry
  };
  void addRow(const std::string& caption, const std::string& text, model::TStrObj* user);
  std::string& rowText(int i);
  void showStatePicture(const std::string& ref);

  model::Project& project_;
  TSelPictureF& pictures_;
  std::vector<Row> rows_;
  QListWidget* TypPictLB;
  QListWidget* ZustLB;
  visual::TImage* Image;
  QPushButton *MoreBmpsBtn, *NewTypViewBtn, *DelTypViewBtn;
};

}  // namespace logic
