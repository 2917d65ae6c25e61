#pragma once
// What the operator input of a view window needs of that window: its
// view, whether it takes input, the placements of its objects, its list
// grid and its full-screen switch. The window implements it; the input
// holds only this, so the window's handlers and the window do not know
// each other's classes.
#include <QPoint>
#include <string>

#include "visuclient/core/OperatorInput.h"
#include "visuclient/model/VisuModel.h"

class QTableWidget;
class QWidget;

namespace visu {

class ViewWindowPort {
 public:
  virtual ~ViewWindowPort() = default;
  // The window itself, the parent of the input's dialogs and menus.
  virtual QWidget* windowWidget() = 0;
  virtual const std::string& viewName() const = 0;
  virtual bool inputAllowed() const = 0;
  // The all-objects view.
  virtual bool allObjectsView() const = 0;
  // The placement of the object in this window; -1 for none.
  virtual int placementOf(const TPSObj& obj) const = 0;
  // On screen: a point of the window, and of the paint box under the elements.
  virtual QPoint windowToGlobal(QPoint at) const = 0;
  virtual QPoint paintBoxToGlobal(QPoint at) const = 0;
  virtual void showObject(TPSObj& obj) = 0;
  virtual void setFullScreen(bool full) = 0;
  // The list grid (none without a list), the area of its value cells and
  // the engine object of a table row.
  virtual QTableWidget* listGrid() const = 0;
  virtual GridArea listGridArea() const = 0;
  virtual int listGridObject(int tableRow) const = 0;
};

}  // namespace visu
