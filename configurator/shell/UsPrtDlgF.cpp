/*
 * Lets the user pick project entries and the parts to print, then starts the job on a printer that
 * lives as long as the dialog. The constructor fills one list with objects and one with modules,
 * and the visible tab decides which of them counts. choice() reads the widgets into a PrintChoice
 * at the moment it is called, and print() passes that on together with the printer and AktPrtFont.
 * Printer setup and font choice only change these two and start no job.
 */
#include "configurator/shell/UsPrtDlgF.h"

#include <QDate>
#include <QPrintDialog>

#include "configurator/shell/QtPrintCanvas.h"
#include "configurator/shell/core/Settings.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace shell {

using namespace platform::qt;

namespace {

QListWidget* entryList(const char* name, const std::vector<std::string>& texts) {
  auto* list = named(new QListWidget, name);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The rows follow sortOrder, so a row number is not the entry's index in the project. That is
  // why choice() hands over texts instead of rows.
  for (std::size_t i : sortOrder(nullptr, texts)) list->addItem(fromCp1252(texts[i]));
  // The dialog opens with "only marked" checked, so marking the first entry gives an immediate
  // print something to work on. An empty list has no item 0, hence the test.
  if (list->count() > 0) list->item(0)->setSelected(true);
  return list;
}

template <class T>
std::vector<std::string> namesOf(const model::StringList<T>& list) {
  std::vector<std::string> names;
  for (const auto& e : list) names.push_back(e.text);
  return names;
}

}  // namespace

TUsPrtDlgF::TUsPrtDlgF(const model::Project& project, platform::UserPort& port, FileChooser* files,
                       QWidget* parent)
    : QDialog(parent),
      project_(project),
      port_(port),
      files_(files),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setObjectName("UsPrtDlgF");
  setWindowTitle(QStringLiteral("Drucken"));
  PageControl = named(new QTabWidget, "PageControl");
  ObjPage = named(new QWidget, "ObjPage");
  Modulpage = named(new QWidget, "Modulpage");
  ObjListBox = entryList("ObjListBox", namesOf(project_.ObjList));
  ModListBox = entryList("ModListBox", namesOf(project_.ModulList));
  ObjPage->setLayout(column({ObjListBox}));
  Modulpage->setLayout(column({ModListBox}));
  PageControl->addTab(ObjPage, QStringLiteral("Objekte"));
  PageControl->addTab(Modulpage, QStringLiteral("Module"));

  PrintersetupBtn = button("PrintersetupBtn", QStringLiteral("Drucker &einrichten"));
  FontBtn = button("FontBtn", QStringLiteral("&Schriftart"));
  PrtAktEintrCB = checkBox("PrtAktEintrCB", QStringLiteral("nur markierte Einträge"));
  ObjGB = group("ObjGB", QStringLiteral("Druckauswahl Objekte"));
  PrtObjDefCB = checkBox("PrtObjDefCB", QStringLiteral("Objekt-Definitionen"));
  PrtMakroCB = checkBox("PrtMakroCB", QStringLiteral("Makros"));
  PrtHdwCB = checkBox("PrtHdwCB", QStringLiteral("Hardwareinfo"));
  PrtRoomCB = checkBox("PrtRoomCB", QStringLiteral("Raum"));
  PrtNoteCB = checkBox("PrtNoteCB", QStringLiteral("Notizen"));
  for (QCheckBox* b : {PrtAktEintrCB, PrtObjDefCB, PrtMakroCB, PrtHdwCB}) b->setChecked(true);
  ObjGB->setLayout(column({PrtObjDefCB, PrtMakroCB, PrtHdwCB, PrtRoomCB, PrtNoteCB}));
  PrintBtn = button("PrintBtn", QStringLiteral("&Drucken"));
  OKBtn = button("OKBtn", QStringLiteral("&OK"));
  setLayout(
      row({PageControl, column({PrintersetupBtn, FontBtn, PrtAktEintrCB, ObjGB, nullptr, PrintBtn, OKBtn})}));
  resize(458, 352);
  // chooseFont uses files_ without testing it, so the button that leads there must not be
  // reachable when files_ is null.
  if (!files_) FontBtn->hide();

  // A caller may replace this function or empty it; the button's handler tests for an empty one
  // and ignores the result, since the settings are kept in printer_ itself.
  setupPrinter = [this](QPrinter& printer) {
    QPrintDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
  };
  connect(PageControl, &QTabWidget::currentChanged, this, [this] {
    const bool modules = PageControl->currentWidget() == Modulpage;
    // Modules are printed with the hardware box checked and locked. Going back to the objects only
    // unlocks it: a box the user had cleared before the switch stays checked.
    if (modules) PrtHdwCB->setChecked(true);
    PrtHdwCB->setEnabled(!modules);
  });
  connect(PrintersetupBtn, &QPushButton::clicked, this, [this] {
    if (setupPrinter) setupPrinter(*printer_);
  });
  connect(FontBtn, &QPushButton::clicked, this, &TUsPrtDlgF::chooseFont);
  connect(PrintBtn, &QPushButton::clicked, this, [this] { print(); });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TUsPrtDlgF::~TUsPrtDlgF() = default;

void TUsPrtDlgF::chooseFont() {
  FontChoice f;
  if (!AktPrtFont.family().isEmpty()) {
    f.name = toCp1252(AktPrtFont.family());
    f.size = AktPrtFont.pointSize();
    // The style packs bold as 1 and italic as 2, so bold italic is 3. The two bit tests after the
    // dialog split it up again.
    f.style = static_cast<std::uint8_t>((AktPrtFont.bold() ? 1 : 0) | (AktPrtFont.italic() ? 2 : 0));
  } else {
    f.name = "Sans Serif";
    f.size = 8;
  }
  // The dialog's font is taken also when it is cancelled.
  files_->chooseFont(f);
  AktPrtFont = QFont(fromCp1252(f.name), f.size);
  AktPrtFont.setBold(f.style & 1);
  AktPrtFont.setItalic(f.style & 2);
}

PrintChoice TUsPrtDlgF::choice() const {
  PrintChoice c;
  c.modules = PageControl->currentWidget() == Modulpage;
  c.onlyMarked = PrtAktEintrCB->isChecked();
  c.definitions = PrtObjDefCB->isChecked();
  c.macros = PrtMakroCB->isChecked();
  c.hardware = PrtHdwCB->isChecked();
  c.room = PrtRoomCB->isChecked();
  c.notes = PrtNoteCB->isChecked();
  const QListWidget* list = c.modules ? ModListBox : ObjListBox;
  // With three rows and only the second marked, this yields one entry while onlyMarked is set and
  // all three otherwise. If onlyMarked is set and nothing is marked, entries stays empty.
  for (int i = 0; i < list->count(); ++i)
    if (!c.onlyMarked || list->item(i)->isSelected()) c.entries.push_back(toCp1252(list->item(i)->text()));
  c.date = toCp1252(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));  // the German form
  return c;
}

// The choice is taken afresh on each call and the dialog stays open, so the user can print several
// selections in a row.
bool TUsPrtDlgF::print() {
  return PrintProjectOn(*printer_, AktPrtFont, project_, choice(), port_);
}

}  // namespace shell
