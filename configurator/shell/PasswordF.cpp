/*
 * Asks for the access password and, if the prompt's outcome says so, opens the administration on
 * top of it. The decisions lie in PasswordPrompt and SecurityAdmin; the dialogs convert text to
 * and from CP1252 and show the result. The administration edits one password slot at a time, so
 * its boxes and password field stand for the slot chosen in PWBox. Access mask and changed flag
 * belong to the caller and are reached by reference through both dialogs.
 */
#include "configurator/shell/PasswordF.h"

#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace shell {

using namespace platform::qt;

namespace {
QLineEdit* hashEdit(const char* name) {
  QLineEdit* e = lineEdit(name);
  e->setEchoMode(QLineEdit::Password);  // each character shows as a mark
  return e;
}
// Stands in the field for a password that exists, without showing its length. It has ten
// characters, as many as PasswEdt accepts.
constexpr const char* kPlaceholder = "**********";
}  // namespace

TPasswordF::TPasswordF(model::TEinstData& e, std::int32_t& accessMask, bool& projectChanged,
                       platform::UserPort& port, QWidget* parent)
    : QDialog(parent), e_(e), mask_(accessMask), changed_(projectChanged), port_(port) {
  setWindowTitle(QStringLiteral("Kennwort"));
  PasswordEdt = hashEdit("PasswordEdt");
  PasswordEdt->setMaxLength(10);
  OKBtn = named(new QPushButton(QStringLiteral("&OK")), "OKBtn");
  OKBtn->setDefault(true);
  Label1 =
      label("Label1", QStringLiteral("Bitte geben Sie das Master- Kennwort zur Kontrolle noch einmal ein"));
  Label1->setWordWrap(true);
  Label1->hide();
  auto* main = column({PasswordEdt, row({nullptr, OKBtn}), Label1});
  main->setSizeConstraint(QLayout::SetFixedSize);
  setLayout(main);
  PasswordEdt->setMinimumWidth(150);
  connect(OKBtn, &QPushButton::clicked, this, &TPasswordF::OKBtnClick);
}

void TPasswordF::OKBtnClick() {
  std::string text = toCp1252(PasswordEdt->text());
  // The prompt takes text by reference and may change it, so the field is filled from it again
  // before the outcome is handled.
  const PasswordPrompt::Outcome outcome = prompt_.ok(e_, mask_, text, port_);
  PasswordEdt->setText(fromCp1252(text));
  switch (outcome) {
    // The dialog stays open, and the next OK goes to the same prompt_ object.
    case PasswordPrompt::Outcome::AskAgain:
      Label1->show();
      PasswordEdt->clear();
      PasswordEdt->setFocus();
      return;
    case PasswordPrompt::Outcome::OpenAdministration: {
      TSecurityF admin(e_, mask_, changed_, this);
      // The result of exec is not needed: the administration writes through the references itself,
      // and the prompt closes after it either way.
      admin.exec();
      break;
    }
    case PasswordPrompt::Outcome::Close:
      break;
  }
  accept();
}

TSecurityF::TSecurityF(model::TEinstData& e, std::int32_t& accessMask, bool& projectChanged, QWidget* parent)
    : QDialog(parent), admin_(e), mask_(accessMask), changed_(projectChanged) {
  setWindowTitle(QStringLiteral("Sicherheit"));
  PWBox = dropDown("PWBox", {QStringLiteral("Normal"), QStringLiteral("Kennwort 1"),
                             QStringLiteral("Kennwort 2"), QStringLiteral("Kennwort 3")});
  AdMinLb = label("AdMinLb", QStringLiteral("Administrator-Kennwort"));
  AdMinLb->hide();
  PasswEdt = hashEdit("PasswEdt");
  PasswEdt->setMaxLength(10);
  Label1 = label("Label1", QStringLiteral("Geschützt:"));
  const char* names[8] = {"ModulWinCB", "ModulCfgCB", "ModulSymCB", "EinstWinCB",
                          "MakrosCB",   "ObjEinstCB", "PrintCB",    "TimeTablesCB"};
  const QString captions[8] = {QStringLiteral("Modulfenster"),
                               QStringLiteral("Modulkonfiguration"),
                               QStringLiteral("Modulsymbole und Ansichten"),
                               QStringLiteral("Einstellungen/Schnittstelle"),
                               QStringLiteral("Makros"),
                               QStringLiteral("Objekteinstellungen"),
                               QStringLiteral("Druckfunktion"),
                               QStringLiteral("Zeit-Tabellen")};
  auto* boxes = new QVBoxLayout;
  // The index is also the bit number in the mask, so the order of names and captions must not
  // change: box 0 is $01, box 7 is $80.
  for (int i = 0; i < 8; ++i) {
    AreaCBs[i] = checkBox(names[i], captions[i]);
    boxes->addWidget(AreaCBs[i]);
  }
  DelBtn = button("DelBtn", QStringLiteral("Kennwortschutz komplett &löschen"));
  OKBtn = named(new QPushButton(QStringLiteral("&OK")), "OKBtn");
  OKBtn->setDefault(true);
  setLayout(column({PWBox, AdMinLb, PasswEdt, Label1, boxes, nullptr, DelBtn, row({nullptr, OKBtn})}));
  setMinimumSize(249, 352);
  connect(PWBox, &QComboBox::currentIndexChanged, this, &TSecurityF::PWBoxChange);
  connect(OKBtn, &QPushButton::clicked, this, &TSecurityF::OKBtnClick);
  connect(DelBtn, &QPushButton::clicked, this, &TSecurityF::DelBtnClick);
  // textEdited reports only typing by the user. With textChanged, the setText in showSlot would
  // hand the placeholder to admin_ as a password.
  connect(PasswEdt, &QLineEdit::textEdited, this,
          [this](const QString& t) { admin_.typePassword(toCp1252(t)); });
  admin_.show(0);
  showSlot();
}

void TSecurityF::showSlot() {
  filling_ = true;
  PasswEdt->setText(admin_.hasPassword() ? QString::fromLatin1(kPlaceholder) : QString());
  // A mask of 5 ($01 + $04) checks ModulWinCB and ModulSymCB.
  for (int i = 0; i < 8; ++i) AreaCBs[i]->setChecked((admin_.mask() & (1 << i)) != 0);
  filling_ = false;
}

// Builds the mask anew from the eight boxes: EinstWinCB (bit 3) and TimeTablesCB (bit 7) give 8 +
// 128 = 136.
void TSecurityF::takeBoxes() {
  std::int32_t m = 0;
  for (int i = 0; i < 8; ++i)
    if (AreaCBs[i]->isChecked()) m |= 1 << i;
  admin_.setMask(m);
}

void TSecurityF::PWBoxChange() {
  if (filling_) return;
  // PWBox already shows the new slot while admin_ still holds the old one. The boxes must be taken
  // before changeSlot, or the old slot's rights would end up in the new slot.
  takeBoxes();
  admin_.changeSlot(PWBox->currentIndex());
  showSlot();
  AdMinLb->setVisible(PWBox->currentIndex() == 0);
}

void TSecurityF::OKBtnClick() {
  // Boxes are otherwise taken only on a slot change, so those of the slot on display would be lost
  // without this.
  takeBoxes();
  admin_.ok(mask_, changed_);
  accept();
}

// Leaves the boxes unread, since the protection of all slots is dropped.
void TSecurityF::DelBtnClick() {
  admin_.deleteAll(mask_, changed_);
  accept();
}

}  // namespace shell
