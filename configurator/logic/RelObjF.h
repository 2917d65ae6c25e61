#pragma once
// "Objektbezüge": the statements of other objects that name one object.
// Deleting windows call Suche without showing and read AnzEintr.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "configurator/model/Project.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace logic {

// The main window's GoToObj: object, start code, page, position, view and
// visual form. The opener gives it.
using GoToObjFn =
    std::function<void(model::TPSObj* obj, int startCode, int page, int position, int view, int visuForm)>;

// "Name  wird in ..." for the number of references found.
std::string RefsHeader(const std::string& name, int count);

class TRelObjF : public QDialog {
  Q_OBJECT

 public:
  TRelObjF(model::Project& project, GoToObjFn goToObj, QWidget* parent = nullptr);

  std::string AktName;
  int AnzEintr = 0;
  bool NoDeleteMsg = true;
  std::vector<std::string> PosList;

  void Suche();

 public slots:
  void DelConfirmBtClick();
  void RelObjLBDblClick(int row);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  model::Project& project_;
  GoToObjFn goToObj_;
  std::vector<model::TPSObj*> objs_;
  QLabel* HeadLab;
  QPushButton* DelConfirmBt;
  QListWidget* RelObjLB;
};

}  // namespace logic
