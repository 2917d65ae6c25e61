#include "radioconf/RadioConfigF.h"

#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <memory>

#include "platform/AppDataFolder.h"
#include "platform/UserPort.h"
#include "platform/qt/QtText.h"
#include "radioconf/InfoF.h"
#include "radioconf/core/ConfigWriter.h"

namespace radioconf {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;
using Kind = platform::UserPort::Kind;

namespace {

const QString kNotFound = QStringLiteral("Datei bidcos.conf nicht gefunden");
const QString kNotReadable = QStringLiteral("Datei bidcos.conf konnte nicht gelesen werden");
const QString kCannotOverwrite = QStringLiteral("Datei bidcos.conf konnte nicht überschrieben werden");
const QString kNotStandardPort =
    QStringLiteral("Listenport ist nicht 2001 - das ist nicht die Standardeinstellung, bitte prüfen");

QString unstorableText(UnstorableField field) {
  switch (field) {
    case UnstorableField::Description:
      return QStringLiteral("Die Beschreibung darf keinen Zeilenumbruch enthalten");
    case UnstorableField::SerialNo:
      return QStringLiteral("Die Seriennummer darf keinen Zeilenumbruch und kein \"=\" enthalten");
    case UnstorableField::IPAddress:
      return QStringLiteral("Die IP-Adresse darf keinen Zeilenumbruch und kein \"=\" enthalten");
    case UnstorableField::AESKey:
      return QStringLiteral("Der AES-Key darf keinen Zeilenumbruch und kein \"=\" enthalten");
    case UnstorableField::None:
      break;
  }
  return {};
}

template <class T>
T* named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* l = named(new QLabel(text, parent), name);
  l->move(x, y);
  l->adjustSize();
  return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  auto* b = named(new QPushButton(text, parent), name);
  b->setGeometry(geometry);
  b->setAutoDefault(false);
  return b;
}

std::string trimmed(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

}  // namespace

TRadioConfigF::TRadioConfigF(platform::UserPort& port, QWidget* parent) : QMainWindow(parent), port_(port) {
  // The list shows descriptions in German order, without regard to case;
  // the file is written in the same order.
  auto collator = std::make_shared<QCollator>(QLocale(QLocale::German, QLocale::Germany));
  collator->setCaseSensitivity(Qt::CaseInsensitive);
  config_.interfaces = InterfaceList([collator](const std::string& a, const std::string& b) {
    return collator->compare(fromCp1252(a), fromCp1252(b)) < 0;
  });
  buildControls();
  FormCreate();
}

void TRadioConfigF::buildControls() {
  setObjectName(QStringLiteral("RadioConfigF"));
  setWindowTitle(QStringLiteral("Konfiguration BidCoS-Interfaces"));

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setFixedSize(536, 513);
  setCentralWidget(client);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
  file->setObjectName(QStringLiteral("DateiMp"));
  QAction* withoutSave = file->addAction(QStringLiteral("&Beenden ohne speichern"));
  withoutSave->setObjectName(QStringLiteral("CloseWithoutSaveMp"));
  connect(withoutSave, &QAction::triggered, this, &TRadioConfigF::CloseWithoutSaveMpClick);
  QAction* saveAndClose = file->addAction(QStringLiteral("Beenden und Konfigurationsdatei &speichern"));
  saveAndClose->setObjectName(QStringLiteral("CloseAndSaveMp"));
  connect(saveAndClose, &QAction::triggered, this, &TRadioConfigF::CloseBtClick);
  QAction* info = menuBar()->addAction(QStringLiteral("&Info"));
  info->setObjectName(QStringLiteral("InfoMp"));
  connect(info, &QAction::triggered, this, &TRadioConfigF::InfoMpClick);

  label(client, "Label1", QStringLiteral("Log-Level"), 16, 14);
  LogLevelCB = named(new QComboBox(client), "LogLevelCB");
  LogLevelCB->setGeometry(16, 32, 160, 24);
  for (const char* level : kLogLevelNames) LogLevelCB->addItem(QString::fromLatin1(level));
  connect(LogLevelCB, &QComboBox::currentIndexChanged, this,
          [this](int index) { config_.logLevelIndex = index; });

  label(client, "Label8", QStringLiteral("Log-Datei"), 200, 14);
  LogFileLb = named(new QLabel(client), "LogFileLb");
  LogFileLb->setGeometry(200, 36, 320, 18);

  Label6 = label(client, "Label6", QStringLiteral("Interfaces"), 16, 70);
  Label6->installEventFilter(this);
  DataPathLb = named(new QLabel(client), "DataPathLb");
  DataPathLb->setGeometry(100, 70, 420, 18);
  DataPathLb->hide();

  InterfacesLB = named(new QListWidget(client), "InterfacesLB");
  InterfacesLB->setGeometry(16, 90, 200, 320);
  connect(InterfacesLB, &QListWidget::currentRowChanged, this, [this](int) {
    if (!filling_) InterfacesLBClick();
  });

  NewBt = button(client, "NewBt", QStringLiteral("&Neu"), {16, 418, 96, 28});
  DeleteBt = button(client, "DeleteBt", QStringLiteral("&Löschen"), {120, 418, 96, 28});
  connect(NewBt, &QPushButton::clicked, this, &TRadioConfigF::NewBtClick);
  connect(DeleteBt, &QPushButton::clicked, this, &TRadioConfigF::DeleteBtClick);

  auto* panel = new QGroupBox(client);
  DataPn = named(panel, "DataPn");
  DataPn->setGeometry(232, 84, 288, 362);
  label(DataPn, "Label2", QStringLiteral("Typ"), 16, 16);
  InterfaceTypeCB = named(new QComboBox(DataPn), "InterfaceTypeCB");
  InterfaceTypeCB->setGeometry(16, 34, 120, 24);
  InterfaceTypeCB->addItems({QStringLiteral("LAN"), QStringLiteral("USB")});
  connect(InterfaceTypeCB, &QComboBox::activated, this, &TRadioConfigF::InterfaceTypeCBChange);

  label(DataPn, "Label3", QStringLiteral("Beschreibung"), 16, 66);
  DescrEd = named(new QLineEdit(DataPn), "DescrEd");
  DescrEd->setGeometry(16, 84, 256, 24);
  label(DataPn, "Label4", QStringLiteral("Seriennummer"), 16, 116);
  SerialNoEd = named(new QLineEdit(DataPn), "SerialNoEd");
  SerialNoEd->setGeometry(16, 134, 256, 24);
  IPAddressLb = label(DataPn, "IPAddressLb", QStringLiteral("IP-Adresse"), 16, 166);
  IPAddressEd = named(new QLineEdit(DataPn), "IPAddressEd");
  IPAddressEd->setGeometry(16, 184, 256, 24);
  label(DataPn, "Label5", QStringLiteral("AES-Key"), 16, 216);
  AESKeyEd = named(new QLineEdit(DataPn), "AESKeyEd");
  AESKeyEd->setGeometry(16, 234, 256, 24);
  AESKeyEd->setEchoMode(QLineEdit::Password);
  AESActiveCB = named(new QCheckBox(QStringLiteral("AES-Key aktivieren"), DataPn), "AESActiveCB");
  AESActiveCB->setGeometry(16, 266, 256, 24);
  connect(AESActiveCB, &QCheckBox::clicked, this, &TRadioConfigF::AESActiveCBClick);
  for (QWidget* w : {static_cast<QWidget*>(InterfaceTypeCB), static_cast<QWidget*>(DescrEd),
                     static_cast<QWidget*>(SerialNoEd), static_cast<QWidget*>(IPAddressEd),
                     static_cast<QWidget*>(AESKeyEd), static_cast<QWidget*>(AESActiveCB)})
    w->installEventFilter(this);

  SaveBt = button(DataPn, "SaveBt", QStringLiteral("&Speichern"), {16, 314, 120, 30});
  CancelBt = button(DataPn, "CancelBt", QStringLiteral("&Abbrechen"), {152, 314, 120, 30});
  SaveBt->setEnabled(false);
  CancelBt->setEnabled(false);
  connect(SaveBt, &QPushButton::clicked, this, &TRadioConfigF::SaveBtClick);
  connect(CancelBt, &QPushButton::clicked, this, &TRadioConfigF::CancelBtClick);

  CloseBt = button(client, "CloseBt", QStringLiteral("Beenden und Konfigurationsdatei &speichern"),
                   {16, 462, 320, 34});
  CancelAllBt = button(client, "CancelAllBt", QStringLiteral("&Beenden ohne speichern"), {344, 462, 176, 34});
  connect(CloseBt, &QPushButton::clicked, this, &TRadioConfigF::CloseBtClick);
  connect(CancelAllBt, &QPushButton::clicked, this, &TRadioConfigF::CancelAllBtClick);
  // The cancel button answers Escape.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &TRadioConfigF::CancelAllBtClick);

  setTabOrder(LogLevelCB, InterfacesLB);
  InterfacesLB->setFocus();

  infoF_ = new TInfoF(this);

  // Single border, centred on the screen.
  adjustSize();
  setFixedSize(sizeHint());
  if (QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

std::string TRadioConfigF::GetCommonAppDataFolder() {
  return platform::commonAppDataFolder();
}

void TRadioConfigF::FormCreate() {
  ReadServiceConfig();
  if (!config_.interfaces.empty()) {
    showList(0);
    InterfacesLBClick();
  }
  Changed = false;
}

void TRadioConfigF::ReadServiceConfig() {
  ProgramDataPath = GetCommonAppDataFolder();
  paths_ = ServicePaths::under(ProgramDataPath);
  DataPathLb->setText(QString::fromStdString(paths_.conf));
  switch (loadServiceConfig(paths_, config_)) {
    case LoadStatus::Missing:
      port_.message(Kind::Error, toCp1252(kNotFound));
      return;
    case LoadStatus::Unreadable:
      readRefused_ = true;
      port_.message(Kind::Error, toCp1252(kNotReadable));
      return;
    case LoadStatus::Loaded:
      break;
  }
  LogLevelCB->setCurrentIndex(config_.logLevelIndex);
  if (config_.logFilenameRead)
    LogFileLb->setText(QString::fromStdString(ProgramDataPath + "BidCos-Service/log"));
  showList(-1);
}

void TRadioConfigF::showList(int row) {
  filling_ = true;
  InterfacesLB->clear();
  for (const InterfaceObj& item : config_.interfaces.items()) InterfacesLB->addItem(fromCp1252(item.Descr));
  InterfacesLB->setCurrentRow(row);
  if (row < 0) InterfacesLB->clearSelection();
  filling_ = false;
}

int TRadioConfigF::selectedRow() const {
  const int row = InterfacesLB->currentRow();
  return row >= 0 && InterfacesLB->item(row)->isSelected() ? row : -1;
}

void TRadioConfigF::InterfacesLBClick() {
  const int row = selectedRow();
  if (row < 0) return;
  const InterfaceObj& item = config_.interfaces.at(row);
  const bool lan = item.InterfaceType == kLanInterface;
  InterfaceTypeCB->setCurrentIndex(lan ? 0 : 1);
  setIpAddressEnabled(lan);
  DescrEd->setText(fromCp1252(item.Descr));
  SerialNoEd->setText(fromCp1252(item.SerialNo));
  IPAddressEd->setText(fromCp1252(item.IPAddress));
  AESKeyEd->setText(fromCp1252(item.AESKey));
  AESActiveCB->setChecked(item.AESKeyActive);
  AESKeyEd->setEnabled(item.AESKeyActive);
  InterfacesLB->item(row)->setText(fromCp1252(item.Descr));
  CloseBt->setEnabled(true);
}

void TRadioConfigF::ClearInterfaceFields() {
  DescrEd->clear();
  SerialNoEd->clear();
  IPAddressEd->clear();
  AESKeyEd->clear();
}

void TRadioConfigF::setViewControlsEnabled(bool enabled) {
  InterfacesLB->setEnabled(enabled);
  NewBt->setEnabled(enabled);
  DeleteBt->setEnabled(enabled);
}

void TRadioConfigF::setIpAddressEnabled(bool enabled) {
  IPAddressEd->setEnabled(enabled);
  IPAddressLb->setEnabled(enabled);
}

void TRadioConfigF::BeginInterfaceEdit() {
  Changed = true;
  CloseBt->setEnabled(false);
  setViewControlsEnabled(false);
  SaveBt->setEnabled(true);
  CancelBt->setEnabled(true);
}

void TRadioConfigF::EndInterfaceEdit() {
  Changed = false;
  CloseBt->setEnabled(true);
  setViewControlsEnabled(true);
  SaveBt->setEnabled(false);
  CancelBt->setEnabled(false);
}

bool TRadioConfigF::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // Entering a control, as the user does it; not the window coming back
    // to the front or a closed drop-down returning the focus.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (watched == InterfaceTypeCB)
        InterfaceTypeCBEnter();
      else if (watched == DescrEd)
        DescrEdEnter();
      else if (watched == SerialNoEd)
        SerialNoEdEnter();
      else if (watched == IPAddressEd)
        IPAddressEdEnter();
      else if (watched == AESKeyEd)
        AESKeyEdEnter();
    }
  } else if (event->type() == QEvent::MouseButtonRelease && watched == AESActiveCB) {
    AESActiveCBMouseUp();
  } else if (event->type() == QEvent::MouseButtonDblClick && watched == Label6) {
    Label6DblClick();
  }
  return QMainWindow::eventFilter(watched, event);
}

