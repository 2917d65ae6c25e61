/*
 * Declares the dialog for a macro's wait statement, which is handed in through Init and read back
 * from AktAnw after OK.
 */
#pragma once
// "warten": a wait of a duration.
#include <QDialog>
#include <string>

class QLabel;
class QStatusBar;

namespace shell {
class TClockInpE;
}

namespace logic {

class TMakroWaitF : public QDialog {
  Q_OBJECT

 public:
  explicit TMakroWaitF(QWidget* parent = nullptr);
  void Init(const std::string& oldStatement);

  std::string OldAnw, AktAnw;

 public slots:
  void OKBtnClick();
  // Reports the state of the duration field in the status bar.
  void inputCheck(int inputId, int state);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* TxtWaitLb;
  QLabel* NewValLb;
  shell::TClockInpE* DauerEdt;
  QStatusBar* StatusBar;
};

}  // namespace logic
