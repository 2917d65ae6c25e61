#pragma once
// "Listansicht": the list view of a view, edited in a grid with a live
// preview on the designer's grid. Protocol: create, Init(record, preview),
// show modally; OK writes the record, Cancel leaves it untouched.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <functional>
#include <optional>

#include "configurator/model/Project.h"
#include "visual/Panel.h"
#include "visual/designer/core/ListViewRows.h"

namespace designer {

class TListViewDefF : public QDialog {
  Q_OBJECT

 public:
  explicit TListViewDefF(model::Project* project, QWidget* owner = nullptr);

  void Init(model::TListViewInfo* LocalListInfoViewP, QTableWidget* ParentShowGridLoc);

  QSpinBox* GridLeftSE;
  QSpinBox* GridTopSE;
  QSpinBox* GridWidthSE;
  QSpinBox* GridHeightSE;
  QSpinBox* ColCountSE;
  QSpinBox* RowCountSE;
  QSpinBox* RowHeightSE;
  QToolButton* FontBt;
  visual::TPanel* BGColorPn;
  QLabel* ShowFontPn;
  QTableWidget* ShowGrid;
  QCheckBox* ObjGroupCB;
  QComboBox* ObjectListCB;
  QComboBox* ValueCB;
  QToolButton* InsertBt;
  QToolButton* DeleteRowBt;
  QToolButton* UpBt;
  QToolButton* DownBt;
  QPushButton* OKBt;
  QPushButton* CancelBt;
  QPushButton* HelpBt;

  // The editing grid's cells as the core sees them.
  ListGrid Grid() const;
  int CurShowGridCol() const { return curCol_; }
  int CurShowGridRow() const { return curRow_; }

  // The font dialog and the colour dialog; none when cancelled (tests
  // replace them).
  std::function<std::optional<QFont>(const QFont&)> PickFont;
  std::function<std::optional<model::Colour>(model::Colour)> ChooseColour;

 public slots:
  void OKBtClick();
  void CancelBtClick();
  void FontBtClick();
  void BGColorPnClick();
  void InsertBtClick();
  void DeleteRowBtClick();
  void UpBtClick();
  void DownBtClick();
  void ColCountSEChange();
  void RowCountSEChange();
  void RowHeightSEChange();
  void ShowGridSelectCell(int row, int col);
  void ObjectListCBExit();
  void ValueCBExit();
  void ObjGroupCBClick();
  void UpdateParentGrid();
  void ShowGridEnter();
  void ShowGridExit();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setGrid(const ListGrid& g);
  void rowCommand(void (ListGrid::*command)(int));
  void ApplyGridLayout();
  void FillObjectList();
  void hideEditors();
  void layOver(QWidget* editor, int row, int col);
  void selectText(QComboBox* box, const std::string& text);
  std::string cell(int row, int col) const;
  void setCell(int row, int col, const std::string& text);

  model::Project* project_;
  model::TListViewInfo* info_ = nullptr;
  QTableWidget* parentGrid_ = nullptr;
  QFont gridFont_;
  std::string gridFontName_;
  model::Colour gridFontColour_ = 0;
  model::Colour gridBgColour_ = 0xFFFFFF;
  int curCol_ = 1, curRow_ = 1;
  bool loading_ = false;
};

}  // namespace designer
