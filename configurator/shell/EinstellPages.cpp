// The settings window's general, folders, security and PC-mode pages.
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <climits>

#include "configurator/model/MachineSettings.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/shell/EinstellF.h"
#include "configurator/shell/PubHolisF.h"
#include "configurator/shell/UserAdminF.h"
#include "configurator/shell/core/AccessRights.h"
#include "configurator/shell/core/FoldersPage.h"
#include "configurator/shell/core/TimeTables.h"
#include "platform/AppDataFolder.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace shell {

using namespace platform::qt;

namespace {

// Literals with umlauts are written as Windows-1252 bytes in hex escapes, and this turns them into
// Qt text. A hex escape swallows every hex digit after it, so a literal must be split where a
// letter from a to f follows: \xF6 directly before "ffnen" would otherwise be read as one longer
// number.
QString cp(const char* text) {
  return fromCp1252(text);
}

QPushButton* cmd(const char* name, const char* caption) {
  return button(name, cp(caption));
}

// For boxes listed in generalFlags() the name is a key, not just a label: flagBox finds the box by
// it, so renaming one side alone cuts the link between box and setting.
QCheckBox* box(const char* name, const char* caption) {
  return checkBox(name, cp(caption));
}

// A minimum above the maximum asks for a practically open range: seRequestLimit passes 1 and 0 and
// gets -999999 to 999999. Handed on unchanged, Qt would make the minimum, 1, the only value
// allowed.
QSpinBox* spin(const char* name, int min, int max) {
  auto* s = named(new QSpinBox, name);
  if (min > max) {
    min = -999999;
    max = 999999;
  }
  s->setRange(min, max);
  return s;
}

QFrame* panel(const char* name, QLayout* layout) {
  auto* f = named(new QFrame, name);
  f->setLayout(layout);
  f->layout()->setContentsMargins(0, 0, 0, 0);
  return f;
}

QGroupBox* titled(const char* name, const char* title, QLayout* layout) {
  QGroupBox* g = group(name, cp(title));
  g->setLayout(layout);
  return g;
}

// Converts back to the Windows-1252 bytes in which the project keeps its strings; the counterpart
// of fromCp1252.
std::string text(const QLineEdit* e) {
  return toCp1252(e->text());
}

}  // namespace

