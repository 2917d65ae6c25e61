/*
 * Implements the modal window in which the objects of one visualisation view are placed, moved,
 * sized, marked and removed. Init looks the view up by ANam, BuildViewObjects gathers the objects
 * that have a plan for it, and ShowViewObjects creates their widgets on the paint box. Mouse input
 * arrives from the bare surface through DesignSurface and from the element widgets through
 * eventFilter. While the user works, the widget geometry is ahead of the data: it has to be copied
 * back into the object's working bounds and its plan before a widget goes away, which Closing and
 * ViewMenuClick do by way of ClearViewObjects.
 */
#include "visual/designer/LayoutF.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "configurator/model/Fields.h"
#include "pictures/PictureResources.h"
#include "platform/qt/BgrColor.h"
#include "platform/qt/QtText.h"
#include "visual/Blinds.h"
#include "visual/ColorButton.h"
#include "visual/Gauge.h"
#include "visual/ObjectFrame.h"
#include "visual/Pictures.h"
#include "visual/TextFrame.h"
#include "visual/Thermostats.h"
#include "visual/TrackElement.h"
#include "visual/designer/ListViewDefF.h"
#include "visual/designer/ObjPositionF.h"
#include "visual/designer/ScreenSizeF.h"
#include "visual/designer/SelectObjF.h"
#include "visual/designer/core/ElementKinds.h"
#include "visual/designer/core/LayoutRules.h"

