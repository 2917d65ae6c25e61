/*
 * Shows the module types of the catalogue beside the modules the project uses, and creates, edits,
 * deletes, resets and imports modules. Clicks, keys and right-clicks lead to private handlers,
 * which act through the hardware and model functions and then refill the right-hand list. InitAll
 * fills the type list, and setCentral has to supply the library before an import can run. The list
 * rows are the shared state: the handlers turn the selected row into a module pointer and fetch it
 * anew after a refill. Project texts are in code page 1252 and are converted at the widgets.
 */
#include "configurator/hardware/ui/TModulAuswF.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "configurator/hardware/core/CatalogModules.h"
#include "configurator/hardware/core/JsonScan.h"
#include "configurator/hardware/core/ModuleLightBuilder.h"
#include "configurator/hardware/ui/ModulePicture.h"
#include "configurator/model/Operations.h"
#include "platform/LogSink.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Help.h"
#include "platform/qt/QtText.h"

namespace hardware {

namespace qt = platform::qt;
using platform::qt::fromCp1252;
using platform::qt::toCp1252;

namespace {

// Memo background while the chosen module is marked reset.
const QColor kResetColour(255, 255, 0);

// The model must exist before this call. The view gets its selection model in setModel, and the
// constructor connects to that object later.
QListView* listView(const char* name, QAbstractItemModel* model, const QString& hint) {
  auto* v = qt::named(new QListView, name);
  v->setModel(model);
  v->setToolTip(hint);
  v->setSelectionMode(QAbstractItemView::SingleSelection);
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return v;
}

// The Ignored size policy keeps a large pixmap from widening the layout, so the picture is fitted
// to the panel and not the panel to the picture.
QLabel* imagePanel(const char* name) {
  auto* l = qt::named(new QLabel, name);
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::StyledPanel);
  l->setMinimumSize(160, 120);
  l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  return l;
}

QPushButton* withHint(QPushButton* b, const QString& hint) {
  b->setToolTip(hint);
  return b;
}

}  // namespace