// Creates the widgets, hides those without a service behind them, lays them out and connects the
// signals. Project values come later through initGeneralPage, so the toggled handlers connected
// here also run while that method sets the boxes, unless it blocks the signal.
QWidget* TEinstellF::buildGeneralPage() {
  auto* page = named(new QWidget, "GeneralPg");
  ShowHintCB = box("ShowHintCB", "Hinweise am &Mauszeiger anzeigen");
  MainVorneCB = box("MainVorneCB", "Hauptfenster immer im Vordergrund vor allen Fenstern");
  AutoSaveCB = box("AutoSaveCB", "Automatische Sicherungen");
  SaveFilesCountSE = spin("SaveFilesCountSE", 1, 99);
  AutoSaveMinutesSE = spin("AutoSaveMinutesSE", 2, 240);
  AutoLoadCB = box("AutoLoadCB",
                   "Letztes Projekt bei Start automatisch \xF6"
                   "ffnen");
  PCModeAutostartCB = box("PCModeAutostartCB", "Im PC-Modus Ausf\xFChrung bei Programmstart aktivieren");
  MenMakroManCB = box("MenMakroManCB", "Manuelle \xC4nderungen in Men\xFC-Makros zulassen");
  WriteMsgFileCB = box("WriteMsgFileCB", "Systemlog schreiben");
  MultiProjModeCB = box("MultiProjModeCB", "Allgemeine Einstellungen in Projektdatei speichern");
  MultiProjModeCB->setToolTip(
      cp("Wenn diese Option aktiviert ist werden auch nicht projektspezifische Daten wie z.B. IP-Adresse, "
         "benutzerdefinierte Typdefinitionen und e-mail-Zugangsdaten in der Projektdatei gespeichert. "));
  SaveReloadExeValsCB = box("SaveReloadExeValsCB", "Aktuelle Werte der Taskrunner speichern/laden");
  NoHdwRequestCB = box("NoHdwRequestCB", "Keine Hardwareabfrage bei Neustart  ");
  seRequestLimit = spin("seRequestLimit", 1, 0);
  RequestLimitLb1 = label("RequestLimitLb1", QStringLiteral("innerhalb"));
  RequestLimitLb2 = label("RequestLimitLb2", QStringLiteral("Sekunden"));
  HistoryCB = box("HistoryCB", "Historydaten schreiben");
  cbSQLiteHistory = box("cbSQLiteHistory", "SQLite-Datenbank benutzen");
  edIPSQLiteServer = lineEdit("edIPSQLiteServer");
  pnHistory =
      panel("pnHistory",
            column({cbSQLiteHistory,
                    labelled(label("SQLiteIPLb", cp("IP-Adresse f\xFCr SQLite-Server")), edIPSQLiteServer)}));
  SaveSPGOnCentCB = box("SaveSPGOnCentCB", "Projektquelldatei auf Zentrale speichern");
  // Hidden, but still a child of the page, so flagBox can find it and carry a stored value through
  // it like any other.
  SaveSPGOnCentCB->hide();

  EditorFontLb = label("EditorFontLb", {});
  FontBtn = cmd("FontBtn", "Editor Schriftart");
  EMailCfgBt = cmd("EMailCfgBt", "e-mail-Einstellungen");
  btPubHolis = cmd("btPubHolis", "&Feiertage");
  AnwSimBtn = cmd("AnwSimBtn", "A&nwesenheitssimulation");
  AstroBtn = cmd("AstroBtn", "&weitere Einstellungen");
  PLZBox = named(new QComboBox, "PLZBox");
  PLZBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  PLZBox->setMinimumContentsLength(22);
  CountryCB = named(new QComboBox, "CountryCB");
  // A list entry has its name before the first semicolon; without one, find gives npos and the
  // whole entry is taken. The items must keep the order of countries(), because chooseCountry
  // receives the item's index.
  for (const std::string& c : GeoLocation::countries())
    CountryCB->addItem(fromCp1252(model::TrimBlanks(c.substr(0, c.find(';')))));
  // Qt selects the first item added to an empty box. Index -1 undoes that, so the placeholder
  // shows instead of a country nobody picked.
  CountryCB->setCurrentIndex(-1);
  CountryCB->setPlaceholderText(QStringLiteral("Land w\u00e4hlen"));
  GeoLLb = label("GeoLLb", {});
  GeoBLb = label("GeoBLb", {});
  GroupLB = named(new QListWidget, "GroupLB");
  // Needed for the Delete key, which pagesEventFilter handles for this list.
  GroupLB->installEventFilter(this);
  NewGroupBt = cmd("NewGroupBt", "&Neu");
  DelGroupBt = cmd("DelGroupBt", "&L\xF6schen");
  // An explicit hide() lasts when the page is shown later, so buttons without a service stay away
  // for good. The logic pointer is tested before it is asked what it offers.
  if (!parts_.files) FontBtn->hide();
  if (!parts_.logic || !parts_.logic->offersMailSettings()) EMailCfgBt->hide();
  if (!parts_.logic || !parts_.logic->offersPresenceSimulation()) AnwSimBtn->hide();
  if (!parts_.logic || !parts_.logic->offersSunTimes()) AstroBtn->hide();

  auto* autoSave = row({AutoSaveCB, SaveFilesCountSE, label("AutoSaveLb1", QStringLiteral("alle")),
                        AutoSaveMinutesSE, label("AutoSaveLb2", QStringLiteral("Minuten")), nullptr});
  auto* request = row({NoHdwRequestCB, RequestLimitLb1, seRequestLimit, RequestLimitLb2, nullptr});
  auto* options =
      column({ShowHintCB, MainVorneCB, autoSave, AutoLoadCB, PCModeAutostartCB, MenMakroManCB, WriteMsgFileCB,
              MultiProjModeCB, SaveReloadExeValsCB, request, HistoryCB, pnHistory, SaveSPGOnCentCB, nullptr});
  auto* location =
      titled("GeoGB", "Geografischer Ort zur Berechnung Sonnenzeiten :",
             column({PLZBox, CountryCB, row({GeoLLb, GeoBLb, nullptr}), row({AstroBtn, nullptr})}));
  auto* groups =
      titled("GroupGB", "Objektgruppen", row({GroupLB, column({NewGroupBt, DelGroupBt, nullptr})}));
  GroupLB->setMinimumHeight(60);
  auto* font = row({FontBtn, EditorFontLb, nullptr});
  auto* buttons = row({EMailCfgBt, btPubHolis, AnwSimBtn, nullptr});
  auto* right = column({location, groups, font, buttons});
  page->setLayout(row({options, right}));
  // Index 1 is the right column. It alone has a stretch factor, so extra width goes to the
  // location and groups. The cast relies on row() giving a box layout.
  static_cast<QBoxLayout*>(page->layout())->setStretch(1, 1);

  // Options keep their whole text; the location and groups take the rest.
  for (QCheckBox* b : page->findChildren<QCheckBox*>())
    b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  // Only applies the setting at once; this handler doesn't store it in the project. The next one
  // works the same way.
  connect(ShowHintCB, &QCheckBox::toggled, this, [this](bool on) {
    if (parts_.showHints) parts_.showHints(on);
  });
  connect(MainVorneCB, &QCheckBox::toggled, this, [this](bool on) {
    if (parts_.stayOnTop) parts_.stayOnTop(on);
  });
  // Autostart in PC mode is only allowed together with loading the last project. Switching this
  // box off clears and greys PCModeAutostartCB; switching it on again only enables it, and the
  // earlier tick doesn't come back.
  connect(AutoLoadCB, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) PCModeAutostartCB->setChecked(false);
    PCModeAutostartCB->setEnabled(on);
  });
  // The request limit is offered only while the values are saved and reloaded, so its two labels
  // and the number appear and vanish together.
  connect(SaveReloadExeValsCB, &QCheckBox::toggled, this, [this](bool on) {
    for (QWidget* w : {static_cast<QWidget*>(RequestLimitLb1), static_cast<QWidget*>(RequestLimitLb2),
                       static_cast<QWidget*>(seRequestLimit)})
      w->setVisible(on);
  });
  // Takes effect at once, without waiting for the page exit: the level becomes 1 or 0, and
  // historyPanelShown decides from the settings and the new state whether the SQLite panel
  // appears.
  connect(HistoryCB, &QCheckBox::toggled, this, [this](bool on) {
    project_.ProjectData.HistoryLevel = on ? 1 : 0;
    pnHistory->setVisible(historyPanelShown(project_.Einst, on));
  });
  // Ticking the box passes the present address through sqliteAddressOnCheck and shows the result;
  // unticking leaves the address alone. Only the edit changes here, as okClicked stores both
  // values.
  connect(cbSQLiteHistory, &QCheckBox::toggled, this, [this](bool on) {
    if (on) edIPSQLiteServer->setText(fromCp1252(sqliteAddressOnCheck(text(edIPSQLiteServer))));
  });
  // The choice starts from the current font, and the settings are written only after chooseFont
  // returns true, so a cancelled dialog changes nothing. The colour is an int in the settings and
  // unsigned in FontChoice; the two casts keep its bits, so -1 goes out as 4294967295 and comes
  // back as -1.
  onClick(FontBtn, [this] {
    model::TEinstData& e = project_.Einst;
    FontChoice f{e.AktFont, e.AktFontSize, 0, static_cast<std::uint32_t>(e.AktFontColor)};
    if (!parts_.files || !parts_.files->chooseFont(f)) return;
    e.AktFont = f.name;
    e.AktFontSize = f.size;
    e.AktFontColor = static_cast<int>(f.colour);
    EditorFontLb->setText(fromCp1252(editorFontText(e)));
  });
  onClick(EMailCfgBt, [this] {
    if (parts_.logic) parts_.logic->mailSettings();
  });
  // The two strings are copied beforehand because the editor works directly on the project's
  // settings. The project is marked as changed only if the edit was accepted and one of them
  // really differs, so confirming without a change leaves the mark alone.
  onClick(btPubHolis, [this] {
    if (!pubHolis_) pubHolis_ = std::make_unique<TfmPubHolis>(*parts_.port, this);
    const std::string feiertage = project_.Einst.Feiertage, freieTage = project_.Einst.FreieTage;
    if (editPublicHolidays(*pubHolis_, project_.Einst) &&
        (feiertage != project_.Einst.Feiertage || freieTage != project_.Einst.FreieTage))
      project_.markChanged();
  });
  // The object list is filled again afterwards, so that it shows the objects as they are once the
  // simulation window has returned.
  onClick(AnwSimBtn, [this] {
    if (!parts_.logic) return;
    parts_.logic->presenceSimulation();
    FillObjLb();
  });
  // When sunTimes() returns true, the place is set to user-defined before geo_ loads again. The
  // display is refreshed in either case.
  onClick(AstroBtn, [this] {
    if (!parts_.logic) return;
    if (parts_.logic->sunTimes()) {
      project_.Astro.PLZ = kGeoUserDefined;
      geo_->load();
    }
    showLocation();
  });
  // The index is valid for entries() because showLocation fills the box in that same order.
  // leave() gets the whole entry, including what follows the semicolon, not the shortened text on
  // display; an index below 0 passes an empty string.
  connect(PLZBox, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    geo_->choose(index);
    geo_->leave(index >= 0 ? geo_->entries()[static_cast<std::size_t>(index)] : std::string());
    showLocation();
  });
  connect(CountryCB, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    geo_->chooseCountry(index);
    showLocation();
  });
  onClick(NewGroupBt, [this] {
    groups_->newGroup();
    showGroups();
  });
  // currentRow() is -1 when no group is selected, and remove() receives it as it is; the Delete
  // key in pagesEventFilter takes the same route.
  onClick(DelGroupBt, [this] {
    groups_->remove(GroupLB->currentRow());
    showGroups();
  });
  return page;
}

