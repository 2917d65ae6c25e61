/*
 * Runs the settings dialog. It builds the tab pages, leaves the work on objects, views, macros and
 * groups to page objects, and copies their entries and selection back into the list boxes. A
 * command typically runs on the page object's selection, after which the list is drawn again.
 * Showing and activating the window load the pages; deactivating or hiding it writes the views
 * back to the project. Button states follow from the selection, and the access mask then switches
 * off what is locked, so it has to be applied last.
 */
#include "configurator/shell/EinstellF.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QShowEvent>
#include <QSignalBlocker>
#include <numeric>

#include "configurator/model/MachineSettings.h"
#include "configurator/model/Operations.h"
#include "configurator/shell/PubHolisF.h"
#include "configurator/shell/SpecialMacrosF.h"
#include "configurator/shell/core/AccessRights.h"
#include "platform/qt/Controls.h"
#include "platform/qt/GermanOrder.h"
#include "platform/qt/QtText.h"

namespace shell {

using namespace platform::qt;

namespace {

// The caption is CP1252. SetButtonStates and ApplyAccessMask find buttons by object name, so a
// button renamed here would silently drop out of both.
QPushButton* commandButton(const char* name, const char* caption) {
  return button(name, fromCp1252(caption));
}

// Hides b when its window is not part of the program.
template <class F>
void hideUnless(QPushButton* b, const F& seam) {
  if (!seam) b->hide();
}

}  // namespace

TEinstellF::TEinstellF(model::Project& project, SettingsParts parts, QWidget* parent)
    : QDialog(parent), project_(project), parts_(std::move(parts)) {
  setObjectName("EinstellF");
  setWindowTitle(QStringLiteral("Einstellungen"));
  // The page objects get parts_, because the parameter has been moved from by now. The port is
  // dereferenced below and must not be null.
  objects_ = std::make_unique<ObjectsPage>(project_, parts_, germanOrder);
  views_ = std::make_unique<ViewsPage>(project_, parts_);
  macros_ = std::make_unique<MacrosPage>(project_, parts_, germanOrder);
  groups_ = std::make_unique<GroupsPage>(project_, *parts_.port, germanOrder);
  // Macros are objects too, so a change made on one page refills and redraws the list of the
  // other.
  objects_->objectsChanged = [this] {
    macros_->fill();
    showMacros();
  };
  macros_->objectsChanged = [this] {
    objects_->fill();
    showObjects();
  };

  PageControl1 = named(new QTabWidget, "PageControl1");
  ViewsPg = buildViewsPage();
  ObjectsPg = buildObjectsPage();
  MacroPg = buildMacroPage();
  GeneralPg = buildGeneralPage();
  DirectoriesPg = buildDirectoriesPage();
  SecdataPg = buildSecurityPage();
  PCModeSettingsPg = buildPCModePage();
  connectFlagBoxes();
  // The order of the tabs comes from settingsPages(), not from the widget list. The two are
  // matched by object name, and a page without a match gets no tab.
  for (const SettingsPage& page : settingsPages())
    for (QWidget* w : {ViewsPg, ObjectsPg, MacroPg, GeneralPg, DirectoriesPg, SecdataPg, PCModeSettingsPg})
      if (w->objectName() == QLatin1String(page.name)) PageControl1->addTab(w, fromCp1252(page.caption));
  // What has to be stored when a page is left, or before help or OK acts. Pages without an entry
  // here store nothing at that point.
  pageExit_[ViewsPg] = [this] {
    syncViewOrder();
    views_->copyToViewList();
  };
  pageExit_[GeneralPg] = [this] { generalPageExit(); };
  pageExit_[DirectoriesPg] = [this] { directoriesPageExit(); };
  pageExit_[SecdataPg] = [this] { securityPageExit(); };
  currentPage_ = PageControl1->currentWidget();
  // Connected after the tabs are in: adding the first tab already emits currentChanged, and
  // pageChanged would then mark the project as changed.
  connect(PageControl1, &QTabWidget::currentChanged, this, &TEinstellF::pageChanged);

  HelpBtn1 = button("HelpBtn1", QStringLiteral("&Hilfe"));
  btClose = button("btClose", QStringLiteral("&OK"));
  // The page's input is stored before help opens. The help keyword follows from the current page's
  // object name, and without an openHelp function the click just stores the page.
  connect(HelpBtn1, &QPushButton::clicked, this, [this] {
    leavePageThen([this] {
      if (openHelp) openHelp(settingsHelpKeyword(PageControl1->currentWidget()->objectName().toStdString()));
    });
  });
  connect(btClose, &QPushButton::clicked, this, [this] { okClicked(); });
  setLayout(column({PageControl1, row({HelpBtn1, nullptr, btClose})}));
  // The design's size, or more where the pages' texts need it.
  const QSize least = layout()->minimumSize().expandedTo(QSize(694, 430));
  // expandedTo takes the larger width and the larger height separately. If the layout needs 720 x
  // 400, the minimum is 720 x 430 and the opening size 720 x 460.
  setMinimumSize(least);
  resize(least.expandedTo(QSize(694, 460)));
  ApplyAccessMask();
}

// Works on the project through a reference, so the project must outlive the dialog.
TEinstellF::~TEinstellF() {
  Clear();
  model::ClearViewList(project_);
}

void TEinstellF::onClick(QPushButton* b, const std::function<void()>& f) {
  connect(b, &QPushButton::clicked, this, f);
}

// Without a mask nothing is locked. With a mask of 6, bit 2 is locked and bit 1 is not.
bool TEinstellF::lockedBit(std::int32_t bit) const {
  return parts_.accessMask && (*parts_.accessMask & bit);
}

QWidget* TEinstellF::buildObjectsPage() {
  auto* page = named(new QWidget, "ObjectsPg");
  ObjLB = named(new QListWidget, "ObjLB");
  ObjLB->setToolTip(QStringLiteral("Alle Objekte des Projekts"));
  // The event filter handles the Delete key for this list.
  ObjLB->installEventFilter(this);
  ShowUnusedObjCB = checkBox("ShowUnusedObjCB", QStringLiteral("&Unbenutzte Objekte anzeigen"));
  DebugCB = checkBox("DebugCB", QStringLiteral("Ablaufverfolgung"));
  AnzSACB = checkBox("AnzSACB", QStringLiteral("Anzeige Sonnenaufgang"));
  AnzSUCB = checkBox("AnzSUCB", QStringLiteral("Anzeige Sonnenuntergang"));
  // Hidden but still live: Init sets the two sun boxes from the project, and their handlers run
  // when the state changes.
  for (QCheckBox* hidden : {DebugCB, AnzSACB, AnzSUCB}) hidden->hide();

  ModulSelBtn = commandButton("ModulSelBtn", "&Modulauswahl");
  RelObjBtn = commandButton("RelObjBtn", "Be&z\xFCge anzeigen");
  ObjEditStdBt = commandButton("ObjEditStdBt", "&Bearbeiten");
  NewObjBtn = commandButton("NewObjBtn", "&Neues Objekt");
  ObjBearbBtn = commandButton("ObjBearbBtn", "B&earbeiten");
  RenameObjBtn = commandButton("RenameObjBtn", "&Umbenennen");
  DeleteObjBtn = commandButton("DeleteObjBtn", "&L\xF6schen");
  CopyBt = commandButton("CopyBt", "&Kopieren");
  TypDefBtn = commandButton("TypDefBtn", "&Typdefinition");
  SpecialMacrosBt = commandButton("SpecialMacrosBt", "&Spezielle Objekte");
  SpecPanel = named(new QFrame, "SpecPanel");
  SpecPanel->setFixedSize(21, 25);
  SpecPanel->setCursor(Qt::PointingHandCursor);
  // A double-click on this small panel unlocks deleting in eventFilter.
  SpecPanel->installEventFilter(this);
  ObjProfPnl = named(new QFrame, "ObjProfPnl");
  ObjProfPnl->setLayout(column({NewObjBtn, ObjBearbBtn, RenameObjBtn, row({DeleteObjBtn, SpecPanel}), CopyBt,
                                TypDefBtn, SpecialMacrosBt, nullptr}));
  ObjProfPnl->layout()->setContentsMargins(0, 0, 0, 0);
  // The panel covers the plain edit button.
  ObjEditStdBt->hide();
  ObjProfPnl->show();
  hideUnless(ModulSelBtn, parts_.modules);
  hideUnless(RelObjBtn, parts_.references);
  hideUnless(NewObjBtn, parts_.newObject);
  hideUnless(ObjBearbBtn, parts_.logic);
  hideUnless(CopyBt, parts_.copyObject);
  hideUnless(TypDefBtn, parts_.typeDefinitions);

  auto* objects = column({ObjLB, ShowUnusedObjCB, DebugCB, AnzSACB, AnzSUCB});
  page->setLayout(row({objects, column({ModulSelBtn, RelObjBtn, ObjEditStdBt, ObjProfPnl})}));
  static_cast<QBoxLayout*>(page->layout())->setStretch(0, 1);

  // The page object holds the selection that the commands use. showObjects blocks this signal
  // while it refills the list, so a redraw does not change that selection.
  connect(ObjLB, &QListWidget::currentRowChanged, this, [this](int row) { objects_->select(row); });
  connect(ObjLB, &QListWidget::itemClicked, this, [this] { SetButtonStates(); });
  connect(ObjLB, &QListWidget::itemDoubleClicked, this, [this] {
    if (ObjBearbBtn->isEnabled() && !ObjBearbBtn->isHidden()) ObjBearbBtn->click();
  });
  onClick(ModulSelBtn, [this] {
    if (!parts_.modules) return;
    parts_.modules->showModuleWindow();
    FillObjLb();
  });
  // Makes a click handler from a command of ObjectsPage. The command changes the page object, not
  // the widget, so the list and the button states are brought up to date afterwards. Commands that
  // need no redraw are connected directly.
  auto withObjects = [this](void (ObjectsPage::*command)()) {
    return [this, command] {
      ((*objects_).*command)();
      showObjects();
      SetButtonStates();
    };
  };
  onClick(NewObjBtn, withObjects(&ObjectsPage::newObject));
  onClick(ObjBearbBtn, withObjects(&ObjectsPage::edit));
  onClick(ObjEditStdBt, withObjects(&ObjectsPage::edit));
  onClick(RenameObjBtn, withObjects(&ObjectsPage::rename));
  onClick(DeleteObjBtn, withObjects(&ObjectsPage::remove));
  onClick(RelObjBtn, [this] { objects_->references(); });
  onClick(CopyBt, withObjects(&ObjectsPage::copy));
  onClick(TypDefBtn, [this] { objects_->typeDefinitions(); });
  onClick(SpecialMacrosBt, [this] {
    TSpecialMacrosF dialog(project_, this);
    dialog.exec();
  });
  connect(ShowUnusedObjCB, &QCheckBox::toggled, this, [this](bool on) {
    objects_->showUnused = on;
    FillObjLb();
  });
  connect(DebugCB, &QCheckBox::toggled, this, [this](bool on) { project_.ProjectData.DebugOn = on; });
  for (QCheckBox* box : {AnzSACB, AnzSUCB})
    connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
      // setSunDisplay returns the state that holds afterwards, which can differ from the one asked
      // for. The box is then set back, with its signals blocked so that this handler does not run
      // a second time for the correction.
      const bool now = objects_->setSunDisplay(box == AnzSACB, on);
      if (now != on) {
        QSignalBlocker block(box);
        box->setChecked(now);
      }
      // Both lists are filled again, also when the box was set back.
      FillObjLb();
      macros_->fill();
      showMacros();
    });
  return page;
}