// Builds the widgets, then the layouts, then the connections, since each stage uses the pointers
// of the one before. The project is kept by reference and must outlive the window, because the
// destructor still calls it.
TModulAuswF::TModulAuswF(model::Project& project, ModuleReferences& refs, QWidget* parent)
    : QDialog(parent), project_(project), refs_(refs) {
  setObjectName(QStringLiteral("ModulAuswF"));
  setWindowTitle(QStringLiteral("Hardware-Module"));
  setMinimumSize(800, 480);
  debugTrace_ = [](const std::string& line) { platform::logLine(1, line); };
  // Paired with removeListener in the destructor; from here on project changes arrive in
  // changed().
  project_.addListener(this);
  types_ = new ModuleTypeModel(this);
  modules_ = new ModuleModel(this);

  SystemLb = qt::label("SystemLb", QStringLiteral("System"));
  SystemSelCB = qt::dropDown("SystemSelCB", {});
  cbAlphaSort = qt::checkBox("cbAlphaSort", QStringLiteral("Alphabetisch sortiert"));
  ModulAuswLB = listView("ModulAuswLB", types_, QStringLiteral("Liste aller verfügbaren Module"));
  // Makes moves arrive without a pressed button; eventFilter uses them to drop the tooltip that a
  // click has set.
  ModulAuswLB->setMouseTracking(true);
  SelModImg = imagePanel("SelModImg");
  // The type's picture keeps its own height; the list above takes the room.
  SelModImg->setMaximumHeight(SelModImg->minimumHeight());
  // With the minimum and maximum height both at 120, the Fixed policy holds the panel at that
  // height.
  SelModImg->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  GetModulBtn = withHint(qt::button("GetModulBtn", QStringLiteral(">>")),
                         QStringLiteral("das im linken Listfenster ausgewählte Modul übernehmen"));

  auto* usedLb = qt::label("ModulboxLb", QStringLiteral("verwendete Module"));
  Modulbox = listView("Modulbox", modules_, QStringLiteral("Liste der benutzten Module"));
  usedLb->setBuddy(Modulbox);
  InterfLb = qt::label("InterfLb", QStringLiteral("von"));
  InterfModulCB = qt::dropDown("InterfModulCB", {});
  InterfLb->setBuddy(InterfModulCB);
  UseModImg = imagePanel("UseModImg");
  ShowModulTypMB = qt::named(new QPlainTextEdit, "ShowModulTypMB");
  ShowModulTypMB->setReadOnly(true);
  ShowModulTypMB->setMaximumHeight(60);
  pnHardwareAddr = qt::named(new QLabel, "pnHardwareAddr");
  pnHardwareAddr->setFrameShape(QFrame::StyledPanel);
  pnHardwareAddr->setAlignment(Qt::AlignCenter);
  EditModulBtn = withHint(qt::button("EditModulBtn", QStringLiteral("&Bearbeiten")),
                          QStringLiteral("Ausgewähltes Modul bearbeiten"));
  DelModulBtn = withHint(qt::button("DelModulBtn", QStringLiteral("Modul &löschen")),
                         QStringLiteral("ausgewähltes Modul löschen"));
  DelAllModulBtn = qt::button("DelAllModulBtn", QStringLiteral("&Alle Module löschen"));
  ResetModulesBt = qt::button("ResetModulesBt", QStringLiteral("Alle Module &reseten"));

  auto* gatewayLb = qt::label("Schnittstelle", QStringLiteral("Gateway"));
  InterfaceCB = qt::dropDown("InterfaceCB", {});
  gatewayLb->setBuddy(InterfaceCB);
  // Off until the window has the library (setCentral).
  GetCentDevBt = qt::button("GetCentDevBt", QStringLiteral("Module importieren aus ausgewähltem Gateway"));
  GetAllInterfDevBt =
      qt::button("GetAllInterfDevBt", QStringLiteral("Module importieren aus allen Gateways"));
  GetCentDevBt->setEnabled(false);
  GetAllInterfDevBt->setEnabled(false);
  ImportVirtModCB =
      qt::checkBox("ImportVirtModCB", QStringLiteral("auch virtuelle Module importieren (von CCU)"));
  CBNoNames = qt::checkBox("CBNoNames", QStringLiteral("Namen nicht importieren"));
  CloseBtn = qt::button("CloseBtn", QStringLiteral("&OK"));
  HelpBtn = qt::button("HelpBtn", QStringLiteral("&Hilfe"));

  auto* left = qt::column({qt::row({SystemLb, SystemSelCB, nullptr}), cbAlphaSort, ModulAuswLB, SelModImg});
  // Index 2 is ModulAuswLB, counted after the system row and the check box, so the list takes the
  // spare height.
  left->setStretch(2, 1);
  auto* right = qt::column({usedLb, qt::row({InterfLb, InterfModulCB, nullptr}), Modulbox});
  auto* details = qt::column(
      {UseModImg, ShowModulTypMB, pnHardwareAddr, EditModulBtn, DelModulBtn, DelAllModulBtn, ResetModulesBt});
  details->setStretch(0, 1);
  GetModulBtn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* lists = qt::row({left, qt::column({nullptr, GetModulBtn, nullptr}), right, details});
  // Spare width is shared 5:3:2 among type list, module list and details. Index 1, the column with
  // the >> button, gets no stretch and keeps its width.
  lists->setStretch(0, 5);
  lists->setStretch(2, 3);
  lists->setStretch(3, 2);
  auto* import = qt::row({gatewayLb, InterfaceCB, nullptr});
  auto* importButtons = qt::row({GetCentDevBt, GetAllInterfDevBt, nullptr});
  auto* importChecks = qt::row({ImportVirtModCB, CBNoNames, nullptr, HelpBtn, CloseBtn});
  auto* all = qt::column({lists, import, importButtons, importChecks});
  all->setStretch(0, 1);
  setLayout(all);

  // activated is sent for a choice by the user, not for setCurrentIndex or clear. Refilling the
  // combo boxes therefore starts no handler, and code that sets an index must refresh the list
  // itself.
  connect(SystemSelCB, &QComboBox::activated, this, [this] { FillModulTypeList(); });
  connect(cbAlphaSort, &QCheckBox::toggled, this, [this] { FillModulTypeList(); });
  connect(ModulAuswLB, &QListView::clicked, this, [this] { ModulAuswLBClick(); });
  connect(GetModulBtn, &QPushButton::clicked, this, [this] { GetModulBtnClick(); });
  connect(Modulbox, &QListView::clicked, this, [this] { ModulBoxClick(); });
  connect(Modulbox, &QListView::doubleClicked, this, [this] { EditModulBtnClick(); });
  connect(InterfModulCB, &QComboBox::activated, this, [this] { RefreshBox(); });
  // The arrow keys show the current entry's picture and details as a click
  // does; the mouse's changes go through the click.
  const auto keyed = [](QAbstractItemView* view, const QModelIndex& now, const QModelIndex& before) {
    // Passes only a move between two valid entries, with focus in the view and no mouse button
    // down. A first entry set by selectRow has no valid predecessor and is ignored, so callers
    // such as DelModulBtnClick call ModulBoxClick themselves.
    return now.isValid() && before.isValid() && view->hasFocus() &&
           QGuiApplication::mouseButtons() == Qt::NoButton;
  };
  // This connection belongs to the present selection model. A later setModel on the view would
  // install another one, and the arrow keys would no longer reach the handler.
  connect(ModulAuswLB->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this, keyed](const QModelIndex& now, const QModelIndex& before) {
            if (keyed(ModulAuswLB, now, before)) ModulAuswLBClick();
          });
  connect(Modulbox->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this, keyed](const QModelIndex& now, const QModelIndex& before) {
            if (keyed(Modulbox, now, before)) ModulBoxClick();
          });
  connect(EditModulBtn, &QPushButton::clicked, this, [this] { EditModulBtnClick(); });
  connect(DelModulBtn, &QPushButton::clicked, this, [this] { DelModulBtnClick(); });
  connect(DelAllModulBtn, &QPushButton::clicked, this, [this] { DelAllModulBtnClick(); });
  connect(ResetModulesBt, &QPushButton::clicked, this, [this] { ResetModulesBtClick(); });
  connect(GetCentDevBt, &QPushButton::clicked, this, [this] { GetCentDevBtClick(); });
  connect(GetAllInterfDevBt, &QPushButton::clicked, this, [this] { GetAllInterfDevBtClick(); });
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(HelpBtn, &QPushButton::clicked, this, [] { platform::qt::showHelp("Modulauswahl"); });
  // Key events arrive at the view itself, but mouse events at its viewport, so both need the
  // filter.
  Modulbox->installEventFilter(this);
  Modulbox->viewport()->installEventFilter(this);
  ModulAuswLB->installEventFilter(this);
  ModulAuswLB->viewport()->installEventFilter(this);
  CBNoNames->installEventFilter(this);
}