// Only builds the page. initGeneralPage fills the edits, and directoriesPageExit stores them.
QWidget* TEinstellF::buildDirectoriesPage() {
  auto* page = named(new QWidget, "DirectoriesPg");
  SysLibBMPEdt = lineEdit("SysLibBMPEdt");
  SysLibBMPEdt->setToolTip(QStringLiteral("Hier befinden sich die Bitmaps der Objekte und der Ansichten"));
  SysLibDATEdt = lineEdit("SysLibDATEdt");
  PaintPathEdt = lineEdit("PaintPathEdt");
  SearchBMPBtn = cmd("SearchBMPBtn", "Durchsuchen");
  SearchDatBtn = cmd("SearchDatBtn", "Durchsuchen");
  SearchPaintBtn = cmd("SearchPaintBtn", "Durchsuchen");
  QLabel* paintLb = label("PaintPathLb", QStringLiteral("Zeichenprogramm :"));
  // The paint program's widgets are out of sight but still needed: PaintPathEdt takes the stored
  // path in initGeneralPage and gives it back in directoriesPageExit. Removing the edit would
  // break that round trip.
  for (QWidget* hidden : {static_cast<QWidget*>(PaintPathEdt), static_cast<QWidget*>(SearchPaintBtn),
                          static_cast<QWidget*>(paintLb)})
    hidden->hide();
  if (!parts_.files)
    for (QPushButton* b : {SearchBMPBtn, SearchDatBtn}) b->hide();
  QLabel* bmpLb = label("SysLibBMPLb", cp("Verzeichnis f\xFCr Bitmaps :"), SysLibBMPEdt);
  QLabel* datLb = label("SysLibDATLb", cp("Verzeichnis f\xFCr Projekte :"), SysLibDATEdt);
  page->setLayout(column({bmpLb, row({SysLibBMPEdt, SearchBMPBtn}), datLb, row({SysLibDATEdt, SearchDatBtn}),
                          paintLb, row({PaintPathEdt, SearchPaintBtn}), nullptr}));
  // Builds a click handler for one edit. The edit and caption pointers are copied into it, so it
  // works after this method has returned, but the caption has to be a literal or live just as
  // long. The dialog starts at the folder now in the edit, which changes only when chooseFolder
  // returns true.
  auto search = [this](QLineEdit* edit, const char* caption) {
    return [this, edit, caption] {
      std::string chosen = text(edit);
      if (parts_.files && parts_.files->chooseFolder(caption, chosen)) edit->setText(fromCp1252(chosen));
    };
  };
  onClick(SearchBMPBtn, search(SysLibBMPEdt, "Verzeichnis f\xFCr Bitmaps"));
  onClick(SearchDatBtn, search(SysLibDATEdt, "Verzeichnis f\xFCr Projekte"));
  return page;
}

