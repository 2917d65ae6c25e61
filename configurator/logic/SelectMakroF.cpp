/*
 * Offers a list of names and turns the chosen one into a statement. Init comes first: it stores
 * the mode, fills the list and preselects the name parsed from the old statement. OK or a double
 * click then has BuildAktAnw form AktAnw from the selected row and the stored mode.
 */
#include "configurator/logic/SelectMakroF.h"

#include <QListWidget>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/core/Messages.h"
#include "configurator/logic/core/SimpleStatements.h"
#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

TSelectMakroF::TSelectMakroF(const model::Project& project, QWidget* parent)
    : QDialog(parent), project_(project) {
  setObjectName("SelectMakroF");
  Txt1Lb = label("Txt1Lb", "");
  MakroLB = named(new QListWidget, "MakroLB");
  MakroLB->setMinimumSize(260, 220);
  const OkCancel buttons = okCancelButtons("&OK", "&Abbrechen");
  CancelBtn = buttons.cancel;
  setLayout(column({Txt1Lb, MakroLB, buttons.row}));
  connect(buttons.ok, &QPushButton::clicked, this, &TSelectMakroF::OKBtnClick);
  connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(MakroLB, &QListWidget::itemDoubleClicked, this, &TSelectMakroF::MakroLBDblClick);
}

void TSelectMakroF::Init(int mode, const std::string& oldStatement, const std::string& leaveOut) {
  AktModus = mode;
  AktObjNam = leaveOut;
  std::vector<std::string> names = ChoiceCandidates(project_, mode, leaveOut);
  sortGerman(names);
  MakroLB->clear();
  for (const std::string& n : names) MakroLB->addItem(q(n));
  const ChoiceMode& info = ChoiceModeInfo(mode);
  // Carriage returns become newlines, so that the label breaks its lines there.
  Txt1Lb->setText(q(info.explanation).replace('\r', '\n'));
  setWindowTitle(q(info.caption));
  if (!oldStatement.empty()) {
    const auto found = MakroLB->findItems(q(ParseChoice(mode, oldStatement)), Qt::MatchExactly);
    if (!found.isEmpty()) MakroLB->setCurrentItem(found.front());
  }
}

void TSelectMakroF::showEvent(QShowEvent* event) {
  // With nothing to choose, a message replaces the explanation and OK remains, which then gives an
  // empty statement.
  if (MakroLB->count() == 0) {
    Txt1Lb->setText(q(msg::kNoMacro));
    MakroLB->hide();
    CancelBtn->hide();
  }
  QDialog::showEvent(event);
}

void TSelectMakroF::BuildAktAnw() {
  const QListWidgetItem* item = MakroLB->currentItem();
  // A list can have a current item that is not selected, so both are checked; without a selection
  // AktAnw becomes empty and OK still accepts.
  AktAnw = item && item->isSelected() ? BuildChoice(AktModus, b(item->text())) : std::string();
}

void TSelectMakroF::OKBtnClick() {
  BuildAktAnw();
  accept();
}

void TSelectMakroF::MakroLBDblClick() {
  OKBtnClick();
}

}  // namespace logic