// Can be called again with another library or with null. The import objects are dropped first and
// then rebuilt in the order of their dependencies: queries, central import, gateway client, light
// builder, light import.
void TModulAuswF::setCentral(CommLib* lib, platform::ServiceManager* services,
                             const platform::TimeSource* clock) {
  // The imports go before queries_, because import_ was built on the queries object.
  import_.reset();
  lightImport_.reset();
  queries_.reset();
  if (lib) {
    queries_ = std::make_unique<CentralQueries>(*lib, project_.prompt());
    // The builder gets a bare pointer, so it has to be set again whenever queries_ is replaced.
    builder_.centralQuery = queries_.get();
    import_ = std::make_unique<CentralImport>(project_, builder_, *lib, *queries_);
    import_->services = services;
    // Without a clock there is no gateway client, importLights stays unset and the central import
    // works without the light gateways.
    if (clock) {
      gatewayClient_ = std::make_unique<GatewayClient>(project_.prompt(), *clock);
      lightBuilder_ = std::make_unique<ModuleLightBuilder>(builder_);
      lightImport_ =
          std::make_unique<LightImport>(project_, project_.prompt(), *lightBuilder_, *gatewayClient_);
      // Both import objects are replaced together in setCentral, so lightImport_ is present
      // whenever this callback is. A kind other than ITypeHue is taken as Lightify.
      import_->importLights = [this](int kind, int idx) {
        if (kind == model::ITypeHue)
          lightImport_->ImportHueLights(idx);
        else
          lightImport_->ImportLightifyLights(idx);
      };
    }
  } else {
    // queries_ has been destroyed above; without this the builder would keep a dangling pointer.
    builder_.centralQuery = nullptr;
  }
  // The buttons follow import_, and their handlers test it once more because they can also be
  // reached without a click.
  GetCentDevBt->setEnabled(import_ != nullptr);
  GetAllInterfDevBt->setEnabled(import_ != nullptr);
}