QWidget* TEinstellF::buildViewsPage() {
  auto* page = named(new QWidget, "ViewsPg");
  AnsichtLB = named(new TExtListBox, "AnsichtLB");
  AnsichtLB->setToolTip(QStringLiteral("Liste der selbst erstellten Ansichten"));
  QFont bold = AnsichtLB->font();
  bold.setBold(true);
  AnsichtLB->setFont(bold);
  AnsichtLB->installEventFilter(this);
  NewAnsBtn = commandButton("NewAnsBtn", "&Neu");
  RenameBtn = commandButton("RenameBtn", "&Umbenennen");
  AnsDelBtn = commandButton("AnsDelBtn", "&L\xF6schen");
  LayOutBtn = commandButton("LayOutBtn", "Ansicht &bearbeiten");
  LayOutBtn->setFont(bold);
  LayOutBtn->setToolTip(QStringLiteral("Objektpositionen und Grössen festlegen"));
  PreviewIm = named(new QLabel, "PreviewIm");
  PreviewIm->setAlignment(Qt::AlignCenter);
  PreviewIm->setMinimumSize(260, 180);
  PreviewIm->setFrameShape(QFrame::StyledPanel);
  PreviewIm->setToolTip(QStringLiteral("Hintergrundbild für die ausgewählte Ansicht"));
  PreviewIm->installEventFilter(this);
  BitmapBtn = commandButton("BitmapBtn", "B&ild ausw\xE4hlen");
  DelBitMBtn = commandButton("DelBitMBtn", "Bild en&tfernen");
  PictPath = named(new QLabel, "PictPath");
  PictPath->setMinimumWidth(200);
  ColorPnl = named(new QFrame, "ColorPnl");
  ColorPnl->setFrameShape(QFrame::StyledPanel);
  ColorPnl->setAutoFillBackground(true);
  BKColorBtn = commandButton("BKColorBtn", "Hinter&grundfarbe");
  auto* swatch = named(new QFrame, "ColorSwatch");
  swatch->setMinimumSize(40, 20);
  ColorPnl->setLayout(row({BKColorBtn, swatch}));
  StandardVisuBt = commandButton("StandardVisuBt", "Standardvorgaben zur Visualisierung der Objekte");
  hideUnless(LayOutBtn, parts_.designer);
  hideUnless(StandardVisuBt, parts_.defaultLooks);

  auto* left = column({AnsichtLB, row({NewAnsBtn, RenameBtn, AnsDelBtn}), LayOutBtn});
  auto* right =
      column({PreviewIm, row({label("PictPathCaption", QStringLiteral("Datei :")), PictPath, nullptr}),
              row({BitmapBtn, DelBitMBtn, nullptr}), row({ColorPnl, nullptr}), nullptr});
  page->setLayout(column({row({left, right}), row({StandardVisuBt, nullptr})}));

  connect(AnsichtLB, &QListWidget::itemClicked, this, [this] {
    // The drag order is taken over first: a row of the widget is a valid index into the page's
    // entries only while both have the same order.
    syncViewOrder();
    views_->select(AnsichtLB->currentRow());
    showView();
  });
  // click() does nothing on a disabled button, so a locked designer stays shut for a double-click
  // as well.
  connect(AnsichtLB, &QListWidget::itemDoubleClicked, this, [this] { LayOutBtn->click(); });
  // Wraps a view command: it takes over the drag order, selects the current row, runs the command
  // and redraws the list. The order of these steps matters, since the command works on the
  // selection and showViews rebuilds the items that carry the dragged order.
  auto withViews = [this](const std::function<void()>& command) {
    return [this, command] {
      syncViewOrder();
      views_->select(AnsichtLB->currentRow());
      command();
      showViews();
    };
  };
  onClick(NewAnsBtn, withViews([this] {
            // The layout button is enabled only if the list grew, so a call that added no view
            // leaves it alone. The mask follows and may switch it off again.
            const std::size_t before = views_->entries().size();
            views_->newView();
            if (views_->entries().size() > before) LayOutBtn->setEnabled(true);
            ApplyAccessMask();
          }));
  onClick(RenameBtn, withViews([this] { views_->rename(); }));
  onClick(AnsDelBtn, withViews([this] {
            views_->remove();
            SetButtonStates();
            // Reads the selection from views_, so it can run before the wrapper has redrawn the
            // list.
            showView();
          }));
  onClick(LayOutBtn, withViews([this] { views_->designer(); }));
  onClick(BitmapBtn, withViews([this] {
            // The check is passed in as a function: a file counts as a picture when QPixmap can
            // load it.
            if (views_->choosePicture(
                    [](const std::string& path) { return !QPixmap(fromCp1252(path)).isNull(); }))
              showView();
          }));
  onClick(DelBitMBtn, withViews([this] {
            views_->removePicture();
            PreviewIm->clear();
            PictPath->clear();
            DelBitMBtn->setEnabled(false);
          }));
  onClick(BKColorBtn, withViews([this] {
            views_->chooseColour();
            showView();
          }));
  onClick(StandardVisuBt, [this] { views_->defaultLooks(); });
  return page;
}

