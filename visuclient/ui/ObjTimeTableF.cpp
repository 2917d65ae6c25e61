/*
 * Edits the switching times of one object as rows of value, weekday, time and, for some objects,
 * duration. FormShow parses AllData into table_ and sets up the columns and value choices to match
 * the object. Each cell has its own editor, and its exit method writes to table_ at AktSteGridRow
 * and then redraws from the table. OK commits the open editor and builds the new text, which may
 * fail with an error message.
 */
#include "visuclient/ui/ObjTimeTableF.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>

#include "configurator/shell/controls/ClockInpE.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"
#include "visuclient/model/TextHelpers.h"

namespace visu {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;

TObjTimeTableF::TObjTimeTableF(VisuModel& model, platform::UserPort& port, QWidget* parent)
    : TTimeTableDialog(port, parent), model_(model) {
  setObjectName(QStringLiteral("ObjTimeTableF"));
  setWindowTitle(QStringLiteral("Schaltzeiten für Objekt"));
  makeGrid({QStringLiteral("Wert"), QStringLiteral("Wochentag"), QStringLiteral("Uhrzeit"),
            QStringLiteral("Dauer")},
           {50, 98, 91, 57}, 14);
  ValCB = platform::qt::named(new QComboBox(this), "ValCB");
  TagCB = platform::qt::dropDown(
      "TagCB", {QStringLiteral("Täglich"), QStringLiteral("Montag"), QStringLiteral("Dienstag"),
                QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
                QStringLiteral("Samstag"), QStringLiteral("Sonntag"), QStringLiteral("Montag-Freitag"),
                QStringLiteral("Samstag/Sonntag")});
  TagCB->setParent(this);
  editors_->add(ValCB, [this] { ValCBExit(); });
  editors_->add(TagCB, [this] { TagCBExit(); });
  ClockEdt = clockEdit("ClockEdt", ObjTimeTable::kClockMode, [this] { ClockEdtExit(); });
  DauerEdt = clockEdit("DauerEdt", ObjTimeTable::kDurationMode, [this] { DauerEdtExit(); });
  // Selects the first cell of the table's last row and redraws the whole grid, since the row count
  // may have changed.
  editors_->appendRow = [this] {
    table_.selectCell(0, table_.cells().rowCount() - 1);
    showCells(table_.cells());
    return true;
  };

  DelAllBtn = platform::qt::button("DelAllBtn", QStringLiteral("&Alle löschen"));
  connect(DelAllBtn, &QPushButton::clicked, this, &TObjTimeTableF::DelAllBtnClick);
  OKBt = layOutForm(nullptr, {DelAllBtn}, QStringLiteral("Eintrag &löschen"), "OKBt",
                    static_cast<void (TTimeTableDialog::*)()>(&TObjTimeTableF::OKBtClick));
}

bool TObjTimeTableF::FormShow() {
  // Returns false, with the grid and value list untouched, when the table cannot be loaded.
  // Otherwise it publishes the object and index that the table found.
  ActTab = false;
  int columns = ColCount;
  // A ColCount set by the caller wins. At 0 the object number is read from Alldata and the object
  // decides; an unreadable number becomes -1 for the lookup, and if no object is found three
  // columns are used.
  if (columns == 0 && IsTableText(AllData)) {
    const TPSObj* obj = model_.FindObject(ReadInteger(GetSepField(2, AllData, ';')).value_or(-1));
    columns = obj ? ObjTimeTable::ColumnsFor(*obj) : 3;
  }
  // Any count other than 4 is treated as 3, so a ColCount of 5 gives a table without durations.
  if (!table_.load(AllData, model_, columns == 4 ? 4 : 3)) return false;
  ActMainIndex = table_.actMainIndex();
  AktObj = table_.aktObj();
  SteGrid->setColumnCount(table_.cells().columnCount());
  showCells(table_.cells());
  // Old choices must go first, or a second FormShow would mix them with those of another object.
  ValCB->clear();
  for (const std::string& choice : table_.valueChoices()) ValCB->addItem(fromCp1252(choice));
  raise();
  return true;
}

void TObjTimeTableF::SteGridSelectCell(int column, int row) {
  ActTab = false;
  beginSelect(table_.cells());
  const GridCells& cells = table_.cells();
  const QString text = fromCp1252(cells.cell(column, row));
  switch (column) {
    case ObjTimeTable::kValue:
      openList(ValCB, text, column, row);
      break;
    case ObjTimeTable::kDay:
      openList(TagCB, text, column, row);
      break;
    case ObjTimeTable::kTime:
      ClockEdt->SetText(fromCp1252(ClockEditText(cells.cell(column, row))));
      openEditor(ClockEdt, column, row);
      break;
    default:
      // A refused duration leaves early: no editor opens, and the current column and row keep
      // their former values.
      if (table_.durationRefused(row)) {
        port_.error(ObjTimeTable::kNoOffDuration);
        return;
      }
      DauerEdt->SetText(text);
      openEditor(DauerEdt, column, row);
      break;
  }
  AktSteGridCol = column;
  AktSteGridRow = row;
  // Selecting the last row is also reported to the table, and the grid is then redrawn in full.
  // With five rows this happens for row 4 but not for rows 0 to 3.
  if (row == cells.rowCount() - 1) {
    table_.selectCell(column, row);
    showCells(table_.cells());
  }
}

void TObjTimeTableF::ValCBExit() {
  table_.setValue(AktSteGridRow, toCp1252(ValCB->currentText()));
  showCell(table_.cells(), ObjTimeTable::kValue, AktSteGridRow);
  // The duration cell is redrawn along with the value, as setValue works on the whole row; a
  // three-column table has no such cell.
  if (table_.cells().columnCount() > ObjTimeTable::kDuration)
    showCell(table_.cells(), ObjTimeTable::kDuration, AktSteGridRow);
  ValCB->hide();
}

void TObjTimeTableF::TagCBExit() {
  table_.cells().setCell(ObjTimeTable::kDay, AktSteGridRow, toCp1252(TagCB->currentText()));
  showCell(table_.cells(), ObjTimeTable::kDay, AktSteGridRow);
  TagCB->hide();
}

void TObjTimeTableF::ClockEdtExit() {
  ClockEdt->MaskEditExit();
  if (!table_.clockExit(AktSteGridRow, toCp1252(ClockEdt->Text()))) port_.error(kInvalidTime);
  showCell(table_.cells(), ObjTimeTable::kTime, AktSteGridRow);
  ClockEdt->SetText(QString());
  ClockEdt->hide();
}

// As with the time, a refused entry gives an error and the cell goes back to what the table holds.
void TObjTimeTableF::DauerEdtExit() {
  DauerEdt->MaskEditExit();
  if (!table_.durationExit(AktSteGridRow, toCp1252(DauerEdt->Text()))) port_.error(kInvalidTime);
  showCell(table_.cells(), ObjTimeTable::kDuration, AktSteGridRow);
  DauerEdt->hide();
}

void TObjTimeTableF::DelBtnClick() {
  deleteSelectedRow([this](int row) { return table_.deleteRow(row); }, table_.cells());
}

void TObjTimeTableF::DelAllBtnClick() {
  // Editors are hidden before the question, so that none is left standing over a row that
  // deleteAll removes.
  editors_->hideAll();
  // The umlauts are single-byte escapes. A hex digit placed directly after one would be read as
  // part of the escape.
  if (!port_.askYesNo("Wenn Sie jetzt auf OK klicken werden alle Eintr\xE4ge gel\xF6scht.\rist das richtig?"))
    return;
  table_.deleteAll();
  showCells(table_.cells());
}

void TObjTimeTableF::OKBtClick() {
  editors_->commit();
  std::string error;
  // The result and the error text go together to acceptText; this method does not call accept
  // itself.
  const auto text = table_.buildText(error);
  acceptText(text, error, AllData);
}

}  // namespace visu
