/*
 * Lets the user edit object types, their states and the picture of each state. Edits go through
 * defs_, and the lists are filled again from it, so a type's row is its index in the entries.
 * Choosing a type fills the state list, and choosing a state shows its picture; a selection made
 * in code emits no itemClicked, so the click slots are also called directly. AktTypInfoB holds the
 * chosen type's info text, which the picture choice reads and updates.
 */
#include "configurator/logic/TypDefF.h"

#include <QListWidget>
#include <QToolButton>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/PictureSupport.h"
#include "configurator/logic/SelPictureF.h"
#include "configurator/logic/core/StatePictures.h"
#include "platform/qt/Controls.h"
#include "visual/Image.h"

namespace logic {

using namespace platform::qt;

namespace {
QToolButton* arrow(const char* name, Qt::ArrowType type, const char* hint) {
  auto* t = named(new QToolButton, name);
  t->setArrowType(type);
  t->setToolTip(hint);
  return t;
}
}  // namespace

TTypDefF::TTypDefF(model::Project& project, TSelPictureF& pictures, QWidget* parent)
    : QDialog(parent), project_(project), pictures_(pictures) {
  setObjectName("TypDefF");
  setWindowTitle("Typendefinition");
  setFont(QFont("Arial", 8));
  TypBox = named(new QListWidget, "TypBox");
  TypBox->setMinimumSize(200, 260);
  QPushButton* neuTyp = button("NeuTypBtn", "&Neu");
  neuTyp->setToolTip("Einen neuen Objekttyp erstellen");
  DelTypBtn = button("DelTypBtn", q("&L\xF6schen"));
  DelTypBtn->setToolTip(q("Markierten Objekttyp l\xF6schen"));
  TypZustLB = named(new QListWidget, "TypZustLB");
  TypZustLB->setMinimumSize(180, 260);
  // The state buttons share their captions with the type buttons but not the shortcut letter:
  // Alt+E and Alt+S here, Alt+N and Alt+L there.
  QPushButton* neuZust = button("NeuZustBtn", "N&eu");
  neuZust->setToolTip(q("Einen neuen Zustand f\xFCr den aktuellen Objekttyp erstellen"));
  QPushButton* dltZust = button("DltZustBtn", q("L\xF6&schen"));
  dltZust->setToolTip(q("Den markierten Zustand l\xF6schen"));
  QToolButton* up = arrow("ZustUpBtn", Qt::UpArrow, "Zustand hochschieben");
  QToolButton* down = arrow("ZustDownBtn", Qt::DownArrow, "Zustand runterschieben");
  ZustBitBtn = button("ZustBitBtn", "&Bildsymbol");
  ZustBitBtn->setToolTip(q("Das Standard-Bitmap f\xFCr den markierten Zustand bestimmen"));
  ZustBitBtn->setEnabled(false);
  ZustBitDelBtn = button("ZustBitDelBtn", "En&tfernen");
  ZustBitDelBtn->setEnabled(false);
  ZustPnl = named(new QWidget, "ZustPnl");
  ZustPnl->setLayout(
      column({neuZust, dltZust, row({up, down, nullptr}), ZustBitBtn, ZustBitDelBtn, nullptr}));
  TypIm = named(new visual::TImage, "TypIm");
  TypIm->setFixedSize(80, 80);
  TypIm->setToolTip(
      q("Dieses Bitmap zeigt im Ausf\xFChrungsfenster den aktuellen Objektzustand. Bei der "
        "Objektdefinition k\xF6nnen wahlweise andere Bitmaps festgelegt werden."));
  BitmapFileLb = label("BitmapFileLb", "");
  BitmapFileLb->setFixedWidth(160);
  QPushButton* ok = button("OKBtn", "&OK");
  ok->setDefault(true);
  setLayout(column({row({labelled(label("TypLb", "Typen"), TypBox), column({neuTyp, DelTypBtn, nullptr}),
                         labelled(label("ZustLb", q("Zust\xE4nde")), TypZustLB), ZustPnl,
                         column({TypIm, BitmapFileLb, nullptr})}),
                    row({nullptr, ok})}));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(TypBox, &QListWidget::itemClicked, this, &TTypDefF::TypBoxClick);
  connect(TypZustLB, &QListWidget::itemClicked, this, &TTypDefF::TypZustLBClick);
  connect(neuTyp, &QPushButton::clicked, this, &TTypDefF::NeuTypBtnClick);
  connect(DelTypBtn, &QPushButton::clicked, this, &TTypDefF::DelTypBtnClick);
  connect(neuZust, &QPushButton::clicked, this, &TTypDefF::NeuZustBtnClick);
  connect(dltZust, &QPushButton::clicked, this, &TTypDefF::DltZustBtnClick);
  connect(up, &QToolButton::clicked, this, &TTypDefF::ZustUpBtnClick);
  connect(down, &QToolButton::clicked, this, &TTypDefF::ZustDownBtnClick);
  connect(ZustBitBtn, &QPushButton::clicked, this, &TTypDefF::ZustBitBtnClick);
  connect(ZustBitDelBtn, &QPushButton::clicked, this, &TTypDefF::ZustBitDelBtnClick);
  ShowPicture = [](TSelPictureF& f) { return f.exec() == QDialog::Accepted; };

  // defs_ has to exist before the next two calls, which read it. The first entry is selected only
  // if it carries an object; otherwise -1 leaves the list without a choice and TypBoxClick returns
  // early.
  defs_ = std::make_unique<TypeDefinitions>(project_, germanOrder);
  fillTypes(defs_->entries().empty() || !defs_->entries().front().obj ? -1 : 0);
  TypBoxClick();
}

// After a normal close done() has already called close(), so it runs a second time here; this call
// covers a dialog destroyed without done().
TTypDefF::~TTypDefF() {
  defs_->close();
}

// accept() and reject() both end here, so OK, Escape and the window's close button all close
// defs_.
void TTypDefF::done(int result) {
  defs_->close();
  QDialog::done(result);
}

// A list widget can have a current row that is not selected, so both are checked; -1 means no
// type.
int TTypDefF::type() const {
  return TypBox->currentItem() && TypBox->currentItem()->isSelected() ? TypBox->currentRow() : -1;
}

int TTypDefF::state() const {
  return TypZustLB->currentItem() && TypZustLB->currentItem()->isSelected() ? TypZustLB->currentRow() + 1 : 0;
}

void TTypDefF::fillTypes(int select) {
  TypBox->clear();
  for (const auto& e : defs_->entries()) TypBox->addItem(q(e.caption));
  if (select >= 0 && select < TypBox->count()) TypBox->setCurrentRow(select);
}

// select counts from 1 like state(): 2 marks row 1, 0 marks none. The states are those of the type
// now selected in TypBox, so that selection has to be set first.
void TTypDefF::fillStates(int select) {
  TypZustLB->clear();
  for (const std::string& s : defs_->states(type())) TypZustLB->addItem(q(s));
  if (select > 0 && select <= TypZustLB->count()) TypZustLB->setCurrentRow(select - 1);
}

void TTypDefF::clearPicture() {
  TypIm->SetPicture(QImage());
  BitmapFileLb->clear();
  ZustBitDelBtn->setEnabled(false);
}

void TTypDefF::TypBoxClick() {
  const int t = type();
  TypZustLB->clear();
  if (t < 0 || !defs_->entries()[static_cast<std::size_t>(t)].obj) return;
  clearPicture();
  const bool user = defs_->userType(t);
  ZustPnl->setVisible(user);
  DelTypBtn->setEnabled(user);
  AktTypInfoB = defs_->entries()[static_cast<std::size_t>(t)].obj->s;
  fillStates(1);
  if (TypZustLB->count() > 0) TypZustLBClick();
}

void TTypDefF::TypZustLBClick() {
  TypIm->SetPicture(QImage());
  ZustBitDelBtn->setEnabled(false);
  const int s = state();
  if (s == 0) return;
  const std::string ref = defs_->picture(type(), s);
  if (!ref.empty() && ShowReference(TypIm, ref, project_.Einst.SysLibBMP)) ZustBitDelBtn->setEnabled(true);
  // A reference is one letter followed by its text. With 'R' in front no file name is shown;
  // otherwise the letter is cut off, so "Xa.bmp" appears as "a.bmp".
  if (!ref.empty() && ref[0] != 'R')
    SetElided(BitmapFileLb, ref.substr(1), true);
  else
    BitmapFileLb->clear();
  ZustBitBtn->setEnabled(true);
}

void TTypDefF::NeuTypBtnClick() {
  project_.ProjectChanged = true;
  TypZustLB->clear();
  clearPicture();
  std::string name;
  if (!project_.prompt().input("Neuer Typ", "Bezeichnung", name, 3, 64)) return;
  bool refused = false;
  const int at = defs_->addType(name, refused);
  if (refused) {
    project_.prompt().error(kTypeRefused);
    return;
  }
  if (at < 0) return;
  fillTypes(at);
  ZustPnl->show();
  DelTypBtn->setEnabled(true);
  AktTypInfoB = defs_->entries()[static_cast<std::size_t>(at)].obj->s;
}

void TTypDefF::DelTypBtnClick() {
  const int t = type();
  if (t < 0) {
    project_.prompt().error(kNoEntrySelected);
    return;
  }
  if (!defs_->deleteType(t)) return;
  TypZustLB->clear();
  clearPicture();
  const int n = static_cast<int>(defs_->entries().size());
  // The selection stays at the same row or moves to the new last one: deleting row 4 of five
  // leaves four entries, so min(4, 3) selects row 3.
  fillTypes(n == 0 ? -1 : std::min(t, n - 1));
  TypBoxClick();
}

void TTypDefF::NeuZustBtnClick() {
  project_.ProjectChanged = true;
  const int t = type();
  if (t < 0) {
    project_.prompt().error(kNoEntrySelected);
    return;
  }
  std::string text;
  if (!project_.prompt().input("Neuer Zustand:", "Bezeichnung", text, 3, 32)) return;
  // The argument is worked out before fillStates empties the list: with three states shown it is
  // 4, which selects the last of the four then listed.
  if (defs_->addState(t, text)) fillStates(TypZustLB->count() + 1);
}

void TTypDefF::DltZustBtnClick() {
  project_.ProjectChanged = true;
  const int s = state();
  if (s == 0) {
    project_.prompt().error(kNoEntrySelected);
    return;
  }
  defs_->deleteState(type(), s);
  fillStates(0);
  clearPicture();
}

void TTypDefF::ZustUpBtnClick() {
  const int s = state();
  // State 1 has nothing above it and is stopped here. After a move the selection follows the
  // state, from 3 to 2 for example.
  if (s > 1 && defs_->moveState(type(), s, true)) {
    fillStates(s - 1);
    TypZustLBClick();
  }
}

void TTypDefF::ZustDownBtnClick() {
  const int s = state();
  if (s > 0 && defs_->moveState(type(), s, false)) {
    fillStates(s + 1);
    TypZustLBClick();
  }
}

void TTypDefF::ZustBitBtnClick() {
  project_.ProjectChanged = true;
  const int s = state();
  if (s == 0) return;
  // PictureName carries the choice both ways: the present reference goes in, the chosen one comes
  // out. A result of one character or none holds no picture text and counts as no choice.
  pictures_.PictureName = WholeKeyValue(PictureKey(s), AktTypInfoB);
  pictures_.Path = project_.Einst.SysLibBMP;
  if (!ShowPicture(pictures_) || pictures_.PictureName.size() <= 1) return;
  const std::string ref = pictures_.PictureName;
  // If SetWholeKey returns false, the text has no entry to replace, and key and reference are
  // appended behind a semicolon.
  if (!SetWholeKey(PictureKey(s), ref, AktTypInfoB)) AktTypInfoB += ";" + PictureKey(s) + ref;
  defs_->setPicture(type(), s, ref);
  TypZustLBClick();
}

void TTypDefF::ZustBitDelBtnClick() {
  project_.ProjectChanged = true;
  const int s = state();
  if (s > 0) defs_->removePicture(type(), s);
  clearPicture();
}

}  // namespace logic
