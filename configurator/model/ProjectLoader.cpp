/*
 * Turns the text lines of a project source into the lists and settings of a Project and binds
 * objects to devices. A load first finds and reads the file and refuses damaged bytes, then passes
 * the lines in file order to one Loader. Lines that begin with "@" choose the section, and other
 * lines go to the handler of that section, which fills the entry opened last. The line that names
 * a view, module, device or object must therefore come before its values. A line in error is
 * reported and marks the project as damaged while reading goes on; a refused version ends the
 * load. After the last line, finish links objects and devices by order number.
 */
#include "configurator/model/ProjectLoader.h"

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <unordered_map>

#include "configurator/model/Fields.h"
#include "configurator/model/MultiProjectData.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "format/ProjectSourceLines.h"
#include "format/ProjectSourceNames.h"
#include "format/TextLines.h"
#include "format/UserPassword.h"
#include "platform/CollectedMessages.h"

namespace ps = format::ps;

namespace model {

namespace {

// Thrown to give up a single line. Loader::line catches it, so the next line is still read, and
// what the bad line had already set stays set.
struct LineError {};

// A section stays in force from one line to the next until a control line changes it. Lines under
// None and Hardware are dropped without an error.
enum class Section {
  None,
  Options,
  Config,
  Module,
  Device,
  Object,
  Plan,
  Visu,
  Pictures,
  Presence,
  MacroTimes,
  Debug,
  Groups,
  Hardware,
  MultiProject,
  GlobalProject
};

// For values that must be numbers: bad text becomes a line error and marks the load as damaged,
// where StrToIntTolerant would quietly put in a default.
int strictInt(const std::string& v) {
  auto x = ParseInt(v);
  if (!x) throw LineError{};
  return *x;
}

// The words TRUE and FALSE count in upper or lower case, then a number counts as true unless it is
// 0. Other text leaves the value at current.
bool visuBool(const std::string& v, bool current) {
  std::string u = UpperText(TrimBlanks(v));
  if (u == "TRUE") return true;
  if (u == "FALSE") return false;
  if (auto x = ParseInt(v)) return *x != 0;
  return current;
}

// target points into the record being filled, so a table of these is built afresh for the line at
// hand and must not outlive that record.
struct TextKey {
  std::string_view key;
  std::string* target;
};
struct IntKey {
  std::string_view key;
  int* target;
};

// Holds the state of one load. The entry pointers are borrowed: views and modules belong to the
// lists of the project, a device to its module. Since nothing resets the state, a new load needs a
// new Loader.
class Loader {
 public:
  Loader(Project& p, platform::CollectedMessages& messages) : p_(p), messages_(messages) {}
  // false: the load ends here (a refused version).
  bool line(const format::TextLine& l);
  void finish();

 private:
  void control(const std::string& l);
  void startObject(const std::string& value);
  void options(const std::string& l);
  void config(const std::string& l);
  void module(const std::string& l);
  void device(const std::string& l);
  void object(const std::string& l);
  void plan(const std::string& l);
  void visu(const std::string& l);
  // v is refilled with the whole line before each test because MatchKeyLine works on it in place.
  // Its content is the value of the key only when the result is true.
  bool key(std::string_view k, const std::string& l, std::string& v) {
    v = l;
    return MatchKeyLine(ps::keyName(k), v);
  }
  // The first key of the table that the line carries sets its target.
  bool takeText(std::initializer_list<TextKey> keys, const std::string& l) {
    std::string v;
    for (const TextKey& t : keys)
      if (key(t.key, l, v)) {
        *t.target = v;
        return true;
      }
    return false;
  }
  // Differs from takeText in one point: when the key matches but its value is no number, this
  // throws and leaves the target as it was, instead of returning false.
  bool takeInt(std::initializer_list<IntKey> keys, const std::string& l) {
    std::string v;
    for (const IntKey& t : keys)
      if (key(t.key, l, v)) {
        *t.target = strictInt(v);
        return true;
      }
    return false;
  }
  // List lines depend on two earlier ones: the view line and the list values line that creates
  // ListInfoViewP. Without both, the line is an error and no null pointer is followed.
  TListViewInfo& listView() {
    if (!view_ || !view_->ListInfoViewP) throw LineError{};
    return *view_->ListInfoViewP;
  }

