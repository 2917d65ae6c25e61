/*
 * Edits the public holidays and the special days through the PubHolis core, which holds the whole
 * state while the window is open. User input goes to the core first, and showList and showDates
 * then redraw the controls from it, with signals blocked so that the redraw does not count as
 * input. editPublicHolidays fills the core before the window shows and copies the texts back only
 * after OK.
 */
#include "configurator/shell/PubHolisF.h"

#include <QDate>
#include <QLabel>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedLayout>

#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace shell {

using namespace platform::qt;

namespace {

platform::DateParts partsOf(const QDate& d) {
  return platform::DateParts{d.year(), d.month(), d.day(), 0};
}
// A combination that is no calendar day, such as 30 February, gives an invalid QDate.
QDate dateOf(const platform::DateParts& d) {
  return QDate(d.year, d.month, d.day);
}

QDateEdit* datePicker(const char* name) {
  auto* picker = named(new QDateEdit, name);
  picker->setCalendarPopup(true);
  picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  return picker;
}

}  // namespace

TfmPubHolis::TfmPubHolis(platform::UserPort& port, QWidget* parent) : QDialog(parent), port_(port) {
  setObjectName("fmPubHolis");
  setWindowTitle(QStringLiteral("Feiertage"));
  pcPubHolis = named(new QTabWidget, "pcPubHolis");

  tsHolis = named(new QWidget, "tsHolis");
  auto* holis = column({label(
      "lbHolis", QStringLiteral("Feiertage, die in Zeittabellen wie Sonntage behandelt werden sollen"))});
  // The loop runs in display order, but each box is stored under its code index i. boxes[i],
  // holidayCodes()[i] and core_.checked[i] therefore always mean the same holiday, wherever the
  // box stands in the column.
  for (std::size_t i : holidayBoxOrder()) {
    const HolidayCode& h = holidayCodes()[i];
    boxes[i] = checkBox(h.box, fromCp1252(h.caption));
    holis->addWidget(boxes[i]);
  }
  holis->addStretch();
  tsHolis->setLayout(holis);

  tsFreeDays = named(new QWidget, "tsFreeDays");
  auto* freeLabel =
      label("lbFreeDays", QStringLiteral("Spezielle Tage und Zeiträume, die in Zeittabellen wie "
                                         "Sonntage behandlelt werden sollen"));
  freeLabel->setWordWrap(true);
  lbPubHolis = named(new QListWidget, "lbPubHolis");
  btCreateHolis = button("btCreateHolis", QStringLiteral("&Tage einfügen"));
  btDelete = button("btDelete", QStringLiteral("Tage &löschen"));
  auto* listPart = new QWidget;
  listPart->setLayout(column({lbPubHolis, row({btCreateHolis, btDelete, nullptr})}));
  // The date panel lies over the list and its buttons while a day is made.
  pnDate = named(new QFrame, "pnDate");
  pnDate->setFrameShape(QFrame::StyledPanel);
  DatePickerVon = datePicker("DatePickerVon");
  DatePickerBis = datePicker("DatePickerBis");
  btDateCancel = button("btDateCancel", QStringLiteral("&Abbrechen"));
  btDateOK = button("btDateOK", QStringLiteral("&OK"));
  pnDate->setLayout(
      column({row({label("lbVon", QStringLiteral("Von"), DatePickerVon), DatePickerVon, nullptr}),
              row({label("lbBis", QStringLiteral("Bis"), DatePickerBis), DatePickerBis, nullptr}),
              row({nullptr, btDateOK, btDateCancel}), nullptr}));
  auto* stackHolder = new QWidget;
  auto* stack = new QStackedLayout(stackHolder);
  // StackAll keeps both widgets visible, where the default mode would show just one. Hiding pnDate
  // is thus enough to uncover the list.
  stack->setStackingMode(QStackedLayout::StackAll);
  stack->addWidget(listPart);
  stack->addWidget(pnDate);
  tsFreeDays->setLayout(column({freeLabel, stackHolder}));

  pcPubHolis->addTab(tsHolis, QStringLiteral("Allgemeine Feiertage"));
  pcPubHolis->addTab(tsFreeDays, QStringLiteral("Spezielle Tage"));
  btCancel = button("btCancel", QStringLiteral("&Abbrechen"));
  btOK = button("btOK", QStringLiteral("&OK"));
  btOK->setDefault(true);
  setLayout(column({pcPubHolis, row({nullptr, btCancel, btOK})}));
  resize(300, 556);

  for (std::size_t i = 0; i < kHolidayCount; ++i)
    connect(boxes[i], &QCheckBox::toggled, this, [this, i](bool on) { core_.checked[i] = on; });
  // Qt reports row -1 when no row is current, and that value goes to the core as well.
  connect(lbPubHolis, &QListWidget::currentRowChanged, this, [this](int row) { core_.select(row); });
  connect(btCreateHolis, &QPushButton::clicked, this, [this] {
    core_.createDays();
    showDates();
    DatePickerVon->setFocus();
  });
  // Both pickers are redrawn after a change to one, so any adjustment the core makes to either
  // date shows at once.
  connect(DatePickerVon, &QDateEdit::dateChanged, this, [this](const QDate& d) {
    core_.setFrom(partsOf(d));
    showDates();
  });
  connect(DatePickerBis, &QDateEdit::dateChanged, this, [this](const QDate& d) {
    core_.setTo(partsOf(d));
    showDates();
  });
  connect(btDateOK, &QPushButton::clicked, this, [this] {
    // If the core refuses the dates, the panel stays open with them for correction.
    if (!core_.confirmDate(port_)) return;
    showList();
    showDates();
  });
  connect(btDateCancel, &QPushButton::clicked, this, [this] {
    core_.cancelDate();
    showDates();
  });
  connect(btDelete, &QPushButton::clicked, this, [this] {
    if (core_.deleteSelected(port_)) showList();
  });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btOK, &QPushButton::clicked, this, [this] {
    // Must come before accept, because editPublicHolidays reads the core's texts as soon as exec
    // returns.
    core_.ok();
    accept();
  });
  pnDate->hide();
}

