/*
 * Shows one view of the visualisation: a scrollable paint box with a background picture, a child
 * control for each placed object and, for some views, a table of objects. InitView must come
 * first, after ActViewName is set; it sets the window's place, creates the controls and fills
 * them. Later changes of an object come in through ShowObj, which finds the control by the pointer
 * kept in the object's placement in the model. Since the model outlives the window, the destructor
 * clears those pointers. State marks are painted on the box itself, behind the controls.
 */
#include "visuclient/ui/PanorelShowF.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <filesystem>

#include "configurator/shell/controls/ShowMesF.h"
#include "platform/qt/BgrColor.h"
#include "platform/qt/QtText.h"
#include "visual/Blinds.h"
#include "visual/ColorLight.h"
#include "visual/Dimmer.h"
#include "visual/Gauge.h"
#include "visual/Image.h"
#include "visual/ObjectFrame.h"
#include "visual/Pictures.h"
#include "visual/Slider.h"
#include "visual/TextFrame.h"
#include "visual/Thermostats.h"
#include "visuclient/core/ElementChoice.h"
#include "visuclient/ui/ClientElements.h"

namespace visu {
namespace {

// Pixels moved per wheel event, whatever the size of the event's delta.
constexpr int kWheelStep = 25;
// Colours are written blue, green, red, so 0xFF0000 is blue; pure red would be 0x0000FF.
constexpr visual::Colour kTransparentBlue = 0xFF0000;

// Lets the layout function measure texts in one fixed font through the TextMetrics interface,
// without knowing the font itself.
class QtTextMetrics : public TextMetrics {
 public:
  explicit QtTextMetrics(QFont font) : font_(std::move(font)) {}
  int TextWidth(const std::string& text) override { return visual::TextWidth(font_, text); }

 private:
  QFont font_;
};

// Column 0 of a row whose device is not reachable gets a red frame.
class GridFrameDelegate : public QStyledItemDelegate {
 public:
  // Keeps references to the model and to the window's grid_, so it paints from their present state
  // and a refreshed row needs no new delegate. Both must outlive the table.
  GridFrameDelegate(const VisuModel& model, const ListGridContents& grid, QObject* parent)
      : QStyledItemDelegate(parent), model_(model), grid_(grid) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(p, option, index);
    if (index.column() != 0) return;
    // Row 0 of the grid contents holds the headings, which the table shows in its header. Table
    // row 0 is therefore contents row 1, and the size test protects the access that follows.
    const std::size_t row = static_cast<std::size_t>(index.row()) + 1;
    if (row >= grid_.RowObject.size()) return;
    const int found = model_.FindObjByMainIdx(grid_.RowObject[row]);
    // Tests one bit of the state: 2 and 3 get the frame, 1 does not. Rows without a known object
    // get none either.
    if (found < 0 || (model_.Object(found).DevState & 2) == 0) return;
    p->save();
    p->setPen(Qt::red);
    p->setBrush(Qt::NoBrush);
    // drawRect with a thin pen covers one pixel more than the given width and height, so the
    // rectangle is shrunk by one to stay inside the cell.
    p->drawRect(option.rect.adjusted(0, 0, -1, -1));
    p->restore();
  }

 private:
  const VisuModel& model_;
  const ListGridContents& grid_;
};

// The right and bottom edges of a MarkRect lie outside the mark, and drawRect adds a pixel. Left
// 10 and Right 20 give a width of 9, which paints columns 10 to 19.
QRect markRect(const MarkRect& r) {
  return QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1);
}

}  // namespace

// Made without a parent; setWidget in the window's constructor hands ownership to the scroll area.
// The owner pointer stays valid because the box dies with its window.
TViewPaintBox::TViewPaintBox(TPanorelShowF* owner) : QWidget(nullptr), owner_(owner) {
  setObjectName("PaintBox");
}

void TViewPaintBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Paints just the background and the marks. Qt draws the child controls afterwards, on top of
  // them.
  owner_->PaintBoxPaint(p);
}