QWidget* TEinstellF::buildSecurityPage() {
  auto* page = named(new QWidget, "SecdataPg");
  edSMSCode = lineEdit("edSMSCode");
  edSMSCode->setToolTip(
      cp("Dieser Code wird f\xFCr den Versand von SMS benutzt. Den Code erhalten Sie beim Kauf von "
         "SMS-Credits im "
         "Shop von TK-trelvik"));
  edSMSCode->setEchoMode(QLineEdit::Password);
  AppUserEd = lineEdit("AppUserEd");
  AppUserEd->setToolTip(cp("Hier werden Benutzernamen und Kennwort f\xFCr die Apps angegeben"));
  AppPasswEd = lineEdit("AppPasswEd");
  AppPasswEd->setEchoMode(QLineEdit::Password);
  AppPasswEd->setToolTip(
      cp("Ein Doppelklick auf \"Kennwort\" zeigt das Kennwort an oder verbirgt es wieder"));
  PasswLb = label("PasswLb", QStringLiteral("Kennwort"));
  // QLabel has no double-click signal, so pagesEventFilter catches the event to show or hide the
  // password.
  PasswLb->installEventFilter(this);
  edVPNToken = lineEdit("edVPNToken");
  edVPNToken->setEchoMode(QLineEdit::Password);
  edVPNToken->setToolTip(
      cp("Hier werden die Zugangsdaten f\xFCr den VPN-Service angegeben, diese werden ben\xF6tigt um SMS zu "
         "versenden."));
  edVPNSubdomain = lineEdit("edVPNSubdomain");
  coVPNServer = named(new QComboBox, "coVPNServer");
  coVPNServer->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The page stores the chosen server as an index, so the items must stay in the order of
  // vpnServers(); sorting them would make stored settings point to another server.
  for (const std::string& s : vpnServers()) coVPNServer->addItem(fromCp1252(s));
  UserPanorelBt = cmd("UserPanorelBt", "Benutzer Panorel");

  pnApps = named(new QFrame, "pnApps");
  pnApps->setLayout(column({label("AppsLb", cp("Zugangsdaten Apps f\xFCr Android / iPhone / iPad")),
                            row({labelled(label("AppUserLb", QStringLiteral("Benutzer")), AppUserEd),
                                 labelled(PasswLb, AppPasswEd)})}));
  pnVPNService = named(new QFrame, "pnVPNService");
  pnVPNService->setLayout(
      column({label("VPNLb", cp("Zugangsdaten f\xFCr den VPN-Service")),
              row({labelled(label("VPNTokenLb", QStringLiteral("VPN-Token")), edVPNToken),
                   labelled(label("VPNSubdomainLb", QStringLiteral("Subdomain")), edVPNSubdomain),
                   labelled(label("VPNServerLb", QStringLiteral("VPN-Domain")), coVPNServer)})}));
  page->setLayout(column({labelled(label("SMSCodeLb", cp("Code f\xFCr den SMS-Versand")), edSMSCode), pnApps,
                          pnVPNService, row({UserPanorelBt, nullptr}), nullptr}));
  onClick(UserPanorelBt, [this] { ShowUserAdmin(project_, *parts_.port, this, openHelp); });
  return page;
}

