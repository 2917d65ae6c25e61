/*
 * Lets the user change the day and time of existing macro execution times in a grid. FormShow
 * loads AllData into table_, which holds the real values; the grid only displays them. Selecting a
 * cell opens a combo box or clock editor over it, whose exit callback writes to table_ and redraws
 * the cell. OK turns the table back into AllData, so FormShow must run after the caller has set
 * AllData and before the dialog is used.
 */
#include "visuclient/ui/MakroTimesTabF.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "configurator/shell/controls/ClockInpE.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace visu {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;

TMakroTimesTabF::TMakroTimesTabF(VisuModel& model, platform::UserPort& port, QWidget* parent)
    : TTimeTableDialog(port, parent), model_(model) {
  setObjectName(QStringLiteral("MakroTimesTabF"));
  setWindowTitle(QStringLiteral("Ausführungszeiten von Makros"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setMinimumSize(392, 330);
  auto* text = platform::qt::label("InfoLbl",
                                   QStringLiteral("Zeiten zur Makroausführung ändern. Neue Zeilen "
                                                  "müssen über das Konfigurationsprogramm erstellt werden."));
  text->setWordWrap(true);
  makeGrid({QStringLiteral("Makro"), QStringLiteral("Wochentag"), QStringLiteral("Uhrzeit")}, {155, 114, 66},
           12);
  QStringList days;
  for (const std::string& day : model_.DayTexts) days << fromCp1252(day);
  TagCB = platform::qt::dropDown("TagCB", days);
  TagCB->setParent(this);
  // Write-back of the day editor: it stores the choice in the row last selected, then redraws that
  // cell from the table.
  editors_->add(TagCB, [this] {
    table_.cells().setCell(MakroTimesTable::kDay, AktSteGridRow, toCp1252(TagCB->currentText()));
    showCell(table_.cells(), MakroTimesTable::kDay, AktSteGridRow);
  });
  ClockEdt = clockEdit("ClockEdt", MakroTimesTable::kClockMode, [this] { ClockEdtExit(); });
  PopupTime = platform::qt::named(new QMenu(this), "PopupTime");
  connect(PopupTime->addAction(QStringLiteral("Sonnen&aufgang")), &QAction::triggered, this,
          &TMakroTimesTabF::SunriseClick);
  connect(PopupTime->addAction(QStringLiteral("Sonnen&untergang")), &QAction::triggered, this,
          &TMakroTimesTabF::SunsetClick);
  ClockEdt->setContextMenuPolicy(Qt::CustomContextMenu);
  // The requested position is relative to the editor, while a popup needs screen coordinates.
  connect(ClockEdt, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupTime->popup(ClockEdt->mapToGlobal(at)); });

  // The cast is needed because layOutForm takes a pointer to a member of the base class; it holds
  // because the object is a TMakroTimesTabF.
  OKBtn = layOutForm(text, {}, QStringLiteral("Zeile &löschen"), "OKBtn",
                     static_cast<void (TTimeTableDialog::*)()>(&TMakroTimesTabF::OKBtnClick));
}

bool TMakroTimesTabF::FormShow() {
  table_.load(AllData, model_);
  showCells(table_.cells());
  SteGrid->setEnabled(table_.enabled());
  raise();
  return IsTableText(AllData);
}

// Only the day and time columns have an editor; a click on the macro column just moves the current
// cell. The current column and row are stored last, so a write-back that runs before then still
// goes to the previous row.
void TMakroTimesTabF::SteGridSelectCell(int column, int row) {
  beginSelect(table_.cells());
  const std::string& cell = table_.cells().cell(column, row);
  if (column == MakroTimesTable::kDay) {
    openList(TagCB, fromCp1252(cell), column, row);
  } else if (column == MakroTimesTable::kTime) {
    ClockEdt->SetText(fromCp1252(ClockEditText(cell)));
    openEditor(ClockEdt, column, row);
  }
  AktSteGridCol = column;
  AktSteGridRow = row;
  SteGrid->viewport()->update();
}

void TMakroTimesTabF::SunriseClick() {
  ClockEdt->SetText(QStringLiteral("SA"));
}

void TMakroTimesTabF::SunsetClick() {
  ClockEdt->SetText(QStringLiteral("SU"));
}

// Takes the clock text into the table. If the table refuses it, the error is shown, and in both
// cases the cell is redrawn from the table, so the grid shows what is really stored.
void TMakroTimesTabF::ClockEdtExit() {
  ClockEdt->MaskEditExit();
  if (!table_.clockExit(AktSteGridRow, toCp1252(ClockEdt->Text()))) port_.error(kInvalidTime);
  showCell(table_.cells(), MakroTimesTable::kTime, AktSteGridRow);
  ClockEdt->SetText(QString());
}

void TMakroTimesTabF::DelBtnClick() {
  deleteSelectedRow([this](int row) { return table_.deleteRow(row); }, table_.cells());
}

void TMakroTimesTabF::OKBtnClick() {
  // A value still being edited must reach the table before the text is built from it.
  editors_->commit();
  AllData = table_.buildText();
  accept();
}

}  // namespace visu
