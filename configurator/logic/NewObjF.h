#pragma once
// "Neues Objekt anlegen": one object without hardware from a name, a
// description and a type.
#include <QDialog>
#include <string>

#include "configurator/model/Project.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace platform {
class UserPort;
}
namespace shell {
class TExtInpEdt;
}

namespace logic {

class TNewObjF : public QDialog {
  Q_OBJECT

 public:
  TNewObjF(model::Project& project, platform::UserPort& port, QWidget* parent = nullptr);

  std::string Plan;        // a view to place the new object in
  bool HasBitmap = false;  // false: a placement's width fits the name
  std::string AktObjName;  // the created object's name

 public slots:
  void OkBtnClick();
  void ObjTypBoxDblClick();
  void ObjDescrExit();
  void inputCheck(int, int) {}

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormActivate();
  bool CreateObject();

  model::Project& project_;
  platform::UserPort& port_;
  shell::TExtInpEdt* ObjNam;
  QLineEdit* ObjDescr;
  QLabel* LbHinwBez;
  QListWidget* ObjTypBox;
};

}  // namespace logic
