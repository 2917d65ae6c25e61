#pragma once
// "Modulauswahl": one module of the project, chosen from the sorted list.
#include <QDialog>

#include "configurator/model/Project.h"

class QListWidget;

namespace logic {

class TfmSelectModule : public QDialog {
  Q_OBJECT

 public:
  TfmSelectModule(model::Project& project, QWidget* parent = nullptr);

  model::TPSModul* CurModule = nullptr;  // out: the chosen module, none when nothing chosen

 public slots:
  void btOKClick();
  void btCancelClick();
  void lbModulesDblClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  model::Project& project_;
  QListWidget* lbModules;
};

}  // namespace logic
