/*
 * Shows a macro's statements as a list and turns the user's clicks into calls on
 * StatementEditorModel, which holds the lines, selection, caret and status text. After such a call
 * refresh brings the list in line with the model; in the other direction takeSelection carries the
 * user's selection into the model, and syncing_ keeps the first from triggering the second. When
 * the model needs a statement from the user it calls back through Dialogs. AktObjP and Mode must
 * be set before Init, and Init must run before the window is shown; done empties the editor for
 * the next use.
 */
#include "configurator/logic/EditMakroF.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QStringListModel>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/MakroSelectFileF.h"
#include "configurator/logic/MakroWaitF.h"
#include "configurator/logic/ObjActionF.h"
#include "configurator/logic/SelectMakroF.h"
#include "configurator/logic/SendEmailF.h"
#include "configurator/logic/WennBedF.h"
#include "configurator/model/Operations.h"
#include "platform/UserPort.h"
#include "platform/qt/Beeper.h"
#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

// The real statement dialogs, each created for one use, apart from the
// condition dialog: it and its sorted object list are kept between uses.
class TEditMakroF::Dialogs : public StatementDialogs {
 public:
  explicit Dialogs(TEditMakroF& w) : w_(w) {}

  // Shows the dialog for the kind, started with old, and returns the statement it built. An empty
  // optional means that the user cancelled or that the kind has no dialog here.
  std::optional<std::string> run(StatementKind kind, const std::string& old) override {
    // Without a current object the name stays empty; the macro selection gets it along with the
    // old statement.
    const std::string own = w_.AktObjP ? w_.AktObjP->ObjNam : std::string();
    switch (kind) {
      case StatementKind::Condition: {
        if (!w_.wennDialog_) w_.wennDialog_ = std::make_unique<TWennBedF>(w_.project_, w_.port_, &w_);
        TWennBedF& d = *w_.wennDialog_;
        // Needed at each use, since the kept dialog still holds the statement of the use before.
        d.Init(old);
        return result(d, d.AktAnw);
      }
      case StatementKind::Wait: {
        TMakroWaitF d(&w_);
        d.Init(old);
        return result(d, d.AktAnw);
      }
      case StatementKind::Sound:
      case StatementKind::Program: {
        TMakroSelectFileF d(w_.port_, w_.project_.Einst.SysLibDAT, &w_);
        d.Init(kind == StatementKind::Sound ? 1 : 2, old);
        return result(d, d.AktAnw);
      }
      case StatementKind::CallMacro:
      case StatementKind::StartMacro:
      case StatementKind::NoSend: {
        TSelectMakroF d(w_.project_, &w_);
        d.Init(kind == StatementKind::CallMacro ? 1 : kind == StatementKind::StartMacro ? 2 : 5, old, own);
        return result(d, d.AktAnw);
      }
      case StatementKind::Email: {
        TSendEmailF d(w_.port_, &w_);
        d.Init(old);
        return result(d, d.AktAnw);
      }
      // These two give the same answer as a cancelled dialog. Object statements come through
      // runObject, which also gets the target object.
      case StatementKind::FetchEmail:
      case StatementKind::Object:
        break;
    }
    return std::nullopt;
  }

  std::optional<std::string> runObject(model::TPSObj& target, const std::string& name,
                                       const std::string& old) override {
    TObjActionF d(w_.project_, w_.port_, &w_);
    d.Init(w_.AktObjP, &target, name, old);
    return result(d, d.AktAnw);
  }

 private:
  // aktAnw refers to the dialog's own field, so after ExecDialog it holds the line built
  // meanwhile. It is returned as a copy because apart from the condition dialog the dialogs are
  // locals that end with the caller's block.
  std::optional<std::string> result(QDialog& d, const std::string& aktAnw) {
    if (w_.ExecDialog(d) != QDialog::Accepted) return std::nullopt;
    return aktAnw;
  }
  TEditMakroF& w_;
};

namespace {

const char* const kAnwEntries[] = {"warten", "Audio-Datei abspielen", "Makro aufrufen", "Makro starten",
                                   "Windows-Programm starten"};
// Runs parallel to kAnwEntries: the row chosen in AnwCB is the index here, so row 2, "Makro
// aufrufen", gives CallMacro. A new entry has to go to the same place in both arrays.
const StatementKind kAnwKinds[] = {StatementKind::Wait, StatementKind::Sound, StatementKind::CallMacro,
                                   StatementKind::StartMacro, StatementKind::Program};

QPushButton* hinted(QPushButton* b, const char* hint) {
  b->setToolTip(QString::fromUtf8(hint));
  return b;
}

}  // namespace

