/*
 * Builds the room and the radiator thermostat dialog on a common base that makes the shared
 * controls and finds the row of the set point. The caller fills Sollwert, and for the radiator
 * also AktFHTRec, before Init(), and reads the results from the same fields. The room dialog
 * changes Sollwert only on OK. The radiator dialog stores each choice as it is made or when its
 * box loses the focus, so its OK merely accepts.
 */
#include "visuclient/ui/ThermostatDialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"
#include "visuclient/core/ThermostatRules.h"

namespace visu {

using platform::qt::button;
using platform::qt::label;
using platform::qt::named;

namespace {

QStringList toList(const std::vector<std::string>& entries) {
  QStringList out;
  for (const std::string& e : entries) out << platform::qt::fromCp1252(e);
  return out;
}

}  // namespace

// Makes the shared controls but does not place them; the derived constructor lays them out and
// then calls FormCreate(). The radiator flag decides which set points the list offers.
TThermostatDialog::TThermostatDialog(bool radiator, const ClientFormat& format, QWidget* parent)
    : QDialog(parent), format_(format) {
  ObjNamLb = label("ObjNamLb", QString());
  QFont bold = ObjNamLb->font();
  bold.setBold(true);
  ObjNamLb->setFont(bold);
  QPalette pal = ObjNamLb->palette();
  pal.setColor(QPalette::WindowText, Qt::blue);
  ObjNamLb->setPalette(pal);
  SollTempCB = platform::qt::dropDown("SollTempCB", toList(SetPointEntries(radiator, format)));
  SollTempCB->setMaxVisibleItems(16);
  OKBtn = button("OKBtn", "&OK");
  OKBtn->setDefault(true);
  CancelBtn = button("CancelBtn", "&Abbruch");
  connect(CancelBtn, &QPushButton::clicked, this, &TThermostatDialog::CancelBtnClick);
}

// Must come last in a derived constructor: adjustSize() needs the finished layout, and the height
// measured here is the one closeEvent() returns to.
void TThermostatDialog::FormCreate() {
  adjustSize();
  StdHeight = height();
  OKBtnTop = OKBtn->y();
}

// Searches the texts actually in the box, so the row found fits the list on show. The texts were
// made with the same format_ that is used to compare them.
void TThermostatDialog::selectSetPoint() {
  std::vector<std::string> entries;
  for (int i = 0; i < SollTempCB->count(); ++i)
    entries.push_back(platform::qt::toCp1252(SollTempCB->itemText(i)));
  SollTempCB->setCurrentIndex(SetPointRow(entries, Sollwert, format_));
}

void TThermostatDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  activateWindow();
}

void TThermostatDialog::closeEvent(QCloseEvent* event) {
  // Only a window that has grown is set back; a StdHeight of 0 means it was never measured.
  if (StdHeight > 0 && height() > StdHeight) resize(width(), StdHeight);
  QDialog::closeEvent(event);
}

TRoomContrWinF::TRoomContrWinF(const ClientFormat& format, QWidget* parent)
    : TThermostatDialog(false, format, parent) {
  setObjectName("RoomContrWinF");
  setWindowTitle("Raumthermostat");
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  auto* all = new QVBoxLayout(this);
  all->addWidget(ObjNamLb);
  auto* temp = new QHBoxLayout;
  temp->addWidget(label("TempLb", "Temp. °C", SollTempCB));
  temp->addWidget(SollTempCB, 1);
  all->addLayout(temp);
  all->addLayout(platform::qt::row({nullptr, OKBtn, CancelBtn}));
  connect(OKBtn, &QPushButton::clicked, this, &TRoomContrWinF::OKBtnClick);
  FormCreate();
}

void TRoomContrWinF::Init() {
  selectSetPoint();
}

void TRoomContrWinF::OKBtnClick() {
  // With no row chosen, or a text that gives no number, Sollwert keeps its value and the dialog is
  // still accepted.
  if (SollTempCB->currentIndex() >= 0)
    if (const auto v = RoomSetPointOf(platform::qt::toCp1252(SollTempCB->currentText()), format_))
      Sollwert = *v;
  accept();
}

