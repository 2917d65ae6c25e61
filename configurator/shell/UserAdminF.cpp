/*
 * Edits the users, their passwords and their views, with core_ holding the data and the widgets
 * only showing it. Each action changes core_ first and then refills the widgets: showUsers
 * rebuilds the user list and goes on to showUser, which sets the password and goes on to
 * showViews. Rows of UserLB can be dragged, so syncOrder has to bring core_ into the order on
 * screen before a row number is used. A typed password waits in core_.password until storePassword
 * is called.
 */
#include "configurator/shell/UserAdminF.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>

#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace shell {

using namespace platform::qt;

namespace {

QToolButton* pictureButton(const char* name, QStyle::StandardPixmap picture, const char* hint) {
  auto* b = named(new QToolButton, name);
  b->setIcon(b->style()->standardIcon(picture));
  b->setToolTip(fromCp1252(hint));
  return b;
}

}  // namespace

TUserAdminF::TUserAdminF(model::Project& project, platform::UserPort& port, QWidget* parent)
    : QDialog(parent), core_(project, port) {
  setObjectName("UserAdminF");
  setWindowTitle(fromCp1252(kUserAdminTitle));
  NewBt = button("NewBt", QStringLiteral("&Neu"));
  RenameBt = button("RenameBt", QStringLiteral("&Umbennenen"));
  DelBt = button("DelBt", QStringLiteral("&Löschen"));
  UserLB = named(new TExtListBox, "UserLB");
  PasswEd = lineEdit("PasswEd");
  // Hidden characters show as "*".
  PasswEd->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  ShowPasswCB = checkBox("ShowPasswCB", QStringLiteral("Kennwort anzeigen"));
  UserViewsLB = named(new QListWidget, "UserViewsLB");
  // The literal is split because a hex escape takes in every hex digit that follows: the "b" and
  // "e" of the next part would otherwise be read as part of \xFC.
  GetViewBt = pictureButton("GetViewBt", QStyle::SP_ArrowLeft,
                            "Ansicht \xFC"
                            "bernehmen");
  DelUserViewBt = pictureButton("DelUserViewBt", QStyle::SP_ArrowRight, "Ansicht entfernen");
  AllViewsLB = named(new QListWidget, "AllViewsLB");
  HelpBt = button("HelpBt", QStringLiteral("&Hilfe"));
  OKBt = button("OKBt", QStringLiteral("&OK"));
  OKBt->setDefault(true);

  auto* users = column({label("Label1", QStringLiteral("Benutzer"), UserLB), UserLB});
  auto* passw = column({label("Label2", QStringLiteral("Kennwort"), PasswEd), PasswEd, ShowPasswCB, nullptr});
  auto* userViews =
      column({label("Label4", QStringLiteral("Ansichten / Eingabe"), UserViewsLB), UserViewsLB});
  auto* moves = column({nullptr, GetViewBt, DelUserViewBt, nullptr});
  auto* allViews = column({label("Label3", QStringLiteral("Ansichten"), AllViewsLB), AllViewsLB});
  setLayout(
      column({row({column({NewBt, RenameBt, DelBt, nullptr}), users, passw, userViews, moves, allViews}),
              row({HelpBt, nullptr, OKBt})}));
  PasswEd->setFixedWidth(130);
  for (QListWidget* l : {static_cast<QListWidget*>(UserLB), UserViewsLB, AllViewsLB}) l->setMinimumWidth(110);
  resize(572, 241);

  for (const std::string& v : core_.allViews()) AllViewsLB->addItem(fromCp1252(v));
  ShowPasswCB->setChecked(core_.showPassword);
  PasswEd->setEchoMode(core_.showPassword ? QLineEdit::Normal : QLineEdit::Password);
  // The first filling comes before the connections, so none of the handlers below runs during it.
  showUsers();

  connect(UserLB, &QListWidget::currentRowChanged, this, [this](int row) {
    syncOrder();
    // The typed password is stored before click() moves the core to the new row, so that it goes
    // to the user being left.
    core_.storePassword();
    core_.click(row);
    showUser();
  });
  // textEdited fires for the user's typing but not for setText, so showUser can fill the field
  // without an echo into the core.
  connect(PasswEd, &QLineEdit::textEdited, this, [this](const QString& t) { core_.password = toCp1252(t); });
  connect(PasswEd, &QLineEdit::editingFinished, this, [this] { core_.storePassword(); });
  connect(UserViewsLB, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    core_.setInput(static_cast<std::size_t>(UserViewsLB->row(item)), item->checkState() == Qt::Checked);
  });
  connect(ShowPasswCB, &QCheckBox::toggled, this, [this](bool on) {
    core_.showPassword = on;
    PasswEd->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
  });
  onClick(GetViewBt, [this] {
    // A list's current row can remain set when the row is no longer selected, so both are tested;
    // -1 stands for no view chosen.
    core_.takeView(
        AllViewsLB->currentItem() && AllViewsLB->currentItem()->isSelected() ? AllViewsLB->currentRow() : -1);
    showViews();
  });
  onClick(DelUserViewBt, [this] {
    const QListWidgetItem* item = UserViewsLB->currentItem();
    if (core_.removeView(item && item->isSelected() ? UserViewsLB->currentRow() : -1)) showViews();
  });
  onClick(NewBt, [this] {
    core_.newUser();
    showUsers();
  });
  onClick(RenameBt, [this] {
    core_.rename();
    showUsers();
  });
  onClick(DelBt, [this] {
    core_.remove();
    showUsers();
  });
  onClick(HelpBt, [this] {
    if (openHelp) openHelp("Benutzerverwaltung");
  });
  onClick(OKBt, [this] {
    // The field is read once more, so that OK stores what is on screen whatever the earlier
    // handlers did.
    core_.password = toCp1252(PasswEd->text());
    core_.storePassword();
    core_.ok();
    accept();
  });
}

