/*
 * This dialog lets the user change and delete rows of the presence simulation table. FormShow
 * loads the text in AllData into table_ and fills the grid. Selecting a cell opens the editor that
 * fits its column, and leaving the editor writes the entry to table_ and redraws the cell. Changes
 * stay in table_ until the OK button builds the text again and passes it on with AllData. Cell
 * texts are kept in code page 1252 and converted at the border to Qt.
 */
#include "visuclient/ui/AnwSimTabF.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "configurator/shell/controls/ClockInpE.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace visu {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;

TAnwSimTabF::TAnwSimTabF(VisuModel& model, platform::UserPort& port, QWidget* parent)
    : TTimeTableDialog(port, parent), model_(model) {
  setObjectName(QStringLiteral("AnwSimTabF"));
  setWindowTitle(QStringLiteral("Anwesenheitssimulation"));
  setMinimumSize(664, 430);
  auto* text = platform::qt::label(
      "InfoLbl",
      QStringLiteral("In dieser Tabelle können die Zeiten für die Anwesenheitssimulation geändert "
                     "werden. Es können auch einzelne Zeilen gelöscht werden. Das Zufügen neuer Einträge "
                     "muss über das Konfigurationsprogramm vorgenommen werden."));
  text->setWordWrap(true);
  makeGrid({QStringLiteral("Wochentag"), QStringLiteral("zwischen"), QStringLiteral("und"),
            QStringLiteral("Gerät"), QStringLiteral("Aktion"), QStringLiteral("für"), QStringLiteral("bis")},
           {99, 61, 58, 189, 63, 48, 52}, 16);
  QStringList days;
  for (const std::string& day : model_.DayTexts) days << fromCp1252(day);
  TagCB = platform::qt::dropDown("TagCB", days);
  // The list is created without a parent, so it is attached here. In Qt this gives the dialog
  // ownership and also hides the widget until it is shown.
  TagCB->setParent(this);
  ValCB = platform::qt::named(new QComboBox(this), "ValCB");
  editors_->add(TagCB, [this] { listExit(TagCB, AnwSimTable::kDay); });
  editors_->add(ValCB, [this] { listExit(ValCB, AnwSimTable::kAction); });
  // The callback captures this and not the editor, because ClockVonEdt gets its value only when
  // clockEdit returns.
  ClockVonEdt = clockEdit("ClockVonEdt", AnwSimTable::kClockMode,
                          [this] { timeExit(ClockVonEdt, AnwSimTable::kFrom); });
  ClockBisEdt =
      clockEdit("ClockBisEdt", AnwSimTable::kClockMode, [this] { timeExit(ClockBisEdt, AnwSimTable::kTo); });
  DauerVonEdt = clockEdit("DauerVonEdt", AnwSimTable::kDurationMode,
                          [this] { timeExit(DauerVonEdt, AnwSimTable::kDurFrom); });
  DauerBisEdt = clockEdit("DauerBisEdt", AnwSimTable::kDurationMode,
                          [this] { timeExit(DauerBisEdt, AnwSimTable::kDurTo); });

  // The base class expects a pointer to one of its own methods. The cast is valid because the
  // method is called on this object, which is a TAnwSimTabF.
  OKBtn = layOutForm(text, {}, QStringLiteral("Zeile &löschen"), "OKBtn",
                     static_cast<void (TTimeTableDialog::*)()>(&TAnwSimTabF::OKBtnClick));
}

// The table is loaded and the window raised even if AllData holds no table text. The caller learns
// that from the result.
bool TAnwSimTabF::FormShow() {
  table_.load(AllData, model_);
  showCells(table_.cells());
  SteGrid->setEnabled(table_.enabled());
  raise();
  return IsTableText(AllData);
}

// AktSteGridCol and AktSteGridRow are set at the very end, so during the switch they still name
// the cell selected before. The exit handlers write to AktSteGridRow and depend on this.
void TAnwSimTabF::SteGridSelectCell(int column, int row) {
  beginSelect(table_.cells());
  const GridCells& cells = table_.cells();
  const QString text = fromCp1252(cells.cell(column, row));
  switch (column) {
    case AnwSimTable::kDay:
      openList(TagCB, text, column, row);
      break;
    case AnwSimTable::kFrom:
    case AnwSimTable::kTo: {
      auto* edit = column == AnwSimTable::kFrom ? ClockVonEdt : ClockBisEdt;
      edit->SetText(text);
      openEditor(edit, column, row);
      break;
    }
    // The device cannot be edited. The cell still becomes the current one, so its row can be the
    // target of a later action.
    case AnwSimTable::kDevice:
      break;
    case AnwSimTable::kAction: {
      const std::vector<std::string> choices = table_.actionChoices(row);
      if (choices.empty()) break;
      ValCB->clear();
      for (const std::string& choice : choices) ValCB->addItem(fromCp1252(choice));
      openList(ValCB, text, column, row);
      break;
    }
    // The two duration columns are what remains of the seven.
    default: {
      if (table_.durationRefused(row)) {
        port_.error(AnwSimTable::kNoDuration);
        // Leaving here skips the two assignments below, so a refused cell does not become the
        // current one.
        return;
      }
      auto* edit = column == AnwSimTable::kDurFrom ? DauerVonEdt : DauerBisEdt;
      edit->SetText(text);
      openEditor(edit, column, row);
      break;
    }
  }
  AktSteGridCol = column;
  AktSteGridRow = row;
}

// The column is fixed when the editor is registered, and only the row comes from the current
// selection.
void TAnwSimTabF::listExit(QComboBox* box, int column) {
  table_.cells().setCell(column, AktSteGridRow, toCp1252(box->currentText()));
  showCell(table_.cells(), column, AktSteGridRow);
}

void TAnwSimTabF::timeExit(shell::TClockInpE* edit, int column) {
  edit->MaskEditExit();
  // The cell is redrawn from table_ whether or not the time was accepted, so the grid shows what
  // the table holds and not what was typed.
  if (!table_.timeExit(column, AktSteGridRow, toCp1252(edit->Text()))) port_.error(kInvalidTime);
  showCell(table_.cells(), column, AktSteGridRow);
}

void TAnwSimTabF::DelBtnClick() {
  deleteSelectedRow([this](int row) { return table_.deleteRow(row); }, table_.cells());
}

void TAnwSimTabF::OKBtnClick() {
  // An entry still open in an editor has to reach table_ before the text is built, so this must
  // come first.
  editors_->commit();
  std::string error;
  const auto text = table_.buildText(error);
  acceptText(text, error, AllData);
}

}  // namespace visu