TFHTContrWinF::TFHTContrWinF(const ClientFormat& format, DateTimeClock clock, QWidget* parent)
    : TThermostatDialog(true, format, parent), clock_(std::move(clock)) {
  // Without a clock from the caller the system time is used, so later calls need no check.
  if (!clock_) clock_ = [] { return QDateTime::currentDateTime(); };
  setObjectName("FHTContrWinF");
  setWindowTitle("Heizkörperthermostat");
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  ModusCB = platform::qt::dropDown("ModusCB", {"Auto", "Manuell", "Dauer_lang", "Dauer_kurz"});
  IstTempPnl = label("IstTempPnl", QString());
  IstTempPnl->setFrameShape(QFrame::Panel);
  IstTempPnl->setFrameShadow(QFrame::Sunken);
  IstTempPnl->setAlignment(Qt::AlignCenter);
  IstTempPnl->setMinimumWidth(60);

  KofferPnl = named(new QFrame, "KofferPnl");
  KofferPnl->setFrameShape(QFrame::Panel);
  KofferPnl->setFrameShadow(QFrame::Raised);
  DateTimePicker = named(new QDateEdit, "DateTimePicker");
  DateTimePicker->setCalendarPopup(true);
  DateTimePicker->setDisplayFormat("dd.MM.yyyy");
  KoffTimeCB = platform::qt::dropDown("KoffTimeCB", toList(HalfHourEntries()));
  OKKoffBtn = button("OKKoffBtn", "&OK");
  CancelKoffBtn = button("CancelKoffBtn", "&Abbruch");
  auto* koffer = new QHBoxLayout(KofferPnl);
  koffer->addWidget(label("KofferLb", "bis", DateTimePicker));
  koffer->addWidget(DateTimePicker);
  koffer->addWidget(KoffTimeCB);
  koffer->addWidget(OKKoffBtn);
  koffer->addWidget(CancelKoffBtn);
  // Hidden before FormCreate() runs, so that the standard height is measured without this panel.
  KofferPnl->hide();

  auto* grid = new QGridLayout;
  grid->addWidget(label("TempLb", "Temp. °C", SollTempCB), 0, 0);
  grid->addWidget(SollTempCB, 0, 1);
  grid->addWidget(label("ModusLb", "Modus", ModusCB), 1, 0);
  grid->addWidget(ModusCB, 1, 1);
  grid->addWidget(label("IstTempLb", "Ist-Temperatur °C"), 2, 0);
  grid->addWidget(IstTempPnl, 2, 1, Qt::AlignLeft);
  auto* all = new QVBoxLayout(this);
  auto* frame = named(new QFrame, "FHTFrame");  // the frameless window's edge
  frame->setFrameShape(QFrame::Box);
  all->setContentsMargins(0, 0, 0, 0);
  all->addWidget(frame);
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(ObjNamLb);
  inner->addLayout(grid);
  inner->addWidget(KofferPnl);
  inner->addLayout(platform::qt::row({nullptr, OKBtn, CancelBtn}));

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  // activated comes only from the user's choice, not from setCurrentIndex(), so filling the boxes
  // in Init() triggers none of these handlers.
  connect(SollTempCB, &QComboBox::activated, this, &TFHTContrWinF::SollTempCBExit);
  connect(ModusCB, &QComboBox::activated, this, [this] {
    ModusCBChange();
    ModusCBExit();
  });
  connect(OKKoffBtn, &QPushButton::clicked, this, &TFHTContrWinF::OKKoffBtnClick);
  connect(CancelKoffBtn, &QPushButton::clicked, this, &TFHTContrWinF::CancelKoffBtnClick);
  SollTempCB->installEventFilter(this);
  ModusCB->installEventFilter(this);
  FormCreate();
}

