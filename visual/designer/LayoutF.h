#pragma once
// TLayoutF, "Ansicht bearbeiten": one view laid out on a scrollable design
// surface with its background, one live element per placed object, the
// marking band, the handles of the selected element, drops from the
// object list, the red screen-size lines, the menu of all views and the
// pop-up menus of the arrange and object commands. The views are the
// project's ViewList, which the opener fills from its view list.
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QStatusBar>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "configurator/model/Project.h"
#include "visual/Image.h"
#include "visual/designer/DesignerHost.h"
#include "visual/designer/ResizeControl.h"
#include "visual/designer/core/LayoutRules.h"

namespace designer {

class TSelectObjF;
class DesignSurface;

enum class TAktAct { acNone, acMark, acPosX, acPosY, acMove };

// The object index of an element control (the classes that carry one); -1
// for any other control. A colour light counts only when asked.
int ElementObjIdx(QObject* control, bool withColourLight = true);

class TLayoutF : public QDialog {
  Q_OBJECT

 public:
  TLayoutF(model::Project& project, DesignerHost& host, QWidget* owner = nullptr);
  ~TLayoutF() override;

  std::string ANam;
  std::string BackBitMap;
  bool NoPaint = false;

  void Init(int AnsichtenIndex);

  // Builds (mode 0 with the kind's defaults, 1 from the look) or removes
  // (3) the object's element on the view.
  void CreateVisuElement(model::TPSObj& obj, int mode);
  void LoadElementPicture(model::TPSObj& obj, int state);

  // Shows a modal dialog and returns its result; tests replace it.
  std::function<int(QDialog*)> ShowModal = [](QDialog* d) { return d->exec(); };
  // Opens a pop-up menu at a screen point; tests replace it.
  std::function<void(QMenu*, QPoint)> PopupAt = [](QMenu* m, QPoint at) { m->popup(at); };

  // State for the owner and the tests.
  const std::vector<model::TPSObj*>& ViewObjects() const { return viewObjects_; }
  TResizeControl* CurResizeControl() const { return curResize_.get(); }
  TAktAct AktAct() const { return aktAct_; }
  int AktViewIndex() const { return aktViewIndex_; }
  QWidget* Surface() const;
  QScrollArea* ScrollBox() const { return scrollBox_; }
  TSelectObjF* SelectObjF() const { return selectObjF_; }
  QWidget* Element(const model::TPSObj& obj) const;
  const QImage& SelectPicture() const { return selectPicture_; }
  // How many elements were built so far.
  int ElementsBuilt() const { return elementsBuilt_; }

  QMenuBar* MainMenu1;
  QStatusBar* StatusBar;
  QMenu* PopupMenu;
  QMenu* ObjPopUpAll;
  QMenu* GridPopUp;
  QMenu* ViewMainP;
  QAction* ShowHideObjectsMp;
  QTableWidget* ShowGrid;
  int ObjPopUpAllTag = -1;
  model::TPSObj* CurPopUpObjP = nullptr;

  // The design surface's mouse (surface coordinates).
  void PaintBoxMouseDown(Qt::MouseButton button, QPoint at);
  void PaintBoxMouseMove(Qt::MouseButtons buttons, QPoint at);
  void PaintBoxMouseUp();
  // A drop from the object list at a surface point.
  void PaintBoxDragDrop(QPoint at);
  void ScrollBoxMouseWheel(int delta);

 public slots:
  // WM_NOTIFYPARENT from the handles.
  void PopUpObjMenu(int wParam, int lParam);
  // WM_INSERTOBJ from the object list.
  void InsertObj(int wParam, int lParam);

