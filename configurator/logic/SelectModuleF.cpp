/*
 * Lets the user pick one module from a list that is rebuilt on every show, in the order
 * germanOrder gives. Each item carries its module's pointer, so the choice depends neither on the
 * text nor on the row. OK and a double click put that pointer into CurModule and accept; the
 * cancel button clears it and rejects.
 */
#include "configurator/logic/SelectModuleF.h"

#include <QListWidget>

#include "configurator/logic/DialogSupport.h"
#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

namespace {

constexpr int kModuleRole = Qt::UserRole + 1;

}  // namespace

TfmSelectModule::TfmSelectModule(model::Project& project, QWidget* parent)
    : QDialog(parent), project_(project) {
  setObjectName("fmSelectModule");
  setWindowTitle("Modulauswahl");
  lbModules = named(new QListWidget, "lbModules");
  lbModules->setMinimumSize(260, 300);
  const OkCancel buttons = okCancelButtons("&OK", "&Abbrechen");
  buttons.ok->setObjectName("btOK");
  buttons.cancel->setObjectName("btCancel");
  setLayout(column({lbModules, buttons.row}));
  connect(buttons.ok, &QPushButton::clicked, this, &TfmSelectModule::btOKClick);
  connect(buttons.cancel, &QPushButton::clicked, this, &TfmSelectModule::btCancelClick);
  connect(lbModules, &QListWidget::itemDoubleClicked, this, &TfmSelectModule::lbModulesDblClick);
}

void TfmSelectModule::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  lbModules->clear();
  std::vector<std::string> names;
  std::vector<model::TPSModul*> modules;
  for (const auto& e : project_.ModulList) {
    names.push_back(e.text);
    modules.push_back(e.obj);
  }
  // germanOrder returns indices into names. modules was filled in the same loop, so one index
  // stands for the same entry in both.
  for (std::size_t i : germanOrder(names)) {
    auto* item = new QListWidgetItem(q(names[i]), lbModules);
    item->setData(kModuleRole, QVariant::fromValue(static_cast<void*>(modules[i])));
  }
}

void TfmSelectModule::btOKClick() {
  QListWidgetItem* item = lbModules->currentItem();
  // A current item that is not selected counts as no choice. The dialog is accepted all the same,
  // with CurModule null.
  CurModule = item && item->isSelected()
                  ? static_cast<model::TPSModul*>(item->data(kModuleRole).value<void*>())
                  : nullptr;
  accept();
}

void TfmSelectModule::btCancelClick() {
  CurModule = nullptr;
  reject();
}

void TfmSelectModule::lbModulesDblClick() {
  btOKClick();
}

}  // namespace logic
