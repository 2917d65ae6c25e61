#pragma once
// Choice of a macro or a device: calling or starting a macro (modes 1, 2),
// a macro for a sensor (3), a device for a switching duration (4) and the
// device not to send to (5).
#include <QDialog>
#include <string>

#include "configurator/model/Project.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace logic {

class TSelectMakroF : public QDialog {
  Q_OBJECT

 public:
  explicit TSelectMakroF(const model::Project& project, QWidget* parent = nullptr);
  void Init(int mode, const std::string& oldStatement, const std::string& leaveOut);

  int AktModus = 1;
  std::string AktObjNam, AktAnw;

 public slots:
  void BuildAktAnw();
  void OKBtnClick();
  void MakroLBDblClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const model::Project& project_;
  QLabel* Txt1Lb;
  QListWidget* MakroLB;
  QPushButton* CancelBtn;
};

}  // namespace logic