void TViewPaintBox::contextMenuEvent(QContextMenuEvent* event) {
  // A right click on an element is the element's: its own menu, or none.
  if (childAt(event->pos()) != nullptr) return;
  owner_->PopupMenu1->popup(event->globalPos());
}

void TViewPaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
  owner_->PaintBoxDblClick();
  QWidget::mouseDoubleClickEvent(event);
}

// The model and the settings are held by reference and must outlive the window. handlers and
// showMes may be null; the window tests them before it calls them.
TPanorelShowF::TPanorelShowF(VisuModel& model, ClientSettings& settings, ElementHandlers* handlers,
                             shell::TShowMesF* showMes, QWidget* parent)
    : QWidget(parent, Qt::Window),
      model_(model),
      settings_(settings),
      handlers_(handlers),
      showMes_(showMes) {
  setObjectName("PanorelShowF");
  setWindowTitle("Visualisierung");
  setFont(QFont(visual::InstalledFamily("Tahoma"), 8));
  resize(574, 394);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName("ScrollBox");
  ScrollBox->setFrameShape(QFrame::NoFrame);
  // The paint box keeps the size that fitPaintBox gives it; with automatic resizing the scroll
  // area would override that size.
  ScrollBox->setWidgetResizable(false);
  ScrollBox->setBackgroundRole(QPalette::Base);
  // Wheel events arrive at the viewport, so the filter that replaces the normal scrolling has to
  // sit there.
  ScrollBox->viewport()->installEventFilter(this);
  layout->addWidget(ScrollBox);
  PaintBox = new TViewPaintBox(this);
  PaintBox->resize(574, 394);
  ScrollBox->setWidget(PaintBox);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  RefreshViewMp = PopupMenu1->addAction("&Neu anordnen");
  RefreshViewMp->setObjectName("RefreshViewMp");
  FullModeMp = PopupMenu1->addAction("&Vollbildmodus");
  FullModeMp->setObjectName("FullModeMp");
  WinModeMp = PopupMenu1->addAction("&Fenstermodus");
  WinModeMp->setObjectName("WinModeMp");
  PreSimMp = PopupMenu1->addAction("Zeiten &Anwesenheitssimulation");
  PreSimMp->setObjectName("PreSimMp");
  MacroTimesMp = PopupMenu1->addAction("Zeiten &Makroausführung");
  MacroTimesMp->setObjectName("MacroTimesMp");
  // Old controls must go before the new layout, because CreateObjElement overwrites the pointer
  // without deleting the control.
  connect(RefreshViewMp, &QAction::triggered, this, [this] {
    if (!autoView_) return;
    ClearElements();
    AutoArrange();
  });
  connect(FullModeMp, &QAction::triggered, this, [this] {
    WinFullMode = true;
    SetFullMode();
  });
  connect(WinModeMp, &QAction::triggered, this, [this] {
    WinFullMode = false;
    SetFullMode();
  });
  connect(PreSimMp, &QAction::triggered, this, [this] {
    if (handlers_ != nullptr) handlers_->PreSimMpClick();
  });
  connect(MacroTimesMp, &QAction::triggered, this, [this] {
    if (handlers_ != nullptr) handlers_->MacroTimesMpClick();
  });
}

TPanorelShowF::~TPanorelShowF() {
  // Writes the automatic view's place back into the settings, from where InitView takes it the
  // next time. Other views have their place in the model and are left alone.
  if (autoView_) {
    TConfig& c = settings_.Config;
    const QRect g = geometry();
    c.AutoTop = g.y(), c.AutoLeft = g.x(), c.AutoWidth = g.width(), c.AutoHeight = g.height();
  }
  // The override cursor holds for the whole application, so closing a full-screen window must give
  // it back or the pointer would stay hidden everywhere.
  if (cursorHidden_) QApplication::restoreOverrideCursor();
  // Has to run while PaintBox still exists, as it compares parents with it. The base class deletes
  // the controls afterwards.
  DetachElements();
}