InterfaceObj TRadioConfigF::interfaceFromControls() const {
  InterfaceObj item;
  item.InterfaceType = InterfaceTypeCB->currentText() == QLatin1String("USB") ? kUsbInterface : kLanInterface;
  item.Descr = toCp1252(DescrEd->text());
  item.SerialNo = toCp1252(SerialNoEd->text());
  item.IPAddress = toCp1252(IPAddressEd->text());
  item.AESKey = toCp1252(AESKeyEd->text());
  item.AESKeyActive = AESActiveCB->isChecked();
  return item;
}

void TRadioConfigF::NewBtClick() {
  ClearInterfaceFields();
  setViewControlsEnabled(false);
  showList(-1);
  DescrEd->setFocus(Qt::OtherFocusReason);
  BeginInterfaceEdit();
}

void TRadioConfigF::SaveBtClick() {
  InterfaceObj item = interfaceFromControls();
  if (const UnstorableField bad = findUnstorableField(item); bad != UnstorableField::None) {
    port_.message(Kind::Error, toCp1252(unstorableText(bad)));
    return;
  }
  const int row = selectedRow();
  if (row < 0) {
    const std::string descr = item.Descr;
    config_.interfaces.add(std::move(item));
    setViewControlsEnabled(true);
    showList(config_.interfaces.indexOf(descr));
    InterfacesLBClick();
  } else {
    showList(config_.interfaces.replace(row, std::move(item)));
  }
  EndInterfaceEdit();
}