  void ObjectListMpClick();
  void RemoveMarkedMpClick();
  void RemoveMarkMpClick();
  void MarkAllMpClick();
  void MoveMpClick();
  void AdjustVertMpClick();
  void AdjustHorizMpClick();
  void SameWidthMinMpClick();
  void SameWidthMaxMpClick();
  void SameHeightMinMpClick();
  void SameHeightMaxMpClick();
  void SameDiffVertMpClick();
  void SameDiffHorizClick();
  void GridSizeMpClick();
  void ScreensizeMpClick();
  void ShowHideObjectsMpClick();
  void ListFormMpClick();
  void EditListMpClick();
  void RemoveListGridMpClick();
  void HelpMpClick();
  void BackMpClick();
  void Objektbearbeiten1Click();
  void ObjectStatesMpClick();
  void ObjPositionMpClick();
  void ObjektausAnsichtentfernen1Click();
  void Bezge3Click();
  void ViewMenuClick(const std::string& viewName);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void done(int r) override;

 private:
  friend class DesignSurface;
  void buildMenus();
  void buildViewMenu();
  void PaintBoxPaint(QPainter& p);
  void BuildViewObjects();
  void ShowViewObjects();
  void ClearViewObjects();
  void SetScrollRanges();
  void EndAction(bool keepState);
  void TakeHandlesBack();
  void FreeHandles();
  void TakeElementBounds(model::TPSObj& obj, bool withScroll);
  void ApplyObjBounds(model::TPSObj& obj);
  // The object's bounds as given, on its element and in its placement on
  // the view.
  void SetObjBounds(model::TPSObj& obj, const Bounds& b);
  // The extent elements are kept within: the visualisation's screen size or
  // the background picture, whichever is larger; else the visible surface.
  QSize ViewExtent() const;
  // The object's element of a known kind; an object without looks leaves
  // the view, a failure shows the box naming the object.
  void WithElement(model::TPSObj& obj, const std::function<void(QWidget*)>& use);
  void RemoveFromView(model::TPSObj* obj);
  void MarkObject(model::TPSObj& obj, bool value);
  void UnmarkAll();
  void SetElementBounds(model::TPSObj& obj, int left, int top, int width, int height);
  void MoveElementBy(model::TPSObj& obj, int dx, int dy);
  void EditObject(model::TPSObj& obj, int code, int page, int position);
  void ElementMouseDown(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos);
  void ElementDblClick(QWidget* sender);
  void PlaceObject(model::TPSObj& obj, int x, int y);
  void SameSize(bool width, bool largest);
  void EqualSpacingOf(bool vertical);
  void SetPending(TAktAct act, Qt::CursorShape cursor);
  void StoreWindowIntoView(bool boundsOnlyWhenNormal);
  void Closing();
  model::TViewInfo* CurrentView() const;
  model::TPSObj* ObjAt(int idx) const;
  QPoint MousePos() const;
  QPoint Clamped(QPoint at, QSize size) const;
  void ShowStateOnPicture(model::TPSObj& obj, int state);

  model::Project& project_;
  DesignerHost& host_;
  QScrollArea* scrollBox_;
  QLabel* statusPanel0_;
  QWidget* paintBox_;
  TSelectObjF* selectObjF_;
  std::unique_ptr<TResizeControl> curResize_;
  std::vector<model::TPSObj*> viewObjects_;
  std::unique_ptr<QImage> hgImage_;
  QImage selectPicture_;
  QRect focRect_;
  bool bandShown_ = false;
  TAktAct aktAct_ = TAktAct::acNone;
  int mrkX_ = 0, mrkY_ = 0;
  Qt::CursorShape aktCurs_ = Qt::ArrowCursor;
  bool posAct_ = false;
  int aktViewIndex_ = -1;
  int aktVisuIdx_ = -1;
  bool closed_ = false;
  int elementsBuilt_ = 0;
  QCursor cursorSch_, cursorArrow_;
  QColor background_;
  std::vector<QAction*> viewActions_;
};

// Opens the designer on the view at viewIndex of the project's ViewList
// (the first view when below 0), modally, and marks the project changed
// afterwards: what the settings window's "Ansicht &bearbeiten" does once it
// has filled ViewList from its view list. Nothing when there is no view
// besides Init's message.
void OpenLayout(model::Project& project, DesignerHost& host, int viewIndex, QWidget* owner);

}  // namespace designer