// Clears the pointers to controls that sit in this paint box. An object can have placements in
// several views, so those whose control has another parent belong to other windows and must stay.
void TPanorelShowF::DetachElements() {
  for (int i = 0; i < model_.ObjectCount(); ++i)
    for (TObjView& v : model_.Object(i).Views)
      if (v.VisuElement != nullptr && static_cast<QWidget*>(v.VisuElement)->parentWidget() == PaintBox)
        v.VisuElement = nullptr;
  listInfo_ = nullptr;
}

void TPanorelShowF::loadBackground(const TViewInfo& view) {
  // Reset first, so each early return below leaves the view without a background instead of with
  // the former one.
  HGBitMapExist = false;
  HGImage = QImage();
  if (view.BitmapNam.empty()) return;
  const std::string file =
      BackgroundFile(view.BitmapNam, settings_.Config.DirBMP, settings_.ConfiguratorFound);
  // With the error code an unreadable path counts as missing instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return;
  HGBitMapExist = visual::LoadPicture(HGImage, ' ', file, '0', kTransparentBlue, settings_.Config.DirBMP);
}

// Mode 1 marks the automatic view; in the others the entry for rearranging is taken out of the
// menu. With an unknown index the window keeps its title but gets neither size nor controls.
void TPanorelShowF::InitView(int idx, int mode) {
  actViewIdx_ = idx;
  if (mode == 1)
    autoView_ = true;
  else
    PopupMenu1->removeAction(RefreshViewMp);
  setWindowTitle(platform::qt::fromCp1252(ActViewName));
  TViewInfo* view = model_.ViewAt(idx);
  if (view == nullptr) return;
  loadBackground(*view);
  const QRect screenRect = screen() != nullptr ? screen()->geometry() : QRect(0, 0, 1024, 768);
  if (autoView_) {
    const TConfig& c = settings_.Config;
    // A width below 1 means that no place has been stored. The window then leaves a margin: a
    // screen of 1920 by 1080 gives 1900 by 1030 at 10, 10.
    if (c.AutoWidth >= 1)
      setGeometry(c.AutoLeft, c.AutoTop, c.AutoWidth, c.AutoHeight);
    else
      setGeometry(10, 10, screenRect.width() - 20, screenRect.height() - 50);
  } else {
    // The constructor chose the Base role, so the view's colour is set as Window and the role is
    // switched to it. The viewport has a palette of its own and needs the colour as well.
    QPalette pal = ScrollBox->palette();
    pal.setColor(QPalette::Window, platform::qt::fromBgr(view->BKColor));
    ScrollBox->setPalette(pal);
    ScrollBox->viewport()->setPalette(pal);
    ScrollBox->setBackgroundRole(QPalette::Window);
    setGeometry(view->Left, view->Top, view->Width, view->Height);
  }
  try {
    // The automatic layout is used up to kAutoLayoutLimit objects. Above that the view falls back
    // to the objects that have a placement under its name.
    if (view->Mode == 8 && model_.ObjectCount() <= kAutoLayoutLimit) {
      AutoArrange();
    } else {
      for (int i = 0; i < model_.ObjectCount(); ++i) {
        TPSObj& obj = model_.Object(i);
        if (obj.Views.empty()) continue;
        const int p = FindViewPlacement(obj, ActViewName);
        if (p < 0) continue;
        // Creating stores the control and its type letter in the placement; ShowObj needs both to
        // fill in the values.
        CreateObjElement(p, obj, false);
        ShowObj(obj);
      }
    }
  } catch (const std::exception&) {
    // An exception ends the loop but not the window: controls made so far stay, and the blank
    // title is the visible sign.
    setWindowTitle(" ");
  }
  if (view->ListInfoView) {
    // A plain pointer into the view, which keeps ownership; DetachElements drops it.
    listInfo_ = view->ListInfoView.get();
    CreateListGrid();
  }
  // Runs after the controls and the table exist, because their geometry decides the size of the
  // box.
  fitPaintBox();
  PaintBox->update();
}