namespace designer {

using model::TPSObj;

namespace {

// The text is CP1252, like the object name appended to it. The literal is split after \xFC because
// the following "fe" are hex digits and would otherwise be read as part of the escape.
constexpr const char* kBoundsError =
    "Fehler beim Bearbeiten eines Objekts, bitte pr\xFC"
    "fen Sie Einstellungen des folgenden Objekts auf der Seite Visualisierung der Objektdefinition: ";

// Model strings are CP1252 bytes, so they pass through here before Qt shows them. Literals in this
// file that hold UTF-8 go through QString::fromUtf8 instead.
QString Text(const std::string& cp1252) {
  return platform::qt::fromCp1252(cp1252);
}

// The selection field of an element, by its class.
template <class T, class... Rest>
bool SetSelectedField(QWidget* e, bool value) {
  // Tries T first and then recurses through Rest, so the first matching class wins. Where one
  // listed class derives from another, their order in the list decides. The update call is needed
  // because setting the field alone does not repaint the widget.
  if (auto* x = dynamic_cast<T*>(e)) {
    x->Selected = value;
    e->update();
    return true;
  }
  // Has to be a compile-time test: with an empty Rest the recursive call would have no T to name
  // and would not compile, even if it were never reached.
  if constexpr (sizeof...(Rest) > 0)
    return SetSelectedField<Rest...>(e, value);
  else
    return false;
}

// The element's bounds into the object's working bounds.
void TakeBoundsOf(TPSObj& o, const QWidget* e) {
  // Fills the working bounds alone, in coordinates of the element's parent. The plan of the view
  // stays as it was until a caller copies the values on, as TakeElementBounds does.
  o.Left = e->x();
  o.Top = e->y();
  o.Width = e->width();
  o.Height = e->height();
}

}  // namespace

// The paint box of the design: background, screen-size lines and band,
// the surface's mouse and the drops from the object list.
class DesignSurface : public QWidget {
 public:
  // Created without a parent, because QScrollArea::setWidget takes ownership of it afterwards.
  explicit DesignSurface(TLayoutF* form) : QWidget(nullptr), form_(form) {
    setObjectName(QStringLiteral("PaintBox"));
    // Without tracking, moves with no button held would not arrive, and PaintBoxMouseMove needs
    // them to show the cursor of a pending positioning action.
    setMouseTracking(true);
    setAcceptDrops(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    form_->PaintBoxPaint(p);
  }
  void mousePressEvent(QMouseEvent* e) override {
    // With the focus on the scroll box, keys it does not use itself, such as Escape, travel up to
    // the dialog's keyPressEvent.
    form_->scrollBox_->setFocus();
    form_->PaintBoxMouseDown(e->button(), e->position().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // A move event carries no single button, so the set of held buttons is passed on here, while
    // the press handler passes the button that caused it.
    form_->PaintBoxMouseMove(e->buttons(), e->position().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent*) override { form_->PaintBoxMouseUp(); }
  void dragEnterEvent(QDragEnterEvent* e) override { accept(e); }
  void dragMoveEvent(QDragMoveEvent* e) override { accept(e); }
  void dropEvent(QDropEvent* e) override {
    if (!fromList(e)) return;
    e->acceptProposedAction();
    // Just the position is handed over. Which object was dropped is read from the list's current
    // selection, not from the mime data.
    form_->PaintBoxDragDrop(e->position().toPoint());
  }

 private:
  // A drag is taken only from the list of this form's own selection window. The source is null
  // when the drag comes from another application, hence the first test.
  bool fromList(QDropEvent* e) const { return e->source() && e->source() == form_->selectObjF_->LayObjLB; }
  // Serves both enter and move, since Qt derives both event classes from QDropEvent.
  void accept(QDropEvent* e) {
    if (fromList(e))
      e->acceptProposedAction();
    else
      e->ignore();
  }
  TLayoutF* form_;
};

TLayoutF::TLayoutF(model::Project& project, DesignerHost& host, QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint),
      project_(project),
      host_(host) {
  setObjectName(QStringLiteral("LayoutF"));
  setWindowTitle(QStringLiteral("Ansicht bearbeiten"));
  setMinimumSize(240, 240);
  setGeometry(210, 140, 675, 585);
  // ObjIdx becomes the position in ObjList, which is what ObjAt expects and what PopUpObjMenu
  // later stores as the menu's tag. Empty slots are skipped but still counted, so with a null
  // entry at 1 the next object gets index 2.
  for (std::size_t i = 0; i < project_.ObjList.size(); ++i)
    if (project_.ObjList[i].obj) project_.ObjList[i].obj->ObjIdx = static_cast<int>(i);
  cursorSch_ = QCursor(QPixmap(pictures::resourcePath("CSCH1")));
  cursorArrow_ = QCursor(QPixmap(pictures::resourcePath("C4ARROW")));

  scrollBox_ = new QScrollArea(this);
  scrollBox_->setObjectName(QStringLiteral("ScrollBox"));
  // The paint box fills the viewport when there is room. When there is not, the minimum size set
  // by SetScrollRanges makes the scroll bars appear.
  scrollBox_->setWidgetResizable(true);
  scrollBox_->setFocusPolicy(Qt::StrongFocus);
  paintBox_ = new DesignSurface(this);
  scrollBox_->setWidget(paintBox_);
  // The filter on the viewport is there for the wheel, which eventFilter handles in place of the
  // scroll area.
  scrollBox_->viewport()->installEventFilter(this);
  paintBox_->installEventFilter(this);
  ShowGrid = new QTableWidget(paintBox_);
  ShowGrid->setObjectName(QStringLiteral("ShowGrid"));
  ShowGrid->hide();
  ShowGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  statusPanel0_ = new QLabel(StatusBar);
  statusPanel0_->setObjectName(QStringLiteral("StatusPanel0"));
  statusPanel0_->setMinimumWidth(50);
  StatusBar->addWidget(statusPanel0_, 1);
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(scrollBox_, 1);
  layout->addWidget(StatusBar);
  buildMenus();
  connect(ShowGrid, &QTableWidget::customContextMenuRequested, this,
          [this](QPoint at) { PopupAt(GridPopUp, ShowGrid->viewport()->mapToGlobal(at)); });
  connect(ShowGrid, &QTableWidget::cellDoubleClicked, this, [this] { EditListMpClick(); });

  selectObjF_ = new TSelectObjF(project_, this);
  connect(selectObjF_, &TSelectObjF::InsertObj, this, &TLayoutF::InsertObj);
  // This picture replaces the image of a marked picture element in MarkObject. If it cannot be
  // loaded, the error is reported and the window still opens.
  if (!visual::LoadPicture(selectPicture_, 'B', "UB_CYANRECT", '0', visual::clBlue, visual::PictureFolder()))
    project_.prompt().error("Resource CYANRECT not found");
}

TLayoutF::~TLayoutF() {
  // Covers a form that is destroyed without having been closed. It has to happen in this body,
  // while the child widgets whose geometry is read still exist; QWidget deletes them later in its
  // own destructor.
  Closing();
}

QWidget* TLayoutF::Surface() const {
  return paintBox_;
}

void TLayoutF::buildMenus() {
  // A null slot leaves the action unconnected, so that the caller can attach its own handler. The
  // action is returned for further settings such as a tooltip or a check mark.
  auto add = [this](QMenu* m, const char* name, const QString& text, void (TLayoutF::*slot)()) {
    QAction* a = m->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (slot) connect(a, &QAction::triggered, this, slot);
    return a;
  };
  auto menu = [this](QWidget* parent, const char* name, const QString& title) {
    auto* m = new QMenu(title, parent);
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };
  QMenu* objects = menu(this, "ObjectsMp", QStringLiteral("&Objekte"));
  add(objects, "ObjectListMp", QStringLiteral("Objekt&liste..."), &TLayoutF::ObjectListMpClick);
  add(objects, "RemoveMarkedMp", QStringLiteral("markierte Objekte &entfernen"),
      &TLayoutF::RemoveMarkedMpClick);
  QMenu* marks = menu(this, "MarkMp", QStringLiteral("&Markieren"));
  add(marks, "RemoveMarkMp", QStringLiteral("Markierung &entfernen"), &TLayoutF::RemoveMarkMpClick);
  add(marks, "MarkAllMp", QStringLiteral("&Alles markieren"), &TLayoutF::MarkAllMpClick);
  // One table feeds both the Positionierung menu and the popup of the surface, so a command added
  // here appears in both. The popup copies get "Pp" appended to their object name: MoveMp becomes
  // MoveMpPp.
  struct Arrange {
    const char* name;
    const char* mainText;
    const char* popupText;
    void (TLayoutF::*slot)();
  };
  const Arrange arrange[] = {
      {"MoveMp", "Ver&schieben", "Ver&schieben", &TLayoutF::MoveMpClick},
      {"AdjustVertMp", "&Ausrichten vertikal", "&Ausrichten vertikal", &TLayoutF::AdjustVertMpClick},
      {"AdjustHorizMp", "Ausrichten h&orizontal", "Ausrichten h&orizontal", &TLayoutF::AdjustHorizMpClick},
      {"SameWidthMinMp", "&Minimale Breite", "&Minimale Breite", &TLayoutF::SameWidthMinMpClick},
      {"SameWidthMaxMp", "Maximale &Breite", "Maximale &Breite", &TLayoutF::SameWidthMaxMpClick},
      {"SameHeightMinMp", "M&inimale Höhe", "M&inimale Höhe", &TLayoutF::SameHeightMinMpClick},
      {"SameHeightMaxMp", "Maximale &Höhe", "Maximale &Höhe", &TLayoutF::SameHeightMaxMpClick},
      {"SameDiffVertMp", "GleicherAbstand &vertikal", "Gleicher Abstand &vertikal",
       &TLayoutF::SameDiffVertMpClick},
      {"SameDiffHoriz", "GleicherAbstand hori&zontal", "Gleicher Abstand hori&zontal",
       &TLayoutF::SameDiffHorizClick},
  };
  QMenu* positions = menu(this, "PositionMp", QStringLiteral("&Positionierung"));
  for (const Arrange& a : arrange) add(positions, a.name, QString::fromUtf8(a.mainText), a.slot);
  ViewMainP = menu(this, "ViewMainP", QStringLiteral("&Ansicht"));
  buildViewMenu();
  QMenu* settings = menu(this, "SettingsMp", QStringLiteral("&Einstellungen"));
  add(settings, "ScreensizeMp", QStringLiteral("&Bildschirmgrösse Visualisierung"),
      &TLayoutF::ScreensizeMpClick);
  add(settings, "GridSizeMp", QStringLiteral("Rastergrösse"), &TLayoutF::GridSizeMpClick);
  ShowHideObjectsMp =
      add(settings, "ShowHideObjectsMp", QStringLiteral("unsichtbare Objekte anzeigen"), nullptr);
  ShowHideObjectsMp->setCheckable(true);
  ShowHideObjectsMp->setChecked(true);
  // Qt has already flipped a checkable action when triggered is emitted. The flip is undone first,
  // so ShowHideObjectsMpClick starts from the state the user saw before the click.
  connect(ShowHideObjectsMp, &QAction::triggered, this, [this] {
    // The command toggles the mark itself.
    ShowHideObjectsMp->setChecked(!ShowHideObjectsMp->isChecked());
    ShowHideObjectsMpClick();
  });
  for (QMenu* m : {objects, marks, positions, ViewMainP, settings}) MainMenu1->addMenu(m);
  auto* list = MainMenu1->addAction(QStringLiteral("&Liste"));
  list->setObjectName(QStringLiteral("ListFormMp"));
  connect(list, &QAction::triggered, this, &TLayoutF::ListFormMpClick);
  auto* help = MainMenu1->addAction(QStringLiteral("Hilfe"));
  help->setObjectName(QStringLiteral("HelpMp"));
  connect(help, &QAction::triggered, this, &TLayoutF::HelpMpClick);
  auto* back = MainMenu1->addAction(QStringLiteral("&Zurück"));
  back->setObjectName(QStringLiteral("BackMp"));
  connect(back, &QAction::triggered, this, &TLayoutF::BackMpClick);

  PopupMenu = menu(this, "PopupMenu", QString());
  add(PopupMenu, "RemoveMarkPp", QStringLiteral("Markierung &entfernen"), &TLayoutF::RemoveMarkMpClick);
  add(PopupMenu, "MarkAllPp", QStringLiteral("A&lles markieren"), &TLayoutF::MarkAllMpClick);
  for (const Arrange& a : arrange)
    add(PopupMenu, (std::string(a.name) + "Pp").c_str(), QString::fromUtf8(a.popupText), a.slot);

  ObjPopUpAll = menu(this, "ObjPopUpAll", QString());
  // Menus do not show the tooltips of their actions by default; the one on Bezge3 needs this.
  ObjPopUpAll->setToolTipsVisible(true);
  add(ObjPopUpAll, "Objektbearbeiten1", QStringLiteral("&Objekt bearbeiten"),
      &TLayoutF::Objektbearbeiten1Click);
  add(ObjPopUpAll, "ObjectStatesMp", QStringLiteral("Objektzustände"), &TLayoutF::ObjectStatesMpClick);
  add(ObjPopUpAll, "ObjPositionMp", QStringLiteral("Position/Grösse"), &TLayoutF::ObjPositionMpClick);
  add(ObjPopUpAll, "ObjektausAnsichtentfernen1", QStringLiteral("Objekt aus Ansicht en&tfernen"),
      &TLayoutF::ObjektausAnsichtentfernen1Click);
  add(ObjPopUpAll, "Bezge3", QStringLiteral("Bezüge"), &TLayoutF::Bezge3Click)
      ->setToolTip(QStringLiteral("Zeigt an in welchen Programmen das Objekt verwendet wird"));

  GridPopUp = menu(this, "GridPopUp", QString());
  add(GridPopUp, "RemoveListGridMp", QStringLiteral("Liste &löschen"), &TLayoutF::RemoveListGridMpClick);
  add(GridPopUp, "EditListMp", QStringLiteral("Liste &bearbeiten"), &TLayoutF::EditListMpClick);
}

void TLayoutF::buildViewMenu() {
  for (std::size_t i = 0; i < project_.ViewList.size(); ++i) {
    // The name is copied into the handler, and ViewMenuClick looks its index up again on each
    // click, so the action does not depend on the position the view had when the menu was built.
    const std::string name = project_.ViewList[i].text;
    QAction* a = ViewMainP->addAction(Text(name));
    a->setObjectName(QStringLiteral("View_") + Text(name));
    connect(a, &QAction::triggered, this, [this, name] { ViewMenuClick(name); });
    viewActions_.push_back(a);
  }
}

// Null when the current index lies outside ViewList, so callers have to test the result.
model::TViewInfo* TLayoutF::CurrentView() const {
  if (aktViewIndex_ < 0 || static_cast<std::size_t>(aktViewIndex_) >= project_.ViewList.size())
    return nullptr;
  return project_.ViewList[static_cast<std::size_t>(aktViewIndex_)].obj;
}

// Accepts any index, including the negative one ElementObjIdx gives for a widget that is no
// element. The result can also be null for a valid index, as slots of ObjList may be empty.
TPSObj* TLayoutF::ObjAt(int idx) const {
  if (idx < 0 || static_cast<std::size_t>(idx) >= project_.ObjList.size()) return nullptr;
  return project_.ObjList[static_cast<std::size_t>(idx)].obj;
}

// Null when VisuIdx does not fit VisuForm, or when no widget is stored there. A non-null result
// therefore also tells the caller that VisuIdx is in range.
QWidget* TLayoutF::Element(const TPSObj& obj) const {
  if (obj.VisuIdx < 0 || static_cast<std::size_t>(obj.VisuIdx) >= obj.VisuForm.size()) return nullptr;
  return static_cast<QWidget*>(obj.VisuForm[static_cast<std::size_t>(obj.VisuIdx)].VisuElement);
}

QPoint TLayoutF::MousePos() const {
  return QCursor::pos();
}

QPoint TLayoutF::Clamped(QPoint at, QSize size) const {
  const QScreen* s = screen();
  if (!s) return at;
  const QRect r = s->geometry();
  if (at.x() + size.width() > r.width()) at.setX(r.width() - size.width());
  if (at.y() + size.height() > r.height()) at.setY(r.height() - size.height());
  return at;
}

// The index serves just to detect an empty project; the view itself is found through ANam, which
// must be set before the call.
void TLayoutF::Init(int AnsichtenIndex) {
  if (AnsichtenIndex < 0 && project_.ViewList.empty()) {
    // Split after \xFC for the same reason as kBoundsError: the "c" that follows is a hex digit.
    project_.prompt().error(
        "Erstellen Sie zuerst eine Ansicht, dr\xFC"
        "cken Sie dazu den Knopf [ Neu ]");
    return;
  }
  const int i = project_.ViewList.indexOf(ANam);
  if (i >= 0) {
    aktViewIndex_ = i;
    project_.markChanged();
    const model::TViewInfo& v = *project_.ViewList[static_cast<std::size_t>(i)].obj;
    // Cleared first, so that a view without a picture does not keep the one of the view before it.
    BackBitMap.clear();
    if (!v.BitmapNam.empty()) {
      // A bare file name is looked up in the picture folder, while a name with a slash or
      // backslash is used as it stands. So "plan.bmp" becomes the picture folder followed by
      // "/plan.bmp".
      const bool hasFolder = v.BitmapNam.find_first_of("/\\") != std::string::npos;
      BackBitMap = hasFolder ? v.BitmapNam : visual::PictureFolder() + "/" + v.BitmapNam;
    }
    setWindowTitle(QStringLiteral("Ansicht bearbeiten : ") + Text(ANam));
    background_ = platform::qt::fromBgr(v.BKColor);
    // A view whose bounds were never stored keeps the window's.
    if (v.Width != 0) setGeometry(v.Left, v.Top, v.Width, v.Height);
  }
  SetScrollRanges();
  // Has to come before ShowViewObjects, which creates the widgets from the list and the working
  // bounds filled here.
  BuildViewObjects();
  ShowViewObjects();
}

// LPAktiv is cleared on each object and set again just for those with a plan for ANam, so nothing
// remains active from the previous view. The plan's bounds become the working bounds. ViewIdx then
// points into Plan and VisuIdx into VisuForm; the two are separate indexes and must not be
// exchanged.
void TLayoutF::BuildViewObjects() {
  viewObjects_.clear();
  for (std::size_t i = 0; i < project_.ObjList.size(); ++i) {
    TPSObj* o = project_.ObjList[i].obj;
    if (!o) continue;
    o->LPAktiv = false;
    const int idx = FindPlanIdx(*o, ANam);
    if (idx < 0) continue;
    o->LPAktiv = true;
    viewObjects_.push_back(o);
    const model::TPlan& pl = o->Plan[static_cast<std::size_t>(idx)];
    o->Left = pl.Left;
    o->Top = pl.Top;
    o->Width = pl.Width;
    o->Height = pl.Height;
    o->Temp = idx;
    o->VisuIdx = FindVisuIdx(*o, ANam);
    o->ViewIdx = idx;
  }
}

void TLayoutF::ShowViewObjects() {
  ShowHideObjectsMp->setChecked(project_.Einst.ShowUnvisibleObjInLayout);
  for (TPSObj* o : viewObjects_) CreateVisuElement(*o, 1);
  // An image that is already loaded is kept, so whoever switches views must reset hgImage_ first,
  // as ViewMenuClick does.
  if (!BackBitMap.empty() && QFileInfo::exists(QString::fromStdString(BackBitMap)) && !hgImage_) {
    // Loaded into a local image first, so that a failed load leaves hgImage_ empty and
    // PaintBoxPaint draws no picture.
    auto image = std::make_unique<QImage>();
    if (visual::LoadPicture(*image, ' ', BackBitMap, '0', visual::clBlue, visual::PictureFolder()))
      hgImage_ = std::move(image);
  }
  // Repeated after Init's call because the new elements and the picture can need more room than
  // was known then.
  SetScrollRanges();
  paintBox_->update();
}

void TLayoutF::ClearViewObjects() {
  // Runs over a copy, since TakeElementBounds can end in RemoveFromView, which erases from
  // viewObjects_ and would invalidate the loop. The bounds are taken before the widget goes, or
  // the last moves would be lost.
  for (TPSObj* o : std::vector<TPSObj*>(viewObjects_)) {
    TakeElementBounds(*o, true);
    CreateVisuElement(*o, 3);
  }
  viewObjects_.clear();
}

// The surface becomes large enough for the configured screen, the background picture and each
// child that is not hidden, whichever reaches furthest.
void TLayoutF::SetScrollRanges() {
  int w = std::max(project_.Einst.VisuScreenX, 0), h = std::max(project_.Einst.VisuScreenY, 0);
  if (hgImage_) {
    w = std::max(w, hgImage_->width());
    h = std::max(h, hgImage_->height());
  }
  for (QObject* c : paintBox_->children()) {
    auto* e = qobject_cast<QWidget*>(c);
    // isHidden rather than isVisible: a child already shown inside a still closed dialog is not
    // visible yet, but its size must count.
    if (!e || e->isHidden()) continue;
    // QRect::right is left + width - 1, hence the + 1: an element at x 100 with width 50 has right
    // 149 and needs 150 pixels.
    w = std::max(w, e->geometry().right() + 1);
    h = std::max(h, e->geometry().bottom() + 1);
  }
  paintBox_->setMinimumSize(w, h);
}

// The order of drawing is the stacking order: colour, picture, screen lines, band. The element
// widgets are children of the paint box and so appear above all of it.
void TLayoutF::PaintBoxPaint(QPainter& p) {
  if (NoPaint) return;
  if (background_.isValid()) p.fillRect(paintBox_->rect(), background_);
  if (!BackBitMap.empty() && hgImage_) p.drawImage(0, 0, *hgImage_);
  const int sx = project_.Einst.VisuScreenX, sy = project_.Einst.VisuScreenY;
  // Marks the right and bottom edges of the configured screen; the other two coincide with the
  // surface's own edges at 0.
  if (sx > 0) {
    p.setPen(QPen(Qt::red, 1));
    p.drawLine(sx, 0, sx, sy);
    p.drawLine(0, sy, sx, sy);
  }
  if (aktAct_ == TAktAct::acMark && bandShown_) {
    QPen pen(Qt::black, 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Normalised because a band drawn up or to the left has its right before its left or its
    // bottom above its top.
    p.drawRect(QRect(QPoint(focRect_.left(), focRect_.top()), QPoint(focRect_.right(), focRect_.bottom()))
                   .normalized());
  }
}

// Drops the handles without saving anything. Use TakeHandlesBack where the element's new size must
// reach the object.
void TLayoutF::FreeHandles() {
  curResize_.reset();
  statusPanel0_->clear();
}

void TLayoutF::TakeHandlesBack() {
  if (!curResize_) return;
  // Updates the working bounds but not the plan. The plan follows with the next TakeElementBounds,
  // for example in ClearViewObjects.
  if (TPSObj* o = curResize_->ObjP; o && curResize_->Comp) TakeBoundsOf(*o, curResize_->Comp);
  FreeHandles();
  SetScrollRanges();
}

// Runs use on the object's widget and settles the other cases in one place. An object with no
// looks at all is taken out of the view. A VisuIdx that does not fit makes at() throw, also for
// -1, which becomes a huge unsigned value, and the user gets a message with the object's name. An
// unknown kind or a missing widget is passed over silently. Exceptions thrown inside use end in
// the same message.
void TLayoutF::WithElement(TPSObj& obj, const std::function<void(QWidget*)>& use) {
  try {
    if (obj.VisuForm.empty()) {
      RemoveFromView(&obj);
      return;
    }
    const model::TVisuForm& look = obj.VisuForm.at(static_cast<std::size_t>(obj.VisuIdx));
    auto* e = static_cast<QWidget*>(look.VisuElement);
    if (IsKnownKind(look.VisuType) && e) use(e);
  } catch (const std::exception&) {
    project_.prompt().error(kBoundsError + obj.ObjNam);
  }
}

void TLayoutF::TakeElementBounds(TPSObj& obj, bool) {
  WithElement(obj, [&](QWidget* e) {
    // Fetched before anything is written: if ViewIdx is out of range, at() throws and the working
    // bounds stay unchanged too.
    model::TPlan& plan = obj.Plan.at(static_cast<std::size_t>(obj.ViewIdx));
    TakeBoundsOf(obj, e);
    std::tie(plan.Left, plan.Top, plan.Width, plan.Height) =
        std::tie(obj.Left, obj.Top, obj.Width, obj.Height);
  });
}

// The opposite direction of TakeElementBounds: working bounds into the widget. The plan is not
// touched.
void TLayoutF::ApplyObjBounds(TPSObj& obj) {
  WithElement(obj, [&](QWidget* e) { e->setGeometry(obj.Left, obj.Top, obj.Width, obj.Height); });
}

void TLayoutF::RemoveFromView(TPSObj* obj) {
  if (!obj) return;
  // The handles may sit on the very element that is about to go, so they are released first.
  TakeHandlesBack();
  CreateVisuElement(*obj, 3);
  RemovePlan(*obj, ANam);
  // Erasing invalidates iterators into viewObjects_, so a loop that can get here has to run over a
  // copy, as in ClearViewObjects.
  auto it = std::find_if(viewObjects_.begin(), viewObjects_.end(),
                         [&](const TPSObj* o) { return o->ObjNam == obj->ObjNam; });
  if (it != viewObjects_.end()) viewObjects_.erase(it);
  obj->ViewIdx = -1;
}

void TLayoutF::MarkObject(TPSObj& obj, bool value) {
  // The mark belongs to the object and is set even when there is no widget to show it.
  obj.Selected = value;
  QWidget* e = Element(obj);
  if (!e) return;
  if (SetSelectedField<visual::TColorButton, visual::TTrackElement, visual::TEGauge, visual::TJaloPn,
                       visual::TEPanel, visual::TEObjPnl, visual::ThermostatFields>(e, value))
    return;
  // A picture element shows its mark by swapping its image. The real one waits in MemPicture,
  // which is filled only while empty; otherwise marking twice would store the selection picture as
  // the original.
  if (auto* img = dynamic_cast<visual::TPSImage*>(e)) {
    if (value) {
      if (img->MemPicture.isNull()) img->MemPicture = img->Picture;
      img->SetPicture(selectPicture_);
    } else if (!img->MemPicture.isNull()) {
      img->SetPicture(img->MemPicture);
      img->MemPicture = QImage();
    }
  }
}

// Also ends a pending action and restores the cursor, so it is more than the reverse of
// MarkAllMpClick.
void TLayoutF::UnmarkAll() {
  for (TPSObj* o : viewObjects_)
    if (o->Selected) MarkObject(*o, false);
  aktAct_ = TAktAct::acNone;
  aktCurs_ = Qt::ArrowCursor;
  paintBox_->unsetCursor();
  posAct_ = false;
}

// A negative argument leaves that value as it is, while 0 is applied. With (120, -1, -1, -1) an
// element at 10, 20 sized 80 x 30 moves to 120, 20 and keeps its size. Just the widget changes;
// object and plan follow with TakeElementBounds.
void TLayoutF::SetElementBounds(TPSObj& obj, int left, int top, int width, int height) {
  QWidget* e = Element(obj);
  if (!e || !IsKnownKind(obj.VisuForm[static_cast<std::size_t>(obj.VisuIdx)].VisuType)) return;
  QRect g = e->geometry();
  if (left >= 0) g.moveLeft(left);
  if (top >= 0) g.moveTop(top);
  if (width >= 0) g.setWidth(width);
  if (height >= 0) g.setHeight(height);
  e->setGeometry(g);
}

void TLayoutF::MoveElementBy(TPSObj& obj, int dx, int dy) {
  QWidget* e = Element(obj);
  if (!e || !IsKnownKind(obj.VisuForm[static_cast<std::size_t>(obj.VisuIdx)].VisuType)) return;
  e->move(e->x() + dx, e->y() + dy);
}

void TLayoutF::PaintBoxMouseDown(Qt::MouseButton button, QPoint at) {
  // A press on the bare surface ends the handles. Unlike TakeHandlesBack, this writes the bounds
  // into the plan at once and removes the mark. A ViewIdx of -1 fails the range test because the
  // cast makes it huge.
  if (curResize_) {
    TPSObj* o = curResize_->ObjP;
    QWidget* e = curResize_->Comp;
    if (o && e && static_cast<std::size_t>(o->ViewIdx) < o->Plan.size()) {
      TakeBoundsOf(*o, e);
      model::TPlan& plan = o->Plan[static_cast<std::size_t>(o->ViewIdx)];
      std::tie(plan.Left, plan.Top, plan.Width, plan.Height) = std::tie(o->Left, o->Top, o->Width, o->Height);
      MarkObject(*o, false);
    }
    FreeHandles();
    SetScrollRanges();
  }
  if (button == Qt::LeftButton) {
    // Starting point for acMove, which has no case of its own below: PaintBoxMouseMove measures
    // its first step from here.
    mrkX_ = at.x();
    mrkY_ = at.y();
    switch (aktAct_) {
      case TAktAct::acNone:
        aktAct_ = TAktAct::acMark;
        focRect_ = QRect(at, at);
        bandShown_ = false;
        break;
      // The clicked x becomes the left edge of the marked objects, and acPosY does the same with
      // the top. The action stays set, so a further click positions them again.
      case TAktAct::acPosX:
        for (TPSObj* o : viewObjects_)
          if (o->Selected) SetElementBounds(*o, at.x(), -1, -1, -1);
        break;
      case TAktAct::acPosY:
        for (TPSObj* o : viewObjects_)
          if (o->Selected) SetElementBounds(*o, -1, at.y(), -1, -1);
        break;
      default:
        break;
    }
  } else if (button == Qt::RightButton) {
    PopupAt(PopupMenu, paintBox_->mapToGlobal(at));
  }
}

void TLayoutF::PaintBoxMouseMove(Qt::MouseButtons buttons, QPoint at) {
  if (posAct_) paintBox_->setCursor(aktCurs_);
  if (aktAct_ == TAktAct::acMove && buttons == Qt::LeftButton) {
    for (TPSObj* o : viewObjects_)
      if (o->Selected) MoveElementBy(*o, at.x() - mrkX_, at.y() - mrkY_);
    mrkX_ = at.x();
    mrkY_ = at.y();
  } else if (aktAct_ == TAktAct::acMark && (buttons & Qt::LeftButton)) {
    // Right and bottom as drawn, so a band drawn up or left keeps them
    // before its left and top.
    focRect_.setRight(at.x());
    focRect_.setBottom(at.y());
    bandShown_ = true;
    paintBox_->update();
  }
  // Removes a temporary message; the label statusPanel0_ is a widget of its own and keeps its
  // text.
  StatusBar->clearMessage();
}

void TLayoutF::PaintBoxMouseUp() {
  if (aktAct_ != TAktAct::acMark || focRect_.left() == focRect_.right() ||
      focRect_.top() == focRect_.bottom())
    return;
  bandShown_ = false;
  // The band is compared with the plans, so these are brought up to date first. Otherwise an
  // element moved since would be tested at its old place.
  for (TPSObj* o : viewObjects_) TakeElementBounds(*o, true);
  for (TPSObj* o : viewObjects_) {
    if (o->ViewIdx < 0 || static_cast<std::size_t>(o->ViewIdx) >= o->Plan.size()) continue;
    const model::TPlan& pl = o->Plan[static_cast<std::size_t>(o->ViewIdx)];
    // Only the object's upper left corner is passed on, so the band has to catch that corner;
    // overlapping another part is not enough. Marks set earlier stay.
    if (InBand(focRect_.left(), focRect_.top(), focRect_.right(), focRect_.bottom(), pl.Left, pl.Top))
      MarkObject(*o, true);
  }
  aktAct_ = TAktAct::acNone;
  paintBox_->update();
}

void TLayoutF::PlaceObject(TPSObj& obj, int x, int y) {
  // Read before AddViewPlan, which adds a placement; afterwards the answer would no longer tell
  // whether this is the object's first.
  const bool hadPlacements = !obj.Plan.empty();
  const QFont font = visual::ElementFont("System", 8, format::FontStyles{true});
  // The size offered for a new plan comes from the measured text of the window title, so it
  // changes with the title and the font.
  const Bounds size =
      NewPlanSize(visual::TextWidth(font, platform::qt::toCp1252(windowTitle())), visual::TextHeight(font));
  obj.ViewIdx = AddViewPlan(project_, obj, ANam, x, y, size, !BackBitMap.empty());
  obj.VisuIdx = FindVisuIdx(obj, ANam);
  // Without a look for this view the object gets no widget and does not join viewObjects_. The
  // list window is refreshed in either case.
  if (obj.VisuIdx >= 0) {
    const model::TPlan& pl = obj.Plan[static_cast<std::size_t>(obj.ViewIdx)];
    obj.Left = pl.Left;
    obj.Top = pl.Top;
    obj.Width = pl.Width;
    obj.Height = pl.Height;
    obj.LPAktiv = true;
    CreateVisuElement(obj, hadPlacements ? 1 : 0);
    viewObjects_.push_back(&obj);
  }
  SetScrollRanges();
  selectObjF_->RefreshView();
}

void TLayoutF::PaintBoxDragDrop(QPoint at) {
  if (TPSObj* o = selectObjF_->SelectedObject()) PlaceObject(*o, at.x(), at.y());
}

void TLayoutF::InsertObj(int, int lParam) {
  TPSObj* o = ObjAt(lParam);
  if (!o) return;
  // Placed at a provisional 5, 5 first, because the width and height that FreePlace needs are
  // known only after PlaceObject has set them.
  PlaceObject(*o, 5, 5);
  // Nothing was created for an object without a plan or a look, so there is nothing to move.
  if (o->ViewIdx < 0 || o->VisuIdx < 0) return;
  // Elements sent one after another go side by side, not on top of each other.
  std::vector<Bounds> placed;
  // The object itself is left out, or its provisional place would count as taken.
  for (const TPSObj* other : viewObjects_)
    if (other != o) placed.push_back({other->Left, other->Top, other->Width, other->Height});
  const QSize extent = ViewExtent();
  SetObjBounds(*o, FreePlace(placed, o->Width, o->Height, extent.width(), extent.height()));
  SetScrollRanges();
}

// The area in which FreePlace may look. In contrast to SetScrollRanges, the elements do not
// enlarge it. The viewport stands in for a side that neither screen setting nor picture defines:
// with both at 0 and no picture, a viewport of 660 x 500 gives 660 x 500.
QSize TLayoutF::ViewExtent() const {
  int w = std::max(project_.Einst.VisuScreenX, 0), h = std::max(project_.Einst.VisuScreenY, 0);
  if (hgImage_) {
    w = std::max(w, hgImage_->width());
    h = std::max(h, hgImage_->height());
  }
  if (w == 0) w = scrollBox_->viewport()->width();
  if (h == 0) h = scrollBox_->viewport()->height();
  return {w, h};
}

// Keeps working bounds, widget and plan in step, all from one set of values.
void TLayoutF::SetObjBounds(TPSObj& obj, const Bounds& b) {
  obj.Left = b.left;
  obj.Top = b.top;
  obj.Width = b.width;
  obj.Height = b.height;
  ApplyObjBounds(obj);
  // Tested after ApplyObjBounds, because that call can take the object out of the view and set
  // ViewIdx to -1.
  if (obj.ViewIdx >= 0 && static_cast<std::size_t>(obj.ViewIdx) < obj.Plan.size()) {
    model::TPlan& pl = obj.Plan[static_cast<std::size_t>(obj.ViewIdx)];
    pl.Left = obj.Left;
    pl.Top = obj.Top;
    pl.Width = obj.Width;
    pl.Height = obj.Height;
  }
}

void TLayoutF::ScrollBoxMouseWheel(int delta) {
  QScrollBar* bar = scrollBox_->verticalScrollBar();
  if (bar->isVisible()) bar->setValue(bar->value() + WheelScroll(delta));
}

bool TLayoutF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scrollBox_->viewport() && event->type() == QEvent::Wheel) {
    ScrollBoxMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
    // Consumed, or the scroll area would scroll a second time by its own step.
    return true;
  }
  // The surface has its own handlers in DesignSurface, so its events pass through unchanged.
  if (watched == paintBox_ || watched == scrollBox_->viewport()) return QDialog::eventFilter(watched, event);
  if (ElementObjIdx(watched) < 0) return QDialog::eventFilter(watched, event);
  auto* w = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      ElementMouseDown(w, me->button(), me->modifiers(), me->position().toPoint());
      // Consumed, so the widget does not react as it would in operation: a press on a button
      // selects it for editing and does not push it.
      return true;
    }
    case QEvent::MouseButtonRelease:
      return true;  // ElementClick: nothing
    case QEvent::MouseButtonDblClick:
      if (!dynamic_cast<visual::TPSButton*>(w)) {
        // The element is rebuilt: not while it handles its own event.
        QPointer<QWidget> target(w);
        QTimer::singleShot(0, this, [this, target] {
          if (target) ElementDblClick(target);
        });
      }
      return true;
    default:
      return QDialog::eventFilter(watched, event);
  }
}

// Shift with the left button toggles the mark and adds no handles, so several objects can be
// collected. The right button opens the object menu. Any other press puts the resize handles on
// the element.
void TLayoutF::ElementMouseDown(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers mods,
                                QPoint pos) {
  // Reset first, so a press that opens no menu leaves no index of an earlier object behind.
  ObjPopUpAllTag = -1;
  const int idx = ElementObjIdx(sender);
  TPSObj* obj = ObjAt(idx);
  if (!obj) return;
  if ((mods & Qt::ShiftModifier) && button == Qt::LeftButton) {
    MarkObject(*obj, !obj->Selected);
    return;
  }
  if (button == Qt::RightButton) {
    CurPopUpObjP = obj;
    ObjPopUpAllTag = idx;
    PopupAt(ObjPopUpAll, sender->mapToGlobal(pos));
    return;
  }
  if (obj->Selected) UnmarkAll();
  // The object the handles leave was marked by them only.
  TPSObj* before = curResize_ ? curResize_->ObjP : nullptr;
  TakeHandlesBack();
  if (before && before != obj) MarkObject(*before, false);
  curResize_ = std::make_unique<TResizeControl>(sender, true, 5, visual::clBlack, 15, project_.Einst.GridSize,
                                                paintBox_, paintBox_->width(), paintBox_->height());
  // A direct connection, so PopUpObjMenu runs inside the handles' own event; that is why it must
  // not delete them on the spot.
  connect(curResize_.get(), &TResizeControl::NotifyParent, this, &TLayoutF::PopUpObjMenu,
          Qt::DirectConnection);
  curResize_->ObjP = obj;
  // Sets the field without MarkObject, so the element keeps its normal look and the handles alone
  // show the selection.
  obj->Selected = true;
  statusPanel0_->setText(Text(obj->ObjDescr));
  // The event filter has taken the press away from the element, so it is handed on to the new
  // handles here.
  curResize_->panelsMouseDown(sender, Qt::LeftButton, pos);
}

void TLayoutF::ElementDblClick(QWidget* sender) {
  TPSObj* obj = ObjAt(ElementObjIdx(sender, false));
  if (!obj) return;
  if (obj->Selected) UnmarkAll();
  TakeHandlesBack();
  // Saved before EditObject, since the mouse may be somewhere else once editing has ended.
  const QPoint at = MousePos();
  // The element is built anew after editing, so its current place must be in the object and plan
  // before the old one goes.
  TakeElementBounds(*obj, false);
  CreateVisuElement(*obj, 3);
  EditObject(*obj, 1, 1, 0);
  CreateVisuElement(*obj, 1);
  // A press and release where the mouse was selects what lies there.
  const QPoint local = paintBox_->mapFromGlobal(at);
  // Null over the bare surface, and then nothing is selected. A hit need not be the edited
  // element: its place or size may have changed, or another element may lie on top.
  if (QWidget* hit = paintBox_->childAt(local)) {
    const QPoint p = hit->mapFrom(paintBox_, local);
    QMouseEvent press(QEvent::MouseButtonPress, p, hit->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(hit, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, hit->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(hit, &release);
  }
}

void TLayoutF::PopUpObjMenu(int, int) {
  if (!curResize_) return;
  // Both are read before the handles are given up; the menu commands then work from CurPopUpObjP
  // and ObjPopUpAllTag.
  TPSObj* o = curResize_->ObjP;
  QWidget* e = curResize_->Comp;
  if (o && e) {
    TakeBoundsOf(*o, e);
    CurPopUpObjP = o;
    ObjPopUpAllTag = o->ObjIdx;
  }
  // Called from the handles' own event: they go once it has returned.
  curResize_.release()->deleteLater();
  statusPanel0_->clear();
  PopupAt(ObjPopUpAll, MousePos());
}

void TLayoutF::keyPressEvent(QKeyEvent* event) {
  // Handled without the base class, as QDialog would close the window on Escape.
  if (event->key() == Qt::Key_Escape) {
    EndAction(false);
    return;
  }
  if (event->key() == Qt::Key_F1) {
    host_.ShowHelp("Entwurfsfenster");
    return;
  }
  QDialog::keyPressEvent(event);
}

// With keepState set, nothing happens at all; otherwise cursor, positioning mode and marks are
// reset together.
void TLayoutF::EndAction(bool keepState) {
  if (keepState) return;
  posAct_ = false;
  paintBox_->unsetCursor();
  aktCurs_ = Qt::ArrowCursor;
  RemoveMarkMpClick();
}

// With the flag set, a maximised or minimised window leaves the stored bounds alone and updates
// just the state. Without it the bounds are always written.
void TLayoutF::StoreWindowIntoView(bool boundsOnlyWhenNormal) {
  model::TViewInfo* v = CurrentView();
  if (!v) return;
  const Qt::WindowStates s = windowState();
  const bool normal = !(s & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
  if (!boundsOnlyWhenNormal || (normal && width() != 0)) {
    // For a window that is not in its normal state this is the place it would return to, so the
    // stored bounds do not become those of the full screen.
    const QRect g = normalGeometry().isValid() && !normal ? normalGeometry() : geometry();
    v->Top = g.top();
    v->Left = g.left();
    v->Width = g.width();
    v->Height = g.height();
  }
  // Full screen has no value of its own here and is stored as Normal.
  v->WindowsState = (s & Qt::WindowMaximized)   ? model::WindowState::Maximised
                    : (s & Qt::WindowMinimized) ? model::WindowState::Minimised
                                                : model::WindowState::Normal;
}

void TLayoutF::showEvent(QShowEvent* event) {
  if (model::TViewInfo* v = CurrentView()) {
    // Applied before the maximised state, so that restoring the window later leads back to these
    // bounds. A stored minimised state is not restored.
    if (v->Width != 0) setGeometry(v->Left, v->Top, v->Width, v->Height);
    if (v->WindowsState == model::WindowState::Maximised) setWindowState(windowState() | Qt::WindowMaximized);
  }
  SetScrollRanges();
  QDialog::showEvent(event);
}

void TLayoutF::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (paintBox_) SetScrollRanges();
}

void TLayoutF::Closing() {
  // The close event, done and the destructor all lead here, and often more than one of them runs
  // for the same window. The work may be done once, while the elements still exist.
  if (closed_) return;
  closed_ = true;
  // Handles go first because they sit on an element; ClearViewObjects then saves the bounds and
  // removes the widgets.
  TakeHandlesBack();
  ClearViewObjects();
  StoreWindowIntoView(true);
  selectObjF_->hide();
}

void TLayoutF::closeEvent(QCloseEvent* event) {
  Closing();
  QDialog::closeEvent(event);
}

void TLayoutF::done(int r) {
  // QDialog::accept and reject end in done without a close event, so closeEvent alone would miss
  // them.
  Closing();
  QDialog::done(r);
}

// Everything of the old view is saved before ANam changes, because CurrentView still refers to it
// and the removal of its elements belongs to it. Init then loads the new view.
void TLayoutF::ViewMenuClick(const std::string& viewName) {
  TakeHandlesBack();
  ClearViewObjects();
  StoreWindowIntoView(false);
  ShowGrid->hide();
  selectObjF_->hide();
  ANam = viewName;
  // Without this ShowViewObjects would find an image present and keep the old background.
  hgImage_.reset();
  Init(project_.ViewList.indexOf(ANam));
}

void TLayoutF::ObjectListMpClick() {
  // The list window keeps its own copy of the view name, which must be set before RefreshView.
  selectObjF_->ANam = ANam;
  selectObjF_->RefreshView();
  // Directly left of this window, but not beyond the screen's left edge: with this window at 700
  // and a list 300 wide it goes to 400, with this window at 210 it goes to 0.
  selectObjF_->move(std::max(0, frameGeometry().left() - selectObjF_->frameGeometry().width()),
                    frameGeometry().top());
  selectObjF_->show();
}

void TLayoutF::HelpMpClick() {
  host_.ShowHelp("Fenster Visualisierung");
}

void TLayoutF::BackMpClick() {
  close();
}

// Runs one editing session and returns when the window is closed. A negative index means the first
// view, and an index of 0 or more must be below the size of ViewList, as it is not checked here.
void OpenLayout(model::Project& project, DesignerHost& host, int viewIndex, QWidget* owner) {
  if (project.ViewList.empty()) viewIndex = -1;
  TLayoutF form(project, host, owner);
  if (viewIndex < 0 && !project.ViewList.empty()) viewIndex = 0;
  // Set before Init, which finds the view by this name.
  if (viewIndex >= 0) form.ANam = project.ViewList[static_cast<std::size_t>(viewIndex)].text;
  form.Init(viewIndex);
  // Negative here only for a project without views; Init has already told the user to create one.
  if (viewIndex < 0) return;
  form.ShowModal(&form);
  project.markChanged();
}

}  // namespace designer
