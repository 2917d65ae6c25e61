#pragma once
// TSelectObjF: the object list beside the view designer, an always-on-top
// tool window with the objects not yet placed on the view. "Ü&bertragen"
// or a double click sends the selected one (InsertObj, WM_INSERTOBJ); the
// list is also a drag source for the design surface.
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <string>

#include "configurator/model/Project.h"

namespace designer {

class TSelectObjF : public QDialog {
  Q_OBJECT

 public:
  explicit TSelectObjF(model::Project& project, QWidget* owner = nullptr);

  std::string ANam;

  // Refills the list for the view ANam, keeping the selected position.
  void RefreshView();
  // The object of the selected entry, none when nothing is selected.
  model::TPSObj* SelectedObject() const;

  QListWidget* LayObjLB;
  QPushButton* CloseBtn;
  QPushButton* SelectBtn;
  QLabel* Panel1;

 signals:
  // wParam 0, lParam the object's index in the object list.
  void InsertObj(int wParam, int lParam);

 public slots:
  void SelectBtnClick();
  void LayObjLBClick();
  void CloseBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* e) override;

 private:
  model::Project& project_;
};

}  // namespace designer