// Makes the control for one placement and stores it there, with PaintBox as parent. The pointer is
// cleared first, so an object for which no class is chosen ends up without a control. An index out
// of range throws, which InitView catches.
void TPanorelShowF::CreateObjElement(int placementIdx, TPSObj& obj, bool automatic) {
  TObjView& pl = obj.Views.at(static_cast<std::size_t>(placementIdx));
  pl.VisuElement = nullptr;
  const ElementChoice c = ChooseElement(obj, ActViewName, automatic, InputOK);
  if (c.Class == ElementClass::None) return;
  // ShowObj chooses its branch by this letter, so it must match the class of the control created
  // below.
  pl.ActVisuType = c.Letter;
  const ElementContext ctx{PaintBox, handlers_, settings_.Config.DeactivateHints,
                           model_.Format.DecimalSeparator};
  pl.VisuElement = CreateElementControl(ctx, obj, pl, c);
}

// In an ordinary view the found placement counts as it is. In the automatic view placement 0 is
// the fallback: a result of -1 with two placements gives 0, with none it gives -1, and a result of
// 1 is used directly.
int TPanorelShowF::PlacementOf(const TPSObj& obj) const {
  const int p = FindViewPlacement(obj, ActViewName);
  if (!autoView_) return p;
  if (p >= 1) return p;
  return obj.Views.empty() ? -1 : 0;
}

