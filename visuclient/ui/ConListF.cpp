/*
 * Edits a list of named connection addresses. Showing the dialog copies the caller's list into the
 * list box, where each item holds the URL under Qt::UserRole. The buttons work on the list box
 * only, and closing writes it back over the caller's list, which must therefore outlive the
 * dialog. NewMode and EditMode control which buttons can be used; filling_ marks field changes
 * made by code.
 */
#include "visuclient/ui/ConListF.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "configurator/shell/controls/ExtListBox.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace visu {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;

TConListF::TConListF(ConnectionList& list, QWidget* parent) : QDialog(parent), list_(list) {
  using namespace platform::qt;
  setObjectName(QStringLiteral("ConListF"));
  setWindowTitle(QStringLiteral("Verbindungsliste"));
  ConnectionsLB = named(new shell::TExtListBox, "ConnectionsLB");
  ConNameEd = lineEdit("ConNameEd");
  URLEd = lineEdit("URLEd");
  ModeLb = label("ModeLb", QStringLiteral("Anzeigen"));
  NewBt = button("NewBt", QStringLiteral("&Neu"));
  DeleteBt = button("DeleteBt", QStringLiteral("&Löschen"));
  SaveBt = button("SaveBt", QStringLiteral("&Speichern"));
  CancelBt = button("CancelBt", QStringLiteral("&Abbrechen"));
  auto* close = button("CloseBt", QStringLiteral("Schließen"));
  auto* fields =
      column({ModeLb, labelled(label("ConNameLb", QStringLiteral("Bezeichnung der Zentrale")), ConNameEd),
              labelled(label("URLLb", QStringLiteral("IP-Adresse / URL der Zentrale")), URLEd),
              row({NewBt, DeleteBt}), row({SaveBt, CancelBt}), nullptr, row({nullptr, close})});
  setLayout(row({ConnectionsLB, fields}));
  setMinimumSize(480, 260);
  connect(ConnectionsLB, &QListWidget::itemClicked, this, &TConListF::ConnectionsLBClick);
  connect(ConNameEd, &QLineEdit::textEdited, this, &TConListF::edited);
  connect(URLEd, &QLineEdit::textEdited, this, &TConListF::edited);
  connect(NewBt, &QPushButton::clicked, this, &TConListF::NewBtClick);
  connect(SaveBt, &QPushButton::clicked, this, &TConListF::SaveBtClick);
  connect(CancelBt, &QPushButton::clicked, this, &TConListF::CancelBtClick);
  connect(DeleteBt, &QPushButton::clicked, this, &TConListF::DeleteBtClick);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TConListF::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

// Accepting, rejecting and closing the window all pass through done, so the list is written back
// each time. Text not yet stored with SaveBt is not in the list box and so is not included.
void TConListF::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TConListF::showMode() {
  const bool editing = NewMode || EditMode;
  ModeLb->setText(NewMode    ? QStringLiteral("Neu")
                  : EditMode ? QStringLiteral("Ändern")
                             : QStringLiteral("Anzeigen"));
  NewBt->setEnabled(!editing);
  DeleteBt->setEnabled(!editing);
  SaveBt->setVisible(editing);
  CancelBt->setVisible(editing);
}

// Falls back to the first entry if none is current, and empties both fields if there are no
// entries.
void TConListF::showSelected() {
  filling_ = true;
  QListWidgetItem* item = ConnectionsLB->currentItem();
  if (item == nullptr && ConnectionsLB->count() > 0) item = ConnectionsLB->item(0);
  ConNameEd->setText(item ? item->text() : QString());
  URLEd->setText(item ? item->data(Qt::UserRole).toString() : QString());
  filling_ = false;
}

void TConListF::edited() {
  // During a new entry typing must not switch to EditMode, because NewMode decides whether saving
  // adds an item or changes the current one.
  if (filling_ || NewMode) return;
  EditMode = true;
  showMode();
}

void TConListF::FormShow() {
  ConnectionsLB->clear();
  for (const auto& [name, con] : list_) {
    auto* item = new QListWidgetItem(fromCp1252(name), ConnectionsLB);
    item->setData(Qt::UserRole, fromCp1252(con.URL));
  }
  // Must come before the branch below: with an empty list NewBtClick sets NewMode, and a later
  // reset would undo it.
  NewMode = EditMode = false;
  if (ConnectionsLB->count() > 0) {
    ConnectionsLB->setCurrentRow(0);
    showSelected();
  } else {
    NewBtClick();
  }
  showMode();
}

// Choosing an entry ends a running edit; text not yet saved is replaced by that of the entry.
void TConListF::ConnectionsLBClick() {
  showSelected();
  NewMode = EditMode = false;
  showMode();
}

void TConListF::NewBtClick() {
  filling_ = true;
  ConNameEd->clear();
  URLEd->clear();
  filling_ = false;
  NewMode = true;
  showMode();
  ConNameEd->setFocus();
}

void TConListF::SaveBtClick() {
  const QString name = ConNameEd->text();
  if (NewMode) {
    // Constructing the item with the list box as parent also appends it and hands over ownership.
    auto* item = new QListWidgetItem(name, ConnectionsLB);
    item->setData(Qt::UserRole, URLEd->text());
  } else if (QListWidgetItem* item = ConnectionsLB->currentItem()) {
    item->setText(name);
    item->setData(Qt::UserRole, URLEd->text());
  }
  NewMode = EditMode = false;
  // Adding an item does not make it current, so the first entry with exactly this name is looked
  // up and selected.
  const auto found = ConnectionsLB->findItems(name, Qt::MatchExactly);
  if (!found.isEmpty()) ConnectionsLB->setCurrentItem(found.first());
  showMode();
}

void TConListF::CancelBtClick() {
  NewMode = EditMode = false;
  showSelected();
  showMode();
}

void TConListF::DeleteBtClick() {
  // Deleting a QListWidgetItem also takes it out of its list box, so the count below is already
  // the new one.
  if (QListWidgetItem* item = ConnectionsLB->currentItem()) delete item;
  if (ConnectionsLB->count() > 0) {
    ConnectionsLB->setCurrentRow(ConnectionsLB->count() - 1);
    showSelected();
  } else {
    filling_ = true;
    ConNameEd->clear();
    URLEd->clear();
    filling_ = false;
  }
}

// Rebuilds the caller's list from scratch in list-box order, converting the texts back to
// Windows-1252, the reverse of FormShow.
void TConListF::FormClose() {
  list_.clear();
  for (int i = 0; i < ConnectionsLB->count(); ++i) {
    QListWidgetItem* item = ConnectionsLB->item(i);
    list_.emplace_back(toCp1252(item->text()), TConObj{toCp1252(item->data(Qt::UserRole).toString())});
  }
}

}  // namespace visu
