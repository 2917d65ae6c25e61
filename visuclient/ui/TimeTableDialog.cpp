/*
 * Backs the time-table dialogs with a grid over a GridCells table and editors that float over its
 * cells. makeGrid comes first, because the other methods work on the grid and the editor set it
 * creates; layOutForm then creates the DelBtn that beginSelect switches. Selecting a cell commits
 * the open editor and ends in the derived SteGridSelectCell, which can open the next editor
 * through openEditor or openList. Row numbers passed between the methods are design rows, which
 * count a row 0 that the grid does not show.
 */
#include "visuclient/ui/TimeTableDialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>

#include "configurator/shell/controls/ClockInpE.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace visu {

using platform::qt::fromCp1252;

TTimeTableDialog::TTimeTableDialog(platform::UserPort& port, QWidget* parent)
    : QDialog(parent), port_(port) {}

void TTimeTableDialog::makeGrid(const QStringList& headers, const std::vector<int>& widths, int visibleRows) {
  widths_ = widths;
  SteGrid = platform::qt::makeEditorGrid("SteGrid", headers, widths, 16, visibleRows);
  editors_ = new platform::qt::GridEditors(SteGrid);
  // A click that moves the current cell raises two signals, this one and then cellClicked.
  // dispatched_ lets the second one see that the selection is already done: a click on table row
  // 2, column 1 calls SteGridSelectCell(1, 3) here and stores {2, 1}.
  connect(SteGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
    if (row < 0 || column < 0) return;
    editors_->commit();
    dispatched_ = {row, column};
    SteGridSelectCell(column, row + 1);
  });
  // A click on the current cell selects it again (the click that made it
  // current has been handled).
  connect(SteGrid, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (dispatched_ == std::pair{row, column}) {
      // Cleared so that the next click on the same cell gets through and selects it again.
      dispatched_ = {-1, -1};
      return;
    }
    editors_->commit();
    SteGridSelectCell(column, row + 1);
  });
}

void TTimeTableDialog::showCells(const GridCells& cells) {
  const QSignalBlocker block(SteGrid);
  // Design row 0 has no table row: five rows of cells give four in the grid, and an empty table
  // gives none instead of -1.
  SteGrid->setRowCount(std::max(cells.rowCount() - 1, 0));
  // The grid's first cell is current, as a view focused would make it,
  // without opening its editor.
  if (SteGrid->currentRow() < 0 && SteGrid->rowCount() > 0) SteGrid->setCurrentCell(0, 0);
  for (int r = 1; r < cells.rowCount(); ++r)
    for (int c = 0; c < cells.columnCount() && c < SteGrid->columnCount(); ++c) showCell(cells, c, r);
  platform::qt::fitColumns(SteGrid, widths_);
}

void TTimeTableDialog::showCell(const GridCells& cells, int column, int row) {
  if (row < 1) return;
  // The table may have gained a row since the last showCells, so the grid grows before the item is
  // set; it never shrinks here.
  if (SteGrid->rowCount() < cells.rowCount() - 1) {
    const QSignalBlocker block(SteGrid);
    SteGrid->setRowCount(cells.rowCount() - 1);
  }
  QTableWidgetItem* item = SteGrid->item(row - 1, column);
  if (!item) {
    item = new QTableWidgetItem;
    SteGrid->setItem(row - 1, column, item);
  }
  item->setText(fromCp1252(cells.cell(column, row)));
}

void TTimeTableDialog::openEditor(QWidget* editor, int column, int row) {
  editor->setProperty("floating", true);
  platform::qt::placeOverCell(editor, SteGrid, column, row);
  editor->show();
  editor->setFocus(Qt::OtherFocusReason);
  editors_->opened(editor);
}

void TTimeTableDialog::openList(QComboBox* box, const QString& text, int column, int row) {
  // findText compares exactly and with case, so a text that differs only in case also falls back
  // to the first item.
  const int at = box->findText(text);
  box->setCurrentIndex(at < 0 ? 0 : at);
  openEditor(box, column, row);
}

shell::TClockInpE* TTimeTableDialog::clockEdit(const char* name, int mode,
                                               std::function<void()> exitHandler) {
  auto* edit = new shell::TClockInpE(this);
  edit->setObjectName(QString::fromLatin1(name));
  edit->SetEditMask(QStringLiteral("aa:99:99;1;_"));
  edit->Init(1, mode, this);
  // The exit handler goes to the editor set, so makeGrid must have run; the edit itself belongs to
  // the dialog.
  editors_->add(edit, std::move(exitHandler));
  return edit;
}

void TTimeTableDialog::beginSelect(const GridCells& cells) {
  DelBtn->setEnabled(cells.rowCount() >= 3);
  editors_->hideAll();
}

int TTimeTableDialog::selectedRow() const {
  // AktSteGridRow starts at -1, so both "nothing selected" and row 0 come out as 0.
  return AktSteGridRow < 1 ? 0 : AktSteGridRow;
}

void TTimeTableDialog::deleteSelectedRow(const std::function<bool(int)>& deleteRow, const GridCells& cells) {
  // The open editor is committed while the rows still have their old numbers; after the deletion
  // its row could be another one.
  editors_->commit();
  editors_->hideAll();
  if (!deleteRow(selectedRow())) {
    port_.information(kNoEntrySelected);
    return;
  }
  // cells must refer to the table that deleteRow changes, so that the grid is filled from the
  // shortened table.
  showCells(cells);
}

QPushButton* TTimeTableDialog::layOutForm(QWidget* above, std::initializer_list<QPushButton*> before,
                                          const QString& delCaption, const char* okName,
                                          void (TTimeTableDialog::*ok)()) {
  DelBtn = platform::qt::button("DelBtn", delCaption);
  DelBtn->setEnabled(false);
  auto* okButton = platform::qt::button(okName, QStringLiteral("OK"));
  okButton->setDefault(true);
  CancelBt = platform::qt::button("CancelBt", QStringLiteral("Abbrechen"));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : before) buttons->addWidget(b);
  buttons->addWidget(DelBtn);
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(CancelBt);
  auto* layout = new QVBoxLayout(this);
  if (above) layout->addWidget(above);
  layout->addWidget(SteGrid, 1);
  layout->addLayout(buttons);
  connect(DelBtn, &QPushButton::clicked, this, [this] { deleteClicked(); });
  // ok is called on this dialog, so a derived class passes its own handler cast to the base's
  // member pointer type.
  connect(okButton, &QPushButton::clicked, this, ok);
  connect(CancelBt, &QPushButton::clicked, this, &QDialog::reject);
  return okButton;
}

void TTimeTableDialog::acceptText(const std::optional<std::string>& text, const std::string& error,
                                  std::string& allData) {
  // Only a missing text is an error; an empty one is accepted. allData keeps its old content when
  // the dialog stays open.
  if (!text) {
    port_.error(error);
    return;
  }
  allData = *text;
  accept();
}

}  // namespace visu