// Connects a button so that syncOrder runs before its action. Connect new buttons through this
// too: an action working on the old order could hit the wrong user. The lambda keeps its own copy
// of f, so a temporary may be passed.
void TUserAdminF::onClick(QAbstractButton* b, const std::function<void()>& f) {
  connect(b, &QAbstractButton::clicked, this, [this, f] {
    syncOrder();
    f();
  });
}

// Goes through the rows from the top and moves each user in core_ to the row it has on screen.
// Example: core_ holds A, B, C and C was dragged to the top. Row 0 finds C at i = 2 and calls
// move(2, 0), giving C, A, B; rows 1 and 2 then match already. Rows above the current one are
// settled, so a move always goes upwards.
void TUserAdminF::syncOrder() {
  for (int row = 0; row < UserLB->count(); ++row) {
    auto* user = reinterpret_cast<model::TUserData*>(UserLB->item(row)->data(Qt::UserRole).value<quintptr>());
    const auto& entries = core_.entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].obj == user && static_cast<int>(i) != row) core_.move(static_cast<int>(i), row);
  }
}

void TUserAdminF::showUsers() {
  {
    // Without the block, clear() and setCurrentRow() would start the row handler, which would sync
    // and click in core_ against a half-filled list. The call of showUser below does the part of
    // it that is needed.
    QSignalBlocker block(UserLB);
    UserLB->clear();
    for (const auto& e : core_.entries()) {
      auto* item = new QListWidgetItem(fromCp1252(e.text));
      // The item carries the user's address as a number, so syncOrder can recognise it after a
      // drag even when two users have the same text.
      item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(e.obj)));
      UserLB->addItem(item);
    }
    UserLB->setCurrentRow(core_.selected());
  }
  showUser();
}

void TUserAdminF::showUser() {
  PasswEd->setText(fromCp1252(core_.password));
  showViews();
}

void TUserAdminF::showViews() {
  QSignalBlocker block(UserViewsLB);
  UserViewsLB->clear();
  // Each view gets a row, in the order of core_.views, because the itemChanged handler passes the
  // row number to setInput as the view's index.
  for (const UserView& v : core_.views) {
    auto* item = new QListWidgetItem(fromCp1252(v.name));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(v.input ? Qt::Checked : Qt::Unchecked);
    UserViewsLB->addItem(item);
  }
}

void ShowUserAdmin(model::Project& project, platform::UserPort& port, QWidget* parent,
                   const std::function<void(const std::string&)>& openHelp) {
  TUserAdminF window(project, port, parent);
  window.openHelp = openHelp;
  window.exec();
}

}  // namespace shell