// These check boxes have no handler of their own here. flagBox searches this page too, so flags
// from generalFlags() can have their box on it and are loaded and stored with the general page.
QWidget* TEinstellF::buildPCModePage() {
  auto* page = named(new QWidget, "PCModeSettingsPg");
  auto* info = label(
      "PCModeInfoLb",
      cp("Wenn w\xE4hrend der Ausf\xFChrung \xFC"
         "ber Panorel \xC4nderungen in Zeittabellen vorgenommen werden, so "
         "werden diese \xC4nderungen in aktuellen Zeittabellen gespeichert und gehen bei Ver\xE4nderung und "
         "Neustart "
         "eines Projektes nicht verloren. Um nach einem Neustart immer die in der Konfiguration festgelegten "
         "Zeittabellen zu verwenden k\xF6nnen die aktuellen Zeittabellen optional bei Neustart gel\xF6scht "
         "werden."));
  info->setWordWrap(true);
  DelObjTTCB = box("DelObjTTCB", "aktuelle Zeittabellen f\xFCr &Objekte bei Ausf\xFChrungsstart l\xF6schen");
  DelMacTTCB = box("DelMacTTCB", "aktuelle Zeittabellen f\xFCr &Makros bei Ausf\xFChrungsstart l\xF6schen");
  DelPSiTTCB = box("DelPSiTTCB",
                   "aktuelle Zeittabelle f\xFCr &Anwesenheitssimulation bei Ausf\xFChrungsstart l\xF6schen");
  DelPCModeTimeTabsBt = cmd("DelPCModeTimeTabsBt", "alle aktuellen Zeittabellen &l\xF6schen");
  page->setLayout(
      column({info, DelObjTTCB, DelMacTTCB, DelPSiTTCB, row({DelPCModeTimeTabsBt, nullptr}), nullptr}));
  onClick(DelPCModeTimeTabsBt, [this] { DeleteAllPCModeTT(project_); });
  return page;
}

