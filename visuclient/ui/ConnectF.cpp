/*
 * Edits the connection settings in a dialog that works on the caller's TConfig by reference.
 * Showing the dialog runs FormShow, which copies the configuration into the widgets; OK gathers
 * the widgets into a ConnectFormInput and lets ApplyConnectForm check it and write it back. The
 * dialog closes as accepted only when no field is reported as wrong. The saved central address
 * takes a shorter path: it is written as soon as the address field is left, without waiting for
 * OK.
 */
#include "visuclient/ui/ConnectF.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHostAddress>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkInterface>
#include <QPushButton>

#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"
#include "visuclient/core/ClientFiles.h"
#include "visuclient/core/ConnectForm.h"

namespace visu {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;

TConnectF::TConnectF(TConfig& config, std::string& savedCentralAddress, platform::UserPort& port,
                     QWidget* parent)
    : QDialog(parent), config_(config), savedCentralAddress_(savedCentralAddress), port_(port) {
  using namespace platform::qt;
  setObjectName(QStringLiteral("ConnectF"));
  setWindowTitle(QStringLiteral("Verbindungseinstellungen"));
  IPAdrCentEd = lineEdit("IPAdrCentEd");
  IPPortCentEd = lineEdit("IPPortCentEd");
  // Both port fields start locked; a double click on the field's label unlocks it, and another
  // locks it again.
  IPPortCentEd->setEnabled(false);
  ConnectStartCB = checkBox("ConnectStartCB", QStringLiteral("Verbinden bei Programmstart"));
  HostIPs = named(new QListWidget, "HostIPs");
  IPPortOwnEd = lineEdit("IPPortOwnEd");
  IPPortOwnEd->setEnabled(false);
  NewIPAdrEd = lineEdit("NewIPAdrEd");
  auto* newBt = button("NewIPAdrBt", QStringLiteral("Neue IP-Adresse"));
  auto* ok = button("OKBt", QStringLiteral("OK"));
  ok->setDefault(true);
  auto* cancel = button("CancelBt", QStringLiteral("Abbrechen"));
  auto* centLb = label("PortCentLb", QStringLiteral("Port der Zentrale"));
  auto* ownLb = label("IPPortOwnLb", QStringLiteral("Eigener Port"));
  portCentLb_ = centLb;
  portOwnLb_ = ownLb;
  // QLabel has no double-click signal, so the dialog watches the events of both port labels
  // itself.
  centLb->installEventFilter(this);
  ownLb->installEventFilter(this);
  auto* grid = new QGridLayout;
  grid->addLayout(labelled(label("IPAdrCentLb", QStringLiteral("IP-Adresse der Zentrale")), IPAdrCentEd), 0,
                  0);
  grid->addLayout(labelled(centLb, IPPortCentEd), 0, 1);
  grid->addWidget(ConnectStartCB, 1, 0, 1, 2);
  grid->addLayout(labelled(label("HostIPsLb", QStringLiteral("Eigene IP-Adresse")), HostIPs), 2, 0);
  grid->addLayout(labelled(ownLb, IPPortOwnEd), 2, 1, Qt::AlignTop);
  grid->addLayout(row({NewIPAdrEd, newBt}), 3, 0, 1, 2);
  auto* all = column({grid, buttonRow("ButtonsBox", {{ok, QDialogButtonBox::AcceptRole},
                                                     {cancel, QDialogButtonBox::RejectRole}})});
  setLayout(all);
  setMinimumSize(380, 300);
  connect(IPAdrCentEd, &QLineEdit::editingFinished, this, &TConnectF::IPAdrCentEdExit);
  connect(newBt, &QPushButton::clicked, this, &TConnectF::NewIPAdrBtClick);
  connect(ok, &QPushButton::clicked, this, &TConnectF::OKBtClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the widgets before the base class handles the event. Each show event reloads them from the
// configuration, so text left over from a cancelled session is replaced.
void TConnectF::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

bool TConnectF::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == portCentLb_) PortCentLbDblClick();
    if (watched == portOwnLb_) IPPortOwnLbDblClick();
  }
  // The double click is not swallowed: the base class decides, and the label still gets its event.
  return QDialog::eventFilter(watched, event);
}

void TConnectF::PortCentLbDblClick() {
  IPPortCentEd->setEnabled(!IPPortCentEd->isEnabled());
}

void TConnectF::IPPortOwnLbDblClick() {
  IPPortOwnEd->setEnabled(!IPPortOwnEd->isEnabled());
}

void TConnectF::FormShow() {
  std::vector<std::string> machine;
  // Only IPv4 addresses are offered; the IPv6 addresses that Qt also reports are dropped here.
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol) machine.push_back(a.toString().toStdString());
  const std::vector<HostAddress> hosts = ListHostAddresses(config_, machine);
  IPAdrCentEd->setText(fromCp1252(config_.IPAdrCent));
  IPPortCentEd->setText(QString::number(config_.IPPortCent));
  IPPortOwnEd->setText(QString::number(config_.IPPortOwn));
  ConnectStartCB->setChecked(config_.AutoConnect);
  // FormShow can run more than once on the same dialog, and without this each run would append the
  // addresses again.
  HostIPs->clear();
  for (const auto& [address, checked] : hosts) {
    auto* item = new QListWidgetItem(fromCp1252(address), HostIPs);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
}

// Shows the normalised address in the field and stores that same text as the saved central
// address. Cancel does not take this back. Setting the text from code does not emit
// editingFinished, so the slot does not trigger itself.
void TConnectF::IPAdrCentEdExit() {
  IPAdrCentEd->setText(fromCp1252(NormalizeCentralAddress(toCp1252(IPAdrCentEd->text()))));
  savedCentralAddress_ = toCp1252(IPAdrCentEd->text());
}

// Adds a typed address as an unchecked entry of the list; text that is empty or only blanks gives
// a beep and no entry. The configuration learns of the new entry only when OK reads the list.
void TConnectF::NewIPAdrBtClick() {
  if (NewIPAdrEd->text().trimmed().isEmpty()) {
    QApplication::beep();
    return;
  }
  auto* item = new QListWidgetItem(NewIPAdrEd->text().trimmed(), HostIPs);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  NewIPAdrEd->clear();
}

// Collects all fields as text, ports included, so that checking them is left to ApplyConnectForm.
// On a bad port the error is shown, the focus goes to that field and the dialog stays open.
void TConnectF::OKBtClick() {
  ConnectFormInput in;
  in.Central = toCp1252(IPAdrCentEd->text());
  in.CentralPort = toCp1252(IPPortCentEd->text());
  in.OwnPort = toCp1252(IPPortOwnEd->text());
  in.ConnectAtStart = ConnectStartCB->isChecked();
  for (int i = 0; i < HostIPs->count(); ++i)
    in.Hosts.emplace_back(toCp1252(HostIPs->item(i)->text()), HostIPs->item(i)->checkState() == Qt::Checked);
  if (const auto colon = in.Central.find(':'); colon != std::string::npos) {
    IPPortCentEd->setText(fromCp1252(in.Central.substr(colon + 1, 255)));
    IPAdrCentEd->setText(fromCp1252(in.Central.substr(0, colon)));
  }
  switch (ApplyConnectForm(in, config_)) {
    case ConnectFormField::CentralPort:
      port_.error(kInvalidPort);
      IPPortCentEd->setFocus();
      return;
    case ConnectFormField::OwnPort:
      port_.error(kInvalidPort);
      IPPortOwnEd->setFocus();
      return;
    case ConnectFormField::None:
      accept();
  }
}

}  // namespace visu