// Dialogs merely stores the reference to this window, so it can be made before the controls exist.
TEditMakroF::TEditMakroF(model::Project& project, platform::UserPort& port, QWidget* parent)
    : QDialog(parent),
      project_(project),
      port_(port),
      model_(std::make_unique<StatementEditorModel>(project, port, germanOrder)),
      AktObjP(model_->AktObjP),
      Mode(model_->Mode),
      Wert1(model_->Wert1),
      Wert2(model_->Wert2),
      dialogs_(std::make_unique<Dialogs>(*this)) {
  setObjectName("EditMakroF");
  setWindowTitle(QString::fromUtf8("Makro-Anweisungen über Menü erstellen"));
  setMinimumSize(680, 480);
  ExecDialog = [](QDialog& d) { return d.exec(); };
  model_->beep = [] { platform::qt::beep(Beep::Error); };

  MakroNamLb = label("MakroNamLb", {});
  QFont bold = MakroNamLb->font();
  bold.setBold(true);
  MakroNamLb->setFont(bold);
  MakroNamLb->setAlignment(Qt::AlignCenter);
  Wert1Edt = lineEdit("Wert1Edt");
  Wert2Edt = lineEdit("Wert2Edt");
  for (QLineEdit* e : {Wert1Edt, Wert2Edt}) {
    e->setMaxLength(8);
    e->setFixedWidth(80);
    e->hide();
  }
  TxtBisLb = label("TxtBisLb", "bis");
  TxtBisLb->hide();

  AnwBox = named(new QListWidget, "AnwBox");
  AnwBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  AnwBox->setUniformItemSizes(true);
  // As a child of the viewport the field shares the coordinates of visualItemRect, so openTextEdit
  // can lay it exactly over a row.
  NewAnwEdt = named(new QLineEdit(AnwBox->viewport()), "NewAnwEdt");
  NewAnwEdt->hide();
  // editingFinished comes with Return as well as with the loss of focus, so clicking elsewhere
  // also takes over the typed line.
  connect(NewAnwEdt, &QLineEdit::editingFinished, this, &TEditMakroF::NewAnwEdtExit);

  NoManChangeCB = checkBox("NoManChangeCB", QString::fromUtf8("manuelle Änderungen temporär sperren"));
  StatusBar = dialogStatusBar();
  OKBtn = button("OKBtn", "&OK");
  OKBtn->setDefault(true);
  QPushButton* cancel = button("CancelBtn", "&Abbrechen");
  QPushButton* help = button("HelpBtn", "&Hilfe");
  help->setWhatsThis("MakroMenue");

  ObjOptionBtn = button("ObjOptionBtn", "Optionen");
  ObjOptionBtn->hide();
  ObjektCB = dropDown("ObjektCB", {});
  // The objects through a list model: one reset instead of a row each.
  objectNames_ = new QStringListModel(this);
  ObjektCB->setModel(objectNames_);
  ObjektCB->setToolTip(QString::fromUtf8("Objekt-Zustand oder -Wert verändern"));
  ObjektCB->setMinimumWidth(170);
  AnwCB = dropDown("AnwCB", {});
  for (const char* e : kAnwEntries) AnwCB->addItem(QString::fromUtf8(e));
  // Adding the first entry to an empty combo box selects it; -1 shows the box without a choice
  // again.
  AnwCB->setCurrentIndex(-1);
  AnwCB->setToolTip("Neue Anweisung erstellen");
  QPushButton* ifBtn = hinted(button("ifBtn", "&wenn-Bedingung"), "wenn-Bedingung einfügen");
  QPushButton* up = hinted(button("MoveUpBtn", QString::fromUtf8("▲")), "Anweisung nach oben schieben");
  QPushButton* down = hinted(button("MoveDownBtn", QString::fromUtf8("▼")), "Anweisung nach unten schieben");
  QPushButton* insert =
      hinted(button("InsertAnw", QString::fromUtf8("Anweisung &einfügen")), "Zeile einfügen");
  QPushButton* edit =
      hinted(button("EditBtn", QString::fromUtf8("&Anweisung ändern")), "vorhandene Anweisung verändern");
  QPushButton* del = hinted(button("DelBtn", QString::fromUtf8("Anweisung &löschen")), "Anweisung löschen");

  OptionPnl = named(new QWidget, "OptionPnl");
  DefineAsButton = checkBox("DefineAsButton", "Als &Knopf in Ansicht anzeigen");
  ObjDescr = lineEdit("ObjDescr");
  OKPnlBtn = button("OKPnlBtn", "OK");
  OptionPnl->setLayout(
      column({DefineAsButton, label("KnopfLb", "Knopf-Bezeichnung", ObjDescr), ObjDescr, OKPnlBtn}));
  OptionPnl->hide();

  auto* head = row({MakroNamLb, Wert1Edt, TxtBisLb, Wert2Edt});
  head->setStretch(0, 1);
  auto* left = column({head, AnwBox, NoManChangeCB, row({nullptr, OKBtn, cancel, help})});
  auto* right = column({ObjOptionBtn, label("ObjLb", "Objekt schalten/steuern", ObjektCB), ObjektCB,
                        label("AnwLb", "Anweisungen", AnwCB), AnwCB, ifBtn, row({up, down}), insert, edit,
                        del, OptionPnl, nullptr});
  auto* body = row({left, right});
  body->setStretch(0, 1);
  setLayout(column({body, StatusBar}));

  // activated also comes when the entry already shown is chosen again, so the same object can be
  // used twice in a row. Setting the index in Init does not send it and so creates no statement.
  connect(ObjektCB, &QComboBox::activated, this, &TEditMakroF::ObjektCBChange);
  connect(AnwCB, &QComboBox::activated, this, &TEditMakroF::AnwCBChange);
  connect(ifBtn, &QPushButton::clicked, this, &TEditMakroF::IfBtnClick);
  connect(up, &QPushButton::clicked, this, &TEditMakroF::MoveUpBtnClick);
  connect(down, &QPushButton::clicked, this, &TEditMakroF::MoveDownBtnClick);
  connect(insert, &QPushButton::clicked, this, &TEditMakroF::InsertAnwClick);
  connect(edit, &QPushButton::clicked, this, &TEditMakroF::EditBtnClick);
  connect(del, &QPushButton::clicked, this, &TEditMakroF::DelBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, &TEditMakroF::OKBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ObjOptionBtn, &QPushButton::clicked, this, &TEditMakroF::ObjOptionBtnClick);
  connect(DefineAsButton, &QCheckBox::clicked, this, &TEditMakroF::DefineAsButtonClick);
  connect(OKPnlBtn, &QPushButton::clicked, this, &TEditMakroF::OKPnlBtnClick);
  connect(AnwBox, &QListWidget::itemSelectionChanged, this, &TEditMakroF::takeSelection);
  // The model must know the clicked row before MarkBlockPartner runs, as that works on the model's
  // state; refresh then shows what it marked.
  connect(AnwBox, &QListWidget::itemClicked, this, [this] {
    takeSelection();
    model_->MarkBlockPartner();
    refresh();
  });
  connect(AnwBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // EditBtnClick works on the model's caret, so the caret goes to the double-clicked row first.
    model_->SetCaret(AnwBox->row(item));
    EditBtnClick();
  });
}

