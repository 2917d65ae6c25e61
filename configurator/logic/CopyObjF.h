#pragma once
// "Makros und Objekte kopieren": the source object copied as a new object,
// or its statements copied into the objects whose names differ from the
// source's only in the variable characters. One window for the program
// run; the opener sets PCurObj before each showing.
#include <QDialog>
#include <functional>

#include "configurator/model/Project.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class UserPort;
}
namespace shell {
class TExtInpEdt;
}

namespace logic {

class TRadioGroup;

class TCopyObjF : public QDialog {
  Q_OBJECT

 public:
  TCopyObjF(model::Project& project, platform::UserPort& port, QWidget* parent = nullptr);

  model::TPSObj* PCurObj = nullptr;
  // "aktuelles Projekt sichern": the main window's save.
  std::function<void()> SaveProject;

 public slots:
  void Button1Click();
  void SaveProjBtClick();
  void inputCheck(int, int) {}

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowNameField();

  model::Project& project_;
  platform::UserPort& port_;
  QLabel* SourceObjectLb;
  QLabel* NewObjLb;
  shell::TExtInpEdt* NewObjNameEd;
  QLabel* VarCharsLb;
  QLineEdit* VarCharsEd;
  TRadioGroup* RadioCopyModeRG;
  QPushButton* SaveProjBt;
  QLabel* HintSaveLb;
};

}  // namespace logic
