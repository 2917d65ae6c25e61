/*
 * Edits one object in a tabbed window, on a working copy that reaches the project's object when OK
 * commits it. The first setVisible calls formShow, which makes the copy, applies the access locks,
 * evaluates the type and then loads the pages and fields. Choosing a type runs evaluateType, whose
 * result decides which fields and pages are shown. OKBtnClick checks the entries, stores the
 * fields and pages into the copy, checks the keywords and commits. Time table, visual and hardware
 * parts are plugged in through factories and may be absent.
 */
#include "configurator/logic/ObjDefF.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QShortcut>
#include <QStringListModel>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/EditMakroF.h"
#include "configurator/logic/ExecSettings.h"
#include "configurator/model/Fields.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/controls/ExtMemo.h"
#include "configurator/shell/controls/InputDialog.h"
#include "platform/UserPort.h"
#include "platform/qt/Controls.h"
#include "platform/qt/GridEditors.h"
#include "platform/qt/Help.h"
#include "platform/qt/MeasuredControls.h"

namespace logic {

using namespace platform::qt;

// Shared by all editor windows: the tab index that was current when one was last closed or
// destroyed.
int TObjDefF::LastPage = 0;

namespace {

// Access bits of the shell's mask.
constexpr std::int32_t kLockModulWin = 0x01, kLockModulCfg = 0x02, kLockMakros = 0x10, kLockObjEinst = 0x20;

QFrame* panel(const char* name) {
  auto* f = named(new QFrame, name);
  f->setFrameShape(QFrame::StyledPanel);
  return f;
}

// The type list in the German order, as the type box shows it. The
// project's types seldom change from one opening to the next: an equal
// list takes the order of the last one.
struct SortedTypes {
  // The unsorted list is the key for the comparison, while names and items hold the same types in
  // sorted order, as strings and as ready list texts.
  std::vector<std::string> unsorted, names;
  QStringList items;
};

const SortedTypes& sortedTypes(const model::Project& p) {
  // The result refers to this one static record, so a later call with other types changes it; a
  // caller that needs the names for longer copies them.
  static SortedTypes kept;
  std::vector<std::string> types = ObjectTypeList(p);
  if (types != kept.unsorted) {
    kept.names = types;
    sortGerman(kept.names);
    kept.items.clear();
    for (const std::string& t : kept.names) kept.items << q(t);
    // Moved last, after the names were copied from the same list.
    kept.unsorted = std::move(types);
  }
  return kept;
}

}  // namespace

TObjDefF::TObjDefF(model::Project& project, platform::UserPort& port, ObjDefPageFactories pages,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      project_(project),
      port_(port),
      factories_(std::move(pages)) {
  setObjectName("ObjDefF");
  setWindowTitle(q("Objekt bearbeiten"));
  setFont(systemFont(11));
  setMinimumSize(665, 500);
  resize(665, 500);
  const model::TEinstData& e = project_.Einst;
  // A stored height of 50 or less counts as no stored geometry. Otherwise stored sizes are raised
  // to the minimum: a width of 500 becomes 665, a height of 480 becomes 500.
  if (e.ObjWinHeight > 50)
    setGeometry(e.ObjWinLeft, e.ObjWinTop, std::max(e.ObjWinWidth, 665), std::max(e.ObjWinHeight, 500));

  ObjNamLb = label("ObjNamLb", QString());
  ObjNamLb->setFont(systemFont(13, true));
  QPalette blue = ObjNamLb->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  ObjNamLb->setPalette(blue);
  ChangeNameBt = button("ChangeNameBt", q("&Namen \xE4ndern"));
  ChangeNameBt->setParent(this);  // first in the tab order
  auto* head = new QHBoxLayout;
  head->addWidget(ObjNamLb, 1);
  head->addWidget(ChangeNameBt);

  // Controls are made on their final parent where it costs: a control
  // moved under the window later takes its font as a change (a combo box
  // then makes its list).
  PageControl = named(new QTabWidget(this), "PageControl");
  PageControl->setDocumentMode(true);
  // Needed before buildGeneralPage, which puts the input box of this part among the option check
  // boxes.
  exec_ = new TExecSettings(port_, this);
  // The pages go in empty: the current one is polished and laid out as it
  // goes in. The program page's controls are made when it is first shown or
  // used.
  GeneralPg = named(new QWidget(this), "GeneralPg");
  MakroPg = named(new QWidget(this), "MakroPg");
  auto* makro = new QVBoxLayout(MakroPg);
  makro->setContentsMargins(0, 0, 0, 0);
  PageControl->addTab(GeneralPg, "Allgemein");
  PageControl->addTab(MakroPg, "Makro");
  buildGeneralPage(GeneralPg);
  // A missing factory gives a null page, which is why the uses of the three plugged-in parts test
  // the pointer first.
  auto make = [&](const ObjDefPageFactories::Factory& f) {
    return f ? f(project_, port_) : std::unique_ptr<ObjDefPage>();
  };
  timePage_ = make(factories_.timeTable);
  visualPage_ = make(factories_.visual);
  hardwarePanel_ = make(factories_.hardware);
  for (ObjDefPage* page : {timePage_.get(), visualPage_.get()})
    if (page) PageControl->addTab(page->widget(), page->title());
  // A type chosen on the visual page comes back through this callback, so that the type list and
  // the start values here follow it.
  if (visualPage_) visualPage_->typeChosen = [this](const std::string& type) { typeChosenByPage(type); };
  if (hardwarePanel_) GeneralPg->layout()->addWidget(hardwarePanel_->widget());

  OKBtn = button("OKBtn", "&OK");
  OKBtn->setDefault(true);
  CancelBtn = button("CancelBtn", "&Abbrechen");
  HelpBtn = button("HelpBtn", "&Hilfe");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);

  auto* main = new QVBoxLayout(this);
  main->addLayout(head);
  main->addWidget(PageControl, 1);
  main->addLayout(buttons);

  connect(OKBtn, &QPushButton::clicked, this, &TObjDefF::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TObjDefF::CancelBtnClick);
  connect(HelpBtn, &QPushButton::clicked, this, &TObjDefF::HelpBtnClick);
  connect(ChangeNameBt, &QPushButton::clicked, this, &TObjDefF::ChangeNameBtClick);
  connect(PageControl, &QTabWidget::currentChanged, this, &TObjDefF::PageControlChange);

  // The variable grid's Alt keys on the page "Makro" (the window sees keys first).
  auto altKey = [this](Qt::Key key, std::function<void()> run) {
    auto* s = new QShortcut(QKeySequence(Qt::ALT | key), this);
    s->setContext(Qt::WindowShortcut);
    // The shortcut belongs to the whole window, so the test for the program page keeps the keys
    // without effect on the other tabs.
    connect(s, &QShortcut::activated, this, [this, run] {
      if (programPageActive()) run();
    });
  };
  altKey(Qt::Key_V, [this] {
    VGrid->setFocus();
    VGrid->setCurrentCell(0, 0);
  });
  altKey(Qt::Key_X, [this] { varKey(true); });
  altKey(Qt::Key_Y, [this] { varKey(false); });

  // A replaceable hook around the input dialog: the text goes in as the old name and comes back
  // edited; false means cancelled.
  AskName = [](std::string& text) {
    QString t = q(text);
    const bool ok =
        shell::ShowInputDialog(q("Namen \xE4ndern"), q("Neuer Objektname:"), t, 12, kNameMaxLength);
    text = b(t);
    return ok;
  };
}

TObjDefF::~TObjDefF() {
  // Cuts the signals of the application object first, so that none arrives in a window that is
  // partly destroyed.
  disconnect(qApp, nullptr, this, nullptr);
  // Read before the tabs are taken apart, while the index still names the page the user saw.
  LastPage = PageControl->currentIndex();
  // The plugged-in pages go before the tabs: no page change reaches them.
  disconnect(PageControl, nullptr, this, nullptr);
  if (gridEditors_) gridEditors_->clear();
}

void TObjDefF::buildGeneralPage(QWidget* page) {
  ObjTypBox = named(new MeasuredComboBox(page), "ObjTypBox");
  {
    const SortedTypes& types = sortedTypes(project_);
    // A copy of its own, because the shared record can change with the next window; formShow needs
    // the names for the first selection.
    typeNames_ = types.names;
    ObjTypBox->addItems(types.items);
  }
  // Editable unless the type evaluation says otherwise (formShow): its line
  // edit is made only for a type that takes free text.
  StartObjCBox = named(new MeasuredComboBox(page), "StartObjCBox");
  StartLb = label("StartLb", "Startwert", StartObjCBox);

  XYPanel = panel("XYPanel");
  ObjDescrEdt = lineEdit("ObjDescrEdt");
  // The filter turns a double click on the description or its panel into showing or hiding the
  // location and code fields.
  ObjDescrEdt->installEventFilter(this);
  XYPanel->installEventFilter(this);
  edVUnit = lineEdit("edVUnit");
  VUnitLb = label("VUnitLb", "Einheit", edVUnit);
  auto* descr = new QFormLayout(XYPanel);
  descr->addRow(label("ObjDescrLb", "Bezeichnung", ObjDescrEdt), ObjDescrEdt);
  descr->addRow(VUnitLb, edVUnit);

  pnSpecVals = panel("pnSpecVals");
  edLocation = lineEdit("edLocation");
  edRoomCode = lineEdit("edRoomCode");
  edTypeCode = lineEdit("edTypeCode");
  edTypeCode->setToolTip(
      q("Auswahlnummer des Objekts bei Steuerung \xFC"
        "berTelefon oder Terminalschalter"));
  auto* spec = new QFormLayout(pnSpecVals);
  spec->addRow(label("LocationLb", "Raum", edLocation), edLocation);
  spec->addRow(label("RoomCodeLb", "Raumcode", edRoomCode), edRoomCode);
  spec->addRow(label("TypeCodeLb", "Typencode", edTypeCode), edTypeCode);
  pnSpecVals->hide();
  descr->addRow(pnSpecVals);

  ObjActiveCB = named(new MeasuredCheckBox("&Deaktivieren beim Start"), "ObjActiveCB");
  ObjvisibleCB = named(new MeasuredCheckBox("&Unsichtbar beim Start"), "ObjvisibleCB");
  DoBeepCB = named(new MeasuredCheckBox("&Ton beim Umschalten"), "DoBeepCB");
  UnUsedCB = named(new MeasuredCheckBox("nicht benutzen"), "UnUsedCB");
  HistoryCB = named(new MeasuredCheckBox("Historydaten schreiben"), "HistoryCB");
  // Fixed entries: sized to them at the first show.
  InputTypeCB = named(new MeasuredComboBox(page), "InputTypeCB");
  InputTypeCB->addItems({"Standard", "Eingabe sperren", q("Eingabe sperren f\xFCr Apps")});
  connect(UnUsedCB, &QCheckBox::clicked, this, &TObjDefF::UnUsedCBClick);

  auto* groups = named(new QGroupBox(q("Gruppen des Objekts"), page), "GroupsGB");
  GroupsCB = named(new MeasuredComboBox(groups), "GroupsCB");
  GroupsCB->setPlaceholderText("Neu");
  GroupLB = named(new QListWidget, "GroupLB");
  // Sorting is on, so an added group is placed by the list and not at its end.
  GroupLB->setSortingEnabled(true);
  GroupLB->installEventFilter(this);
  DelGroupBt = button("DelGroupBt", q("Gruppe l\xF6schen"));
  connect(GroupsCB, &QComboBox::activated, this, &TObjDefF::GroupsCBSelect);
  connect(DelGroupBt, &QPushButton::clicked, this, &TObjDefF::DelGroupBtClick);
  connect(ObjDescrEdt, &QLineEdit::editingFinished, this, &TObjDefF::ObjDescrEdtExit);
  connect(ObjTypBox, &QComboBox::activated, this, [this] {
    if (!syncing_) ObjTypBoxChange();
  });

  // The special field's row goes between the start value and the input
  // type once a type has one (makeSpecialField).
  auto* typeForm = typeForm_ = new QFormLayout;
  typeForm->addRow(label("ObjTypLb", "Typ", ObjTypBox), ObjTypBox);
  typeForm->addRow(StartLb, StartObjCBox);
  typeForm->addRow(label("InputTypeLb", "Eingabe", InputTypeCB), InputTypeCB);

  auto* flags = group("FlagsGB", "Optionen");
  auto* fl = new QVBoxLayout(flags);
  for (QCheckBox* cb : {ObjActiveCB, ObjvisibleCB, DoBeepCB, UnUsedCB, HistoryCB, exec_->inputBox()})
    fl->addWidget(cb);
  fl->addStretch(1);

  auto* gl = new QVBoxLayout(groups);
  gl->addWidget(GroupsCB);
  gl->addWidget(GroupLB, 1);
  gl->addWidget(DelGroupBt);

  auto* left = new QVBoxLayout;
  left->addLayout(typeForm);
  left->addWidget(XYPanel);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(flags);
  right->addWidget(groups, 1);
  auto* row = new QHBoxLayout;
  row->addLayout(left, 3);
  row->addLayout(right, 2);
  auto* all = new QVBoxLayout(page);
  all->addLayout(row, 1);
  // The tab order follows the layout (the combo boxes joined the window
  // when they were made).
  QWidget* prev = nullptr;
  for (QWidget* w :
       std::initializer_list<QWidget*>{ObjTypBox, StartObjCBox, InputTypeCB, ObjDescrEdt, edVUnit, edLocation,
                                       edRoomCode, edTypeCode, ObjActiveCB, ObjvisibleCB, DoBeepCB, UnUsedCB,
                                       HistoryCB, exec_->inputBox(), GroupsCB, GroupLB, DelGroupBt}) {
    // Links each control to the one before it, so the order of the list above is the tab order; a
    // new control has to be entered there.
    if (prev) setTabOrder(prev, w);
    prev = w;
  }
}

// Creates the field once, on the first type that needs it; later calls return at once, and
// showEvaluation switches its visibility.
void TObjDefF::makeSpecialField() {
  if (SpecialActionEd) return;
  SpecialActionEd = lineEdit("SpecialActionEd");
  SpecialActionLb = label("SpecialActionLb", q(kResetTimeLabel), SpecialActionEd);
  // Row 0 is the type and row 1 the start value, so index 2 puts the field directly ahead of the
  // input type.
  typeForm_->insertRow(2, SpecialActionLb, SpecialActionEd);
  // The general page's tab chain was set without this field, so it is linked in between its two
  // neighbours.
  setTabOrder(StartObjCBox, SpecialActionEd);
  setTabOrder(SpecialActionEd, InputTypeCB);
}

void TObjDefF::SetViewAndVisuIdx(int mode, int visuIdx, int viewIdx) {
  (void)mode;
  ActViewIdx = viewIdx;
  ActVisuIdx = visuIdx;
}

// The first showing loads the object before the window is laid out, so
// that the layout is computed once, with the loaded texts.
void TObjDefF::setVisible(bool visible) {
  // shown_ limits the loading to the first showing; hiding and showing the window again keeps the
  // edits made so far.
  if (visible && !shown_) {
    shown_ = true;
    // The pages' layouts wait meanwhile: a page made current while the
    // object is loaded would lay itself out before its texts are in, and
    // again with the window.
    std::vector<QLayout*> paused;
    for (int i = 0; i < PageControl->count(); ++i)
      if (QLayout* l = PageControl->widget(i)->layout(); l && l->isEnabled()) {
        // Just the layouts that were enabled are noted, so that one switched off for another
        // reason is not turned on afterwards.
        l->setEnabled(false);
        paused.push_back(l);
      }
    formShow();
    for (QLayout* l : paused) l->setEnabled(true);
  }
  QDialog::setVisible(visible);
}

// Selects a type in the list without starting an evaluation; syncing_ makes the list's handler
// ignore the change. A type that the list lacks is added, so the object's own type can be shown in
// any case.
void TObjDefF::selectType(const std::string& type) {
  syncing_ = true;
  int i = ObjTypBox->findText(q(type));
  if (i < 0) {
    ObjTypBox->addItem(q(type));
    i = ObjTypBox->findText(q(type));
  }
  ObjTypBox->setCurrentIndex(i);
  syncing_ = false;
}

bool TObjDefF::programPageActive() const {
  return PageControl->currentWidget() == MakroPg;
}

void TObjDefF::selectPage(ObjPage page) {
  QWidget* w = nullptr;
  switch (page) {
    case ObjPage::General:
      w = GeneralPg;
      break;
    case ObjPage::Program:
      w = MakroPg;
      break;
    case ObjPage::TimeTable:
      w = timePage_ ? timePage_->widget() : nullptr;
      break;
    case ObjPage::Visual:
      w = visualPage_ ? visualPage_->widget() : nullptr;
      break;
  }
  // A page that is absent or hidden by a lock leaves the current tab as it is.
  const int i = w ? PageControl->indexOf(w) : -1;
  if (i >= 0 && PageControl->isTabVisible(i)) PageControl->setCurrentIndex(i);
}

void TObjDefF::formShow() {
  if (!AktObj) {
    // Without an object no working copy is made; the handlers that need one test copy_ and return.
    StartObjCBox->setEditable(true);
    return;
  }
  // From here on edits go to the copy; the object in the project is replaced by the commit in
  // OKBtnClick.
  copy_ = std::make_unique<ObjectWorkingCopy>(project_, *AktObj);
  // While this is set, a page change does not build the program page; the last line of this method
  // does so if that page ends up current.
  opening_ = true;
  model::TPSObj& o = copy_->work();
  // The access locks of the shell's mask.
  PageControl->setTabVisible(PageControl->indexOf(MakroPg), !(AccessMask & kLockMakros));
  PageControl->setTabVisible(PageControl->indexOf(GeneralPg), !(AccessMask & kLockObjEinst));
  if (AccessMask & (kLockModulWin | kLockModulCfg)) ObjTypBox->setEnabled(false);
  // Without a start page the editor opens on its first page ("Allgemein",
  // "Makro" while that one is locked).
  for (int i = 0; i < PageControl->count(); ++i)
    if (PageControl->isTabVisible(i)) {
      PageControl->setCurrentIndex(i);
      break;
    }

  ChangeNameBt->setVisible(DefStart.Mode != 'C');
  // Kind and type information as they were at opening: evaluateType needs them after the working
  // copy has taken on another type.
  MrkObjArt = o.ObjArt;
  MrkTypInfo = o.TypInfo;
  project_.markChanged();
  ObjNamLb->setText(q(o.ObjNam));
  FirstEntry = true;

  exec_->load(o);
  // The plugged-in pages get the mask before they are loaded, so their load can already respect
  // the locks.
  for (ObjDefPage* page : {hardwarePanel_.get(), timePage_.get(), visualPage_.get()})
    if (page) page->AccessMask = AccessMask;
  const TypeSelection sel = InitialTypeSelection(o, typeNames_);
  selectType(sel.type);
  if (!sel.listEnabled) ObjTypBox->setEnabled(false);
  if (TypeListLockedByDevice(o)) ObjTypBox->setEnabled(false);
  // Comes before the fields are loaded: the evaluation clears the start value box and decides
  // whether it is editable, and would wipe a value entered earlier.
  evaluateType(true);
  // If the evaluation was not applied, showEvaluation never ran; the box is then made editable so
  // that loadFields can show the stored start value.
  if (!startEvaluated_) StartObjCBox->setEditable(true);
  if (hardwarePanel_) hardwarePanel_->load(*copy_);
  for (ObjDefPage* page : {timePage_.get(), visualPage_.get()})
    if (page) page->load(*copy_);
  loadFields();

  start_ = StartPageOf(DefStart);
  const StartPage& start = start_;
  if (!start.keepCreated) selectPage(start.page);
  // The two special objects go to the program page whatever the start record asks for, unless that
  // page is locked.
  if ((o.ObjNam == "*INIT" || o.ObjNam == "*END") && PageControl->isTabVisible(PageControl->indexOf(MakroPg)))
    PageControl->setCurrentWidget(MakroPg);
  if (start.message.empty() || DefStart.Code <= 1) start_.message.clear();
  // An index of -1 still asks for a preselection, smaller ones do not. Setting the index to 0
  // afterwards marks the request as used.
  if (visualPage_ && ActVisuIdx >= -1 && DefStart.Page != 1) {
    visualPage_->preselect(*copy_, ActVisuIdx, ActViewIdx, start.viewListEnabled);
    ActVisuIdx = 0;
    selectPage(ObjPage::Visual);
  }

  GroupsCB->clear();
  {
    std::vector<std::string> groups = project_.GroupList;
    sortGerman(groups);
    for (const std::string& g : groups) GroupsCB->addItem(q(g));
  }
  // Clears the selection that adding the entries caused, so the box shows its placeholder "Neu".
  GroupsCB->setCurrentIndex(-1);
  const StartLock lock = StartValueLock(o);
  // The lock can only restrict: a box that the type evaluation disabled stays disabled.
  StartObjCBox->setEnabled(lock.enabled && StartObjCBox->isEnabled());
  if (lock.text) StartObjCBox->setEditText(q(*lock.text));
  opening_ = false;
  if (programPageActive()) ensureMakroPage();
}

void TObjDefF::loadFields() {
  const model::TPSObj& o = copy_->work();
  // The fields are new and empty: an empty text leaves one as it is (a
  // line edit lays its text out anew at every setText).
  for (auto [edit, text] : {std::pair{ObjDescrEdt, &o.ObjDescr},
                            {edVUnit, &o.VUnit},
                            {edTypeCode, &o.TypeCode},
                            {edLocation, &o.Location},
                            {edRoomCode, &o.RoomCode}})
    if (!text->empty()) edit->setText(q(*text));
  // The voice command and the action menu flag have no control: they stay
  // in the working copy as loaded.
  ObjActiveCB->setChecked(o.NotActive);
  ObjvisibleCB->setChecked(o.Unvisible);
  DoBeepCB->setChecked(o.DoBeep);
  UnUsedCB->setChecked(!o.Used);
  HistoryCB->setChecked(o.History);
  // Bits 8 and 9 hold the input type: 0x200 shifted by 8 gives 2, the third entry of the list.
  InputTypeCB->setCurrentIndex((o.BitInfos >> 8) & 3);
  GroupLB->clear();
  for (const std::string& g : o.Groups) addGermanItem(GroupLB, q(g));
  // For the kind 'U' the start text set by the evaluation stays; a box that is a pure list has no
  // text to write into.
  if (o.ObjArt != 'U' && StartObjCBox->isEditable()) StartObjCBox->setEditText(q(o.StartVal));
}

void TObjDefF::ObjTypBoxChange() {
  evaluateType(false);
}

// Applies the type chosen in the list to the working copy and then to the window. It runs once
// with first set during opening and again after each choice. The steps depend on their order: a
// refused hardware type is corrected in the list first, the copy is changed next, and the pages
// are told last, when the copy already has the new type.
void TObjDefF::evaluateType(bool first) {
  model::TPSObj& o = copy_->work();
  // At opening there is no previous choice, so the list's own text serves as the last type; later
  // it is the type still held by the copy.
  LastObjType = first ? b(ObjTypBox->currentText()) : o.ObjTyp;
  TypeEvaluationInput in{&o, b(ObjTypBox->currentText()), LastObjType, first,
                         MrkObjArt == 'B' ? MrkTypInfo : std::string()};
  TypeEvaluation e = EvaluateType(project_, in);
  if (e.refusedHardware) {
    port_.error(kHardwareOnlyType);
    selectType(e.type);
  }
  // Keeps the first type evaluated in this window; later choices do not overwrite it.
  if (OldType.empty()) OldType = e.type;
  // A change that is not applied puts the list back on the copy's type and leaves fields and pages
  // as they were.
  if (!ApplyTypeEvaluation(project_, o, e, first)) {
    selectType(o.ObjTyp);
    return;
  }
  AktObjTyp = e.type;
  showEvaluation(e);
  exec_->typeEvaluated(o, e);
  for (ObjDefPage* page : {hardwarePanel_.get(), timePage_.get(), visualPage_.get()})
    if (page) page->typeEvaluated(*copy_, e, first);
  // The time table tab needs both: a type that has one and the page's own consent.
  if (timePage_)
    PageControl->setTabVisible(PageControl->indexOf(timePage_->widget()),
                               e.timeTableShown && timePage_->shown());
  FirstEntry = false;
}

// The visual page has already chosen the type, so no evaluation is run here; list, current type
// and start values are brought in line with the copy.
void TObjDefF::typeChosenByPage(const std::string& type) {
  selectType(type);
  AktObjTyp = type;
  StartObjCBox->clear();
  const std::string& states = copy_->work().TypInfo;
  // State texts are numbered from 1 without gaps. With "1Z:" and "2Z:" filled, n = 3 finds nothing
  // and ends the loop with two entries.
  for (int n = 1;; ++n) {
    const std::string s = model::GetKeyValue(std::to_string(n) + "Z:", states);
    if (s.empty()) break;
    StartObjCBox->addItem(q(s));
  }
  if (StartObjCBox->count() > 0) StartObjCBox->setCurrentIndex(0);
}

void TObjDefF::showEvaluation(const TypeEvaluation& e) {
  startEvaluated_ = true;
  StartObjCBox->clear();
  // Set before the start text is written, since that text needs the line edit of an editable box.
  StartObjCBox->setEditable(e.startMode != StartMode::List);
  StartObjCBox->setEnabled(e.startEnabled);
  const bool startShown = e.startMode != StartMode::Hidden;
  StartObjCBox->setVisible(startShown);
  StartLb->setVisible(startShown);
  for (const std::string& s : e.states) StartObjCBox->addItem(q(s));
  if (!e.states.empty()) StartObjCBox->setCurrentIndex(e.startIndex);
  if (e.startText) StartObjCBox->setEditText(q(*e.startText));
  special_ = e.special;
  const bool specialShown = e.special != SpecialField::None;
  if (specialShown) makeSpecialField();
  // Also runs for a type without a special field once the field exists, so that an earlier type's
  // field is hidden and its text replaced.
  if (SpecialActionEd) {
    SpecialActionLb->setText(q(e.specialLabel));
    SpecialActionLb->setVisible(specialShown);
    SpecialActionEd->setVisible(specialShown);
    SpecialActionEd->setText(q(e.specialText));
  }
  VUnitLb->setVisible(e.unitShown);
  edVUnit->setVisible(e.unitShown);
}

// Checks come first and return with the window open and the cursor at the fault. Then the controls
// are stored into the working copy, the keywords are checked, and the copy is committed. A return
// before the commit leaves the edited object in the project as it was, while the copy may already
// hold the new values.
void TObjDefF::OKBtnClick() {
  if (!copy_) return;
  // An editor of a grid that refuses its text keeps the window open on it.
  for (ObjDefPage* page : {timePage_.get(), visualPage_.get(), hardwarePanel_.get()})
    if (page && !page->leaveEditors()) {
      PageControl->setCurrentWidget(page->widget());
      return;
    }
  // isHidden tells whether the box itself was hidden; isVisible would also be false while another
  // tab is in front, and the check would be skipped.
  if (!StartObjCBox->isHidden() && StartObjCBox->isEnabled()) {
    const std::string error = StartValueError(copy_->work(), b(StartObjCBox->currentText()));
    if (!error.empty()) {
      port_.error(error);
      PageControl->setCurrentWidget(GeneralPg);
      StartObjCBox->setFocus();
      if (QLineEdit* edit = StartObjCBox->lineEdit()) edit->selectAll();
      return;
    }
  }
  if (special_ != SpecialField::None) {
    // A reset or run time that is no number is said at its field, and
    // nothing is stored.
    model::TPSObj probe;
    const model::TPSObj& o = copy_->work();
    // The chosen type may not be in the copy yet, so the check gets a small object with that type
    // and the copy's device data.
    probe.ObjTyp = b(ObjTypBox->currentText());
    probe.DevCode = o.DevCode;
    probe.HdwTyp = o.HdwTyp;
    probe.HdwKind = o.HdwKind;
    if (const std::string error = SpecialFieldError(probe, b(SpecialActionEd->text())); !error.empty()) {
      port_.error(error);
      SpecialActionEd->selectAll();
      SpecialActionEd->setFocus();
      return;
    }
  }
  ensureMakroPage();  // its controls hold what is stored
  model::TPSObj& o = copy_->work();
  o.EditChanged = true;
  project_.markChanged();
  ProgEntries->setStringList({});
  // Type: the list's choice once more against the object's.
  const std::string oldType = o.ObjTyp;
  // The type is set on trial, because CheckTypeChange compares the object's new type with the old
  // one; on refusal it is put back below.
  o.ObjTyp = AktObjTyp;
  if (!FirstEntry && !model::CheckTypeChange(project_, o, oldType)) {
    // The window stays open with every edit, on the object's own type.
    o.ObjTyp = oldType;
    AktObjTyp = oldType;
    // evaluateType clears the start value box, so the typed text is kept aside and written back
    // afterwards.
    const QString start = StartObjCBox->currentText();
    selectType(oldType);
    evaluateType(false);
    if (StartObjCBox->isEditable()) StartObjCBox->setEditText(start);
    return;
  }
  o.ObjDescr = b(ObjDescrEdt->text());
  // An empty description is replaced by the object's name.
  if (o.ObjDescr.empty()) o.ObjDescr = o.ObjNam;
  o.VUnit = b(edVUnit->text());
  o.TypeCode = b(edTypeCode->text());
  o.Location = b(edLocation->text());
  o.RoomCode = b(edRoomCode->text());
  o.NotActive = ObjActiveCB->isChecked();
  o.Unvisible = ObjvisibleCB->isChecked();
  o.DoBeep = DoBeepCB->isChecked();
  o.Used = !UnUsedCB->isChecked();
  o.History = HistoryCB->isChecked();
  // Clears bits 8 to 11 and writes the list index there: 0x1234 with entry 1 becomes 0x1134. The
  // other bits stay.
  o.BitInfos = (o.BitInfos & ~0xF00) | (InputTypeCB->currentIndex() << 8);
  o.ObjTyp = b(ObjTypBox->currentText());
  if (!StartObjCBox->isHidden()) o.StartVal = b(StartObjCBox->currentText());
  if (special_ != SpecialField::None) StoreSpecialField(o, b(SpecialActionEd->text()));
  exec_->store(o);
  for (ObjDefPage* page : {visualPage_.get(), timePage_.get(), hardwarePanel_.get()})
    if (page) page->store(*copy_);
  // Brings the statements from the program page into the copy, because the keyword check on the
  // next line reads them from there.
  StoreAnwList();
  AnwError = CheckKeywords(project_, SplitAnwList(o.AnwList).memo, port_);
  o.Groups.clear();
  for (int i = 0; i < GroupLB->count(); ++i) o.Groups.push_back(b(GroupLB->item(i)->text()));
  StoreVarRows(varRows(), o.VarList, o.SysVars);
  // The stored state becomes the new reference for evaluateType, in case the keyword check keeps
  // the window open.
  MrkObjArt = o.ObjArt;
  MrkTypInfo = o.TypInfo;
  if (AnwError) {
    AnwError = false;
    return;  // the keyword message was shown: the window stays open
  }
  // Derived from the location just stored, so it has to come after the fields and before the
  // commit.
  o.RoomCode = DerivedRoomCode(o.Location, o.RoomCode);
  copy_->commit();
  accept();
}

void TObjDefF::CancelBtnClick() {
  AnwError = false;
  reject();
}

// Accept and reject both end here, so the clean-up and the saving of the window's position and
// size are written once.
void TObjDefF::done(int result) {
  if (gridEditors_) gridEditors_->hideAll();
  // The start record serves one opening; a page or message asked for does not outlive the closing.
  DefStart = StartRecord();
  project_.Einst.ObjWinLeft = x();
  project_.Einst.ObjWinTop = y();
  project_.Einst.ObjWinHeight = height();
  project_.Einst.ObjWinWidth = width();
  if (result != QDialog::Accepted && AktObj)
    AktObj->RoomCode = DerivedRoomCode(AktObj->Location, AktObj->RoomCode);
  LastPage = PageControl->currentIndex();
  QDialog::done(result);
}

void TObjDefF::HelpBtnClick() {
  QWidget* w = PageControl->currentWidget();
  std::string keyword = "Seite Allgemein Objekte";
  if (w == MakroPg) keyword = "Seite Makro";
  for (ObjDefPage* page : {timePage_.get(), visualPage_.get()})
    if (page && page->widget() == w) keyword = page->helpKeyword();
  showHelp(keyword);
}

void TObjDefF::PageControlChange() {
  if (!copy_) return;
  const std::string& name = copy_->work().ObjNam;
  if ((name == "*INIT" || name == "*END") && !programPageActive() &&
      PageControl->isTabVisible(PageControl->indexOf(MakroPg))) {
    // This page change calls the method again, now with the program page current, and that second
    // call does the rest.
    PageControl->setCurrentWidget(MakroPg);
    return;
  }
  if (programPageActive() && !opening_) {
    ensureMakroPage();
    AnwMBox->setFocus();
  }
  for (ObjDefPage* page : {timePage_.get(), visualPage_.get()})
    if (page && page->widget() == PageControl->currentWidget()) {
      // Merely entering the visual page marks the copy as edited, even if nothing is changed
      // there.
      if (page == visualPage_.get()) copy_->work().EditChanged = true;
      page->entered(*copy_);
    }
}

void TObjDefF::ChangeNameBtClick() {
  if (!copy_) return;
  model::TPSObj& o = copy_->work();
  std::string text = o.ObjNam;
  if (!AskName(text)) {
    // The project is marked as changed even when the name dialog is cancelled.
    project_.markChanged();
    return;
  }
  ensureMakroPage();
  // The rename works on the copy, so statements still standing in the editor are stored first;
  // after a success they are loaded again, as the rename may have altered them.
  StoreAnwList();
  const std::string oldName = o.ObjNam;
  if (RenameFromEditor(project_, *AktObj, text, o)) {
    LoadAnwList();
    ObjNamLb->setText(q(o.ObjNam));
    // A description still showing the name follows it.
    if (b(ObjDescrEdt->text()) == oldName) ObjDescrEdt->setText(q(o.ObjNam));
  }
  project_.markChanged();
}

void TObjDefF::ObjDescrEdtExit() {
  ObjDescrEdt->setText(q(model::SanitizeText(b(ObjDescrEdt->text()))));
}

void TObjDefF::XYPanelDblClick() {
  pnSpecVals->setVisible(!pnSpecVals->isVisible());
}

void TObjDefF::UnUsedCBClick() {
  if (copy_) copy_->work().EditChanged = true;
}

void TObjDefF::GroupsCBSelect() {
  const QString g = GroupsCB->currentText();
  // A group already in the list is not added a second time; the comparison is exact.
  if (!g.isEmpty() && GroupLB->findItems(g, Qt::MatchExactly).isEmpty()) addGermanItem(GroupLB, g);
  GroupsCB->setCurrentIndex(-1);
}

void TObjDefF::DelGroupBtClick() {
  QListWidgetItem* item = GroupLB->currentItem();
  // An item can be current without being selected, and deleting it would surprise the user; a
  // message is shown instead.
  if (!item || !item->isSelected()) {
    port_.error(kNoEntrySelected);
    return;
  }
  // Deleting a QListWidgetItem also takes it out of its list; the copy's groups follow at OK.
  delete item;
}

bool TObjDefF::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && (watched == ObjDescrEdt || watched == XYPanel)) {
    XYPanelDblClick();
    return true;
  }
  // The Delete key acts on release and takes the same path as the button, including the message
  // when nothing is selected.
  if (event->type() == QEvent::KeyRelease && watched == GroupLB &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    DelGroupBtClick();
    return true;
  }
  // Events not used above go to the program page's filter first and to QDialog only if that one
  // does not consume them.
  return programEventFilter(watched, event) || QDialog::eventFilter(watched, event);
}

}  // namespace logic