QWidget* TEinstellF::buildMacroPage() {
  auto* page = named(new QWidget, "MacroPg");
  MakroLB = named(new QListWidget, "MakroLB");
  MakroLB->setToolTip(QStringLiteral("Liste der erstellten Makros"));
  MakroLB->installEventFilter(this);
  NewMakroBtn = commandButton("NewMakroBtn", "&Neues Makro");
  NewMakroBtn->setToolTip(QStringLiteral("Neues Makro anlegen"));
  EditMakroBtn = commandButton("EditMakroBtn", "Makro &bearbeiten");
  EditMakroBtn->setToolTip(QStringLiteral("ausgewähltes Makro bearbeiten"));
  RenameMakroBtn = commandButton("RenameMakroBtn", "Makro &umbenennen");
  DelMakroBtn = commandButton("DelMakroBtn", "Makro &l\xF6schen");
  MacroTimesBtn = commandButton("MacroTimesBtn", "Ausf\xFChrungs&zeiten");
  MacroTimesBtn->setToolTip(fromCp1252("Ausf\xFChrungszeiten f\xFCr Makro festlegen"));
  hideUnless(EditMakroBtn, parts_.logic);
  hideUnless(MacroTimesBtn, parts_.macroTimes);
  page->setLayout(row(
      {MakroLB, column({NewMakroBtn, EditMakroBtn, RenameMakroBtn, DelMakroBtn, MacroTimesBtn, nullptr})}));
  static_cast<QBoxLayout*>(page->layout())->setStretch(0, 1);

  connect(MakroLB, &QListWidget::currentRowChanged, this, [this](int row) { macros_->select(row); });
  connect(MakroLB, &QListWidget::itemClicked, this, [this] {
    // With nothing selected or the macros locked, the click leaves the buttons as they are. This
    // test stands in for the mask, which is not applied here.
    if (macros_->selected() < 0 || lockedBit(kLockMakros)) return;
    for (QPushButton* b : {EditMakroBtn, RenameMakroBtn, DelMakroBtn}) b->setEnabled(true);
  });
  connect(MakroLB, &QListWidget::itemDoubleClicked, this, [this] {
    // click() also works on a hidden button, so the case where the edit window is absent has to be
    // tested.
    if (!EditMakroBtn->isHidden()) EditMakroBtn->click();
  });
  // pageShow is true for creating and deleting a macro, which can change whether the macro buttons
  // apply; their states are then worked out again. Editing and renaming leave them alone.
  auto withMacros = [this](void (MacrosPage::*command)(), bool pageShow) {
    return [this, command, pageShow] {
      ((*macros_).*command)();
      showMacros();
      if (pageShow) macroPageShow();
    };
  };
  onClick(NewMakroBtn, withMacros(&MacrosPage::newMacro, true));
  onClick(EditMakroBtn, withMacros(&MacrosPage::edit, false));
  onClick(RenameMakroBtn, withMacros(&MacrosPage::rename, false));
  onClick(DelMakroBtn, withMacros(&MacrosPage::remove, true));
  onClick(MacroTimesBtn, [this] { macros_->macroTimes(); });
  return page;
}