  Project& p_;
  platform::CollectedMessages& messages_;
  Section section_ = Section::None;
  TPSObj* obj_ = nullptr;
  TPSModul* mod_ = nullptr;
  TDevice* dev_ = nullptr;
  TViewInfo* view_ = nullptr;
  // A duplicate view, module or device on import: its lines are skipped so
  // that the earlier entry keeps its values.
  bool skipView_ = false, skipModule_ = false, skipDevice_ = false;
  // Set when config refuses a newer file version; line returns the opposite of it, which ends the
  // loop in LoadProjectBytes.
  bool stop_ = false;
  // Handed by reference to ReadGlobalProjectLine, so the place inside the global section carries
  // over from one line to the next.
  GlobalSubSection sub_ = GlobalSubSection::None;
  std::size_t lineNumber_ = 0;  // of the line being read
};

bool Loader::line(const format::TextLine& tl) {
  const std::string& l = tl.text;
  lineNumber_ = tl.number;
  try {
    // The "@" is tested before the section, so such a line is a control line wherever it stands
    // and does not reach a section handler.
    if (!l.empty() && l[0] == '@')
      control(l);
    else
      switch (section_) {
        case Section::Options:
          options(l);
          break;
        case Section::Config:
          config(l);
          break;
        case Section::Module:
          module(l);
          break;
        case Section::Device:
          device(l);
          break;
        case Section::Object:
          object(l);
          break;
        case Section::Plan:
          plan(l);
          break;
        case Section::Visu:
          visu(l);
          break;
        case Section::Pictures: {
          std::string v;
          if (key(ps::kUserPicture, l, v)) {
            auto o = std::make_unique<TStrObj>();
            o->s = v;
            // The whole value is stored, but it is listed under its second field: "1;lamp.bmp;x"
            // is found under "lamp.bmp".
            p_.UsrBMPList.add(GetSemiField(2, v), std::move(o));
          }
          break;
        }
        case Section::Presence: {
          std::string v;
          if (key(ps::kPresenceSimEntry, l, v)) p_.AnwSimList.push_back(v);
          break;
        }
        case Section::MacroTimes: {
          std::string v;
          if (key(ps::kMacroTimeEntry, l, v)) p_.MakroTimeList.push_back(v);
          break;
        }
        case Section::Debug: {
          std::string v;
          if (key(ps::kDebugEntry, l, v)) p_.DebugList.push_back(v);
          break;
        }
        case Section::Groups: {
          std::string v;
          if (key(ps::kGroupEntry, l, v)) p_.GroupList.push_back(v);
          break;
        }
        case Section::MultiProject:
          // Outside multi-project mode these lines are skipped and count as no error. In that
          // mode, a line the reader rejects damages the load.
          if (p_.Einst.MultiProjMode && !ReadMultiProjectLine(p_, l)) throw LineError{};
          break;
        case Section::GlobalProject:
          ReadGlobalProjectLine(p_, l, sub_);
          break;
        case Section::None:
        case Section::Hardware:
          break;
      }
  } catch (const LineError&) {
    messages_.error("Fehler beim Dateiladen in Zeile " + std::to_string(tl.number) +
                    ". Das Projekt wurde nicht fehlerfrei geladen, es k\xF6nnen Teile fehlen. Sie sollten "
                    "m\xF6glichst die letzte Sicherung statt der aktuell gelesenen Datei verwenden.");
    p_.ProjectChanged = false;
    // SaveProjectFile looks at this mark: a save over the project's own file then asks first and
    // leaves the SPB and SPC copies as they are.
    p_.LoadedDamaged = true;
  }
  return !stop_;
}

// Serves two kinds of "@" lines: the XT lines, which set one value and leave the section
// unchanged, and the headers, which switch the section.
void Loader::control(const std::string& l) {
  if (l.compare(1, 2, "XT") == 0 && l.size() >= 5) {
    char kind = l[3], slot = l[4];
    // The letters A to D become the indexes 0 to 3, and another letter ends here before it is used
    // as an index. "@XTPB=abc" puts "abc" into PW[1].
    if (slot < 'A' || slot > 'D') return;
    std::size_t eq = l.find('=');
    std::string v = eq == std::string::npos ? std::string() : l.substr(eq + 1);
    auto i = static_cast<std::size_t>(slot - 'A');
    if (kind == 'P')
      // A plain password has at most ten characters; the salted stored
      // form ("$pbkdf2$...") is longer and stays whole.
      p_.Einst.PW[i] = v.rfind("$pbkdf2$", 0) == 0 ? v : v.substr(0, 10);
    else
      p_.Einst.PWCode[i] = strictInt(v);
    return;
  }
  static const std::pair<const char*, Section> kHeaders[] = {
      {ps::kBlockEnd, Section::None},
      {ps::kInit, Section::Options},
      {ps::kConfig, Section::Config},
      {ps::kModule, Section::Module},
      {ps::kModuleNext, Section::Module},
      {ps::kDevice, Section::Device},
      {ps::kPlan, Section::Plan},
      {ps::kVisu, Section::Visu},
      {ps::kUserPictures, Section::Pictures},
      {ps::kPresenceSimEdit, Section::Presence},
      {ps::kMacroTimesEdit, Section::MacroTimes},
      {ps::kDebug, Section::Debug},
      {ps::kGroups, Section::Groups},
      {ps::kHardware, Section::Hardware},
      {ps::kMultiProject, Section::MultiProject},
      {ps::kGlobalProject, Section::GlobalProject},
  };
  // These headers must equal the whole line. An "@" line that matches none of them, nor the
  // prefixes tested below, leaves the section as it was.
  for (const auto& [h, s] : kHeaders)
    if (l == h) section_ = s;
  // Object headers carry the name behind them, so they are compared by prefix. Seven characters
  // select the section; a new object starts only when the eighth matches too, and the name begins
  // right after it.
  if (l.compare(0, 7, ps::kObjectHeader) == 0) {
    section_ = Section::Object;
    if (l.compare(0, 8, ps::kObject) == 0) startObject(l.substr(8));
  } else if (l.compare(0, 8, ps::kObjectContinued) == 0) {
    // obj_ is kept here, so the lines that follow go on filling the same object, for instance
    // after its plan or visu lines.
    section_ = Section::Object;
  } else if (l.compare(0, 4, "@CS=") == 0) {
    // Lines after this one are ignored until another header opens a section.
    section_ = Section::None;
  }
}

// value is the name, optionally followed by ";" and attributes. Without a ";" the whole text is
// the name and the attributes are empty.
void Loader::startObject(const std::string& value) {
  std::size_t semi = value.find(';');
  std::string name = semi == std::string::npos ? value : value.substr(0, semi);
  std::string attrs = semi == std::string::npos ? std::string() : value.substr(semi + 1);
  // A refused object leaves obj_ null, and object, plan and visu then skip their lines. Keeping
  // the old pointer would write the values of the refused object into the one before it.
  obj_ = AddNewObject(p_, name, false, false);
  // The message counts as an error, and through anyError in LoadProjectBytes it sets
  // LoadedDamaged. A refused "Uhr" is passed over in silence and does not mark the project.
  if (!obj_) {
    // The object is lost: the project is damaged, and a save asks first.
    if (name != "Uhr")
      messages_.error(std::string(kDuplicateObjectMessage) + " Das Objekt \"" + name + "\" in Zeile " +
                      std::to_string(lineNumber_) + " wurde nicht geladen.");
    return;
  }
  if (name == "AnzeigeSU") p_.ProjectData.AnzSU = true;
  if (name == "AnzeigeSA") p_.ProjectData.AnzSA = true;
  // Only "1" clears Used; otherwise the object keeps what AddNewObject gave it.
  if (GetKeyValue(ps::kUnused, attrs) == "1") obj_->Used = false;
}

// The view and list lines build on the view line before them, while the other options stand alone.
// A key that nothing here knows is ignored without an error.
void Loader::options(const std::string& l) {
  std::string v;
  TProjectData& d = p_.ProjectData;
  TEinstData& e = p_.Einst;
  if (key(ps::init::View, l, v)) {
    std::string name = GetSemiField(1, v);
    if (p_.ViewList.indexOf(name) >= 0) {
      view_ = nullptr;
      // A null view_ alone would make the list lines of the duplicate throw in listView. The flag
      // tells a view skipped on purpose from one that was not given.
      skipView_ = true;
      return;
    }
    skipView_ = false;
    auto vi = std::make_unique<TViewInfo>();
    vi->Name = name;
    vi->BKColor = 0xFFFFFF;
    // A field without a number falls back to the default beside it, so a view line with just a
    // name opens at 30, 30 with a size of 610 by 450.
    auto num = [&](int i, int def) { return StrToIntTolerant(GetSemiField(i, v), def); };
    vi->Top = num(2, 30);
    vi->Left = num(3, 30);
    vi->Width = num(4, 610);
    vi->Height = num(5, 450);
    std::string pic = GetSemiField(6, v);
    if (!pic.empty()) {
      vi->BitmapNam = pic;
      // A bare picture name such as "haus.bmp" gives 1; a name with a folder, such as
      // "bilder/haus.bmp", gives 0.
      vi->StdDir = pic.find_first_of("/\\") == std::string::npos ? 1 : 0;
    }
    if (auto c = ParseInt(GetSemiField(7, v))) vi->BKColor = *c;
    // add takes over the view and returns the pointer to it; vi is empty after the move and must
    // not be used for the lines to come.
    view_ = p_.ViewList.add(name, std::move(vi));
  } else if (key(ps::init::ListValues, l, v)) {
    if (skipView_ || !view_) return;
    // A fresh record is made each time, so this line must stand before the column, headline and
    // object lines of its view: a later one would throw away what they had set.
    view_->ListInfoViewP = std::make_unique<TListViewInfo>();
    TListViewInfo& lv = *view_->ListInfoViewP;
    int* fields[] = {&lv.Top,       &lv.Left,     &lv.Width,     &lv.ColCount,  &lv.RowCount,
                     &lv.RowHeight, &lv.FontSize, &lv.FontColor, &lv.FontStyle, &lv.BgColor};
    // Reading stops at the first field that is no number. If field 3 is bad, Top and Left are set,
    // while Width and what follows, with the font name and height below, keep their initial
    // values. This is not reported as an error.
    for (int i = 0; i < 10; ++i) {
      auto x = ParseInt(GetSemiField(i + 1, v));
      if (!x) return;
      *fields[i] = *x;
    }
    lv.FontName = GetSemiField(11, v);
    lv.Height = StrToIntTolerant(GetSemiField(12, v), 160);
  } else if (key(ps::init::ListColumnWidths, l, v)) {
    if (!skipView_) listView().ColsWidth = v;
  } else if (key(ps::init::ListHeadlines, l, v)) {
    if (!skipView_) listView().Headlines = v;
  } else if (key(ps::init::ListObject, l, v)) {
    if (!skipView_) listView().ObjectList.push_back(v);
  } else if (key(ps::init::History, l, v)) {
    d.HistoryLevel = StrToIntTolerant(v, d.HistoryLevel);
  } else if (key(ps::config::SqlHistory, l, v)) {
    d.UseSQLiteHist = v == "1";
  } else if (key(ps::config::SqlAddress, l, v)) {
    d.SQLiteIPAddr = v;
  } else if (key(ps::init::DebugOn, l, v)) {
    // "1" switches it on and other values change nothing, unlike UseSQLiteHist above, which is set
    // either way.
    if (v == "1") d.DebugOn = true;
  } else {
    takeText({{ps::init::SabotageMacro, &d.SabotageMacro},
              {ps::init::LowBatteryMacro, &d.LowBatMacro},
              {ps::init::ComErrorMacro, &d.ComErrMacro},
              {ps::init::GeneralErrorMacro, &d.GeneralErrMacro},
              {ps::init::HistoryLevelObject, &d.HistoryLevelObj},
              {ps::init::SysLogSwitch, &d.SysLogSwitch},
              {ps::init::HeatingSwitch, &d.MainSwitchHeating},
              {ps::init::CoolingSwitch, &d.MainSwitchCooling},
              {ps::init::ProjectPassword, &e.ProjPassw},
              {ps::config::AppUserPassword, &e.AppUserPassw},
              {ps::config::SmsCode, &e.SMSCode},
              {ps::config::VpnToken, &e.VPNToken},
              {ps::config::VpnSubdomain, &e.VPNSubdomain},
              {ps::config::VpnServer, &e.VPNServer}},
             l);
  }
}

void Loader::config(const std::string& l) {
  std::string v;
  TEinstData& e = p_.Einst;
  if (key(ps::config::User, l, v)) {
    auto u = std::make_unique<TUserData>();
    std::string pw = TrimBlanks(GetSemiField(2, v));
    // The six-digit version stamps compare as text just as they would as numbers. A file stamped
    // "180627" holds the password as it stands; from "180628" on it is unscrambled. The version
    // line must therefore be read before the user lines.
    if (pw.empty())
      u->Passw.clear();
    else if (p_.ProjectFileVersion < "180628")
      u->Passw = pw;
    else
      u->Passw = format::unscrambleUserPassword(pw);
    u->Views = GetSemiField(3, v);
    p_.UserList.add(GetSemiField(1, v), std::move(u));
  } else if (key(ps::config::ShowPasswords, l, v)) {
    // The key alone switches this on, whatever its value.
    e.ShowPassw = true;
  } else if (key(ps::config::HistoryPath, l, v)) {
    e.CentPathHistory = v;
  } else if (key(ps::config::WriteFilePath, l, v)) {
    e.CentPathWritefile = v;
  } else if (key(ps::config::PublicHolidays, l, v)) {
    e.Feiertage = v;
  } else if (key(ps::config::FreeDays, l, v)) {
    e.FreieTage = v;
  } else if (key(ps::config::AlarmMailAddress, l, v)) {
    e.AlarmMailAddr = v;
  } else if (key(ps::config::AlarmObject, l, v)) {
    e.AlarmObj = v;
  } else if (key(ps::config::Version, l, v)) {
    // The stamp is the first six characters of the third part between slashes: "a/b/190315x" gives
    // "190315". It is stored before the number check, so it is kept even when strictInt then
    // throws.
    p_.ProjectFileVersion = TrimBlanks(GetSepField(3, v, '/')).substr(0, 6);
    int stamp = strictInt(p_.ProjectFileVersion);
    if (stamp > kNewestReadableStamp) {
      // The count lives in the project and so outlasts this loader. A newer file is refused while
      // it is below 3; once three refusals are counted, the next try is read with a warning.
      if (p_.NewerFileRefusals < 3) {
        messages_.error(
            "Diese Projektdatei wurde mit einer neueren Version des Programms erstellt und kann mit dieser "
            "alten "
            "Version des Programms nicht verwendet werden.");
        ++p_.NewerFileRefusals;
        // The refused file must not stay the current one, since LoadProjectBytes entered its name
        // before reading. With stop_ set, the remaining lines and finish are left out.
        p_.CurrentProjectName.clear();
        p_.CurrentProjectFile.clear();
        stop_ = true;
      } else {
        messages_.warning(
            "Diese Projektdatei wurde mit einer neueren Version des Programms erstellt, bei der Verwendung "
            "k\xF6nnen "
            "eventuell gravierende Fehler auftreten.");
      }
    }
  }
}

void Loader::module(const std::string& l) {
  std::string v;
  if (key(ps::module::Name, l, v)) {
    if (p_.ModulList.indexOf(v) >= 0) {
      // Both pointers are cleared and the flag is set, so that the lines of this module and of its
      // devices are skipped, here and in device, without being reported as errors.
      mod_ = nullptr;
      dev_ = nullptr;
      skipModule_ = true;
      return;
    }
    skipModule_ = false;
    auto m = std::make_unique<TPSModul>();
    m->Name = v;
    m->ModulP = m.get();
    mod_ = p_.ModulList.add(v, std::move(m));
    return;
  }
  if (skipModule_) return;
  if (!mod_) {
    if (l.find('=') != std::string::npos) throw LineError{};  // module keys before any module name
    return;
  }
  // The first matching key wins and an unknown key is ignored. ModulePort and IpPort write the
  // same field, so the later line counts; a bad number is an error for the first and becomes 0 for
  // the second.
  TPSModul& m = *mod_;
  if (key(ps::module::Description, l, v))
    m.Bez = v;
  else if (key(ps::module::Type, l, v))
    m.ModTyp = v;
  else if (key(ps::module::ResourceName, l, v))
    m.ResName = v;
  else if (key(ps::module::DeviceCount, l, v))
    m.CntDev = static_cast<std::uint16_t>(strictInt(v));
  else if (key(ps::module::Id, l, v))
    m.ModID = static_cast<std::uint32_t>(strictInt(v));
  else if (key(ps::module::EditProgram, l, v))
    m.EditPgm = TrimBlanks(v);
  else if (key(ps::module::IdText, l, v))
    m.ModIDStr = v;
  else if (key(ps::module::Mode, l, v))
    m.AktModus = static_cast<std::uint16_t>(strictInt(v));
  else if (key(ps::module::System, l, v))
    m.SysID = static_cast<std::uint16_t>(strictInt(v));
  else if (key(ps::module::Interface, l, v))
    m.HdwInterf = v;
  else if (key(ps::module::Address, l, v))
    m.AdrS = v;
  else if (key(ps::module::ModulePort, l, v))
    m.IPPort = static_cast<std::uint16_t>(strictInt(v));
  else if (key(ps::module::ExtraInfo, l, v))
    m.ZInfo = strictInt(v);
  else if (key(ps::module::SerialNo, l, v))
    m.SerNo = v;
  else if (key(ps::module::IpAddress, l, v))
    m.IPAdr = v;
  else if (key(ps::module::IpPort, l, v))
    m.IPPort = static_cast<std::uint16_t>(StrToIntTolerant(v, 0));
}

void Loader::device(const std::string& l) {
  std::string v;
  if (key(ps::device::Name, l, v)) {
    // dev_ is null since the duplicate module line, and skipModule_ also stops the value lines of
    // this device below.
    if (skipModule_) return;
    if (!mod_) throw LineError{};
    // DevList spans the modules, so a name already taken by a device of another module counts as a
    // duplicate as well.
    if (p_.DevList.indexOf(v) >= 0) {
      dev_ = nullptr;
      skipDevice_ = true;
      return;
    }
    skipDevice_ = false;
    auto d = std::make_unique<TDevice>();
    d->DevNam = v;
    d->OwnP = d.get();
    d->ModulP = mod_;
    // The pointer is taken before the move below. The module's DeviceList becomes the owner and
    // DevList only refers to the device, whose address does not change when the owning pointer is
    // moved.
    dev_ = d.get();
    p_.DevList.addRef(v, dev_);
    mod_->DeviceList.push_back(std::move(d));
    return;
  }
  if (skipModule_ || skipDevice_ || !dev_) return;
  TDevice& d = *dev_;
  // ObjectName replaces DevNam, while the entry in DevList keeps the text it was added under. Both
  // value type keys fill the same field, so the later line counts.
  if (takeText({{ps::device::ObjectName, &d.DevNam},
                {ps::device::Method, &d.Method},
                {ps::device::DevStates, &d.DevStates},
                {ps::device::ValueTypeAgain, &d.ValueType},
                {ps::device::ValueType, &d.ValueType},
                {ps::device::ValueName, &d.ValueName},
                {ps::device::MultiMode, &d.MultiMode},
                {ps::device::TypeCode, &d.TypeCode},
                {ps::device::Description, &d.DevBez},
                {ps::device::Location, &d.Location},
                {ps::device::ExtraInfo, &d.ZInfo},
                {ps::device::ExtHdwInfo, &d.ExtHdwInfo},
                {ps::device::Interface, &d.HdwInterf},
                {ps::device::OutputAddress, &d.AdrSOutput},
                {ps::device::Position, &d.HdwPoss},
                {ps::device::IpAddress, &d.IPAddr}},
               l) ||
      takeInt({{ps::device::OrdNo, &d.OrdNo},
               {ps::device::HdwTyp, &d.HdwTyp},
               {ps::device::FormatMsg, &d.FormatMsg},
               {ps::device::FormatData, &d.FormatData},
               {ps::device::CodeRead, &d.DevCode},
               {ps::device::System, &d.SysID},
               {ps::device::BusType, &d.BusTyp},
               {ps::device::AddressType, &d.AdrTyp},
               {ps::device::AAddress, &d.Adr.AAdr},
               {ps::device::Line, &d.Adr.LeitgNr}},
              l))
    return;
  if (key(ps::device::XmlType, l, v)) {
    d.XMLType = StrToIntTolerant(v, 0);
  } else if (key(ps::device::CreateSource, l, v)) {
    if (!v.empty()) d.CreateSource = v[0];
  } else if (key(ps::device::Id, l, v)) {
    // The signed reading comes first, so a negative number is accepted too and wraps: "-1" becomes
    // 0xFFFFFFFF.
    auto x = ParseInt(v);
    if (x)
      d.DevID = static_cast<std::uint32_t>(*x);
    else {
      // unsigned values above 2^31 - 1
      if (v.empty() || v.size() > 10 || v.find_first_not_of("0123456789") != std::string::npos)
        throw LineError{};
      // The check above leaves one to ten digits, so stoull can neither fail nor overflow.
      // 4294967295 is accepted, while 4294967296 is a line error.
      unsigned long long u = std::stoull(v);
      if (u > 0xFFFFFFFFull) throw LineError{};
      d.DevID = static_cast<std::uint32_t>(u);
    }
  } else if (key(ps::device::DataCount, l, v)) {
    int n = strictInt(v);
    if (n < 0 || n > 4096) throw LineError{};  // bounds what is allocated
    d.IDataCount = n;
  } else if (key(ps::device::Data, l, v)) {
    // Uses the count from an earlier DataCount line; without one the values are dropped. Too few
    // values are filled up with 0 and extra ones ignored: a count of 3 with "5;7" gives 5, 7, 0.
    if (d.IDataCount >= 1) {
      d.IData.assign(static_cast<std::size_t>(d.IDataCount), 0);
      for (int i = 0; i < d.IDataCount; ++i)
        d.IData[static_cast<std::size_t>(i)] = StrToIntTolerant(GetSemiField(i + 1, v), 0);
    }
  } else if (l.compare(0, 4, ps::device::AddressByte) == 0 && l.size() > 5 && l[4] >= '1' && l[4] <= '4' &&
             key(l.substr(0, 5), l, v)) {
    // The digit at the end of the key, 1 to 4, selects the byte at index 0 to 3. Of the value the
    // low eight bits are kept, so 300 is stored as 44.
    d.Adr.Adr[static_cast<std::size_t>(l[4] - '1')] = static_cast<std::uint8_t>(strictInt(v) & 0xFF);
  } else if (key(ps::device::Address, l, v)) {
    d.AdrS = v;
    TPSModul& m = *mod_;
    // A module whose address is still its type name takes the address from its device, up to the
    // colon: "ABC123:1" gives "ABC123", and a name starting with "_" becomes "_ABC123". Once the
    // two differ, later devices leave the module alone.
    if (m.AdrS == m.ModTyp) {
      std::string own = v.substr(0, v.find(':'));
      if (m.AdrS != own) m.AdrS = own;
      if (!m.Name.empty() && m.Name[0] == '_') {
        m.Name = "_" + own;
        // The current module is mostly the last one read.
        int i = !p_.ModulList.empty() && p_.ModulList[p_.ModulList.size() - 1].obj == &m
                    ? static_cast<int>(p_.ModulList.size()) - 1
                    : p_.ModulList.indexOfObject(&m);
        // The list keeps its own text beside the module. It must follow the new name, or the
        // duplicate check by name in module would search for the old one.
        if (i >= 0) p_.ModulList.setText(static_cast<std::size_t>(i), m.Name);
      }
    }
  } else if (key(ps::device::IpPort, l, v)) {
    d.IPPort = static_cast<std::uint16_t>(strictInt(v));
  } else if (key(ps::device::Detail, l, v)) {
    if (!v.empty()) d.HdwDetail = v[0];
  }
}

void Loader::object(const std::string& l) {
  // Null before the first object and after a refused one; the lines then have no target and are
  // skipped without an error.
  if (!obj_) return;
  TPSObj& o = *obj_;
  std::string v;
  // Keys tested with this are cut off by fixed lengths of 3, 4 or 6 characters below. A change to
  // one of these constants needs the matching substr changed with it.
  auto starts = [&](const char* k) { return l.compare(0, std::strlen(k), k) == 0; };
  if (starts(ps::obj::Statement)) {
    // The "-" takes the place of the three characters of the key.
    o.AnwList.push_back("-" + l.substr(3));
    return;
  }
  if (starts(ps::obj::Group)) {
    o.Groups.push_back(l.substr(3));
    return;
  }
  if (starts(ps::obj::Variable)) {
    std::string val = l.substr(3);
    int semis = 0;
    // Cuts the value after its third semicolon, so "a;b;c;d;e" becomes "a;b;c;". With fewer
    // semicolons it stays whole.
    for (std::size_t i = 0; i + 1 < val.size(); ++i)
      if (val[i] == ';' && ++semis == 3) {
        val.resize(i + 1);
        break;
      }
    o.VarList.push_back(val);
    return;
  }
  if (starts(ps::obj::TimeTableEntry)) {
    // Created with the first entry, so an object without time table lines read here gets no list,
    // and readers must allow for a null pointer.
    if (!o.TimeTabList) o.TimeTabList = std::make_unique<std::vector<std::string>>();
    o.TimeTabList->push_back(l.substr(4));
    return;
  }
  if (starts(ps::obj::Note)) {
    o.Note.push_back(l.substr(6));
    return;
  }
  if (takeText({{ps::obj::Description, &o.ObjDescr},
                {ps::obj::Unit, &o.VUnit},
                {ps::obj::TypeCode, &o.TypeCode},
                {ps::obj::Location, &o.Location},
                {ps::obj::RoomCode, &o.RoomCode},
                {ps::obj::TypeInfo, &o.TypInfo},
                {ps::obj::TypeInfoB, &o.TypInfoB},
                {ps::obj::Type, &o.ObjTyp},
                {ps::obj::StartValueText, &o.StartVal},
                {ps::obj::VoiceCommand, &o.VoiceComand},
                {ps::obj::SysVars, &o.SysVars},
                {ps::obj::MainObject, &o.MainObjStr},
                {ps::obj::ExtInfo, &o.ExtInfo}},
               l) ||
      takeInt({{ps::obj::OrdNo, &o.OrdNo},
               {ps::obj::EditProgram, &o.EditPgm},
               {ps::obj::HdwTyp, &o.HdwTyp},
               {ps::obj::HdwKind, &o.HdwKind},
               {ps::obj::HdwConfirm, &o.HdwConfirm},
               {ps::obj::DevCode, &o.DevCode},
               {ps::obj::ValCode, &o.ValCode},
               {ps::obj::BitInfos, &o.BitInfos}},
              l))
    return;
  struct F {
    std::string_view k;
    bool* t;
  };
  const F flags[] = {{ps::obj::NotActive, &o.NotActive},    {ps::obj::DoBeep, &o.DoBeep},
                     {ps::obj::History, &o.History},        {ps::obj::EditChanged, &o.EditChanged},
                     {ps::obj::SendAssign, &o.SendAssign},  {ps::obj::VoiceControl, &o.VoiceControl},
                     {ps::obj::StatusCheck, &o.StatusCheck}};
  for (const F& f : flags)
    if (key(f.k, l, v)) {
      // Flags are switched on by "1" and not switched off by other values. The line counts as
      // handled in both cases.
      if (v == "1") *f.t = true;
      return;
    }
  // visu chooses its attributes by ObjArt, so this line has to come before the visu lines of the
  // object. An empty value gives a blank.
  if (key(ps::obj::Kind, l, v))
    o.ObjArt = v.empty() ? ' ' : v[0];
  else if (key(ps::obj::Format, l, v))
    o.Format = strictInt(v) & 0xFF;
  else if (key(ps::obj::InternObj, l, v))
    o.InternObj = static_cast<std::uint8_t>(strictInt(v) & 0xFF);
  else if (key(ps::obj::ExecEvent, l, v))
    o.ExecEvent = static_cast<std::uint16_t>(strictInt(v));
  else if (key(ps::obj::ExecTime, l, v))
    o.ExecTime = static_cast<std::uint16_t>(strictInt(v));
  else if (key(ps::obj::Visible, l, v)) {
    // The key says visible but the field says the opposite, hence the test for "0".
    if (v == "0") o.Unvisible = true;
  } else if (key(ps::obj::MinValue, l, v))
    o.minVal = strictInt(v);
  else if (key(ps::obj::MaxValue, l, v))
    o.maxVal = strictInt(v);
  else if (key(ps::obj::AllValue, l, v)) {
    if (auto x = ParseFloatLocale(v))
      o.AllVal = *x;
    else {
      // The number may be written with a point where the locale wants a comma: if "21.5" is not
      // understood, "21,5" is tried. When both fail, AllVal keeps its value and no error is
      // raised.
      std::string s = v;
      for (char& c : s)
        if (c == '.') c = ',';
      if (auto y = ParseFloatLocale(s)) o.AllVal = *y;
    }
  } else if (key(ps::obj::VisuType, l, v)) {
    if (v.size() == 1) o.VisuType = v[0];
  }
}

// The line has no keys: its fields are name, visu name, left, top, width and height. Each line
// adds one more entry to the object's Plan.
void Loader::plan(const std::string& l) {
  if (!obj_) return;
  TPlan pl;
  pl.Name = GetSemiField(1, l);
  pl.VisuName = GetSemiField(2, l);
  int* f[] = {&pl.Left, &pl.Top, &pl.Width, &pl.Height};
  for (int i = 0; i < 4; ++i)
    if (auto x = ParseInt(GetSemiField(i + 3, l))) *f[i] = *x;
  // A width that is given but below 3 becomes 40, a height below 3 becomes 20: "A;B;5;6;0;50" ends
  // as 40 by 50. A field that is no number keeps the default of TPlan untouched.
  if (ParseInt(GetSemiField(5, l)) && pl.Width < 3) pl.Width = 40;
  if (ParseInt(GetSemiField(6, l)) && pl.Height < 3) pl.Height = 20;
  obj_->Plan.push_back(pl);
}

// The first three fields go by position, the rest are looked up by attribute name, so their order
// in the line does not matter. Which ones are read depends on the kind of object and the type of
// the form.
void Loader::visu(const std::string& l) {
  if (!obj_) return;
  TPSObj& o = *obj_;
  TVisuForm f;
  f.VisuName = GetSemiField(1, l);
  std::string kind = GetSemiField(2, l);
  // Thrown before the form is added at the end, so a line without a type leaves VisuForm
  // unchanged.
  if (kind.empty()) throw LineError{};
  f.VisuType = kind[0];
  f.NoInput = visuBool(GetSemiField(3, l), false);
  auto attr = [&](const char* k) { return GetKeyValue(k, l); };
  auto num = [&](const char* k) { return StrToIntTolerant(attr(k), 0); };
  // Text that is neither a truth word nor a number keeps cur, so an attribute can leave the
  // default of the form standing; num falls back to 0 instead.
  auto flag = [&](const char* k, bool cur) { return visuBool(attr(k), cur); };
  char k = f.VisuType;
  if (o.ObjArt == 'U') {
    f.OutForm = num(ps::visu::OutForm);
    f.ScreenInputKind = num(ps::visu::InputKind);
    std::string si = attr(ps::visu::TypeInfoB);
    // The semicolon separates the fields of the line, so inside this value it is written as "~":
    // "a~b" is read as "a;b".
    for (char& c : si)
      if (c == '~') c = ';';
    f.TypInfoB = si;
    if (k == 'I') f.Stretch = flag(ps::visu::Stretch, f.Stretch);
  } else {
    f.OutKindNumIdx = num(ps::visu::OutKindNum);
    f.OutValIdx = num(ps::visu::OutValue);
    if (o.ObjArt == 'B') f.Stretch = flag(ps::visu::Stretch, f.Stretch);
  }
  // These attributes belong to single form types and are not looked up for others; the ones after
  // this chain are read for each form.
  if (k == 'G') {
    f.GgeDir = num(ps::visu::GaugeDirection);
    f.BarColorHigh = num(ps::visu::BarColorHigh);
    f.BarColorSwitchVal = num(ps::visu::BarColorSwitchValue);
  } else if (k == 'R' || k == 'D' || k == 'J' || k == 'X' || k == 'Y') {
    f.GgeDir = num(ps::visu::GaugeDirection);
    f.Stretch = flag(ps::visu::Stretch, f.Stretch);
  } else if (k == 'P') {
    f.PanelChars = num(ps::visu::PanelChars);
    f.PanelRows = num(ps::visu::PanelRows);
  }
  f.NoHeadline = flag(ps::visu::NoHeadline, false);
  f.Panel.Border = flag(ps::visu::PanelBorder, false);
  f.NoValue = flag(ps::visu::NoValue, false);
  f.BarColor = num(ps::visu::BarColor);
  f.Panel.Color = num(ps::visu::PanelColor);
  f.Panel.BevelInnerIdx = num(ps::visu::BevelInner);
  f.Panel.BevelOuterIdx = num(ps::visu::BevelOuter);
  f.Panel.BevelWidth = num(ps::visu::BevelWidth);
  f.Panel.BorderWidth = num(ps::visu::BorderWidth);
  f.FontHead.Name = attr(ps::visu::HeadFontName);
  f.FontVal.Name = attr(ps::visu::ValueFontName);
  f.FontHead.Size = num(ps::visu::HeadFontSize);
  f.FontVal.Size = num(ps::visu::ValueFontSize);
  f.FontHead.Color = num(ps::visu::HeadFontColor);
  f.FontVal.Color = num(ps::visu::ValueFontColor);
  f.FontHead.StyleByte = static_cast<std::uint8_t>(num(ps::visu::HeadFontStyle));
  f.FontVal.StyleByte = static_cast<std::uint8_t>(num(ps::visu::ValueFontStyle));
  o.VisuForm.push_back(std::move(f));
}

// Must run after the last line, since it needs the complete lists; a load stopped by a refused
// version does not get here.
void Loader::finish() {
  // Adding entries while reading is no change by the user. With both marks cleared,
  // AutoSaveProject writes nothing until the project is really changed.
  p_.ProjectChanged = false;
  p_.ChangedSinceBackup = false;
  if (TPSObj* ps = p_.ObjList.find("Anwesenheitssimulation")) p_.PresenceSimObj = ps;
  // Every object with every device of its order number, in list order: an
  // object ends with the last such device, a device with the last object.
  std::unordered_map<int, TPSObj*> lastObject;
  // Later entries overwrite earlier ones, which gives the last of each order number without
  // comparing every object with every device. With objects A, B and devices X, Y all numbered 7,
  // the maps hold B and Y; X is first bound to B and then unbound in the last loop, because B
  // names Y.
  std::unordered_map<int, TDevice*> lastDevice;
  for (auto& oe : p_.ObjList) lastObject[oe.obj->OrdNo] = oe.obj;
  for (auto& de : p_.DevList) lastDevice[de.obj->OrdNo] = de.obj;
  for (auto& oe : p_.ObjList)
    if (auto d = lastDevice.find(oe.obj->OrdNo); d != lastDevice.end()) oe.obj->DeviceP = d->second;
  for (auto& de : p_.DevList)
    if (auto o = lastObject.find(de.obj->OrdNo); o != lastObject.end()) {
      de.obj->ObjP = o->second;
      // The hardware type of the object replaces the one read from the device's own line, and it
      // stays even if the device is unbound below.
      de.obj->HdwTyp = o->second->HdwTyp;
    }
  // An object keeps the last matching device: earlier devices that still
  // name it are unbound, so every link runs both ways.
  for (auto& de : p_.DevList)
    if (de.obj->ObjP && de.obj->ObjP->DeviceP != de.obj) de.obj->ObjP = nullptr;
  CountFhzInterfaces(p_);
}

// What makes the bytes no whole project source; empty when there is none.
// Every file the writer makes is text without NUL bytes, ends its last line
// and holds "QUENTA" in line 2; a cut-off file ends inside a line.
std::string damageOf(std::string_view bytes) {
  // The checks run from the plainest to the most specific, and the first that applies gives the
  // reason shown to the user.
  if (bytes.empty()) return "die Datei ist leer";
  if (bytes.find('\0') != std::string_view::npos)
    return "die Datei enth\xE4lt Nullbytes, sie ist keine Textdatei im Format des Programms";
  std::size_t first = bytes.find('\n');
  if (first == std::string_view::npos) return "die Datei enth\xE4lt keine Zeilenenden";
  // The header and line 2 are enough to tell a project source.
  std::size_t second = bytes.find('\n', first + 1);
  // Parsing just the first two lines keeps the check short even for a large file. If there is no
  // second line end, second is npos and the whole text is taken.
  format::ProjectSourceText head = format::readProjectSource(bytes.substr(0, second));
  // Another format version is not damage. The empty reason lets the bytes through to
  // LoadProjectBytes, which has its own message for this case.
  if (head.status == format::ProjectSourceText::Status::WrongVersion) return {};
  if (head.lines.empty() || head.lines[0].text != format::kProjectWord)
    return "die Datei beginnt nicht mit dem Kopf einer Projektdatei";
  // Tested last, so that a file of another kind is reported as such and not as a cut-off project.
  if (bytes.back() != '\n') return "die Datei endet mitten in einer Zeile, sie ist abgeschnitten";
  return {};
}

}  // namespace

// The text promises that the project in memory is unchanged, so it may be used only before a load
// has altered anything. It points to the SPB file because a normal save puts the previous SPG
// there.
std::string DamagedProjectFileMessage(const std::string& name, const std::string& reason) {
  return "Die Datei " + name +
         " ist besch\xE4"
         "digt und wurde nicht geladen: " +
         reason +
         ". Das Projekt im Speicher bleibt unver\xE4ndert. Die letzte Datei-Version steht in der SPB-Datei.";
}

namespace {

std::string logPrefix(const std::string& name) {
  return "Projektdatei " + name + ": ";
}

// true, after the message, when the bytes are no whole project source.
bool refusedAsDamaged(Project& p, std::string_view bytes, const std::string& name) {
  std::string damage = damageOf(bytes);
  if (damage.empty()) return false;
  // This refusal has its own collector and flushes it at once, because the caller returns right
  // after it.
  platform::CollectedMessages messages(logPrefix(name));
  messages.error(DamagedProjectFileMessage(name, damage));
  messages.flush(p.prompt());
  return true;
}

}  // namespace

// Returns false for damaged bytes, a wrong format version or a refused newer version. Errors in
// single lines still give true, with LoadedDamaged set, so a caller that cares about lost parts
// must look at that mark.
bool LoadProjectBytes(Project& p, std::string_view bytes, const std::string& name) {
  // Comes before the first change to p, as the refusal message promises. Bytes from
  // ReadProjectFile have passed this check already, but a caller may hand in others.
  if (refusedAsDamaged(p, bytes, name)) return false;
  platform::CollectedMessages messages(logPrefix(name));
  // Windows read the lists afresh once the load is over.
  Project::ResetScope reset(p);
  if (p.Einst.MultiProjMode) ClearInterfaceLists(p);
  p.Einst.HardwareDisabled = false;
  p.CurrentProjectFile = name;
  format::ProjectSourceText text = format::readProjectSource(bytes);
  if (text.status == format::ProjectSourceText::Status::WrongVersion) {
    messages.error(std::string(format::kWrongVersionMessage) + ": \r" + name);
    messages.flush(p.prompt());
    p.CurrentProjectFile.clear();
    return false;
  }
  if (text.status == format::ProjectSourceText::Status::Damaged) {
    messages.error(std::string(format::kDamagedFileMessage));
    // Reading goes on after this message, so that what can still be read gets into the project.
    p.LoadedDamaged = true;
  }
  Loader loader(p, messages);
  // Line 2 ("QUENTA") carries nothing.
  bool whole = true;
  for (std::size_t i = 1; i < text.lines.size() && whole; ++i) whole = loader.line(text.lines[i]);
  if (whole) loader.finish();
  // Whatever went wrong while reading may have cost parts of the project.
  if (messages.anyError()) p.LoadedDamaged = true;
  messages.flush(p.prompt());
  return whole;
}

// name and bytes are results: name becomes the path that was really tried, which the caller passes
// on to LoadProjectBytes. An empty name gives false without a message, the other failures tell the
// user first.
bool ReadProjectFile(Project& p, std::string_view fileNameIn, std::string& name, std::string& bytes) {
  name = TrimTrailingBlanks(fileNameIn);
  if (name.empty()) return false;
  // A name that exists as given, seen from the working directory, comes first; otherwise it is
  // looked for in the data folder.
  if (!std::filesystem::exists(name)) name = p.DataFolder + "/" + name;
  if (!format::readFileBytes(name, bytes)) {
    p.prompt().error("Datei " + name + " nicht gefunden");
    CountFhzInterfaces(p);
    return false;
  }
  return !refusedAsDamaged(p, bytes, name);
}

bool LoadProjectFile(Project& p, std::string_view fileNameIn) {
  std::string name, bytes;
  if (!ReadProjectFile(p, fileNameIn, name, bytes)) return false;
  return LoadProjectBytes(p, bytes, name);
}

}  // namespace model