void TFHTContrWinF::Init(TPSObj& obj) {
  // The pointer is kept, not a copy of the object.
  ObjP = &obj;
  ObjNamLb->setText(platform::qt::fromCp1252(obj.ObjDescr));
  selectSetPoint();
  // A mode outside the rows 0 to 3 clears the selection instead of picking a wrong entry.
  ModusCB->setCurrentIndex(AktFHTRec.Modus >= 0 && AktFHTRec.Modus < ModusCB->count() ? AktFHTRec.Modus : -1);
  IstTempPnl->setText(platform::qt::fromCp1252(FormatFixed(AktFHTRec.CurTemp, 1, format_)));
}

void TFHTContrWinF::FormShow() {
  // Set anew at each showing, two days ahead: on the 30th of a month with 31 days it offers the
  // 1st of the next.
  DateTimePicker->setDate(clock_().date().addDays(2));
}

void TFHTContrWinF::showEvent(QShowEvent* event) {
  FormShow();
  TThermostatDialog::showEvent(event);
}

bool TFHTContrWinF::eventFilter(QObject* watched, QEvent* event) {
  // Leaving a box stores its value as a choice does. The event is then passed on, so the box still
  // handles its own loss of focus.
  if (event->type() == QEvent::FocusOut) {
    if (watched == SollTempCB) SollTempCBExit();
    if (watched == ModusCB) ModusCBExit();
  }
  return TThermostatDialog::eventFilter(watched, event);
}

void TFHTContrWinF::SollTempCBExit() {
  if (SollTempCB->currentIndex() < 0) return;  // nothing chosen: the set point stays
  const auto v = RadiatorSetPointOf(platform::qt::toCp1252(SollTempCB->currentText()), format_);
  if (!v) return;
  Sollwert = v->Sollwert;
  // Only some results carry a mode; without one the mode stays as it is.
  if (v->Modus) AktFHTRec.Modus = *v->Modus;
}

void TFHTContrWinF::showKoffer(bool dateNotTime) {
  DateTimePicker->setVisible(dateNotTime);
  KoffTimeCB->setVisible(!dateNotTime);
  KofferPnl->show();
  // While the panel is open its own cancel button takes over; both panel buttons bring this one
  // back.
  CancelBtn->hide();
  adjustSize();
}

// Goes by the entry's text, while OKKoffBtnClick() goes by rows 2 and 3. Renaming or reordering
// the entries of ModusCB means changing both.
void TFHTContrWinF::ModusCBChange() {
  const QString m = ModusCB->currentText();
  if (m == "Dauer_lang") {
    showKoffer(true);
  } else if (m == "Dauer_kurz") {
    KoffTimeCB->setCurrentIndex(HalfHourPreselect(clock_().time().hour()));
    showKoffer(false);
  }
}

void TFHTContrWinF::ModusCBExit() {
  AktFHTRec.Modus = ModusCB->currentIndex();
}

void TFHTContrWinF::OKKoffBtnClick() {
  // Read once, so that the day and the time of day belong to the same moment even around midnight.
  const QDateTime now = clock_();
  if (ModusCB->currentIndex() == 2) {
    const QDate d = DateTimePicker->date();
    AktFHTRec.Koffer = KofferLong({d.year(), d.month(), d.day()});
  } else if (ModusCB->currentIndex() == 3 && KoffTimeCB->currentIndex() >= 0) {
    const QDate today = now.date();
    // Row 37 stands for 37 * 30 = 1110 minutes. The current time is passed in seconds since
    // midnight, so 14:20:00 gives 51600.
    AktFHTRec.Koffer =
        KofferShort(KoffTimeCB->currentIndex() * 30, {today.year(), today.month(), today.day()},
                    now.time().msecsSinceStartOfDay() / 1000);
  }
  // The panel also closes when no end was stored, as with no time selected; Koffer then keeps its
  // former value.
  KofferPnl->hide();
  CancelBtn->show();
  adjustSize();
}

void TFHTContrWinF::CancelKoffBtnClick() {
  KofferPnl->hide();
  // Back to "Auto" without touching Koffer. Being set by code, this does not open the panel again.
  ModusCB->setCurrentIndex(0);
  CancelBtn->show();
  adjustSize();
}

}  // namespace visu