void TPanorelShowF::ShowObj(TPSObj& obj) {
  const int p = PlacementOf(obj);
  // Comes before the early returns, since an object can stand in the table without having a
  // control in this view.
  if (obj.IsInList && listInfo_ != nullptr) RefreshListRow(obj.ObjIdxMain);
  if (p < 0) return;
  TObjView& pl = obj.Views[static_cast<std::size_t>(p)];
  auto* e = static_cast<QWidget*>(pl.VisuElement);
  if (e == nullptr) return;
  // Without a form for this view DisplayOf gets a null pointer.
  const int fi = FindVisuFormIdx(obj, ActViewName);
  const TVisuForm* form = fi >= 0 ? &obj.VisuForm[static_cast<std::size_t>(fi)] : nullptr;
  const ElementDisplay d = DisplayOf(obj, pl.ActVisuType, form, model_.Format, settings_.ConfiguratorFound);
  // A move, even to where the element is, makes Qt work out the view's opaque
  // region anew at the next paint.
  if (d.Reposition && e->pos() != QPoint(pl.Left, pl.Top)) e->move(pl.Left, pl.Top);
  if (d.BottomText)
    if (auto* t = dynamic_cast<visual::TEPanel*>(e)) t->SetBottomText(*d.BottomText);
  // Branches that set the visibility themselves switch this off, so the last line does not set it
  // again.
  bool visibility = d.Visibility;
  // The casts are checked, so a control whose class does not fit the letter is skipped. Optional
  // fields that DisplayOf leaves empty keep the control's earlier value, while a missing main
  // value is shown as 0.
  switch (pl.ActVisuType) {
    case 'C':
      if (auto* l = dynamic_cast<visual::TColorLight*>(e)) {
        if (d.ColorMode) l->ColorMode = *d.ColorMode;
        if (d.Bright) l->Bright = *d.Bright;
        if (d.Hue) l->Hue = *d.Hue;
        if (d.Sat) l->Sat = *d.Sat;
        if (d.ColorTemp) l->ColorTemp = *d.ColorTemp;
        l->SetValue(d.LightValue.value_or(0));
      }
      break;
    case 'D':
      if (auto* m = dynamic_cast<visual::TDimmerPanel*>(e)) {
        if (d.DimmerState) m->State = *d.DimmerState;
        m->SetValue(d.DimmerValue.value_or(0));
        if (d.ColorTemp) m->ColorTemp = *d.ColorTemp;
      }
      break;
    case 'G':
      if (auto* g = dynamic_cast<visual::TEGauge*>(e)) {
        if (d.BarColour) g->BkColor = *d.BarColour;
        g->setVisible(!obj.Unvisible);
        g->SetValue(d.GaugeValue.value_or(0));
        g->update();
      }
      visibility = false;
      break;
    case 'I':
      if (auto* img = dynamic_cast<visual::TPSImage*>(e)) {
        visibility = false;
        // The break leaves the switch, so an emptied picture keeps the visibility it had.
        if (d.ClearPicture) {
          img->SetPicture(QImage());
          break;
        }
        // Loads into a copy, so the control still has its old picture when the file cannot be
        // read. PictureName must be set whenever ClearPicture is not.
        QImage picture = img->Picture;
        if (visual::LoadPicture(picture, ' ', *d.PictureName, '0', kTransparentBlue,
                                settings_.Config.DirBMP)) {
          img->SetPicture(picture);
        } else {
          if (showMes_ != nullptr)
            showMes_->ShowPgmMessage(
                QString("Datei %1 nicht gefunden").arg(platform::qt::fromCp1252(*d.PictureName)), 1, 100,
                false);
          // A control that already showed a picture turns into a red area of the placement's size,
          // at least 1 by 1. One that never had a picture stays empty and is hidden below.
          if (!img->Picture.isNull()) {
            QImage red(std::max(pl.Width, 1), std::max(pl.Height, 1), QImage::Format_RGB32);
            red.fill(Qt::red);
            img->SetPicture(red);
          }
        }
        if (!img->Picture.isNull()) {
          img->Transparent = true;
          img->setVisible(!obj.Unvisible);
        } else {
          img->setVisible(false);
        }
        img->update();
      }
      break;
    case 'J':
      if (auto* j = dynamic_cast<visual::TJaloPn*>(e))
        j->SetLevels(d.Level.value_or(0), d.LevelSlats.value_or(0));
      break;
    case 'Q':
      if (auto* q = dynamic_cast<visual::TEObjPnl*>(e)) q->ShowValue(d.StateValue.value_or(0));
      break;
    case 'R':
      if (auto* r = dynamic_cast<visual::TETrackPnl*>(e)) r->SetValue(d.TrackValue.value_or(0));
      break;
    case 'X':
      if (d.Room)
        if (auto* r = dynamic_cast<visual::TRoomContr*>(e)) {
          r->RoomContrRec.SetPoint = d.Room->SetPoint;
          if (d.Room->Humidity) r->RoomContrRec.ActHumidity = *d.Room->Humidity;
          if (d.Room->Temperature) r->RoomContrRec.ActTemperature = *d.Room->Temperature;
          if (d.Room->Mode) r->RoomContrRec.Mode = *d.Room->Mode;
          if (d.Room->VentilPos) r->RoomContrRec.VentilPos = *d.Room->VentilPos;
          // The set point is stored in each case, but the display is redrawn from here only when
          // Others is set.
          if (d.Room->Others) r->ShowValues();
        }
      if (d.Radiator)
        if (auto* f = dynamic_cast<visual::TFHTContr*>(e)) {
          f->FHTRec.SetPoint = d.Radiator->SetPoint;
          f->FHTRec.CurTemp = d.Radiator->CurTemp;
          f->FHTRec.FenstStat = static_cast<unsigned char>(d.Radiator->FenstStat);
          f->FHTRec.Modus = d.Radiator->Modus;
          f->FHTRec.Koffer = d.Radiator->Koffer;
          f->ShowValues();
        }
      break;
    default:
      break;
  }
  if (visibility) e->setVisible(!obj.Unvisible);
}