// Stores the current page's input before f runs, so f sees the new values. The page stays open and
// currentPage_ does not change.
void TEinstellF::leavePageThen(const std::function<void()>& f) {
  if (auto exit = pageExit_.find(PageControl1->currentWidget()); exit != pageExit_.end()) exit->second();
  f();
}

void TEinstellF::pageChanged(int) {
  QWidget* now = PageControl1->currentWidget();
  if (programChange_) {
    // FormShow's own change: no user left a page.
    currentPage_ = now;
    return;
  }
  // A page change by the user marks the project as changed, whether or not a value was edited.
  project_.markChanged();
  // The signal arrives after the switch, when the tab widget already names the new page. The page
  // being left is therefore known only from currentPage_, which is updated after its exit handler
  // has run.
  if (auto exit = pageExit_.find(currentPage_); exit != pageExit_.end()) exit->second();
  currentPage_ = now;
  if (now == ObjectsPg) SetButtonStates();
  if (now == MacroPg) macroPageShow();
  if (now == SecdataPg) securityPageShow();
}

void TEinstellF::Init() {
  initGeneralPage();
  // The sun display boxes run their handler when Init changes them.
  AnzSACB->setChecked(project_.ProjectData.AnzSA);
  AnzSUCB->setChecked(project_.ProjectData.AnzSU);
}

