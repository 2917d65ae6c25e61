#pragma once
// "Profile für Temperatursteuerung über Schaltaktoren ": the seven heating
// profiles (switch-off and switch-on difference to the set temperature).
// OK writes them into the settings' HeatProfs; cancelling changes nothing.
#include <QDialog>

#include "configurator/model/Project.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace hardware {

class TManageHeatProfsF : public QDialog {
 public:
  explicit TManageHeatProfsF(model::Project& p, QWidget* parent = nullptr);

  void HeatProfGdClick(int column, int designRow);
  void TempDiffCBExit();
  void OKBtClick();

  QTableWidget* HeatProfGd;
  QComboBox* TempDiffCB;
  QPlainTextEdit* Memo1;
  QPushButton *OKBt, *CancelBt;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  model::Project& p_;
  int row_ = -1, column_ = -1;
};

}  // namespace hardware