// The third option is carried by the label of CBNoNames: a leading asterisk, toggled by a
// right-click in eventFilter, switches it on.
ImportOptions TModulAuswF::importOptions() const {
  return {ImportVirtModCB->isChecked(), CBNoNames->isChecked(),
          CBNoNames->text().startsWith(QLatin1Char('*'))};
}

void TModulAuswF::GetCentDevBtClick() {
  if (!import_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // InterfaceCB holds one entry for each HdwIfList entry in the same order, so its index is the
  // list position. It is -1 as long as no gateway is chosen.
  import_->GetCentDevBtClick(InterfaceCB->currentIndex(), importOptions());
  QApplication::restoreOverrideCursor();
  afterImport();
}

void TModulAuswF::GetAllInterfDevBtClick() {
  if (!import_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  import_->GetAllInterfDevBtClick(importOptions());
  QApplication::restoreOverrideCursor();
  // Lifts the gateway filter before afterImport refills the list, so modules from every gateway
  // can appear. The import from a single gateway leaves the filter as it is.
  InterfModulCB->setCurrentIndex(-1);
  afterImport();
}

void TModulAuswF::afterImport() {
  colourMemo(false);
  RefreshBox();
}

// The catalogue is built first because it yields the systems for the combo box. The type list
// comes last, since it reads the chosen system from there.
void TModulAuswF::InitAll() {
  std::vector<std::string> systems = catalog_.InitAll(project_);
  SystemSelCB->clear();
  for (const std::string& s : systems) SystemSelCB->addItem(fromCp1252(s));
  SystemSelCB->setCurrentIndex(0);
  SystemLb->setVisible(true);
  SystemSelCB->setVisible(true);
  FillModulTypeList();
}

void TModulAuswF::FillModulTypeList() {
  // The qualified name is needed: inside the class the plain name means this method, which hides
  // the free function.
  types_->fill(project_, hardware::FillModulTypeList(project_, toCp1252(SystemSelCB->currentText())),
               cbAlphaSort->isChecked());
}

// Runs each time the window is shown and rebuilds both gateway boxes from HdwIfList with nothing
// chosen. It leaves the module list alone; RefreshBox does that.
void TModulAuswF::FormActivate() {
  MemCurCentIP.clear();
  bool none = project_.HdwIfList.empty();
  InterfLb->setVisible(!none);
  InterfModulCB->setVisible(!none);
  if (!none) {
    InterfaceCB->clear();
    InterfModulCB->clear();
    // This heading shifts the entries by one against InterfaceCB: the gateway at list position 0
    // has index 1 here.
    InterfModulCB->addItem(QStringLiteral("Alle Geräte"));
    for (const auto& e : project_.HdwIfList) {
      InterfaceCB->addItem(fromCp1252(e.text));
      InterfModulCB->addItem(fromCp1252(e.text));
    }
    InterfaceCB->setCurrentIndex(-1);
    InterfModulCB->setCurrentIndex(-1);
  }
  ModulAuswLB->setFocus();
}

void TModulAuswF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TModulAuswF::keyPressEvent(QKeyEvent* event) {
  // Tests only that Alt is among the modifiers, so Alt+Shift+V closes the window too.
  if (event->key() == Qt::Key_V && (event->modifiers() & Qt::AltModifier)) {
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Handles keys and right-clicks that the widgets have no signal for. Returning true ends the event
// here; otherwise Return, for instance, could go on to the dialog and press its default button.
bool TModulAuswF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ModulAuswLB && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      GetModulBtnClick();
      return true;
    }
  }
  if (watched == Modulbox && event->type() == QEvent::KeyRelease &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    DelModulBtnClick();
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    // Switches the reset mark of the selected module, which need not be the row under the pointer,
    // because toggleReset goes by the selection.
    if (watched == Modulbox->viewport()) {
      toggleReset();
      return true;
    }
    if (watched == CBNoNames) {
      CBNoNames->setText(fromCp1252(ToggleNoNamesMark(toCp1252(CBNoNames->text()))));
      return true;
    }
  }
  if (watched == ModulAuswLB->viewport() && event->type() == QEvent::MouseMove)
    ModulAuswLB->setToolTip(QString());
  return QDialog::eventFilter(watched, event);
}

// Clears first, so a missing or unreadable picture leaves an empty panel and not that of the
// previous module. The picture is fitted to the panel's present inner size and is not refitted
// when the window is resized.
void TModulAuswF::showPicture(QLabel* image, const std::string& resName) {
  image->clear();
  QImage picture = loadModulePicture(fromCp1252(resName));
  if (!picture.isNull()) image->setPixmap(fitModulePicture(picture, image->contentsRect().size()));
}

void TModulAuswF::ModulAuswLBClick() {
  model::TModulType* type = types_->type(ModulAuswLB->currentIndex().row());
  if (!type) return;
  ModulAuswLB->setToolTip(fromCp1252(type->Descr));
  showPicture(SelModImg, type->PictName);
}

void TModulAuswF::GetModulBtnClick() {
  QModelIndex chosen = ModulAuswLB->currentIndex();
  // An index can be current without being selected, so both are required; otherwise a module could
  // be added that the user does not see marked.
  bool picked = chosen.isValid() && ModulAuswLB->selectionModel()->isSelected(chosen);
  model::TModulType* type = picked ? types_->type(chosen.row()) : nullptr;
  if (!type) {
    project_.prompt().error(kNoEntrySelected);
    return;
  }
  const bool added =
      AddCatalogModule(project_, builder_, *type, WngManModulSelect, toCp1252(InterfaceCB->currentText()));
  RefreshBox();
  // The new module's objects are listed in the settings window at once, as
  // after a deletion.
  if (added && fillObjLb_) fillObjLb_();
}

// Returns -1 if nothing is current or the current entry is not selected. Callers pass the result
// on to module() and test the pointer they get back.
int TModulAuswF::selectedRow() const {
  QModelIndex i = Modulbox->currentIndex();
  return i.isValid() && Modulbox->selectionModel()->isSelected(i) ? i.row() : -1;
}

void TModulAuswF::selectRow(int row) {
  Modulbox->setCurrentIndex(row < 0 ? QModelIndex() : modules_->index(row));
}

// Base is the background role of a text field. Without the mark it takes the dialog's button
// colour.
void TModulAuswF::colourMemo(bool reset) {
  QPalette pal = ShowModulTypMB->palette();
  pal.setColor(QPalette::Base, reset ? kResetColour : palette().color(QPalette::Button));
  ShowModulTypMB->setPalette(pal);
}

void TModulAuswF::updateEditButton() {
  model::TPSModul* m = modules_->module(selectedRow());
  if (!m) return;
  // None leaves the button enabled; only a definite dialog that the registry lacks disables it.
  DialogChoice how = ChooseModuleDialog(project_, *m);
  // A kind whose dialog is not in the program yet cannot be opened.
  EditModulBtn->setEnabled(how.dialog == ModuleDialog::None || dialogs_->has(how.dialog));
}

// Shows text, picture, address and reset colour of the selected module, taking the first row if
// none is selected. The edit button is enabled at the start and corrected at the end by
// updateEditButton, so with an empty list it stays enabled.
void TModulAuswF::ModulBoxClick() {
  EditModulBtn->setEnabled(true);
  ShowModulTypMB->clear();
  if (selectedRow() < 0) {
    if (modules_->rowCount() == 0) return;
    selectRow(0);
  }
  model::TPSModul* m = modules_->module(selectedRow());
  if (!m) return;
  std::vector<std::string> lines = ModuleMemoLines(project_, *m);
  // ModuleMemoLines must deliver at least two lines, as both are read without a size check.
  ShowModulTypMB->setPlainText(fromCp1252(lines[0]) + QLatin1Char('\n') + fromCp1252(lines[1]));
  showPicture(UseModImg, m->ResName);
  colourMemo(m->Reseted);
  pnHardwareAddr->setText(fromCp1252(m->AdrS));
  ShowModulTypMB->moveCursor(QTextCursor::Start);
  updateEditButton();
}

void TModulAuswF::toggleReset() {
  model::TPSModul* m = modules_->module(selectedRow());
  if (!m) return;
  m->Reseted = !m->Reseted;
  colourMemo(m->Reseted);
}

TModulAuswF::~TModulAuswF() {
  project_.removeListener(this);
}

// Ignores other lists, and changes while the window is hidden.
void TModulAuswF::changed(model::ProjectList list, std::size_t) {
  if (list != model::ProjectList::Modules || !isVisible()) return;
  // The refill can move the module to another row, so it is found again by address. The old
  // pointer is only compared, not followed, and if it has gone from the list no row is selected
  // here.
  const model::TPSModul* current = modules_->module(selectedRow());
  RefreshBox();
  for (int r = 0; current && r < modules_->rowCount(); ++r)
    if (modules_->module(r) == current) selectRow(r);
}

void TModulAuswF::RefreshBox() {
  QString gateway;
  // Index 0 is the entry for all devices and -1 means no choice; both give an empty gateway name.
  // Only from index 1 on is the text used as the filter.
  if (InterfModulCB->count() > 0 && InterfModulCB->currentIndex() > 0) gateway = InterfModulCB->currentText();
  modules_->fill(ModulesForGateway(project_, toCp1252(gateway)));
}

void TModulAuswF::clearModuleBox() {
  modules_->clear();
  UseModImg->clear();
  ShowModulTypMB->clear();
  pnHardwareAddr->clear();
}

void TModulAuswF::EditModulBtnClick() {
  if (selectedRow() < 0 && modules_->rowCount() > 0) selectRow(0);
  int row = selectedRow();
  model::TPSModul* m = modules_->module(row);
  if (!m) {
    project_.prompt().error(kNoEntrySelected);
  } else {
    DialogChoice how = ChooseModuleDialog(project_, *m);
    // For a catalogue code of 12 the trace receives "EditPgm:12".
    if (how.fromCatalog) debugTrace_("EditPgm:" + std::to_string(how.code));
    if (dialogs_->open(this, *m->ModulP, how)) {
      // A new name can change the row's place, so the row returned by rename is selected and not
      // the old one.
      selectRow(modules_->rename(row));
    }
  }
  // Runs whether or not the dialog was confirmed, and even when no module was selected.
  model::SyncObjListNames(project_);
  model::SyncDevListNames(project_);
  model::SyncModulListNames(project_);
}

void TModulAuswF::DelModulBtnClick() {
  int row = selectedRow();
  model::TPSModul* m = modules_->module(row);
  if (!m) {
    project_.prompt().error(kNoEntrySelected);
    return;
  }
  project_.markChanged();
  if (CanDeleteModule(*m)) {
    if (!project_.prompt().askYesNo(kAskDeleteModule)) return;
    // The module is deleted by the name shown in the row. From here on m must not be used, and the
    // list is refilled at once.
    model::DeleteModule(project_, toCp1252(modules_->text(row)));
    modules_->fill(ModulesForGateway(project_, {}));
    if (modules_->rowCount() == 0) {
      UseModImg->clear();
    } else {
      // Selects the row above: after deleting row 3 this is row 2, after row 0 it is row 0 again.
      selectRow(row > 0 ? row - 1 : 0);
      ModulBoxClick();
    }
  }
  if (fillObjLb_) fillObjLb_();
}

void TModulAuswF::DelAllModulBtnClick() {
  // A negative result ends the handler with the list and panels left as they are.
  if (DeleteAllModules(project_, refs_) < 0) return;
  RefreshBox();
  ShowModulTypMB->clear();
  UseModImg->clear();
  pnHardwareAddr->clear();
  if (fillObjLb_) fillObjLb_();
}

void TModulAuswF::ResetModulesBtClick() {
  // Only the modules now in the list are passed on, so a gateway filter also limits the reset.
  std::vector<model::TPSModul*> shown;
  for (int i = 0; i < modules_->rowCount(); ++i) shown.push_back(modules_->module(i));
  ResetModules(shown);
  colourMemo(true);
}

}  // namespace hardware