void TEinstellF::Clear() {
  PreviewIm->clear();
  PictPath->clear();
}

// With an empty list the button states are left as they were.
void TEinstellF::FillObjLb() {
  objects_->fill();
  showObjects();
  if (!objects_->entries().empty()) SetButtonStates();
}

void TEinstellF::showObjects() {
  // clear() reports row -1, which would reach objects_->select and lose the selection. With row 3
  // selected, setCurrentRow below would then restore -1 instead of 3.
  QSignalBlocker block(ObjLB);
  ObjLB->setUpdatesEnabled(false);
  ObjLB->clear();
  QStringList texts;
  // The texts are added in one call with painting off, which keeps a long list from being redrawn
  // item by item.
  texts.reserve(static_cast<int>(objects_->entries().size()));
  for (const auto& e : objects_->entries()) texts.push_back(fromCp1252(e.text));
  ObjLB->addItems(texts);
  ObjLB->setCurrentRow(objects_->selected());
  ObjLB->setUpdatesEnabled(true);
}

void TEinstellF::showMacros() {
  QSignalBlocker block(MakroLB);
  MakroLB->clear();
  for (const auto& e : macros_->entries()) MakroLB->addItem(fromCp1252(e.text));
  MakroLB->setCurrentRow(macros_->selected());
  if (macros_->selected() < 0) MakroLB->clearSelection();
}