// Marks an object whose state is not 0. Placement 0 counts only in the automatic view: a result of
// 0 or -1 becomes 0 there, while an ordinary view paints nothing for it.
void TPanorelShowF::DrawStates(QPainter& p, const TPSObj& obj) {
  int q = FindViewPlacement(obj, ActViewName);
  if (q < 1) q = -1;
  if (q < 0) {
    if (!autoView_ || obj.Views.empty()) return;
    q = 0;
  }
  const TObjView& pl = obj.Views[static_cast<std::size_t>(q)];
  const auto* e = static_cast<const QWidget*>(pl.VisuElement);
  if (e == nullptr) return;
  // Uses the position from the placement but the size of the real control, which may differ from
  // the stored one. The control covers the part of the mark that lies beneath it.
  const StateMark m = StateMarkOf(pl.ActVisuType, obj.DevState, pl.Left, pl.Top, e->width(), e->height());
  if (m.What == StateMark::None) return;
  p.save();
  if (m.What == StateMark::Unreachable) {
    p.setPen(QPen(Qt::red, 1, Qt::DotLine));
    p.setBrush(Qt::white);
    p.drawRect(markRect(m.Frame));
  } else {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(markRect(m.White));
    p.setBrush(Qt::blue);
    p.drawRect(markRect(m.Blue));
  }
  p.restore();
}

void TPanorelShowF::PaintBoxPaint(QPainter& p) {
  // The background goes first, or it would cover the marks.
  if (HGBitMapExist) p.drawImage(0, 0, HGImage);
  for (int i = 0; i < model_.ObjectCount(); ++i) {
    const TPSObj& obj = model_.Object(i);
    if (obj.DevState != 0) DrawStates(p, obj);
  }
}

void TPanorelShowF::AutoArrange() {
  // With both bars always shown, the visible area keeps its size while the controls are being
  // placed.
  ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QtTextMetrics metrics(
      visual::ElementFont("MS Sans Serif", kAutoElementHeight / 5, format::FontStyles{true}));
  // The qualified name is needed because the method hides the free function of the same name. That
  // function returns the indices of the objects to show; each must have a placement 0, or
  // CreateObjElement throws.
  for (int i : visu::AutoArrange(model_, width(), metrics)) {
    TPSObj& obj = model_.Object(i);
    CreateObjElement(0, obj, true);
    ShowObj(obj);
  }
  fitPaintBox();
}

// Deletes the controls at placement 0, the one the automatic layout uses. Deleting a widget also
// removes it from PaintBox, and the cleared pointer makes ShowObj skip the object until a new
// control exists.
void TPanorelShowF::ClearElements() {
  for (int i = 0; i < model_.ObjectCount(); ++i) {
    TPSObj& obj = model_.Object(i);
    if (obj.Views.empty() || obj.Views[0].VisuElement == nullptr) continue;
    delete static_cast<QWidget*>(obj.Views[0].VisuElement);
    obj.Views[0].VisuElement = nullptr;
  }
  PaintBox->update();
}

