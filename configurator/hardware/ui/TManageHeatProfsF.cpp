/*
 * Edits the switch-off and switch-on differences of the heating profiles in a grid. The
 * constructor parses the project's profile text into the cells. One shared combo box is laid over
 * the clicked cell, row_ and column_ remember which, and its text goes back into that cell when
 * the box loses focus. Only OK formats the grid and stores it in the project, so Cancel leaves the
 * project's text as it was.
 */
#include "configurator/hardware/ui/TManageHeatProfsF.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "configurator/hardware/core/HeatProfiles.h"
#include "platform/qt/GridEditors.h"
#include "platform/qt/QtText.h"

namespace hardware {
namespace {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;

// Text in code page 1252. The literal is broken after \xFC because a hex escape takes in every hex
// digit that follows, and the "b" of "ber" is one.
const char* const kExplanation =
    "Die Profile legen fest, bei wie viel Grad Abweichung von der Solltemperatur der Schaltaktor aus- bzw. "
    "eingeschaltet wird. Tr\xE4ge Heizungen haben meist einen negativen AUS-Wert und einen positiven "
    "EIN-Wert, "
    "schnelle Heizungen umgekehrt knapp \xFC"
    "ber und knapp unter der Solltemperatur. Die Werte h\xE4ngen von der "
    "Art und Tr\xE4gheit der Heizung und des Raumes ab. Der Unterschied zwischen den Werten sollte "
    "mindestens 0,4 "
    "Grad betragen. Da R\xE4ume und Heizungen verschieden sind, k\xF6nnen bis zu 7 Profile angelegt werden. "
    "Schwankungen von 0,2 bis 0,5 Grad durch Luftbewegungen sind normal.";

}  // namespace

TManageHeatProfsF::TManageHeatProfsF(model::Project& p, QWidget* parent) : QDialog(parent), p_(p) {
  setObjectName(QStringLiteral("ManageHeatProfsF"));
  setWindowTitle(QStringLiteral("Profile f\u00fcr Temperatursteuerung \u00fcber Schaltaktoren "));
  auto* top = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  HeatProfGd = platform::qt::makeEditorGrid(
      "HeatProfGd", {QStringLiteral("Profil"), QStringLiteral("AUS"), QStringLiteral("EIN")}, {50, 70, 70},
      20, 8);
  HeatProfGd->setRowCount(kHeatProfileCount);
  body->addWidget(HeatProfGd);
  Memo1 = new QPlainTextEdit(fromCp1252(kExplanation));
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setMinimumWidth(300);
  Memo1->setMinimumHeight(260);
  body->addWidget(Memo1, 1);
  top->addLayout(body, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBt = new QPushButton(QStringLiteral("&OK"));
  OKBt->setObjectName(QStringLiteral("OKBt"));
  OKBt->setDefault(true);
  CancelBt = new QPushButton(QStringLiteral("&Abbrechen"));
  CancelBt->setObjectName(QStringLiteral("CancelBt"));
  buttons->addWidget(OKBt);
  buttons->addWidget(CancelBt);
  top->addLayout(buttons);
  TempDiffCB = new QComboBox(this);
  TempDiffCB->setObjectName(QStringLiteral("TempDiffCB"));
  TempDiffCB->hide();
  TempDiffCB->installEventFilter(this);
  connect(OKBt, &QPushButton::clicked, this, &TManageHeatProfsF::OKBtClick);
  connect(CancelBt, &QPushButton::clicked, this, &QDialog::reject);
  // The handler counts rows from 1, the grid from 0: a click on the third profile arrives as row
  // 2, is passed as 3 and becomes 2 again in row_.
  connect(HeatProfGd, &QTableWidget::cellClicked, this,
          [this](int row, int column) { HeatProfGdClick(column, row + 1); });

  // FormCreate.
  for (const std::string& t : TempDiffTexts()) TempDiffCB->addItem(fromCp1252(t));
  const HeatProfiles profiles = ParseHeatProfs(p_.Einst.HeatProfs);
  for (int r = 0; r < kHeatProfileCount; ++r) {
    platform::qt::setCellText(HeatProfGd, r, 0, QString::number(r + 1));
    platform::qt::setCellText(HeatProfGd, r, 1, fromCp1252(profiles[static_cast<std::size_t>(r)].aus));
    platform::qt::setCellText(HeatProfGd, r, 2, fromCp1252(profiles[static_cast<std::size_t>(r)].ein));
  }
}

void TManageHeatProfsF::HeatProfGdClick(int column, int designRow) {
  // Column 0 holds the profile number and is not editable.
  if (column != 1 && column != 2) return;
  row_ = designRow - 1;
  column_ = column;
  const QTableWidgetItem* item = HeatProfGd->item(row_, column);
  const QString current = item ? item->text() : QString();
  int i = TempDiffCB->findText(current, Qt::MatchExactly);
  // A text missing from the choices falls back to zero, written with a comma or a point. If
  // neither exists, the index stays -1 and the box shows no selection.
  if (i < 0) i = TempDiffCB->findText(QStringLiteral("0,0"), Qt::MatchExactly);
  if (i < 0) i = TempDiffCB->findText(QStringLiteral("0.0"), Qt::MatchExactly);
  TempDiffCB->setCurrentIndex(i);
  platform::qt::placeOverCell(TempDiffCB, HeatProfGd, column, designRow);
  TempDiffCB->show();
  TempDiffCB->setFocus();
}

// Writes the box's text into the remembered cell and hides the box. It runs on focus loss and
// again from OK; once the box is hidden, a further call writes nothing.
void TManageHeatProfsF::TempDiffCBExit() {
  if (row_ >= 0 && TempDiffCB->isVisible()) {
    QTableWidgetItem* item = HeatProfGd->item(row_, column_);
    if (!item) HeatProfGd->setItem(row_, column_, item = new QTableWidgetItem);
    item->setText(TempDiffCB->currentText());  // untrimmed: the blank entry stays a blank
  }
  TempDiffCB->hide();
}

bool TManageHeatProfsF::eventFilter(QObject* watched, QEvent* event) {
  // Opening the drop-down list also takes the focus from the box, with the popup reason. Without
  // this exception the box would be hidden as soon as its list opened.
  if (watched == TempDiffCB && event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
    TempDiffCBExit();
  return QDialog::eventFilter(watched, event);
}

void TManageHeatProfsF::OKBtClick() {
  // Takes over a choice still open in the box, since OK may come by the Enter key with the focus
  // still there. It must run before the cells are read.
  TempDiffCBExit();
  HeatProfiles profiles;
  for (int r = 0; r < kHeatProfileCount; ++r) {
    auto raw = [&](int c) {
      const QTableWidgetItem* item = HeatProfGd->item(r, c);
      return item ? toCp1252(item->text()) : std::string();
    };
    // Column 1 is AUS and column 2 is EIN, as the constructor filled them; a cell without an item
    // counts as empty text.
    profiles[static_cast<std::size_t>(r)] = {raw(1), raw(2)};
  }
  p_.Einst.HeatProfs = FormatHeatProfs(profiles);
  accept();
}

}  // namespace hardware