// The states come from the macro page first; the mask then disables what is locked.
void TEinstellF::macroPageShow() {
  for (QPushButton* b : {EditMakroBtn, RenameMakroBtn, DelMakroBtn})
    b->setEnabled(macros_->commandsEnabled());
  ApplyAccessMask();
}

void TEinstellF::showViews() {
  QSignalBlocker block(AnsichtLB);
  AnsichtLB->clear();
  for (const auto& e : views_->entries()) {
    auto* item = new QListWidgetItem(fromCp1252(e.text));
    // Each item carries the address of its view, so that syncViewOrder can recognise it after a
    // drag. Names would not do if two were equal.
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(e.obj)));
    AnsichtLB->addItem(item);
  }
  AnsichtLB->setCurrentRow(views_->selected());
}

// Goes through the rows from the top and moves each view whose place differs. The rows above are
// settled by then. With entries A, B, C and a list showing C, A, B, row 0 moves C from 2 to 0,
// after which A and B already match. The stored addresses are compared, not read.
void TEinstellF::syncViewOrder() {
  // A drag in the list changed its order: the page takes it over.
  for (int row = 0; row < AnsichtLB->count(); ++row) {
    auto* view =
        reinterpret_cast<model::TViewInfo*>(AnsichtLB->item(row)->data(Qt::UserRole).value<quintptr>());
    const auto& entries = views_->entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].obj == view && static_cast<int>(i) != row) views_->move(static_cast<int>(i), row);
  }
}

