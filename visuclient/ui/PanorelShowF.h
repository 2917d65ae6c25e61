#pragma once
// TPanorelShowF, the view window: the view's background picture, one live
// element per placed object, the list grid of its list view, the state
// marks of devices with a problem and the switch between full screen and
// window mode.
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QScrollArea>
#include <QTableWidget>
#include <QWidget>
#include <string>

#include "visuclient/core/ClientSettings.h"
#include "visuclient/core/ShowValues.h"
#include "visuclient/core/ViewLayout.h"
#include "visuclient/model/VisuModel.h"
#include "visuclient/ui/ElementHandlers.h"
#include "visuclient/ui/ViewWindowPort.h"

namespace shell {
class TShowMesF;
}

namespace visu {

class TPanorelShowF;

// The paint box under the elements: background and state marks.
class TViewPaintBox : public QWidget {
 public:
  explicit TViewPaintBox(TPanorelShowF* owner);

 protected:
  void paintEvent(QPaintEvent*) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  TPanorelShowF* owner_;
};

class TPanorelShowF : public QWidget, public ViewWindowPort {
 public:
  // handlers and showMes may be none (then nothing is reported or shown).
  TPanorelShowF(VisuModel& model, ClientSettings& settings, ElementHandlers* handlers,
                shell::TShowMesF* showMes, QWidget* parent = nullptr);
  ~TPanorelShowF() override;

  std::string ActViewName;
  bool WinFullMode = false;
  bool InputOK = true;

  // Mode 1: the all-objects view.
  void InitView(int idx, int mode);
  void ShowObj(TPSObj& obj);
  void DrawStates(QPainter& p, const TPSObj& obj);
  void SetFullMode();
  void AutoArrange();
  void ClearElements();
  // The placements forget this window's elements, and the window its view's
  // list: the model may go before the window.
  void DetachElements();
  // The placement of the object that this window shows; -1 for none.
  int PlacementOf(const TPSObj& obj) const;
  bool AutoView() const { return autoView_; }
  int ActViewIdx() const { return actViewIdx_; }

  QScrollArea* ScrollBox;
  TViewPaintBox* PaintBox;
  QTableWidget* ShowGrid = nullptr;
  QMenu* PopupMenu1;
  QAction* RefreshViewMp;
  QAction* FullModeMp;
  QAction* WinModeMp;
  QAction* PreSimMp;
  QAction* MacroTimesMp;

  int GridMinY = 0;
  int GridMaxX = -1;
  int GridMaxY = 0;
  bool HGBitMapExist = false;
  QImage HGImage;

  // The list grid's contents (rows from 1; row 0 the header).
  const ListGridContents& GridContents() const { return grid_; }

  void PaintBoxPaint(QPainter& p);
  void PaintBoxDblClick();
  // The operating handlers of the elements made from now on.
  void SetHandlers(ElementHandlers* handlers);
  ElementHandlers* Handlers() const { return handlers_; }
  // The list grid's row of the engine object (table rows from 0).
  int GridRowObject(int tableRow) const {
    const std::size_t r = static_cast<std::size_t>(tableRow) + 1;
    return tableRow >= 0 && r < grid_.RowObject.size() ? grid_.RowObject[r] : -1;
  }

  // What its operator input sees of it.
  QWidget* windowWidget() override { return this; }
  const std::string& viewName() const override { return ActViewName; }
  bool inputAllowed() const override { return InputOK; }
  bool allObjectsView() const override { return autoView_; }
  int placementOf(const TPSObj& obj) const override { return PlacementOf(obj); }
  QPoint windowToGlobal(QPoint at) const override { return mapToGlobal(at); }
  QPoint paintBoxToGlobal(QPoint at) const override;
  void showObject(TPSObj& obj) override { ShowObj(obj); }
  void setFullScreen(bool full) override;
  QTableWidget* listGrid() const override { return ShowGrid; }
  GridArea listGridArea() const override { return {GridMaxX, GridMinY, GridMaxY}; }
  int listGridObject(int tableRow) const override { return GridRowObject(tableRow); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateObjElement(int placementIdx, TPSObj& obj, bool automatic);
  void CreateListGrid();
  void RefreshListRow(int mainIdx);
  void fitPaintBox();
  void loadBackground(const TViewInfo& view);

  VisuModel& model_;
  ClientSettings& settings_;
  ElementHandlers* handlers_;
  shell::TShowMesF* showMes_;
  const TListInfoView* listInfo_ = nullptr;
  ListGridContents grid_;
  FullModeKeeper fullMode_;
  bool cursorHidden_ = false;
  bool autoView_ = false;
  int actViewIdx_ = -1;
};

}  // namespace visu