void TfmPubHolis::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for example on restoring a minimised window.
  // Running FormShow then would reload the core in the middle of an edit.
  if (!event->spontaneous()) FormShow();
}

void TfmPubHolis::FormShow() {
  // The core must be set up first, as the boxes, list and dates below are read from it.
  core_.show(partsOf(QDate::currentDate()));
  for (std::size_t i = 0; i < kHolidayCount; ++i) {
    // Without the blocker, setChecked would fire toggled and write back into core_.checked.
    QSignalBlocker block(boxes[i]);
    boxes[i]->setChecked(core_.checked[i]);
  }
  showList();
  showDates();
}

void TfmPubHolis::showList() {
  // clear() would otherwise report row -1 to core_.select, and the selection would be gone before
  // setCurrentRow asks for it.
  QSignalBlocker block(lbPubHolis);
  lbPubHolis->clear();
  for (const std::string& e : core_.entries()) lbPubHolis->addItem(fromCp1252(e));
  lbPubHolis->setCurrentRow(core_.selected());
}

// The pickers show the core's dates; only a change by the user reaches it.
void TfmPubHolis::showDates() {
  // Both dates are read before either picker changes. The blocker also prevents a loop, since
  // dateChanged itself calls showDates.
  for (auto [picker, date] : {std::pair{DatePickerVon, core_.from()}, std::pair{DatePickerBis, core_.to()}}) {
    QSignalBlocker block(picker);
    picker->setDate(dateOf(date));
  }
  pnDate->setVisible(core_.panelShown());
  // The panel shares its area with the list and must lie on top to receive the clicks.
  if (core_.panelShown()) pnDate->raise();
}

bool editPublicHolidays(TfmPubHolis& window, model::TEinstData& einst) {
  window.core().Feiertage = einst.Feiertage;
  window.core().FreieTage = einst.FreieTage;
  // On cancel einst stays untouched. What was changed in the core does not matter, as the next
  // call overwrites both texts.
  if (window.exec() != QDialog::Accepted) return false;
  einst.Feiertage = window.core().Feiertage;
  einst.FreieTage = window.core().FreieTage;
  return true;
}

}  // namespace shell
