/*
 * Declares the dialog that builds a statement for one object. The caller constructs it, calls
 * Init, shows it and then reads AktAnw; the choices in between live in the ObjActionModel, not in
 * the widgets.
 */
#pragma once
// "Anweisung erstellen": a statement that acts on one object.
#include <QDialog>
#include <memory>
#include <string>

#include "configurator/logic/core/ObjAction.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QStatusBar;
class QWidget;

namespace platform {
class UserPort;
}
namespace shell {
class TClockInpE;
}

namespace logic {

class TObjActionF : public QDialog {
  Q_OBJECT

 public:
  TObjActionF(model::Project& project, platform::UserPort& port, QWidget* parent = nullptr);
  ~TObjActionF() override;
  // macro: the edited macro; obj: the object acted on; name: the name to show.
  void Init(model::PPSObj macro, model::PPSObj obj, const std::string& name, const std::string& oldStatement);

  model::PPSObj AktObjP = nullptr;
  std::string OldAnw, AktAnw;
  // Copies of the model's state, renewed by refresh; StartFocus picks the control that showEvent
  // focuses.
  int StartFocus = 1, AktVarIdx = 0, AktNewVal = 0;
  // Set from the model at OK for a statement that should keep the window open, and cleared by
  // Cancel.
  bool NoExit = false;

 public slots:
  void AktionCBClick();
  void NewValCBClick();
  void NewZValCBClick();
  void DauerEdtExit();
  void OKBtnClick();
  void CancelBtnClick();
  void inputCheck(int inputId, int state);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  // Hands the contents of the widgets to the model before the statement is built.
  void takeEntries();

  model::Project& project_;
  platform::UserPort& port_;
  // Null until Init; the slots that use it rely on that call.
  std::unique_ptr<ObjActionModel> model_;
  QWidget* ActionPnl;
  QWidget* SettingPnl;
  QLabel *ObjNamLb, *AktionLbl, *AktionLb, *NewValLb, *DauerLb, *ObjZNamLb;
  QComboBox *AktionCB, *NewValCB, *NewZValCB;
  shell::TClockInpE* DauerEdt;
  QPlainTextEdit* Memo;
  QStatusBar* StatusBar;
};

}  // namespace logic
