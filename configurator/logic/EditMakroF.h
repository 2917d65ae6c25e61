#pragma once
// "Makro-Anweisungen über Menü erstellen": the statement editor window over
// StatementEditorModel, with the statement dialogs behind it. Created once
// and reused; Mode keeps its value between uses.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "configurator/logic/core/StatementEditor.h"

class QCheckBox;
class QComboBox;
class QStringListModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QWidget;

namespace platform {
class UserPort;
}

namespace logic {

class TWennBedF;

class TEditMakroF : public QDialog {
  Q_OBJECT

  // First: the public fields below refer into the model.
  model::Project& project_;
  platform::UserPort& port_;
  std::unique_ptr<StatementEditorModel> model_;

 public:
  TEditMakroF(model::Project& project, platform::UserPort& port, QWidget* parent = nullptr);
  ~TEditMakroF() override;

  // The caller's fields, kept in the model.
  model::TPSObj*& AktObjP;
  int& Mode;
  std::string& Wert1;
  std::string& Wert2;

  void Init0();
  void Init();
  void DeleteOld();
  StatementEditorModel& model() { return *model_; }

  // How a statement dialog is shown: modally, its result returned. Tests
  // replace it to fill the real dialog by its controls.
  std::function<int(QDialog&)> ExecDialog;

 public slots:
  void ObjektCBChange();
  void AnwCBChange();
  void IfBtnClick();
  void MoveUpBtnClick();
  void MoveDownBtnClick();
  void InsertAnwClick();
  void EditBtnClick();
  void DelBtnClick();
  void OKBtnClick();
  void ObjOptionBtnClick();
  void DefineAsButtonClick();
  void OKPnlBtnClick();
  void NewAnwEdtExit();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  class Dialogs;
  void refresh();
  void takeSelection();
  void openTextEdit(int row);
  bool manualChangesAllowed() const;

  std::unique_ptr<Dialogs> dialogs_;
  std::unique_ptr<TWennBedF> wennDialog_;  // made at its first use
  bool syncing_ = false;
  bool OKBtnClicked = false;
  std::vector<model::TPSObj*> choices_;

  QLabel* MakroNamLb;
  QLabel* TxtBisLb;
  QLineEdit* Wert1Edt;
  QLineEdit* Wert2Edt;
  QListWidget* AnwBox;
  QLineEdit* NewAnwEdt;
  QCheckBox* NoManChangeCB;
  QStatusBar* StatusBar;
  QPushButton* ObjOptionBtn;
  QComboBox* ObjektCB;
  QStringListModel* objectNames_ = nullptr;  // ObjektCB's rows
  QComboBox* AnwCB;
  QWidget* OptionPnl;
  QCheckBox* DefineAsButton;
  QLineEdit* ObjDescr;
  QPushButton* OKPnlBtn;
  QPushButton* OKBtn;
};

}  // namespace logic