// The qualifier is needed: an unqualified name would find this one-argument method first and hide
// the free function, so the call wouldn't compile.
void TEinstellF::DeletePCModeTT(const std::string& TT) {
  shell::DeletePCModeTT(project_, TT);
}

// The pages are searched in this order, including nested widgets, and the first match wins, so a
// control name should be unique across them. All three pages must have been built, as their
// pointers are not tested.
QCheckBox* TEinstellF::flagBox(const char* control) const {
  for (const QWidget* page : {ObjectsPg, GeneralPg, PCModeSettingsPg})
    if (auto* b = page->findChild<QCheckBox*>(QString::fromLatin1(control))) return b;
  return nullptr;
}

void TEinstellF::connectFlagBoxes() {
  // The boxes stored by their click (also when Init sets them).
  for (const GeneralFlag& flag : generalFlags()) {
    // Flags without onClick are left out and reach the project only through generalPageExit. Call
    // this once, after the pages are built: a second call would connect every handler again. The
    // field accessor is copied into the handler because the loop's reference ends with each round.
    QCheckBox* b = flag.onClick ? flagBox(flag.control) : nullptr;
    if (b)
      connect(b, &QCheckBox::toggled, this, [this, field = flag.field](bool on) { field(project_) = on; });
  }
}

// Boxes are set in the order of generalFlags(), and each one that changes runs its handlers at
// once. Handlers stay silent when a box already has the wanted state, so the dependent controls
// are also set directly in the loop.
void TEinstellF::initGeneralPage() {
  const model::TEinstData& e = project_.Einst;
  SysLibBMPEdt->setText(fromCp1252(e.SysLibBMP));
  SysLibDATEdt->setText(fromCp1252(e.SysLibDAT));
  PaintPathEdt->setText(fromCp1252(e.PaintPath));
  for (const GeneralFlag& flag : generalFlags()) {
    if (QCheckBox* b = flagBox(flag.control)) b->setChecked(flag.field(project_));
    // Enforces the autostart rule even if AutoLoadCB didn't change: with loading off and autostart
    // stored as on, the tick set just above is removed again. AutoLoadCB has to come earlier in
    // the table. Otherwise its old, unticked state would clear a valid tick here, and its later
    // toggle would only enable the box.
    if (std::string_view(flag.control) == "PCModeAutostartCB") {
      if (!AutoLoadCB->isChecked()) PCModeAutostartCB->setChecked(false);
      PCModeAutostartCB->setEnabled(AutoLoadCB->isChecked());
    }
    // Each control in generalNumbers() must name a spin box on the general page, since the search
    // result is used untested. setValue also clamps to the box's range: AutoSaveMinutesSE, limited
    // to 2 to 240, would show 300 as 240, and generalPageExit would then store 240.
    if (std::string_view(flag.control) == "AutoSaveCB")
      for (const GeneralNumber& n : generalNumbers())
        GeneralPg->findChild<QSpinBox*>(QString::fromLatin1(n.control))->setValue(n.field(project_));
    // A new check box starts unticked, so loading "off" sends no toggled signal and the limit
    // controls would stay visible. Their state is therefore set here as well.
    if (std::string_view(flag.control) == "NoHdwRequestCB")
      for (QWidget* w : {static_cast<QWidget*>(RequestLimitLb1), static_cast<QWidget*>(RequestLimitLb2),
                         static_cast<QWidget*>(seRequestLimit)})
        w->setVisible(SaveReloadExeValsCB->isChecked());
  }
  // Hints and the main window's place follow the settings also unchanged.
  if (parts_.showHints) parts_.showHints(e.ShowHint);
  if (parts_.stayOnTop) parts_.stayOnTop(e.MainVorne);
  {
    // HistoryLevel above 1 stays until the page is left.
    QSignalBlocker block(HistoryCB);
    // With the signal active, the toggled handler would write 1 or 0 over the stored level during
    // loading.
    HistoryCB->setChecked(historyChecked(project_.ProjectData));
  }
  DebugCB->setChecked(project_.ProjectData.DebugOn);
  {
    // Blocked because the toggled handler would pass the address through sqliteAddressOnCheck,
    // which is meant for a click and not for loading.
    QSignalBlocker block(cbSQLiteHistory);
    cbSQLiteHistory->setChecked(project_.ProjectData.UseSQLiteHist);
  }
  edIPSQLiteServer->setText(fromCp1252(project_.ProjectData.SQLiteIPAddr));
  pnHistory->hide();
  std::string program = project_.ProgramFolder;
  // Ends the folder with exactly one slash if it had none. An empty folder stays empty, because a
  // lone slash would mean the root folder.
  if (!program.empty() && program.back() != '/') program += '/';
  // Built anew on each run, so it works with the present program folder. The order matters: the
  // entries are loaded, then the stored place is selected, and only then does showLocation read
  // both.
  geo_ = std::make_unique<GeoLocation>(project_.Astro, *parts_.port,
                                       GeoFolders{platform::commonAppDataFolder(), program});
  geo_->load();
  geo_->selectStored();
  showLocation();
}

