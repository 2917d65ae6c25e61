/*
 * Edits how one object is displayed: its visual forms, its placements on views and the settings of
 * a form. The controls show one form at a time; ShowVisuForm fills them, StoreVisuForm writes them
 * back, and OldDisplayIndex remembers which form they belong to when the list selection has
 * already moved on. NoClickChange is set while code fills the controls, so that the radio handlers
 * adjust what is visible without resetting a form to a default look. typeEvaluated and load hand
 * the page its working copy, and store writes the selected form into it.
 */
#include "configurator/logic/VisuPage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/RadioGroup.h"
#include "configurator/logic/StatePicturesPanel.h"
#include "configurator/logic/core/ObjectEditor.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/shell/controls/InputDialog.h"
#include "platform/UserPort.h"
#include "platform/qt/BgrColor.h"
#include "platform/qt/Controls.h"
#include "visual/Panel.h"
#include "visual/designer/DefaultVisuF.h"
#include "visual/designer/core/LookRules.h"

namespace logic {

using namespace platform::qt;

namespace {

QFrame* framed(const char* name) {
  auto* f = named(new QFrame, name);
  f->setFrameShape(QFrame::StyledPanel);
  return f;
}

QSpinBox* spin(const char* name, int low, int high) {
  auto* s = named(new QSpinBox, name);
  s->setRange(low, high);
  return s;
}

visual::TPanel* swatch(const char* name) {
  auto* p = named(new visual::TPanel, name);
  p->setFixedSize(40, 22);
  p->setCursor(Qt::PointingHandCursor);
  return p;
}

// Clamping comes before the conversion, since lround has no defined result for a double beyond the
// range of long: 1e12 becomes 999999999, while 2.5 becomes 3 and -2.5 becomes -3.
int rounded(double v) {
  constexpr double kLimit = 999999999.0;
  return static_cast<int>(std::lround(std::clamp(v, -kLimit, kLimit)));
}

constexpr int kRangeLimit = 999999999;

}  // namespace

TVisuPage::TVisuPage(model::Project& project, platform::UserPort& port, TSelPictureF& pictures)
    : project_(project), port_(port) {
  setObjectName("VisuPg");
  // The visual forms and the views.
  DisplayLB = named(new QListWidget, "DisplayLB");
  NewVisuBT = button("NewVisuBT", "&Neu");
  DelVisuBt = button("DelVisuBt", q("&L\xF6schen"));
  ViewLB = named(new QListWidget, "ViewLB");
  ViewLB->setToolTip("Markieren Sie eine Ansicht durch Anklicken");
  AddViewBt = button("AddViewBt", q("&Zuf\xFCgen"));
  RemoveViewBt = button("RemoveViewBt", "&Entfernen");
  ConnectViewBt = named(new QToolButton, "ConnectViewBt");
  ConnectViewBt->setText("<->");
  ConnectViewBt->setToolTip("aktuelle Darstellungsform der markierten Ansicht zuordnen");
  VisuDefBt = button("VisuDefBt", "Rahmendarstellung");
  for (QListWidget* l : {DisplayLB, ViewLB}) {
    l->setMinimumSize(130, 90);
    l->installEventFilter(this);
  }
  ListsPn = framed("ListsPn");
  ListsPn->setMaximumWidth(200);
  ListsPn->setLayout(column({label("DisplayLb", "Darstellung"), DisplayLB, row({NewVisuBT, DelVisuBt}),
                             label("ViewLb", "Ansichten"), ViewLB,
                             row({AddViewBt, RemoveViewBt, ConnectViewBt}), VisuDefBt}));

  // The view choice of "&Zufügen".
  SelectViewPn = framed("SelectViewPn");
  SelectViewLB = named(new QListWidget, "SelectViewLB");
  QPushButton* cancel = button("Button1", "Abbrechen");
  QPushButton* choose = button("SelectViewBt", q("Ausw\xE4hlen"));
  SelectViewPn->setLayout(
      column({label("SelectViewLbl", q("Ansicht ausw\xE4hlen")), SelectViewLB, row({choose, cancel})}));
  SelectViewPn->hide();

  // The check-box panel.
  CheckPn = framed("CheckPn");
  DisableInputCB = checkBox("DisableInputCB", "Keine Eingabe");
  CheckPn->setLayout(row({DisableInputCB, nullptr}));

  // Numbers.
  NumberPn = framed("NumberPn");
  QStringList outputs;
  for (const std::string& o : OutputChoices()) outputs << q(o);
  NumOutRB = new TRadioGroup("NumOutRB", "Ausgabe", outputs);
  NumValRB = new TRadioGroup("NumValRB", "Wert", {"Keine Anzeige", "Wert", "Prozent"});
  GaugeDirRG = new TRadioGroup("GaugeDirRG", "Ausrichtung", {"Horizontal", "Vertikal"});
  MinValLb = label("MinValLb", "von");
  MinValSE = spin("MinValSE", -kRangeLimit, kRangeLimit);
  MaxValLb = label("MaxValLb", "bis");
  MaxValSE = spin("MaxValSE", -kRangeLimit, kRangeLimit);
  BarColorLb = label("BarColorLb", "Balkenfarbe");
  BarColorNamesLb = label("BarColorNamesLb", "niedriger Wert       hoher Wert");
  BarColorLowPn = swatch("BarColorLowPn");
  BarColorHighPn = swatch("BarColorHighPn");
  BarColorSwitchValLb = label("BarColorSwitchValLb", "Farbwechsel bei");
  BarColorSwitchValSE = spin("BarColorSwitchValSE", -kRangeLimit, kRangeLimit);
  NumberPn->setLayout(column({row({NumOutRB, column({NumValRB, GaugeDirRG}), nullptr}),
                              row({MinValLb, MinValSE, MaxValLb, MaxValSE, nullptr}),
                              row({BarColorLb, BarColorLowPn, BarColorHighPn, BarColorNamesLb, nullptr}),
                              row({BarColorSwitchValLb, BarColorSwitchValSE, nullptr}), nullptr}));

  // Texts.
  StringPn = framed("StringPn");
  StringPn->setToolTip("Formatierung des Ausgabefensters angeben");
  PanelCharsSE = spin("PanelCharsSE", 0, 255);
  PanelRowsSE = spin("PanelRowsSE", 0, 255);
  StringPn->setLayout(column({row({label("PanelCharsLb", "Zeichen je Zeile"), PanelCharsSE, nullptr}),
                              row({label("PanelRowsLb", "Anzahl Zeilen"), PanelRowsSE, nullptr}), nullptr}));

  // Typed devices and buttons.
  UserValPn = framed("UserValPn");
  OutputFormRG = new TRadioGroup("OutputFormRG", "Anzeigeform", {"B&ild", "&Textrahmen", "&Objektrahmen"});
  BSInputRG = new TRadioGroup("BSInputRG", "Eingabemodus",
                              {"&Umschalten bei Mausklick", q("&Wertemen\xFC bei Mausklick")});
  ImagePn = new TStatePicturesPanel(project_, pictures);
  UserValPn->setLayout(column({row({OutputFormRG, BSInputRG, nullptr}), ImagePn, nullptr}));

  auto* right = new QVBoxLayout;
  right->addWidget(CheckPn);
  right->addWidget(NumberPn);
  right->addWidget(StringPn);
  right->addWidget(UserValPn);
  right->addStretch(1);
  auto* all = new QHBoxLayout(this);
  all->addWidget(ListsPn);
  all->addWidget(SelectViewPn);
  all->addLayout(right, 1);

  connect(DisplayLB, &QListWidget::itemClicked, this, &TVisuPage::DisplayLBClick);
  connect(NewVisuBT, &QPushButton::clicked, this, &TVisuPage::NewVisuBTClick);
  connect(DelVisuBt, &QPushButton::clicked, this, &TVisuPage::DelVisuBtClick);
  connect(ViewLB, &QListWidget::itemClicked, this, &TVisuPage::ViewLBClick);
  connect(AddViewBt, &QPushButton::clicked, this, &TVisuPage::AddViewBtClick);
  connect(RemoveViewBt, &QPushButton::clicked, this, &TVisuPage::RemoveViewBtClick);
  connect(ConnectViewBt, &QToolButton::clicked, this, &TVisuPage::ConnectViewBtClick);
  connect(VisuDefBt, &QPushButton::clicked, this, &TVisuPage::VisuDefBtClick);
  connect(choose, &QPushButton::clicked, this, &TVisuPage::SelectViewBtClick);
  connect(SelectViewLB, &QListWidget::itemDoubleClicked, this, &TVisuPage::SelectViewBtClick);
  connect(cancel, &QPushButton::clicked, this, &TVisuPage::Button1Click);
  connect(NumOutRB, &TRadioGroup::clicked, this, &TVisuPage::NumOutRBClick);
  connect(OutputFormRG, &TRadioGroup::clicked, this, &TVisuPage::OutputFormRGClick);
  connect(MinValSE, &QSpinBox::valueChanged, this, &TVisuPage::MinValSEChange);
  connect(MaxValSE, &QSpinBox::valueChanged, this, &TVisuPage::MaxValSEChange);
  BarColorLowPn->OnClick = [this] { BarColorLowPnClick(); };
  BarColorHighPn->OnClick = [this] { BarColorHighPnClick(); };
  ImagePn->TypeChanged = [this] {
    if (copy_ && typeChosen) typeChosen(obj().ObjTyp);
  };

  // Cancelling the colour dialog yields an invalid QColor, which becomes an empty result so that
  // pickColour keeps the old colour.
  ChooseColour = [this](model::Colour c) -> std::optional<model::Colour> {
    const QColor chosen = QColorDialog::getColor(fromBgr(c), window());
    if (!chosen.isValid()) return std::nullopt;
    return toBgr(chosen);
  };
  ExecLook = [](designer::TDefaultVisuF& f) { return f.exec() == QDialog::Accepted; };
  AskVisuName = [](std::string& name) {
    QString text = q(name);
    if (!shell::ShowInputDialog("Eingang", "Darstellung", text, kVisuNameInputKind, kVisuNameMaxLength))
      return false;
    name = b(text);
    return true;
  };
}

// The kind letter and the radio entries.

char TVisuPage::CurVisuKind() const {
  // The letter follows the radio groups as they stand now, not the stored form, so the groups have
  // to be set before this is asked.
  if (!copy_) return ' ';
  return logic::CurVisuKind(copy_->work(), type_, {NumOutRB->itemIndex(), OutputFormRG->itemIndex()});
}

void TVisuPage::SelectOutputByKind(char letter) {
  if (!copy_) return;
  // A negative index in the result leaves that group's choice alone. NoClickChange goes back to
  // its former value instead of false, because a caller may have set it already, as load() does.
  const VisuChoice c = logic::SelectOutputByKind(obj().ObjArt, letter);
  const bool old = NoClickChange;
  NoClickChange = true;
  if (c.numOut >= 0) NumOutRB->setItemIndex(c.numOut);
  if (c.outForm >= 0) {
    OutputFormRG->setItemIndex(c.outForm);
    setInputModes(c.outForm == 1);
  }
  NoClickChange = old;
}

// Keeps the first two modes and adds or drops a third, "Text", which goes with display form 1.
// Repeated calls change nothing: with three entries and withText set, the list stays at three.
void TVisuPage::setInputModes(bool withText) {
  QStringList modes = BSInputRG->items();
  if (withText && modes.size() < 3) modes << "Text";
  if (!withText && modes.size() > 2) modes = modes.mid(0, 2);
  BSInputRG->setItems(modes);
}

// Lists.

int TVisuPage::selectedForm() const {
  // Returns an index into VisuForm, not a row. Forms without a name are missing from the list, so
  // formIdx_ translates: for the forms "A", "", "B" it holds 0 and 2, and row 1 gives form 2. -1
  // means no selection.
  QListWidgetItem* item = DisplayLB->currentItem();
  if (!item || !item->isSelected()) return -1;
  const int row = DisplayLB->row(item);
  return row >= 0 && row < static_cast<int>(formIdx_.size()) ? formIdx_[static_cast<std::size_t>(row)] : -1;
}

int TVisuPage::selectedView() const {
  // The row is also the index into Plan: LoadViewsAndForms adds one line per placement, and adding
  // or removing a view changes both together.
  QListWidgetItem* item = ViewLB->currentItem();
  return item && item->isSelected() ? ViewLB->row(item) : -1;
}

void TVisuPage::selectFormRow(int row) {
  // An invalid row is ignored, so callers may ask for row 0 of an empty list. Selecting in code
  // emits no itemClicked, so DisplayLBClick does not run and OldDisplayIndex is left to the
  // caller.
  if (row < 0 || row >= DisplayLB->count()) return;
  DisplayLB->setCurrentRow(row);
  DisplayLB->item(row)->setSelected(true);
}

void TVisuPage::selectFormIndex(int i) {
  for (std::size_t row = 0; row < formIdx_.size(); ++row)
    if (formIdx_[row] == i) selectFormRow(static_cast<int>(row));
}

void TVisuPage::FillDisplayList() {
  const std::vector<model::TVisuForm>& forms = obj().VisuForm;
  // With no forms the list is not cleared here, so a caller that may have removed the last form
  // clears it first, as DelVisuBtClick does.
  if (forms.empty()) return;
  DisplayLB->clear();
  formIdx_.clear();
  for (std::size_t i = 0; i < forms.size(); ++i) {
    if (forms[i].VisuName.empty()) continue;
    DisplayLB->addItem(q(forms[i].VisuName));
    formIdx_.push_back(static_cast<int>(i));
  }
  ImagePn->FormCount = static_cast<int>(forms.size());
}

void TVisuPage::LoadViewsAndForms() {
  model::TPSObj& o = obj();
  SelectOutputByKind(o.VisuType);
  DisplayLB->clear();
  formIdx_.clear();
  ViewLB->clear();
  OldDisplayIndex = -1;
  if (!o.Plan.empty()) {
    for (const model::TPlan& pl : o.Plan) ViewLB->addItem(q(pl.Name));
    // An object that has placements but no forms gets the standard form. Its kind comes from
    // CurVisuKind, which reads the radio groups, so these are set from the object's VisuType just
    // before.
    if (o.VisuForm.empty()) {
      SelectOutputByKind(o.VisuType);
      EnsureStandardForm(project_, o, CurVisuKind());
    }
  }
  // Forms without placements are listed too, so that they can be chosen.
  if (o.VisuForm.empty()) return;
  ShowVisuForm(0);
  FillDisplayList();
  selectFormRow(0);
  OldDisplayIndex = 0;
}

// One form into the controls and back.

void TVisuPage::showRange() {
  const bool old = NoClickChange;
  NoClickChange = true;
  // The change handlers check a value against the other box even under NoClickChange. Setting the
  // maximum to 2001 first keeps the new minimum from being measured against the maximum shown
  // before; the real maximum follows last.
  MaxValSE->setValue(2001);
  MinValSE->setValue(rounded(obj().minVal));
  MaxValSE->setValue(rounded(obj().maxVal));
  NoClickChange = old;
}

void TVisuPage::ShowVisuForm(int i) {
  model::TPSObj& o = obj();
  if (i < 0 || i >= static_cast<int>(o.VisuForm.size())) return;
  const model::TVisuForm& f = o.VisuForm[static_cast<std::size_t>(i)];
  const bool old = NoClickChange;
  NoClickChange = true;
  DisableInputCB->setChecked(f.NoInput);
  ImagePn->setStretch(f.Stretch);
  OutputFormRG->setItemIndex(f.OutForm);
  // The mode list is fitted before the index is set, so that the third entry exists when a text
  // frame uses it.
  if (o.ObjArt == 'U') setInputModes(f.OutForm == 1);
  BSInputRG->setItemIndex(f.ScreenInputKind);
  NumOutRB->setItemIndex(f.OutKindNumIdx);
  NumValRB->setItemIndex(f.OutValIdx);
  GaugeDirRG->setItemIndex(f.GgeDir);
  PanelCharsSE->setValue(f.PanelChars);
  PanelRowsSE->setValue(f.PanelRows);
  BarColorLowPn->Color = f.BarColor;
  BarColorHighPn->Color = f.BarColorHigh;
  BarColorLowPn->Invalidate();
  BarColorHighPn->Invalidate();
  BarColorSwitchValSE->setValue(f.BarColorSwitchVal);
  showRange();
  if (o.ObjArt == 'U' && !model::TrimBlanks(f.TypInfoB).empty()) {
    ImagePn->AktTypInfoB = f.TypInfoB;
    ImagePn->ObjZustBoxClick();
  }
  NoClickChange = old;
}

void TVisuPage::StoreVisuForm(int i) {
  model::TPSObj& o = obj();
  // An index outside the forms is ignored, so OldDisplayIndex may be -1 when the controls belong
  // to no form.
  if (i < 0 || i >= static_cast<int>(o.VisuForm.size())) return;
  model::TVisuForm& f = o.VisuForm[static_cast<std::size_t>(i)];
  const char kind = CurVisuKind();
  f.VisuType = kind;
  f.NoInput = DisableInputCB->isChecked();
  if (kind != 'B') f.Stretch = ImagePn->stretch();
  // A group without a choice keeps the form's value.
  auto keep = [](int chosen, int& field) {
    if (chosen >= 0) field = chosen;
  };
  keep(OutputFormRG->itemIndex(), f.OutForm);
  keep(BSInputRG->itemIndex(), f.ScreenInputKind);
  keep(NumOutRB->itemIndex(), f.OutKindNumIdx);
  keep(NumValRB->itemIndex(), f.OutValIdx);
  keep(GaugeDirRG->itemIndex(), f.GgeDir);
  f.PanelChars = PanelCharsSE->value();
  f.PanelRows = PanelRowsSE->value();
  f.BarColor = BarColorLowPn->Color;
  f.BarColorHigh = BarColorHighPn->Color;
  f.BarColorSwitchVal = BarColorSwitchValSE->value();
  // Kinds other than 'I' and 'B' keep no state pictures: storing a form after its kind has changed
  // to another one empties the text.
  f.TypInfoB = kind == 'I' || kind == 'B' ? ImagePn->AktTypInfoB : std::string();
  // The first form also decides the object's own VisuType, where ObjectVisuTypeOf has a letter for
  // the chosen output.
  if (i == 0)
    if (std::optional<char> own = ObjectVisuTypeOf(o.ObjArt, NumOutRB->itemIndex())) o.VisuType = *own;
  if (o.ObjArt != 'U') {
    o.minVal = MinValSE->value();
    o.maxVal = MaxValSE->value();
  }
}

// Panels.

void TVisuPage::UpdatePanels() {
  if (!copy_) return;
  model::TPSObj& o = obj();
  const bool old = NoClickChange;
  // NumOutRBClick is called below to show the right number controls; without this flag it would
  // also reset the selected form to a default look.
  NoClickChange = true;
  UserValPn->hide();
  StringPn->hide();
  NumberPn->hide();
  CheckPn->show();
  const bool hasForm = !o.VisuForm.empty();
  switch (o.ObjArt) {
    case 'B':
      // Without pictures, display form and input mode the panel is empty.
      if (picturesShown_) UserValPn->show();
      break;
    case 'N':
      if (DisplayLB->count() > 0 && type_ != "Jalousie" && type_ != "JaloLam") {
        NumOutRBClick();
        NumberPn->show();
      }
      break;
    case 'S':
      if (hasForm) StringPn->show();
      break;
    case 'U':
      if (hasForm) UserValPn->show();
      break;
    default:
      break;
  }
  // Buttons have no state pictures, display form or input mode.
  OutputFormRG->setVisible(picturesShown_);
  BSInputRG->setVisible(picturesShown_);
  if (!picturesShown_) ImagePn->hide();
  // A picture form has no frame look.
  VisuDefBt->setVisible(hasForm && !(o.ObjArt == 'U' && OutputFormRG->itemIndex() == 0));
  NoClickChange = old;
}

// The controls are hidden first and shown again by output: 1 shows the whole set, 2 and 3 just the
// maximum, 0 none. A user's click also gives the selected form a default look, 'G' for 1, 'R' for
// 2 and 3, 'P' for 0; under NoClickChange the form is left untouched.
void TVisuPage::NumOutRBClick() {
  for (QWidget* w : std::initializer_list<QWidget*>{GaugeDirRG, MinValLb, MinValSE, MaxValLb, MaxValSE,
                                                    NumValRB, BarColorLb, BarColorNamesLb, BarColorLowPn,
                                                    BarColorHighPn, BarColorSwitchValLb, BarColorSwitchValSE})
    w->hide();
  VisuDefBt->show();
  const int out = NumOutRB->itemIndex();
  int sel = selectedForm();
  int width = 0, height = 0;
  if (out >= 1 && out <= 3) {
    MaxValLb->show();
    MaxValSE->show();
    if (sel < 0 && DisplayLB->count() > 0) {
      selectFormRow(0);
      sel = selectedForm();
    }
    if (out == 1) {
      for (QWidget* w : std::initializer_list<QWidget*>{GaugeDirRG, NumValRB, MinValLb, MinValSE,
                                                        BarColorSwitchValLb, BarColorSwitchValSE, BarColorLb,
                                                        BarColorNamesLb, BarColorLowPn, BarColorHighPn})
        w->show();
      if (!NoClickChange && sel >= 0)
        model::SetDefaultVisuForm(project_, obj(), sel, "", 'G', true, width, height);
    } else if (!NoClickChange && sel >= 0) {
      model::SetDefaultVisuForm(project_, obj(), sel, "", 'R', true, width, height);
    }
  } else if (out == 0 && !NoClickChange && sel >= 0) {
    model::SetDefaultVisuForm(project_, obj(), sel, "", 'P', true, width, height);
  }
  // A default look set above may have changed the form's bar colours, so the swatches are read
  // from it again; otherwise the next StoreVisuForm would write the old ones back.
  if (sel >= 0) {
    const model::TVisuForm& f = obj().VisuForm[static_cast<std::size_t>(sel)];
    BarColorLowPn->Color = f.BarColor;
    BarColorHighPn->Color = f.BarColorHigh;
    BarColorLowPn->Invalidate();
    BarColorHighPn->Invalidate();
  }
}

// Form 0 shows the state pictures and needs no look button; 1 hides the pictures; 2 hides them and
// then shows them again if picturesShown_ allows it. A click also gives the selected form the
// default look 'P' for 1 or 'Q' for 2, while 0 sets none.
void TVisuPage::OutputFormRGClick() {
  VisuDefBt->show();
  const int out = OutputFormRG->itemIndex();
  if (copy_ && obj().ObjArt == 'U') setInputModes(out == 1);
  const int sel = selectedForm();
  int width = 0, height = 0;
  if (out == 0) {
    ImagePn->setVisible(picturesShown_);
    VisuDefBt->hide();
  } else if (out == 1 || out == 2) {
    ImagePn->hide();
    if (!NoClickChange && sel >= 0)
      model::SetDefaultVisuForm(project_, obj(), sel, "", out == 1 ? 'P' : 'Q', false, width, height);
    if (out == 2) ImagePn->setVisible(picturesShown_);
  }
}

// Visual forms.

void TVisuPage::DisplayLBClick() {
  // The selection has already moved to the clicked form while the controls still show the former
  // one, so they are stored under OldDisplayIndex before ShowVisuForm overwrites them.
  StoreVisuForm(OldDisplayIndex);
  const int i = selectedForm();
  if (i < 0) return;
  NoClickChange = true;
  ShowVisuForm(i);
  OldDisplayIndex = i;
  NoClickChange = false;
  UpdatePanels();
}

void TVisuPage::NewVisuBTClick() {
  std::string name;
  if (AskVisuName(name) && !name.empty()) {
    if (HasVisuFormName(obj(), name)) {
      port_.error(kVisuFormExists);
    } else {
      // The former form is stored before the controls are filled anew, and the new form takes its
      // kind from them. It is looked up as the last one in VisuForm: with two forms before, it has
      // index 2.
      StoreVisuForm(OldDisplayIndex);
      AddVisuForm(project_, obj(), name, CurVisuKind());
      FillDisplayList();
      const int i = static_cast<int>(obj().VisuForm.size()) - 1;
      selectFormIndex(i);
      OldDisplayIndex = i;
      ShowVisuForm(i);
    }
  }
  UpdatePanels();
}

void TVisuPage::DelVisuBtClick() {
  const int i = selectedForm();
  if (i < 0) {
    port_.error(kNoEntrySelected);
    UpdatePanels();
    return;
  }
  const int row = DisplayLB->currentRow();
  // The form is about to go, but storing it also writes fields of the object that outlive it: the
  // range, unless ObjArt is 'U', and for form 0 the VisuType.
  StoreVisuForm(i);
  DeleteVisuForm(obj(), i);
  DisplayLB->clear();
  formIdx_.clear();
  FillDisplayList();
  // The next form is shown; the deleted form's controls go nowhere.
  OldDisplayIndex = -1;
  if (DisplayLB->count() > 0) {
    selectFormRow(std::min(row, DisplayLB->count() - 1));
    OldDisplayIndex = selectedForm();
    ShowVisuForm(OldDisplayIndex);
  }
  UpdatePanels();
}

// Views.

ElementSize TVisuPage::textSize() const {
  // Room for the description on one line plus a font height on each side, three heights tall: a
  // text 100 wide in a font 15 high gives 130 by 45.
  const QFontMetrics fm(font());
  const int width = fm.horizontalAdvance(q(copy_->work().ObjDescr)) + 2 * fm.height();
  return {width, 3 * fm.height()};
}

void TVisuPage::AddViewBtClick() {
  if (project_.ViewList.size() == 0) {
    port_.warning(kNoViews);
    return;
  }
  SelectViewLB->clear();
  for (std::size_t i = 0; i < project_.ViewList.size(); ++i)
    SelectViewLB->addItem(q(project_.ViewList[i].text));
  // The choice panel works like a dialog inside the page: lists and panels stay locked until
  // hideSelectView unlocks them, so the user cannot change the selected form in between.
  ListsPn->setEnabled(false);
  for (QFrame* f : {CheckPn, NumberPn, StringPn, UserValPn}) f->setEnabled(false);
  SelectViewPn->show();
}

void TVisuPage::hideSelectView() {
  SelectViewPn->hide();
  ListsPn->setEnabled(true);
  for (QFrame* f : {CheckPn, NumberPn, StringPn, UserValPn}) f->setEnabled(true);
}

void TVisuPage::SelectViewBtClick() {
  QListWidgetItem* item = SelectViewLB->currentItem();
  if (!item || !item->isSelected()) {
    port_.error(kNoEntrySelected);
    return;
  }
  model::TPSObj& o = obj();
  ElementSize size;
  if (o.VisuForm.empty()) {
    SelectOutputByKind(o.VisuType);
    size = EnsureStandardForm(project_, o, CurVisuKind());
    ShowVisuForm(0);
    FillDisplayList();
    selectFormRow(0);
    OldDisplayIndex = 0;
  }
  const int form = selectedForm();
  const std::string visuName =
      form >= 0 ? o.VisuForm[static_cast<std::size_t>(form)].VisuName : std::string();
  const std::string view = b(item->text());
  // A line is added only when AddPlacement reports success, which keeps the view rows equal to the
  // Plan indices.
  if (AddPlacement(o, view, visuName, size, textSize())) ViewLB->addItem(item->text());
  hideSelectView();
  UpdatePanels();
}

void TVisuPage::Button1Click() {
  hideSelectView();
}

void TVisuPage::RemoveViewBtClick() {
  const int i = selectedView();
  if (i < 0) {
    port_.error(kNoEntrySelected);
    return;
  }
  RemovePlacement(obj(), i);
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete ViewLB->takeItem(i);
}

// Brings up the form that the chosen view uses, found by name. Going through DisplayLBClick stores
// the controls of the former form first. An empty or unknown name leaves the form as it is.
void TVisuPage::ViewLBClick() {
  const int i = selectedView();
  if (i < 0 || i >= static_cast<int>(obj().Plan.size())) return;
  const QString name = q(obj().Plan[static_cast<std::size_t>(i)].VisuName);
  for (int row = 0; row < DisplayLB->count(); ++row)
    if (!name.isEmpty() && DisplayLB->item(row)->text() == name) {
      selectFormRow(row);
      DisplayLBClick();
      return;
    }
}

void TVisuPage::ConnectViewBtClick() {
  const int view = selectedView();
  const int form = selectedForm();
  if (view < 0 || form < 0) {
    port_.error(kConnectNeedsBoth);
    return;
  }
  model::TPlan& pl = obj().Plan[static_cast<std::size_t>(view)];
  // The link is the form's name, not its index, so deleting another form does not shift it.
  pl.VisuName = obj().VisuForm[static_cast<std::size_t>(form)].VisuName;
  port_.information(pl.VisuName + "-><-" + pl.Name);
}

// Colours and range.

void TVisuPage::pickColour(visual::TPanel* panel) {
  if (std::optional<model::Colour> c = ChooseColour(panel->Color)) {
    panel->Color = *c;
    panel->Invalidate();
  }
}

void TVisuPage::BarColorLowPnClick() {
  pickColour(BarColorLowPn);
}

void TVisuPage::BarColorHighPnClick() {
  pickColour(BarColorHighPn);
}

// setValue raises valueChanged again and re-enters this slot; comparing first ends that as soon as
// MinAfterChange returns the value unchanged.
void TVisuPage::MinValSEChange() {
  const int fixed = MinAfterChange(MinValSE->value(), MaxValSE->value());
  if (fixed != MinValSE->value()) MinValSE->setValue(fixed);
}

void TVisuPage::MaxValSEChange() {
  const int fixed = MaxAfterChange(MinValSE->value(), MaxValSE->value());
  if (fixed != MaxValSE->value()) MaxValSE->setValue(fixed);
}

// The look dialog.

void TVisuPage::VisuDefBtClick() {
  const int sel = selectedForm();
  if (sel < 0) {
    port_.error(kNoLookSelected);
    return;
  }
  model::TPSObj& o = obj();
  // form and the plan pointer below refer into the object's vectors, so no form or placement may
  // be added or removed while the dialog runs.
  model::TVisuForm& form = o.VisuForm[static_cast<std::size_t>(sel)];
  designer::TDefaultVisuF looks(&project_, window());
  looks.ActObjDescr = o.ObjDescr;
  const char kind = CurVisuKind();
  if (std::optional<int> k = LookKindIndexOf(kind, o.DevCode)) {
    looks.ActFormIdx = *k;
    const model::DefaultLook& l = project_.look(designer::LookKindOf(*k));
    looks.ObjWidth = l.Width;
    looks.ObjHeight = l.Height;
    if (kind == 'G') {
      form.OutValIdx = NumValRB->itemIndex();
      form.NoValue = form.OutValIdx == 0;
    }
  }
  const int view = selectedView();
  model::TPlan* plan =
      view >= 0 && view < static_cast<int>(o.Plan.size()) ? &o.Plan[static_cast<std::size_t>(view)] : nullptr;
  if (plan) {
    // A placement's own size goes before that of the default look, but 10 or less is passed over:
    // a width of 10 keeps the default, 11 is used.
    if (plan->Width > 10) looks.ObjWidth = plan->Width;
    if (plan->Height > 10) looks.ObjHeight = plan->Height;
  }
  looks.Mode = 2;
  looks.VisuFormCB->hide();
  looks.DemoPnl = form;
  looks.InitObjMode(plan != nullptr);
  looks.ActTypInfo = o.TypInfo;
  if (!o.TypInfoB.empty()) looks.ActTypInfoB = o.TypInfoB;
  looks.move(window()->geometry().topLeft());
  if (!ExecLook(looks)) return;
  // The look comes back on OK alone. The low colour and the value choice are shown on the page at
  // once, because the next StoreVisuForm writes those controls over the form.
  form = looks.DemoPnl;
  BarColorLowPn->Color = form.BarColor;
  BarColorLowPn->Invalidate();
  NumValRB->setItemIndex(form.OutValIdx);
  if (plan) {
    plan->Width = looks.ObjWidth;
    plan->Height = looks.ObjHeight;
  }
}

// The editor's steps.

void TVisuPage::typeEvaluated(ObjectWorkingCopy& copy, const TypeEvaluation& e, bool first) {
  // The page keeps this pointer, and the picture panel gets one to the object inside, so the copy
  // has to live as long as the page works on it.
  copy_ = &copy;
  type_ = e.type;
  picturesShown_ = e.picturesShown;
  QStringList outputs;
  for (const std::string& o : e.outputs) outputs << q(o);
  NumOutRB->setItems(outputs);
  ImagePn->Obj = &copy.work();
  ImagePn->AktTypInfo = copy.work().TypInfo;
  ImagePn->AktTypInfoB = copy.work().TypInfoB;
  // FillStates comes after the object and both info texts are set. On the first evaluation the
  // panels are left to load(), which updates them once the lists are filled.
  ImagePn->FillStates();
  if (!first) UpdatePanels();
}

void TVisuPage::load(ObjectWorkingCopy& copy) {
  copy_ = &copy;
  NoClickChange = true;
  LoadViewsAndForms();
  // ShowVisuForm has done this for an object with forms; without any, the boxes would still hold
  // the former range, and store() would write it into the object.
  showRange();
  if (!obj().VisuForm.empty()) ImagePn->setStretch(obj().VisuForm.front().Stretch);
  UpdatePanels();
  // UpdatePanels does not show the state pictures itself, so the handler settles them here; with
  // NoClickChange on it sets no default look.
  if (obj().ObjArt == 'U') OutputFormRGClick();
  NoClickChange = false;
}

void TVisuPage::preselect(ObjectWorkingCopy& copy, int visuIdx, int viewIdx, bool viewListEnabled) {
  copy_ = &copy;
  model::TPSObj& o = obj();
  if (visuIdx == -1 && o.VisuForm.empty()) {
    EnsureStandardForm(project_, o, CurVisuKind());
    FillDisplayList();
    ShowVisuForm(0);
  }
  selectFormRow(0);
  if (OldDisplayIndex < 0) OldDisplayIndex = selectedForm();
  if (viewIdx >= 0 && viewIdx < ViewLB->count()) {
    ViewLB->setCurrentRow(viewIdx);
    ViewLB->item(viewIdx)->setSelected(true);
  }
  ViewLB->setEnabled(viewListEnabled);
  UpdatePanels();
  // Runs last, since the form used by the chosen view takes the place of the first form selected
  // above.
  ViewLBClick();
}

void TVisuPage::store(ObjectWorkingCopy& copy) {
  copy_ = &copy;
  model::TPSObj& o = obj();
  if (selectedForm() < 0 && DisplayLB->count() > 0) selectFormRow(0);
  StoreVisuForm(selectedForm());
  if (o.ObjArt == 'U') {
    o.TypInfoB = ImagePn->AktTypInfoB;
  } else {
    // StoreVisuForm has written the range already if a form was selected; this covers an object
    // without forms.
    o.minVal = MinValSE->value();
    o.maxVal = MaxValSE->value();
  }
}

bool TVisuPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    if (watched == DisplayLB) {
      DelVisuBtClick();
      return true;
    }
    if (watched == ViewLB) {
      RemoveViewBtClick();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The factory holds pictures by reference, so that form has to live as long as the factory is
// used.
ObjDefPageFactories::Factory VisuPageFactory(TSelPictureF& pictures) {
  return [&pictures](model::Project& p, platform::UserPort& port) -> std::unique_ptr<ObjDefPage> {
    return std::make_unique<TVisuPage>(p, port, pictures);
  };
}

}  // namespace logic