// Everything is cleared first, so with no view selected the preview, path and picture button stay
// empty or off.
void TEinstellF::showView() {
  PreviewIm->clear();
  PictPath->clear();
  DelBitMBtn->setEnabled(false);
  BitMapPath.clear();
  const ViewsPage::Shown s = views_->show();
  if (s.view) {
    // Red is in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128 and blue
    // 255. The unsigned type keeps the shifts free of sign bits.
    const auto c = static_cast<std::uint32_t>(s.colour);
    QPalette pal = ColorPnl->palette();
    pal.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    ColorPnl->setPalette(pal);
    if (!s.label.empty()) {
      QString text = fromCp1252(s.label);
      // A path of more than 50 characters is shortened in the middle to the label's width, which
      // keeps its start and the file name's end readable. Shorter ones are set whole.
      if (text.size() > 50)
        text = PictPath->fontMetrics().elidedText(text, Qt::ElideMiddle, PictPath->width());
      PictPath->setText(text);
      BitMapPath = s.BitMapPath;
      QPixmap picture(fromCp1252(BitMapPath));
      // A picture that cannot be loaded is reported through the port. Its path stays on display,
      // but the button to remove it stays disabled.
      if (picture.isNull()) {
        parts_.port->error(ViewsPage::pictureError(BitMapPath));
      } else {
        // Scaled to fit with its proportions kept: 800 x 600 in a label of 260 x 180 becomes 240 x
        // 180, as the height is the tighter limit.
        PreviewIm->setPixmap(
            picture.scaled(PreviewIm->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        DelBitMBtn->setEnabled(true);
      }
    }
    LayOutBtn->setEnabled(true);
  }
  // Needed after the lines above, which enable buttons without looking at the locks.
  ApplyAccessMask();
}

// The states arrive as pairs of button name and flag. A name without a button in this dialog is
// skipped.
void TEinstellF::SetButtonStates() {
  const ButtonStates s = settingsButtonStates(objects_->selectedObject(), objects_->UnlockObjDelete,
                                              views_->selectedView() != nullptr);
  for (const auto& [name, on] : s.enabled)
    if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name.c_str()))) b->setEnabled(on);
  ColorPnl->setVisible(s.colourPanel);
  ApplyAccessMask();
}

// This only disables and never enables, so it belongs after any code that enables buttons. When a
// lock is lifted, a button comes back once its state is worked out again. A mask of 0 or none
// changes nothing.
void TEinstellF::ApplyAccessMask() {
  const std::int32_t mask = parts_.accessMask ? *parts_.accessMask : 0;
  if (mask == 0) return;
  for (const std::string& name : lockedControls(mask))
    if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name.c_str()))) b->setEnabled(false);
}

