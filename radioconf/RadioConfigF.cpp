/*
 * Connects the window's controls to a presenter that holds the configuration, the selection and
 * the editing state. Most user actions follow one path: a slot passes the action, with the panel's
 * contents where needed, to presenter_, and showState then redraws from it. Panel fields are
 * copied into an InterfaceObj only when the presenter is called, so typing alone changes no stored
 * interface. Entering a field starts an edit through the event filter. Texts are CP1252 bytes in
 * the model and QString in the controls, converted at this border.
 */
#include "radioconf/RadioConfigF.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCollator>
#include <QFocusEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <memory>

#include "platform/AppDataFolder.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"
#include "radioconf/InfoF.h"

namespace radioconf {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;
namespace ui = platform::qt;

namespace {

// The list shows descriptions in German order, without regard to case; the
// file is written in the same order.
InterfaceList::Less germanOrder() {
  // The returned function shares ownership of the collator, so it and its copies stay usable after
  // this call ends.
  auto collator = std::make_shared<QCollator>(QLocale(QLocale::German, QLocale::Germany));
  collator->setCaseSensitivity(Qt::CaseInsensitive);
  return [collator](const std::string& a, const std::string& b) {
    // Comparing the raw bytes would put "Ä" (0xC4) after "Z" (0x5A); decoded and collated as
    // German it sorts with "A". Descriptions that differ only in case are equal, so neither is
    // less.
    return collator->compare(fromCp1252(a), fromCp1252(b)) < 0;
  };
}

}  // namespace

// The order matters: buildControls creates the widgets the later lines write to, and the presenter
// must be started with the data folder before showState reads from it.
TRadioConfigF::TRadioConfigF(platform::UserPort& port, QWidget* parent)
    : QMainWindow(parent), presenter_(port, germanOrder()) {
  buildControls();
  ProgramDataPath = GetCommonAppDataFolder();
  DataPathLb->setText(QString::fromStdString(ServicePaths::under(ProgramDataPath).conf));
  presenter_.start(ProgramDataPath);
  showState();
}

void TRadioConfigF::buildControls() {
  setObjectName(QStringLiteral("RadioConfigF"));
  setWindowTitle(QStringLiteral("Konfiguration BidCoS-Interfaces"));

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

  QStringList levels;
  for (const char* level : kLogLevelNames) levels << QString::fromLatin1(level);
  LogLevelCB = ui::dropDown("LogLevelCB", levels);
  // activated fires only when the user picks an entry, so setting the index in showState does not
  // come back here. The row number is the level index, one less than the number in the file.
  connect(LogLevelCB, &QComboBox::activated, this, [this](int index) { presenter_.chooseLogLevel(index); });
  LogFileLb = ui::label("LogFileLb", {});
  LogFileLb->setTextInteractionFlags(Qt::TextSelectableByMouse);

  InterfacesCaptionLb = ui::label("InterfacesCaptionLb", QStringLiteral("Interfaces"));
  // A label has no double-click signal, so the event filter catches it.
  InterfacesCaptionLb->installEventFilter(this);
  DataPathLb = ui::label("DataPathLb", {});
  DataPathLb->setTextInteractionFlags(Qt::TextSelectableByMouse);
  DataPathLb->hide();

  InterfacesLB = ui::atLeast(ui::named(new QListWidget, "InterfacesLB"), 200, 240);
  connect(InterfacesLB, &QListWidget::itemSelectionChanged, this, [this] {
    // Rebuilding or reselecting the list also changes the selection; without this test showState
    // would call the presenter and itself again.
    if (!filling_) InterfacesLBClick();
  });
  NewBt = ui::button("NewBt", QStringLiteral("&Neu"));
  DeleteBt = ui::button("DeleteBt", QStringLiteral("&Löschen"));
  connect(NewBt, &QPushButton::clicked, this, &TRadioConfigF::NewBtClick);
  connect(DeleteBt, &QPushButton::clicked, this, &TRadioConfigF::DeleteBtClick);

  InterfaceTypeCB = ui::dropDown("InterfaceTypeCB", {QStringLiteral("LAN"), QStringLiteral("USB")});
  connect(InterfaceTypeCB, &QComboBox::activated, this, &TRadioConfigF::InterfaceTypeCBChange);
  DescrEd = ui::lineEdit("DescrEd");
  SerialNoEd = ui::lineEdit("SerialNoEd");
  IPAddressEd = ui::lineEdit("IPAddressEd");
  IPAddressLb = ui::label("IPAddressLb", QStringLiteral("IP-Adresse"));
  AESKeyEd = ui::lineEdit("AESKeyEd");
  // Only the display is masked; text() still returns the real key, which interfaceFromControls
  // relies on.
  AESKeyEd->setEchoMode(QLineEdit::Password);
  AESActiveCB = ui::checkBox("AESActiveCB", QStringLiteral("AES-Key aktivieren"));
  // clicked is not emitted by setChecked, so filling the panel does not run this slot.
  connect(AESActiveCB, &QCheckBox::clicked, this, &TRadioConfigF::AESActiveCBClick);
  for (QWidget* w : std::initializer_list<QWidget*>{InterfaceTypeCB, DescrEd, SerialNoEd, IPAddressEd,
                                                    AESKeyEd, AESActiveCB})
    w->installEventFilter(this);
  SaveBt = ui::button("SaveBt", QStringLiteral("&Speichern"));
  CancelBt = ui::button("CancelBt", QStringLiteral("&Abbrechen"));
  connect(SaveBt, &QPushButton::clicked, this, &TRadioConfigF::SaveBtClick);
  connect(CancelBt, &QPushButton::clicked, this, &TRadioConfigF::CancelBtClick);

  DataPn = ui::group("DataPn");
  auto* panel = ui::column({ui::labelled(ui::label("TypeLb", QStringLiteral("Typ")), InterfaceTypeCB),
                            ui::labelled(ui::label("DescrLb", QStringLiteral("Beschreibung")), DescrEd),
                            ui::labelled(ui::label("SerialNoLb", QStringLiteral("Seriennummer")), SerialNoEd),
                            ui::labelled(IPAddressLb, IPAddressEd),
                            ui::labelled(ui::label("AESKeyLb", QStringLiteral("AES-Key")), AESKeyEd),
                            AESActiveCB, nullptr, ui::row({SaveBt, CancelBt})});
  InterfaceTypeCB->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Item 0 is the type row because it comes first in the column above; moving that row means
  // changing this index.
  panel->itemAt(0)->layout()->setAlignment(InterfaceTypeCB, Qt::AlignLeft);
  DataPn->setLayout(panel);
  DataPn->setMinimumWidth(288);

  CloseBt = ui::button("CloseBt", QStringLiteral("Beenden und Konfigurationsdatei &speichern"));
  CancelAllBt = ui::button("CancelAllBt", QStringLiteral("&Beenden ohne speichern"));
  connect(CloseBt, &QPushButton::clicked, this, &TRadioConfigF::CloseBtClick);
  connect(CancelAllBt, &QPushButton::clicked, this, &TRadioConfigF::CancelAllBtClick);
  // The cancel button answers Escape.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &TRadioConfigF::CancelAllBtClick);

  auto* logLevel = ui::labelled(ui::label("LogLevelLb", QStringLiteral("Log-Level")), LogLevelCB);
  logLevel->setAlignment(LogLevelCB, Qt::AlignLeft);
  auto* logFile = ui::labelled(ui::label("LogFileCaptionLb", QStringLiteral("Log-Datei")), LogFileLb);
  auto* top = ui::row({logLevel, logFile});
  top->setStretch(1, 1);
  top->setSpacing(24);
  auto* list = ui::column(
      {ui::row({InterfacesCaptionLb, DataPathLb, nullptr}), InterfacesLB, ui::row({NewBt, DeleteBt})});
  auto* middle = ui::row({list, DataPn});
  middle->setStretch(0, 1);
  middle->setStretch(1, 1);
  auto* bottom = ui::row({CloseBt, CancelAllBt});

  auto* client = ui::atLeast(ui::named(new QWidget, "ClientArea"), 536, 513);
  auto* all = ui::column({top, middle, bottom});
  all->setStretch(1, 1);
  all->setSpacing(12);
  all->setContentsMargins(16, 12, 16, 16);
  client->setLayout(all);
  setCentralWidget(client);
  // The list has no event filter installed, so giving it the focus starts no edit.
  InterfacesLB->setFocus();

  // The dialog is created once, reused for each showing and deleted with this window, its parent.
  infoF_ = new TInfoF(this);

  // Single border: the window keeps the size its layout asks for, centred
  // on the screen.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // The size must be settled before the window is centred, as width() and height() are used below.
  adjustSize();
  if (QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // For an area 1920 wide starting at 0 the centre is 959; a window 600 wide then gets its left
    // edge at 659.
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

std::string TRadioConfigF::GetCommonAppDataFolder() {
  return platform::commonAppDataFolder();
}

// Redraws the window from the presenter and may be called after any action. filling_ is set while
// the list changes, so the selection signals it causes are ignored.
void TRadioConfigF::showState() {
  filling_ = true;
  const InterfaceList& items = presenter_.config().interfaces;
  // Rows are compared with the model first, and an unchanged list is left alone. The count is
  // tested before the texts, so item(i) exists for each index reached.
  bool same = InterfacesLB->count() == items.size();
  for (int i = 0; same && i < items.size(); ++i)
    same = InterfacesLB->item(i)->text() == fromCp1252(items.at(i).Descr);
  if (!same) {
    InterfacesLB->clear();
    for (const InterfaceObj& item : items.items()) InterfacesLB->addItem(fromCp1252(item.Descr));
  }
  // A negative row means that nothing is selected.
  const int row = presenter_.selected();
  if (row >= 0) {
    InterfacesLB->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  } else {
    InterfacesLB->clearSelection();
    // Clearing the selection leaves the current item in place, so that is reset separately.
    InterfacesLB->setCurrentRow(-1);
  }
  filling_ = false;

  LogLevelCB->setCurrentIndex(presenter_.logLevelIndex());
  LogFileLb->setText(QString::fromStdString(presenter_.logFolderText()));
  // Without a panel from the presenter the fields stay as they are, so a redraw does not wipe what
  // the user has typed.
  if (std::optional<InterfaceObj> panel = presenter_.takePanel()) showPanel(*panel);

  // During an edit the list and its buttons are locked, so the selection cannot move away from the
  // interface in the panel. The buttons and menu entries that end without saving stay usable,
  // because the presenter is asked first.
  const bool editing = presenter_.editing();
  InterfacesLB->setEnabled(!editing);
  NewBt->setEnabled(!editing);
  DeleteBt->setEnabled(!editing);
  CloseBt->setEnabled(!editing);
  SaveBt->setEnabled(editing);
  CancelBt->setEnabled(editing);
}

void TRadioConfigF::showPanel(const InterfaceObj& item) {
  // Types other than kLanInterface, an empty one included, are shown as USB.
  const bool lan = item.InterfaceType == kLanInterface;
  InterfaceTypeCB->setCurrentIndex(lan ? 0 : 1);
  setIpAddressEnabled(lan);
  DescrEd->setText(fromCp1252(item.Descr));
  SerialNoEd->setText(fromCp1252(item.SerialNo));
  IPAddressEd->setText(fromCp1252(item.IPAddress));
  AESKeyEd->setText(fromCp1252(item.AESKey));
  AESActiveCB->setChecked(item.AESKeyActive);
  AESKeyEd->setEnabled(item.AESKeyActive);
}

// Disabling keeps the text, so an address typed for LAN survives a switch to USB and back.
void TRadioConfigF::setIpAddressEnabled(bool enabled) {
  IPAddressEd->setEnabled(enabled);
  IPAddressLb->setEnabled(enabled);
}

// Disabled fields are read too: an inactive key is kept with its flag off, and a USB interface
// keeps its address text.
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

// The filter only observes; each event goes on to the base class and so reaches its widget as
// usual.
bool TRadioConfigF::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched != InterfacesCaptionLb) {
    // Entering a field, as the user does it; not the window coming back to
    // the front or a closed drop-down returning the focus.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && watched != AESActiveCB)
      BeginInterfaceEdit();
  } else if (event->type() == QEvent::MouseButtonRelease && watched == AESActiveCB) {
    // The check box starts the edit on mouse release instead of on focus. The filter runs before
    // the box handles the release, so showState draws the old state first and the user's toggle is
    // applied on top of it.
    BeginInterfaceEdit();
  } else if (event->type() == QEvent::MouseButtonDblClick && watched == InterfacesCaptionLb) {
    InterfacesCaptionDblClick();
  }
  return QMainWindow::eventFilter(watched, event);
}

void TRadioConfigF::BeginInterfaceEdit() {
  // Moving from field to field brings a focus event each time; only the first may begin the edit.
  if (presenter_.editing()) return;
  presenter_.beginEdit();
  showState();
}

void TRadioConfigF::InterfacesLBClick() {
  const QList<QListWidgetItem*> picked = InterfacesLB->selectedItems();
  // The signal also comes when the selection becomes empty, and then there is no row to report.
  if (picked.isEmpty()) return;
  presenter_.select(InterfacesLB->row(picked.front()));
  showState();
}

void TRadioConfigF::NewBtClick() {
  presenter_.newInterface(interfaceFromControls());
  showState();
  // The focus is set after showState has refreshed the controls. Its reason is one the event
  // filter accepts, so this counts as entering the field.
  DescrEd->setFocus(Qt::OtherFocusReason);
}

void TRadioConfigF::SaveBtClick() {
  presenter_.save(interfaceFromControls());
  // The redraw takes the outcome from the presenter: while it still reports editing, the Save and
  // Cancel buttons stay enabled.
  showState();
}

void TRadioConfigF::CancelBtClick() {
  presenter_.cancel(interfaceFromControls());
  showState();
}

void TRadioConfigF::DeleteBtClick() {
  presenter_.remove();
  showState();
}

// Only the address field follows the choice here; the type reaches the presenter with the next
// call that reads the panel.
void TRadioConfigF::InterfaceTypeCBChange() {
  setIpAddressEnabled(InterfaceTypeCB->currentText() == QLatin1String("LAN"));
}

void TRadioConfigF::AESActiveCBClick() {
  AESKeyEd->setEnabled(AESActiveCB->isChecked());
}

void TRadioConfigF::InterfacesCaptionDblClick() {
  DataPathLb->setVisible(!DataPathLb->isVisible());
}

void TRadioConfigF::InfoMpClick() {
  infoF_->exec();
}

void TRadioConfigF::endWithoutSaving() {
  if (!presenter_.mayEndWithoutSaving()) return;
  // The flag goes first because close() runs closeEvent at once, which then does not ask again.
  ending_ = true;
  close();
}

void TRadioConfigF::CancelAllBtClick() {
  endWithoutSaving();
}

void TRadioConfigF::CloseWithoutSaveMpClick() {
  endWithoutSaving();
}

void TRadioConfigF::CloseBtClick() {
  // A false result leaves the window open and the state untouched.
  if (!presenter_.saveAndEnd()) return;
  ending_ = true;
  close();
}

// The presenter is asked last, so its question comes up only for a close from the window system
// that no button or menu entry has already settled.
void TRadioConfigF::closeEvent(QCloseEvent* event) {
  // The title bar's close button mid-edit asks as "Beenden ohne speichern"
  // does; a close request of another program (an updater) does not.
  if (!ending_ && event->spontaneous() && !presenter_.mayEndWithoutSaving()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

}  // namespace radioconf