// Defined here because Dialogs and TWennBedF are incomplete types in the header, and unique_ptr
// needs the complete type to delete them.
TEditMakroF::~TEditMakroF() = default;

void TEditMakroF::Init0() {
  model_->Init0();
}

// Prepares the window for the object in AktObjP. Mode 3 edits a value range: the heading then
// reads as name, "Bereich von", first value, "bis", second value. In the other modes the three
// range controls are hidden and the name stands alone.
void TEditMakroF::Init() {
  std::vector<std::string> names;
  // Names and choices_ are filled by the same call and belong together by index: ObjektCBChange
  // takes choices_[i] for row i, so the rows must not be sorted or filtered afterwards.
  choices_ = model_->ObjectChoices(&names);
  objectNames_->setStringList(qTexts(names));
  ObjektCB->setCurrentIndex(-1);
  model_->Init();
  std::string name = AktObjP ? model::DefaultObjDescr(AktObjP->ObjNam) : std::string();
  const bool range = Mode == 3;
  if (range) name += " Bereich von";
  MakroNamLb->setText(q(name));
  // Right-aligned, the heading ends directly beside the first value field.
  MakroNamLb->setAlignment(range ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter);
  for (QWidget* w :
       {static_cast<QWidget*>(TxtBisLb), static_cast<QWidget*>(Wert1Edt), static_cast<QWidget*>(Wert2Edt)})
    w->setVisible(range);
  Wert1Edt->setText(q(Wert1));
  Wert2Edt->setText(q(Wert2));
  StatusBar->clearMessage();
  refresh();
}