// Redraws the whole location area from geo_ and the project's coordinates, so handlers call it
// after any change instead of updating single widgets. The item order must match entries(), as the
// PLZBox handler uses the item's index there.
void TEinstellF::showLocation() {
  {
    QSignalBlocker block(PLZBox);
    PLZBox->clear();
    for (const std::string& entry : geo_->entries())
      PLZBox->addItem(fromCp1252(model::TrimBlanks(entry.substr(0, entry.find(';')))));
    PLZBox->setCurrentIndex(geo_->selected());
  }
  PLZBox->setVisible(geo_->placeBoxVisible());
  CountryCB->setVisible(geo_->countryBoxVisible());
  // The country box never keeps a choice; it goes back to its placeholder after every refresh.
  CountryCB->setCurrentIndex(-1);
  GeoLLb->setText(cp("geo. L\xE4nge : ") + fromCp1252(geoNumberText(project_.Astro.GeoLang)));
  GeoBLb->setText(QStringLiteral("geo. Breite : ") + fromCp1252(geoNumberText(project_.Astro.GeoBreit)));
}

// Clearing the list loses the selection, so the row is remembered and limited to the new length.
// With three groups and row 2 removed, min(2, 1) selects row 1; an empty list gives -1, which
// means no selection.
void TEinstellF::showGroups() {
  const int row = GroupLB->currentRow();
  GroupLB->clear();
  for (const std::string& g : groups_->entries()) GroupLB->addItem(fromCp1252(g));
  GroupLB->setCurrentRow(std::min(row, GroupLB->count() - 1));
}