// Runs each time the dialog is shown, not once per dialog, so the views and groups are loaded
// afresh and the object page comes up first.
void TEinstellF::FormShow() {
  // An unlock made by double-clicking SpecPanel lasts no longer than the next showing.
  objects_->UnlockObjDelete = false;
  views_->load();
  showViews();
  groups_->load();
  showGroups();
  EditorFontLb->setText(fromCp1252(editorFontText(project_.Einst)));
  // Keeps pageChanged from marking the project as changed and from running the exit handler of the
  // page shown before.
  programChange_ = true;
  PageControl1->setCurrentWidget(ObjectsPg);
  programChange_ = false;
  // Set by hand, because no signal comes when the object page was already current.
  currentPage_ = ObjectsPg;
  Init();
}

// Also runs when the user returns from another window, so the macro and object lists are filled
// again to pick up what was changed there.
void TEinstellF::FormActivate() {
  setWindowTitle(QStringLiteral("Einstellungen"));
  syncViewOrder();
  if (!views_->entries().empty() && views_->selected() < 0) {
    // Setting the row in the widget does not reach views_, whose selection follows clicks, so both
    // are set.
    views_->select(0);
    AnsichtLB->setCurrentRow(0);
    showView();
  }
  macros_->fill();
  showMacros();
  FillObjLb();
  ApplyAccessMask();
}

void TEinstellF::FormDeactivate() {
  // The dragged order has to be in the page's entries before they are copied to the project's view
  // list.
  syncViewOrder();
  views_->copyToViewList();
}

void TEinstellF::showEvent(QShowEvent* event) {
  // Spontaneous events come from the window system, for instance when a minimised window is
  // restored. They must not reload the pages and throw away unsaved changes.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TEinstellF::hideEvent(QHideEvent* event) {
  // Closing deactivates the window: the views reach ViewList.
  if (!event->spontaneous()) FormDeactivate();
  QDialog::hideEvent(event);
}

// Losing activation stores the views only while the window is visible; when it is being hidden,
// hideEvent does that.
void TEinstellF::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow())
      FormActivate();
    else if (isVisible())
      FormDeactivate();
  }
  QDialog::changeEvent(event);
}

bool TEinstellF::eventFilter(QObject* watched, QEvent* event) {
  if (pagesEventFilter(watched, event)) return true;
  // Deleting acts on the release of the key, so holding it down does not remove one entry after
  // another through key presses.
  const bool deleteKey =
      event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete;
  if (watched == ObjLB && deleteKey) {
    if (!lockedBit(kLockMakros)) {
      objects_->remove();
      showObjects();
      SetButtonStates();
    }
    // The key counts as handled even when the lock kept it from deleting anything.
    return true;
  }
  if (watched == MakroLB && deleteKey) {
    if (!lockedBit(kLockMakros)) {
      macros_->remove();
      showMacros();
      macroPageShow();
    }
    return true;
  }
  if (watched == AnsichtLB && deleteKey) {
    if (!lockedBit(kLockModulSym)) {
      // As in the button's handler, order and selection are taken over first, so that the view
      // removed is the one marked in the list.
      syncViewOrder();
      views_->select(AnsichtLB->currentRow());
      views_->remove();
      showViews();
      SetButtonStates();
      showView();
    }
    return true;
  }
  // Focus arriving by keyboard marks the first view if none is current. The event is not consumed
  // and goes on to the base class.
  if (watched == AnsichtLB && event->type() == QEvent::FocusIn) {
    if (AnsichtLB->currentRow() < 0 && AnsichtLB->count() > 0) {
      AnsichtLB->setCurrentRow(0);
      views_->select(0);
    }
    SetButtonStates();
  }
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == SpecPanel && !lockedBit(kLockMakros)) {
      objects_->unlockDelete();
      // Enabled directly, without working out all button states again. While the macros are locked
      // this branch is skipped and the double-click goes to the base class.
      DeleteObjBtn->setEnabled(true);
      return true;
    }
    if (watched == PreviewIm) {
      // Goes through the button, so a disabled designer does not open from the preview either.
      LayOutBtn->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace shell
