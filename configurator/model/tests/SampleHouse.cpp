/*
 * Fills a Project in memory with one connected set of sample data, and gives tests byte-exact file
 * access and a way to run a built program with a time limit. The house is built in dependency
 * order: type tables come before the objects that look their types up, and the module comes before
 * the devices that point to it. Objects, devices and the module are then tied together by raw
 * pointers, while names link the rest, such as the view in the plans and the macro in the time
 * list.
 */
#include "configurator/model/tests/SampleHouse.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "testsupport/Child.h"
#include "testsupport/Programs.h"

namespace model::testing {

namespace fs = std::filesystem;

namespace {

// Stands in front of each statement line in AnwList; a line's own indentation follows it. It has
// to stay a separate string: written in one literal with "Flurlicht", the hex escape would take
// the F as a further digit.
const std::string kMark = "-\x1C";

// The type name and both info texts are filled in before CheckTypeChange, which reads them to set
// the object's codes. States count from 1 here, so a "Licht" starts as "aus" and a "Rolllade" as
// "oben".
TPSObj* deviceObject(Project& p, const std::string& name, const std::string& type) {
  TPSObj* o = AddNewObject(p, name, true, false);
  o->ObjTyp = type;
  o->TypInfo = GetTypeInfo(p, type);
  o->TypInfoB = GetTypeBitmapInfo(p, type);
  CheckTypeChange(p, *o, "");
  o->StartVal = GetTypeStateText(p, type, 1);
  return o;
}

}  // namespace

void BuildSampleHouse(Project& p) {
  p.SystemList = "HM;FHZ;";
  // SystemList must be set by now, because it decides which additional type rows are loaded.
  LoadBuiltInTypes(p);
  CreateDefaultObjects(p);
  TEinstData& e = p.Einst;
  e.IPCentr = "192.168.1.20";
  e.IPTaskR = "127.0.0.1";
  e.PortTaskR = 2110;
  e.SaveExeFile = true;
  e.RequestLimitStart = 1;
  e.Feiertage = "01.01.;25.12.";
  e.kavaMaxTemp = 24.5;
  e.kavaMinTemp = 16;
  p.ProjectData.HistoryLevel = 2;
  p.ProjectData.SysLog = true;
  p.Astro.SunriseK = 10;
  p.Astro.SunsetZ1 = "17:30:00";
  p.Astro.SunriseZ1 = "  :  :  ";
  p.MailData.SMTPServer = "smtp.example.org";
  p.MailData.SMTPServerPort = 587;
  p.MailData.SSLIdx = 2;
  p.MailData.Authenticate = true;
  p.MailData.UserName = "haus";
  p.MailData.Password = "geheim";

  auto gw = std::make_unique<THdwInterface>();
  gw->Name = "CCU";
  gw->IType = ITypeCCU;
  gw->IPAdr = "192.168.1.20";
  gw->IPPort = 2001;
  gw->SysID = SysHomeMatic;
  gw->HdwAddr = "BidCos-RF";
  // The module and its devices name this interface in HdwInterf, so the key has to stay the same
  // text.
  p.HdwIfList.add("CCU", std::move(gw));

  // A HomeMatic switch actuator with two channels, one bound.
  auto m = std::make_unique<TPSModul>();
  m->Name = "Aktor_Flur";
  // The module points to itself. The address stays valid after the move below, since moving a
  // unique_ptr does not move the object it owns.
  m->ModulP = m.get();
  m->Bez = "Schaltaktor Flur";
  m->ModTyp = "HM-LC-Sw2";
  m->SysID = SysHomeMatic;
  m->CntDev = 2;
  m->ModID = 6010;
  m->HdwInterf = "CCU";
  m->AdrS = "LEQ0000001";
  TPSModul* mod = p.ModulList.add("Aktor_Flur", std::move(m));
  TPSObj* flur = deviceObject(p, "Flurlicht", "Licht");
  flur->History = true;
  flur->HdwTyp = 1;
  TPSObj* flur2 = deviceObject(p, "Flurlicht Treppe", "Licht");
  flur2->HdwTyp = 1;
  // Each channel gets its own device and light: channel 2 becomes "Flur_K2" with address
  // "LEQ0000001:2" and detail 'B', tied to flur2.
  for (int ch = 1; ch <= 2; ++ch) {
    auto d = std::make_unique<TDevice>();
    d->DevNam = "Flur_K" + std::to_string(ch);
    d->OwnP = d.get();
    d->ModulP = mod;
    d->SysID = SysHomeMatic;
    d->BusTyp = BusBidCoSRF;
    d->HdwInterf = "CCU";
    d->AdrS = "LEQ0000001:" + std::to_string(ch);
    d->ValueType = "STATE";
    d->ValueName = "STATE";
    d->DevID = 6010;
    d->HdwTyp = 1;
    d->HdwDetail = static_cast<char>('A' + ch - 1);
    TPSObj* o = ch == 1 ? flur : flur2;
    d->ObjP = o;
    d->OrdNo = o->OrdNo;
    // The link runs both ways, ObjP on the device and DeviceP on the object, and both sides carry
    // the same OrdNo.
    o->DeviceP = d.get();
    // DevList only refers to the device, the module's DeviceList owns it. This must come before
    // the push_back, which leaves d empty.
    p.DevList.addRef(d->DevNam, d.get());
    mod->DeviceList.push_back(std::move(d));
  }

  TPSObj* rollo = deviceObject(p, "Wohnzimmer Rollo", "Rolllade");
  // Each entry reads state, days, time. The time is a sun event in the first and a clock time in
  // the second.
  rollo->TimeTabList = std::make_unique<std::vector<std::string>>(
      std::vector<std::string>{"unten;Montag-Freitag;Sonnenuntergang;", "oben;T\xE4glich;07:30:00;"});

  // From here on the objects skip deviceObject, so kind, type and limits are set by hand and no
  // type info is looked up.
  TPSObj* temp = AddNewObject(p, "Temperatur", true, false);
  temp->ObjArt = 'N';
  temp->ObjTyp = "TempSensor";
  temp->StartVal = "21,5";
  // Split in two because C is a hex digit and would otherwise become part of the escape.
  temp->VUnit =
      "\xB0"
      "C";
  temp->minVal = -20;
  temp->maxVal = 70;

  TPSObj* text = AddNewObject(p, "Laufschrift", true, false);
  text->ObjArt = 'S';
  text->ObjTyp = "Zeichen";
  text->Note = {"Zeigt den Tagesgru\xDF"};

  TPSObj* knopf = AddNewObject(p, "Knopf_Alles_Aus", true, false);
  knopf->ObjArt = 'B';
  knopf->ObjTyp = "Knopf";
  knopf->AnwList = {kMark + "Flurlicht ausschalten"};

  TPSObj* macro = AddNewObject(p, "Abend", true, false);
  macro->ObjArt = 'M';
  macro->ObjTyp = "Makro";
  // The first three lines form one condition block; the fourth stands outside it and runs whether
  // or not the light is on.
  macro->AnwList = {kMark + "wenn Flurlicht eingeschaltet dann", kMark + "  Temperatur := 21,5",
                    kMark + "endewenn", kMark + "Flurlicht einschalten f\xFCr 2 Minuten"};
  macro->VarList = {"Zaehler;Zahl;0;", "Anteil;Zahl;1,5;", "Zustand;Licht;an;"};
  macro->Groups = {"Erdgeschoss", " ", "Licht"};
  macro->ExecTime = 256;

  p.GroupList = {"Erdgeschoss", "", "Licht"};
  auto v = std::make_unique<TViewInfo>();
  v->Name = "Erdgeschoss";
  v->Top = 10;
  v->Left = 20;
  v->Width = 800;
  v->Height = 600;
  v->BitmapNam = "eg.png";
  v->BKColor = 0xFFFFFF;
  v->ListInfoViewP = std::make_unique<TListViewInfo>();
  v->ListInfoViewP->ObjectList = {"Temperatur", "G;Licht"};
  v->ListInfoViewP->Headlines = "Name;Wert";
  p.ViewList.add("Erdgeschoss", std::move(v));

  int w = 0, h = 0;
  for (TPSObj* o : {flur, temp, text, knopf}) {
    // Passes the size back through w and h, which the plan entry on the next line needs.
    SetDefaultVisuForm(p, *o, 0, "Erdgeschoss", ' ', false, w, h);
    o->Plan.push_back(TPlan{"Erdgeschoss", "Erdgeschoss", 40, 50, w, h});
  }

  auto anna = std::make_unique<TUserData>();
  anna->Passw = "Sonne;Mond";
  anna->Views = "Erdgeschoss:1&";
  p.UserList.add("Anna", std::move(anna));
  auto ben = std::make_unique<TUserData>();
  ben->Passw = "";
  ben->Views = "Erdgeschoss:0&";
  p.UserList.add("Ben", std::move(ben));

  EnsurePresenceSimObject(p);
  // The second entry names "Fehlt", an object this function does not add, and leaves one time
  // field empty.
  p.AnwSimList = {"T\xE4glich;18:00:00;22:00:00;Flurlicht;an;00:10:00;00:30:00",
                  "Montag;Sonnenuntergang;;Fehlt;an;00:05:00;"};
  p.MakroTimeList = {"T\xE4glich;Sonnenaufgang;Abend", "Samstag/Sonntag;09:15:00;Abend"};
  p.DebugList = {"Flurlicht"};
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces what the file held. A missing folder is not created and a failed write is not reported,
// so callers create the folder first.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& folder, const std::string& stopAfter) {
  const std::string out = folder + "/run.out";
  std::vector<std::string> argv{testsupport::builtProgram(program)};
  argv.insert(argv.end(), args.begin(), args.end());
  testsupport::Child child(argv, {{}, folder, out});
  RunResult r;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool stopped = false;
  while (std::chrono::steady_clock::now() < until) {
    const int status = child.wait(std::chrono::milliseconds(20));
    if (status != -1) {
      // A signal shows up as 128 plus its number, so SIGTERM (15) arrives as 143 and becomes -2.
      // An exit code of 128 or more reads the same way.
      r.status = status >= 128 ? -2 : status;
      r.output = ReadFile(out);
      return r;
    }
    // An existing but still empty file does not count yet. After the one SIGTERM the loop goes on,
    // to collect the exit status within the same 30 seconds.
    if (!stopAfter.empty() && !stopped && fs::exists(folder + "/" + stopAfter) &&
        fs::file_size(folder + "/" + stopAfter) > 0) {
      child.signal(SIGTERM);
      stopped = true;
    }
  }
  // Time is up: status keeps its initial -1, and the output written so far is still returned.
  child.kill();
  r.output = ReadFile(out);
  return r;
}

}  // namespace model::testing