void TRadioConfigF::CancelBtClick() {
  setViewControlsEnabled(true);
  ClearInterfaceFields();
  if (selectedRow() < 0 && !config_.interfaces.empty()) showList(0);
  InterfacesLBClick();
  EndInterfaceEdit();
}

void TRadioConfigF::DeleteBtClick() {
  const int row = selectedRow();
  if (row < 0) return;
  config_.interfaces.remove(row);
  showList(-1);
  if (!config_.interfaces.empty()) {
    showList(0);
    InterfacesLBClick();
  }
}

void TRadioConfigF::InterfaceTypeCBChange() {
  setIpAddressEnabled(InterfaceTypeCB->currentText() == QLatin1String("LAN"));
}

void TRadioConfigF::AESActiveCBClick() {
  AESKeyEd->setEnabled(AESActiveCB->isChecked());
}

void TRadioConfigF::Label6DblClick() {
  DataPathLb->setVisible(!DataPathLb->isVisible());
}

void TRadioConfigF::InfoMpClick() {
  infoF_->exec();
}

void TRadioConfigF::CancelAllBtClick() {
  close();
}

void TRadioConfigF::CloseWithoutSaveMpClick() {
  close();
}

void TRadioConfigF::CloseBtClick() {
  // A file that is there but could not be read is never replaced by one
  // made from defaults.
  if (readRefused_) {
    port_.message(Kind::Error, toCp1252(kCannotOverwrite));
    return;
  }
  config_.ListenPort = trimmed(config_.ListenPort);
  if (config_.ListenPort.empty()) config_.ListenPort = kStandardListenPort;
  if (config_.ListenPort != kStandardListenPort) port_.message(Kind::Warning, toCp1252(kNotStandardPort));
  if (!saveServiceConfig(paths_, config_)) {
    port_.message(Kind::Error, toCp1252(kCannotOverwrite));
    return;
  }
  close();
}

}  // namespace radioconf