void TEditMakroF::DeleteOld() {
  model_->DeleteOld();
}

bool TEditMakroF::manualChangesAllowed() const {
  return project_.Einst.MenMakroMan;
}

void TEditMakroF::showEvent(QShowEvent* event) {
  OKBtnClicked = false;
  // Decided at each showing, because AktObjP can differ from use to use; a null AktObjP hides the
  // button.
  ObjOptionBtn->setVisible(AktObjP && (AktObjP->ObjTyp == "Makro" || AktObjP->ObjTyp == "Knopf"));
  NoManChangeCB->setVisible(manualChangesAllowed());
  // A ticked box means locked. With MenMakroMan set the box is visible and starts unticked;
  // otherwise it is hidden but ticked, so EditBtnClick still passes the lock on to the model.
  NoManChangeCB->setChecked(!manualChangesAllowed());
  QDialog::showEvent(event);
}

// Brings the list in line with the model while keeping the existing rows: surplus rows go, changed
// texts are replaced, missing rows are added, then selection, caret and status follow. The
// selection comes last because its indexes need the final rows.
void TEditMakroF::refresh() {
  // Changing rows and selection sends itemSelectionChanged. Without the flag takeSelection would
  // write a half-built selection back over the model's.
  syncing_ = true;
  const auto& lines = model_->Lines();
  const int n = static_cast<int>(lines.size());
  // Lines gone from the end leave in one step (a closed editor drops them all).
  if (n == 0)
    AnwBox->clear();
  else if (AnwBox->count() > n)
    AnwBox->model()->removeRows(n, AnwBox->count() - n);
  const int kept = AnwBox->count();
  for (int i = 0; i < kept; ++i) {
    const QString text = q(lines[static_cast<std::size_t>(i)]);
    if (AnwBox->item(i)->text() != text) AnwBox->item(i)->setText(text);
  }
  QStringList added;
  for (int i = kept; i < n; ++i) added << q(lines[static_cast<std::size_t>(i)]);
  if (!added.isEmpty()) AnwBox->addItems(added);
  QItemSelection sel;
  // One range per run of selected lines.
  const std::vector<int> rows = model_->Selection();
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
    sel.select(AnwBox->model()->index(rows[i], 0), AnwBox->model()->index(rows[j], 0));
    i = j + 1;
  }
  // A negative caret means that there is none. NoUpdate moves the current row without touching the
  // selection, which is replaced as a whole right after.
  if (model_->Caret() >= 0)
    AnwBox->selectionModel()->setCurrentIndex(AnwBox->model()->index(model_->Caret(), 0),
                                              QItemSelectionModel::NoUpdate);
  AnwBox->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
  if (model_->Caret() >= 0) AnwBox->scrollToItem(AnwBox->item(model_->Caret()));
  if (model_->Status().empty())
    StatusBar->clearMessage();
  else
    StatusBar->showMessage(q(model_->Status()));
  syncing_ = false;
}

// Copies the list's selection and current row into the model. It does nothing while refresh is at
// work, since the model is the source then.
void TEditMakroF::takeSelection() {
  if (syncing_) return;
  const int n = AnwBox->count();
  for (int i = 0; i < n; ++i) model_->SetSelected(i, AnwBox->item(i)->isSelected());
  // Keep the selection as it is: only the caret moves.
  std::vector<int> sel = model_->Selection();
  // The current row is -1 when the list has none. The selection was saved before SetCaret and is
  // written back after it, with all rows cleared in between, so whatever SetCaret does to the
  // selection has no effect.
  int caret = AnwBox->currentRow();
  model_->SetCaret(caret);
  for (int i = 0; i < n; ++i) model_->SetSelected(i, false);
  for (int i : sel) model_->SetSelected(i, true);
}

void TEditMakroF::ObjektCBChange() {
  int i = ObjektCB->currentIndex();
  // The index is -1 while nothing is chosen.
  if (i < 0 || i >= static_cast<int>(choices_.size())) return;
  model_->NewObjectStatement(*dialogs_, *choices_[static_cast<std::size_t>(i)], b(ObjektCB->currentText()));
  refresh();
}

void TEditMakroF::AnwCBChange() {
  int i = AnwCB->currentIndex();
  if (i < 0 || i >= static_cast<int>(std::size(kAnwKinds))) return;
  model_->NewStatement(*dialogs_, kAnwKinds[i]);
  refresh();
}

void TEditMakroF::IfBtnClick() {
  model_->WrapInCondition(*dialogs_);
  refresh();
}