// Builds the table from listInfo_, which must be set. The contents live in grid_; the table holds
// just their texts, so later changes go through grid_ first.
void TPanorelShowF::CreateListGrid() {
  const TListInfoView& lv = *listInfo_;
  ShowGrid = new QTableWidget(PaintBox);
  ShowGrid->setObjectName("ShowGrid");
  ShowGrid->setGeometry(lv.Left, lv.Top, lv.Width, lv.Height);
  grid_ = BuildListGrid(model_, lv);
  ShowGrid->setColumnCount(grid_.Cols);
  // The first contents row becomes the header: 5 rows give 4 table rows.
  ShowGrid->setRowCount(grid_.Rows - 1);
  QFont font(visual::InstalledFamily(lv.FontName), lv.FontSize);
  // Only the low four bits count as styles: 0x13 is read as 0x03.
  const format::FontStyles st = format::ByteToFontStyles(static_cast<std::uint8_t>(lv.FontStyle & 0x0F));
  font.setBold(st.bold), font.setItalic(st.italic), font.setUnderline(st.underline),
      font.setStrikeOut(st.strikeOut);
  ShowGrid->setFont(font);
  QPalette pal = ShowGrid->palette();
  pal.setColor(QPalette::Text, platform::qt::fromBgr(lv.FontColor));
  pal.setColor(QPalette::Base, platform::qt::fromBgr(lv.BgColor));
  ShowGrid->setPalette(pal);
  ShowGrid->verticalHeader()->hide();
  ShowGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ShowGrid->verticalHeader()->setDefaultSectionSize(lv.RowHeight);
  ShowGrid->horizontalHeader()->setFixedHeight(lv.RowHeight);
  ShowGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ShowGrid->horizontalHeader()->setHighlightSections(false);
  ShowGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ShowGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ShowGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ShowGrid->setItemDelegate(new GridFrameDelegate(model_, grid_, ShowGrid));
  QStringList headers;
  int right = 0;
  for (int c = 0; c < grid_.Cols; ++c) {
    headers << platform::qt::fromCp1252(grid_.Cells[0][static_cast<std::size_t>(c)]);
    // Columns without a stored width keep Qt's default. The sum below therefore asks the table for
    // the real width.
    if (c < static_cast<int>(lv.ColsWidths.size()))
      ShowGrid->setColumnWidth(c, lv.ColsWidths[static_cast<std::size_t>(c)]);
    right += ShowGrid->columnWidth(c);
  }
  ShowGrid->setHorizontalHeaderLabels(headers);
  for (int r = 1; r < grid_.Rows; ++r)
    for (int c = 0; c < grid_.Cols; ++c)
      ShowGrid->setItem(r - 1, c,
                        new QTableWidgetItem(platform::qt::fromCp1252(
                            grid_.Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
  ShowGrid->viewport()->installEventFilter(this);
  // Without tracking, Qt would report moves only while a button is held down.
  ShowGrid->viewport()->setMouseTracking(true);
  // Limits of the cell area in the table's own coordinates, with the header above GridMinY. A row
  // height of 20, 5 rows and a table height of 300 give 20 to 100; columns of 240 in a table 200
  // wide end at 200.
  GridMinY = lv.RowHeight;
  GridMaxX = std::min(right, lv.Width);
  GridMaxY = std::min(lv.RowHeight * grid_.Rows, lv.Height);
  ShowGrid->show();
  ShowGrid->raise();
}

// Brings the contents up to date, then copies the texts into the existing items. The loop does not
// stop at the first match, so an object listed in several rows is updated in each.
void TPanorelShowF::RefreshListRow(int mainIdx) {
  if (ShowGrid == nullptr || listInfo_ == nullptr) return;
  visu::RefreshListRow(grid_, model_, *listInfo_, mainIdx);
  for (int r = 1; r < grid_.Rows; ++r) {
    if (grid_.RowObject[static_cast<std::size_t>(r)] != mainIdx) continue;
    for (int c = 0; c < grid_.Cols; ++c)
      if (QTableWidgetItem* item = ShowGrid->item(r - 1, c))
        item->setText(
            platform::qt::fromCp1252(grid_.Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
  }
}

// Makes the box large enough for its direct children and the background, but never smaller than
// the viewport, so the menu and double click work on the whole visible area. QRect's right edge is
// the last pixel inside: a control at 500 with width 100 ends at 599, which gives a width of 600.
void TPanorelShowF::fitPaintBox() {
  QRect all(0, 0, 1, 1);
  for (QWidget* child : PaintBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    all |= child->geometry();
  if (HGBitMapExist) all |= QRect(QPoint(0, 0), HGImage.size());
  PaintBox->resize(std::max(all.right() + 1, ScrollBox->viewport()->width()),
                   std::max(all.bottom() + 1, ScrollBox->viewport()->height()));
}

// Applies WinFullMode, which the caller sets first. The present geometry goes to fullMode_ on
// entry and comes back from it on leaving.
void TPanorelShowF::SetFullMode() {
  const bool wasVisible = isVisible();
  WindowRect r;
  if (WinFullMode) {
    const QRect g = geometry();
    const QRect s = screen() != nullptr ? screen()->geometry() : QRect(0, 0, 1024, 768);
    r = fullMode_.EnterFull({g.x(), g.y(), g.width(), g.height()}, {0, 0, s.width(), s.height()});
    // Override cursors are stacked by Qt. The flag allows one at a time, so a single restore
    // brings the pointer back.
    if (settings_.Config.FullScreenNoCursor && !cursorHidden_) {
      QApplication::setOverrideCursor(Qt::BlankCursor);
      cursorHidden_ = true;
    }
  } else {
    // Nothing to go back to, for example when Escape is pressed in a window that was never in full
    // screen.
    if (!fullMode_.CanLeave()) return;
    r = fullMode_.Remembered();
    if (cursorHidden_) {
      QApplication::restoreOverrideCursor();
      cursorHidden_ = false;
    }
  }
  // The style becomes normal; the border goes in full screen.
  setWindowFlag(Qt::WindowStaysOnTopHint, false);
  // Changing window flags hides the window, so it is shown again if it was visible. The geometry
  // is set last, when the new frame style is already in force.
  setWindowFlag(Qt::FramelessWindowHint, WinFullMode);
  if (wasVisible) show();
  setGeometry(r.Left, r.Top, r.Width, r.Height);
}

void TPanorelShowF::keyPressEvent(QKeyEvent* event) {
  // Escape is consumed here in either mode and does not reach the base class.
  if (event->key() == Qt::Key_Escape) {
    WinFullMode = false;
    SetFullMode();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TPanorelShowF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A full-screen window already has its size from the screen.
  if (WinFullMode) return;
  const QRect s = screen() != nullptr ? screen()->geometry() : QRect(0, 0, 1024, 768);
  // Only the size is corrected; the position passed in is a dummy 0, 0 and the returned one is not
  // used.
  const WindowRect r = ClampToScreen({0, 0, width(), height()}, s.width(), s.height());
  if (r.Width != width() || r.Height != height()) resize(r.Width, r.Height);
}

void TPanorelShowF::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Puts the flag back after SetFullMode has cleared it. The test for the flag ends the cycle,
  // because show() can activate the window and bring this event again.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && settings_.Config.ViewOnTop &&
      !windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
  }
}

void TPanorelShowF::SetHandlers(ElementHandlers* handlers) {
  // Controls receive the pointer when they are created, so this must be called before InitView for
  // them to get the new handlers.
  handlers_ = handlers;
}

void TPanorelShowF::PaintBoxDblClick() {
  if (handlers_ != nullptr) handlers_->PaintBoxDblClick();
}

bool TPanorelShowF::eventFilter(QObject* watched, QEvent* event) {
  if (ShowGrid != nullptr && watched == ShowGrid->viewport() && handlers_ != nullptr &&
      (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove)) {
    // The event's position is relative to the viewport, which starts below the header. The
    // handlers expect the table's coordinates, the same ones as GridMinY and the other limits.
    const QPoint p =
        ShowGrid->viewport()->mapTo(ShowGrid, static_cast<QMouseEvent*>(event)->position().toPoint());
    if (event->type() == QEvent::MouseMove)
      handlers_->ShowGridMouseMove(p);
    else
      handlers_->ShowGridMouseUp(p);
    // The event goes on to the table, which still does its own selection.
    return false;
  }
  if (watched == ScrollBox->viewport() && event->type() == QEvent::Wheel) {
    auto* we = static_cast<QWheelEvent*>(event);
    QScrollBar* bar = ScrollBox->verticalScrollBar();
    bar->setValue(bar->value() + (we->angleDelta().y() < 0 ? kWheelStep : -kWheelStep));
    // Consumes the wheel event; the scroll area would otherwise scroll a second time.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

QPoint TPanorelShowF::paintBoxToGlobal(QPoint at) const {
  return PaintBox->mapToGlobal(at);
}

void TPanorelShowF::setFullScreen(bool full) {
  WinFullMode = full;
  SetFullMode();
}

}  // namespace visu