// Reads back flags from the objects and PC-mode pages too, not only from the general page. A flag
// without a box keeps its project value. The SQLite option and address are not stored here but in
// okClicked.
void TEinstellF::generalPageExit() {
  for (const GeneralFlag& flag : generalFlags())
    if (QCheckBox* b = flagBox(flag.control)) flag.field(project_) = b->isChecked();
  for (const GeneralNumber& n : generalNumbers())
    n.field(project_) = GeneralPg->findChild<QSpinBox*>(QString::fromLatin1(n.control))->value();
  // Here a level above 1 ends: a stored 3 becomes 1 if the box is ticked, otherwise 0.
  project_.ProjectData.HistoryLevel = HistoryCB->isChecked() ? 1 : 0;
  project_.ProjectData.DebugOn = DebugCB->isChecked();
}

void TEinstellF::securityPageShow() {
  const SecurityEdits s = securityEdits(project_.Einst);
  AppUserEd->setText(fromCp1252(s.appUser));
  AppPasswEd->setText(fromCp1252(s.appPassword));
  // A password made readable by a double-click is masked again whenever the page is shown.
  AppPasswEd->setEchoMode(QLineEdit::Password);
  edSMSCode->setText(fromCp1252(s.smsCode));
  edVPNToken->setText(fromCp1252(s.vpnToken));
  edVPNSubdomain->setText(fromCp1252(s.vpnSubdomain));
  coVPNServer->setCurrentIndex(s.vpnServer);
  AppUserEd->setFocus();
}

// Collects the same six values that securityPageShow sets, so a new field has to be added to both
// methods. vpnServer is -1 when no server is selected.
void TEinstellF::securityPageExit() {
  SecurityEdits s;
  s.appUser = text(AppUserEd);
  s.appPassword = text(AppPasswEd);
  s.smsCode = text(edSMSCode);
  s.vpnToken = text(edVPNToken);
  s.vpnSubdomain = text(edVPNSubdomain);
  s.vpnServer = coVPNServer->currentIndex();
  storeSecurity(project_, s);
}

// The order is bitmaps, projects, paint program. All three are strings, so swapped values would
// compile without a complaint.
void TEinstellF::directoriesPageExit() {
  SaveDirectories(project_, {text(SysLibBMPEdt), text(SysLibDATEdt), text(PaintPathEdt)});
}

// Leaving the page comes first, so that edits on the page in focus reach the project before it is
// saved. The folders are stored explicitly, whichever page was open. Saving to the registry has to
// follow all these assignments, or it would write the old values.
void TEinstellF::okClicked() {
  leavePageThen([this] {
    directoriesPageExit();
    // The history database only while its panel shows.
    project_.ProjectData.UseSQLiteHist = !pnHistory->isHidden() && cbSQLiteHistory->isChecked();
    project_.ProjectData.SQLiteIPAddr = text(edIPSQLiteServer);
    model::SaveSettingsToRegistry(project_);
    close();
  });
}

// Serves the group list and the password label. The event type is tested before the cast, because
// only a key event may be treated as QKeyEvent.
bool TEinstellF::pagesEventFilter(QObject* watched, QEvent* event) {
  if (watched == GroupLB && event->type() == QEvent::KeyRelease &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    groups_->remove(GroupLB->currentRow());
    showGroups();
    return true;
  }
  // Each double-click switches between masked and readable text; the password itself stays
  // unchanged.
  if (watched == PasswLb && event->type() == QEvent::MouseButtonDblClick) {
    AppPasswEd->setEchoMode(AppPasswEd->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                          : QLineEdit::Password);
    return true;
  }
  return false;
}

}  // namespace shell