void TEditMakroF::MoveUpBtnClick() {
  model_->MoveUp();
  refresh();
}

void TEditMakroF::MoveDownBtnClick() {
  model_->MoveDown();
  refresh();
}

// If the project allows manual changes, the new line is opened for typing at the row the model
// returns; otherwise an empty line is inserted for a later statement.
void TEditMakroF::InsertAnwClick() {
  if (manualChangesAllowed()) {
    refresh();
    openTextEdit(model_->InsertForTextEdit());
    return;
  }
  model_->InsertEmptyLine();
  refresh();
}

void TEditMakroF::EditBtnClick() {
  // EditLine returns true when the line is to be edited as text instead of in a dialog; the caret
  // then stands on that line.
  bool asText = model_->EditLine(*dialogs_, NoManChangeCB->isChecked());
  refresh();
  if (asText) openTextEdit(model_->Caret());
}

void TEditMakroF::openTextEdit(int row) {
  // A line just inserted in the model has no row yet; this adds it before its place is measured.
  refresh();
  if (row < 0 || row >= AnwBox->count()) return;
  const int itemHeight = AnwBox->fontMetrics().height() + 2;
  NewAnwEdt->setGeometry(0, row * itemHeight, AnwBox->viewport()->width(), itemHeight + 4);
  AnwBox->scrollToItem(AnwBox->item(row));
  // Measured after scrolling, because visualItemRect gives the row's place in the visible area at
  // that moment. This replaces the estimate above and lets the field stand out two pixels above
  // and below the row.
  NewAnwEdt->setGeometry(AnwBox->visualItemRect(AnwBox->item(row)).adjusted(0, -2, 0, 2));
  NewAnwEdt->setText(AnwBox->item(row)->text());
  NewAnwEdt->show();
  NewAnwEdt->setFocus();
}

void TEditMakroF::NewAnwEdtExit() {
  // Hiding the field takes its focus and sends editingFinished once more. The check ends that
  // second call, and it also keeps text dropped by done from reaching the model.
  if (!NewAnwEdt->isVisible()) return;
  NewAnwEdt->hide();
  model_->FinishTextEdit(b(NewAnwEdt->text()));
  refresh();
  AnwBox->setFocus();
}

void TEditMakroF::DelBtnClick() {
  model_->DeleteSelected();
  refresh();
}

void TEditMakroF::OKBtnClick() {
  if (NewAnwEdt->isVisible()) return;
  // The model takes the two range values and may refuse; the window then stays open.
  if (!model_->Ok(b(Wert1Edt->text()), b(Wert2Edt->text()))) return;
  OKBtnClicked = true;
  accept();
}

// Accepting, cancelling and Escape all end here. While a line is edited as text, the first call
// just drops that edit and leaves the window open; the next one closes it.
void TEditMakroF::done(int result) {
  if (NewAnwEdt->isVisible()) {
    NewAnwEdt->hide();
    return;
  }
  // OKBtnClick has called the model's Ok before accept leads here, so closing the model comes
  // after the statements were taken over. The refresh then shows the closed model, and the
  // controls return to their resting state for the next use.
  model_->Close();
  refresh();
  OptionPnl->hide();
  ObjOptionBtn->hide();
  for (QWidget* w :
       {static_cast<QWidget*>(TxtBisLb), static_cast<QWidget*>(Wert1Edt), static_cast<QWidget*>(Wert2Edt)})
    w->hide();
  MakroNamLb->setAlignment(Qt::AlignCenter);
  OKBtn->setDefault(true);
  QDialog::done(result);
}

void TEditMakroF::ObjOptionBtnClick() {
  if (!AktObjP) return;
  ObjDescr->setText(q(AktObjP->ObjDescr));
  DefineAsButton->setChecked(AktObjP->ObjTyp == "Knopf");
  OptionPnl->show();
  // While the option panel is open, Return confirms the panel and not the whole window.
  // OKPnlBtnClick and done give the default back to OKBtn.
  OKBtn->setDefault(false);
  OKPnlBtn->setDefault(true);
}

void TEditMakroF::DefineAsButtonClick() {
  // Takes effect in the model at once, whereas the button text waits for the panel's OK.
  model_->SetDefineAsButton(DefineAsButton->isChecked());
}

void TEditMakroF::OKPnlBtnClick() {
  model_->SetButtonText(b(ObjDescr->text()));
  OptionPnl->hide();
  OKPnlBtn->setDefault(false);
  OKBtn->setDefault(true);
}

}  // namespace logic
