/*
 * Turns the project's user-defined types, default looks and interfaces into key lines and back,
 * and stores them as a scrambled file. Saving collects the lines section by section and replaces
 * the file atomically. Loading checks and descrambles the bytes first, then sends each line to the
 * handler of the current section. Writers and readers share field positions, so both sides must
 * change together. GlobalDataNotWhole links the two directions: a load that could not take in
 * everything sets it, and the next save then asks before replacing the file.
 */
#include "configurator/model/GlobalDataFile.h"

#include <filesystem>

#include "configurator/model/Fields.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TextHelpers.h"
#include "format/ScrambleRule.h"
#include "format/ScrambledFile.h"
#include "format/TextLines.h"
#include "platform/CollectedMessages.h"

namespace model {

namespace {

// Ties a look kind to the keys of its three lines: panel, headline font and value font. Writer and
// reader both walk kLooks, so a new row serves both directions.
struct LookKeys {
  LookKind kind;
  const char* panel;
  const char* head;
  const char* value;
  int extra;  // fields after width and height: 9..12 as the kind has them
};
// extra: 1 NoHeadline; 2 BarColor only (object frame); 3 NH, BC, NV; 4 NH, BC, NV, Stretch
constexpr LookKeys kLooks[] = {
    {LookKind::Text, "OUTPP", "OUTPHF", "OUTPVF", 1},
    {LookKind::ObjectFrame, "OBJPP", "OBJPHF", "OBJPVF", 2},
    {LookKind::Gauge, "GAUGEP", "GAUPHF", "GAUPVF", 3},
    {LookKind::Slider, "TRAP", "TRAPHF", "TRAPVF", 4},
    {LookKind::Dimmer, "DIMP", "DIMPHF", "DIMPVF", 4},
    {LookKind::Blinds, "JALOP", "JALOPHF", "JALOPVF", 3},
    {LookKind::RoomThermostat, "ROOMCP", "ROOMCHF", "ROOMCVF", 4},
};

std::string n(long long v) {
  return std::to_string(v);
}
// True is written as -1; readBool takes any number other than 0 as true.
std::string b(bool v) {
  return v ? "-1" : "0";
}

std::string fontLine(const TFontInfo& f) {
  return FieldName(f.Name) + ";" + n(f.Size) + ";" + n(f.Color) + ";" + n(f.StyleByte);
}

// Accepts TRUE and FALSE in any case, then numbers; other text gives def.
bool readBool(const std::string& s, bool def) {
  std::string u = UpperText(TrimBlanks(s));
  if (u == "TRUE") return true;
  if (u == "FALSE") return false;
  if (auto v = ParseInt(s)) return *v != 0;
  return def;
}

void readFont(TFontInfo& f, const std::string& v) {
  f.Name = GetSemiField(1, v);
  f.Size = StrToIntTolerant(GetSemiField(2, v), 8);
  f.Color = StrToIntTolerant(GetSemiField(3, v), 0);
  f.StyleByte = static_cast<std::uint8_t>(StrToIntTolerant(GetSemiField(4, v), 0));
}

// Fields 1 to 7 are the same for HIF and FHZ lines. The callers differ in the default type, 10 for
// HIF and 0 for FHZ, and ReadFhzLine adds field 8 itself.
std::unique_ptr<THdwInterface> interfaceFrom(const std::string& v, int defaultIType) {
  auto h = std::make_unique<THdwInterface>();
  h->Name = GetSemiField(1, v);
  h->IType = StrToIntTolerant(GetSemiField(2, v), defaultIType);
  h->Descr = GetSemiField(3, v);
  h->IPAdr = GetSemiField(4, v);
  h->IPPort = static_cast<std::uint16_t>(StrToIntTolerant(GetSemiField(5, v), 2110));
  h->SysID = StrToIntTolerant(GetSemiField(6, v), 6000);
  h->HdwAddr = GetSemiField(7, v);
  return h;
}

}  // namespace

std::string GlobalDataFileName(const Project& p) {
  return p.DataFolder + "/" + kProductName + ".GLD";
}

// Art 2 selects the entries that belong in this file; ReadTypeDefLine sets the same value, so
// types read from here are written again.
std::vector<std::string> TypeDefLines(const Project& p) {
  std::vector<std::string> out;
  for (auto& e : p.TypDefList)
    if (e.obj && e.obj->Art == 2) out.push_back("TypDef=" + e.obj->s);
  for (auto& e : p.TypDefBList)
    if (e.obj && e.obj->Art == 2) out.push_back("TypDefB=" + e.obj->s);
  return out;
}

// Each kind gives three lines, panel first, then the two fonts; the button has only two and comes
// last. ReadGlobalData takes the BUTTF line as the sign that the defaults are complete, so it has
// to stay at the end.
std::vector<std::string> DefaultLookLines(const Project& p) {
  std::vector<std::string> out;
  for (const LookKeys& k : kLooks) {
    const DefaultLook& l = p.look(k.kind);
    const TPanelInfo& pn = l.Panel;
    std::string line = std::string(k.panel) + "=" + n(pn.Color) + ";" + n(pn.BevelInnerIdx) + ";" +
                       n(pn.BevelOuterIdx) + ";" + n(pn.BevelWidth) + ";" + n(pn.BorderWidth) + ";" +
                       b(pn.Border) + ";" + n(l.Width) + ";" + n(l.Height);
    // Fields 1 to 8 are common. From field 9 on the kind decides: an object frame (extra 2) ends
    // with BarColor in field 9, a text (1) with NoHeadline there, a gauge (3) goes on to NoValue
    // in field 11 and a slider (4) to Stretch in field 12.
    if (k.extra == 2)
      line += ";" + n(l.BarColor);
    else
      line += ";" + b(l.NoHeadline);
    if (k.extra >= 3) line += ";" + n(l.BarColor) + ";" + b(l.NoValue);
    if (k.extra == 4) line += ";" + b(l.Stretch);
    out.push_back(line);
    out.push_back(std::string(k.head) + "=" + fontLine(l.FontHead));
    out.push_back(std::string(k.value) + "=" + fontLine(l.FontVal));
  }
  const DefaultLook& btn = p.look(LookKind::Button);
  out.push_back("BUTTP=" + n(btn.Width) + ";" + n(btn.Height) + ";" + n(btn.ButtonColor));
  out.push_back("BUTTF=" + fontLine(btn.FontHead));
  return out;
}

std::string GatewayLine(const THdwInterface& h) {
  return "HIF=" + FieldName(h.Name) + ";" + n(h.IType) + ";" + FieldName(h.Descr) + ";" + FieldName(h.IPAdr) +
         ";" + n(h.IPPort) + ";" + n(h.SysID) + ";" + FieldName(h.HdwAddr);
}

// The first field is the entry's text in the list, not h.Name; ReadFhzLine uses it for both.
std::string FhzLine(const std::string& listName, const THdwInterface& h) {
  return "FHZ=" + FieldName(listName) + ";" + n(h.IType) + ";" + FieldName(h.Descr) + ";" +
         FieldName(h.IPAdr) + ";" + n(h.IPPort) + ";" + n(h.SysID) + ";" + FieldName(h.HdwAddr) + ";" +
         FieldName(h.SerNo);
}

// MatchKeyLine compares the entire key, so TypDef does not take a TypDefB line. The entry keeps
// the full value in s and is listed under its first field.
bool ReadTypeDefLine(Project& p, std::string line) {
  std::string v = line;
  StringList<TStrObj>* list = nullptr;
  if (MatchKeyLine("TypDef", v))
    list = &p.TypDefList;
  else if (v = line; MatchKeyLine("TypDefB", v))
    list = &p.TypDefBList;
  if (!list) return false;
  std::string name = GetSemiField(1, v);
  // A name already in the list keeps its entry; the line still counts as handled.
  if (list->indexOf(name) >= 0) return true;
  auto o = std::make_unique<TStrObj>();
  o->s = v;
  o->Art = 2;
  list->add(name, std::move(o));
  return true;
}

bool ReadDefaultLookLine(Project& p, std::string line) {
  for (const LookKeys& k : kLooks) {
    DefaultLook& l = p.look(k.kind);
    // A match replaces the text with its value, so each try works on a copy of the line.
    std::string v = line;
    if (MatchKeyLine(k.panel, v)) {
      auto f = [&](int i) { return GetSemiField(i, v); };
      l.Panel.Color = StrToIntTolerant(f(1), clBtnFace);
      l.Panel.BevelInnerIdx = StrToIntTolerant(f(2), 1);
      l.Panel.BevelOuterIdx = StrToIntTolerant(f(3), 0);
      l.Panel.BevelWidth = StrToIntTolerant(f(4), 0);
      l.Panel.BorderWidth = StrToIntTolerant(f(5), 0);
      l.Panel.Border = readBool(f(6), false);
      l.Width = StrToIntTolerant(f(7), 250);
      l.Height = StrToIntTolerant(f(8), 60);
      if (k.extra == 2) {
        l.BarColor = StrToIntTolerant(f(9), clBtnFace);
      } else {
        l.NoHeadline = readBool(f(9), false);
      }
      if (k.extra >= 3) {
        l.BarColor = StrToIntTolerant(f(10), clBtnFace);
        l.NoValue = readBool(f(11), false);
      }
      if (k.extra == 4) l.Stretch = readBool(f(12), false);
      // Whatever field 7 holds, a text look gets the width 220.
      if (k.kind == LookKind::Text) l.Width = 220;
      return true;
    }
    if (v = line; MatchKeyLine(k.head, v)) {
      readFont(l.FontHead, v);
      return true;
    }
    if (v = line; MatchKeyLine(k.value, v)) {
      readFont(l.FontVal, v);
      return true;
    }
  }
  DefaultLook& btn = p.look(LookKind::Button);
  std::string v = line;
  if (MatchKeyLine("BUTTP", v)) {
    btn.Width = StrToIntTolerant(GetSemiField(1, v), 250);
    // Sizes under 10 are replaced: a width of 5 becomes 120, a height of 5 becomes 40.
    if (btn.Width < 10) btn.Width = 120;
    btn.Height = StrToIntTolerant(GetSemiField(2, v), 60);
    if (btn.Height < 10) btn.Height = 40;
    btn.ButtonColor = StrToIntTolerant(GetSemiField(3, v), clBtnFace);
    return true;
  }
  if (v = line; MatchKeyLine("BUTTF", v)) {
    readFont(btn.FontHead, v);
    return true;
  }
  return false;
}

bool ReadGatewayLine(Project& p, std::string line) {
  if (!MatchKeyLine("HIF", line)) return false;
  auto h = interfaceFrom(line, 10);
  std::string name = h->Name;
  p.HdwIfList.add(name, std::move(h));
  return true;
}

bool ReadFhzLine(Project& p, std::string line) {
  if (!MatchKeyLine("FHZ", line)) return false;
  auto h = interfaceFrom(line, 0);
  h->SerNo = GetSemiField(8, line);
  std::string name = h->Name;
  p.FhzIfList.add(name, std::move(h));
  return true;
}

// The type and default sections are written even without any user-defined type, because
// ReadGlobalData refuses a scrambled file that lacks them. The two interface sections appear only
// when they have entries.
std::string BuildGlobalDataFile(const Project& p, format::HeaderRandom& random) {
  unsigned char key;
  do key = random.key();
  while (!format::headerCanCarry(key));
  format::ScrambledTextWriter w(key, random.header(key, format::kProjectFillers));
  auto add = [&](const std::string& l) { w.addLine(LineText(l)); };
  add("@TypDefs");
  for (const std::string& l : TypeDefLines(p)) add(l);
  add("@Defaults");
  for (const std::string& l : DefaultLookLines(p)) add(l);
  if (!p.HdwIfList.empty()) {
    add("@HIFList");
    for (auto& e : p.HdwIfList) add(GatewayLine(*e.obj));
  }
  if (!p.FhzIfList.empty()) {
    add("@FHZ2000");
    for (auto& e : p.FhzIfList) add(FhzLine(e.text, *e.obj));
  }
  return w.bytes();
}

std::string KeptGlobalDataFileName(const Project& p) {
  return GlobalDataFileName(p) + ".alt";
}

bool SaveGlobalDataFile(Project& p) {
  format::HeaderRandom random;
  std::string name = GlobalDataFileName(p);
  std::error_code ec;
  if (p.GlobalDataNotWhole && std::filesystem::exists(name, ec)) {
    const std::string kept = KeptGlobalDataFileName(p);
    if (!p.prompt().askYesNoDefaultNo("Die Datei " + name +
                                      " wurde beim Start nicht vollst\xE4ndig gelesen.\r"
                                      "Soll sie durch die aktuellen Daten ersetzt werden ?\r"
                                      "Die bisherige Datei bleibt als " +
                                      kept + " erhalten."))
      return false;
    std::string old;
    // The old bytes must be stored under the kept name before the file is replaced; if reading or
    // writing fails, the save stops and the file stays as it is.
    if (!format::readFileBytes(name, old) || !format::writeFileAtomically(kept, old, nullptr, 0600)) {
      p.prompt().error("Die Datei " + name + " kann nicht als " + kept +
                       " gesichert werden; sie wird nicht ersetzt.");
      return false;
    }
  }
  // The gateway lines hold Hue keys: private to the user.
  if (!format::writeFileAtomically(name, BuildGlobalDataFile(p, random), nullptr, 0600)) {
    // The literal is split after \xFC because a hex escape runs on over every following hex digit,
    // and the f of the next part is one.
    p.prompt().error("Fehler beim Schreiben der Datei " + name +
                     ". Bitte pr\xFC"
                     "fen Sie die Verzeichnisangaben unter "
                     "\"Konfigurieren->Einstellungen->Verzeichnisse\"");
    return false;
  }
  // Cleared only after a successful write, so a failed save asks again next time.
  p.GlobalDataNotWhole = false;
  return true;
}

// Nothing reaches the project's lists before all lines have been descrambled and checked, so a
// refusal leaves them as they were.
bool ReadGlobalData(Project& p, std::string_view bytes, std::string* damage) {
  auto refuse = [&](const char* why) {
    if (damage) *damage = why;
    return false;
  };
  if (bytes.empty()) return refuse("die Datei ist leer");
  if (bytes.find('\0') != std::string_view::npos) return refuse("die Datei enth\xE4lt Nullbytes");
  if (bytes.back() != '\n') return refuse("die Datei endet mitten in einer Zeile, sie ist abgeschnitten");
  std::vector<format::TextLine> lines = format::splitTextLines(bytes);
  // The first character decides: "@" starts the header of a scrambled file, whose data begins on
  // the second line; a plain file is read from its first line.
  bool scrambled = !lines[0].text.empty() && lines[0].text[0] == '@';
  unsigned char key = 0;
  std::size_t first = 0;
  if (scrambled) {
    auto k = format::keyFromHeader(lines[0].text);
    if (!k) return refuse("der Dateikopf ist ung\xFCltig");
    key = *k;
    first = 1;
  }
  std::vector<std::string> plain;
  plain.reserve(lines.size());
  bool types = false, defaults = false, lastDefault = false;
  for (std::size_t i = first; i < lines.size(); ++i) {
    plain.push_back(scrambled ? format::DescrambleLine(lines[i].text, key) : lines[i].text);
    const std::string& l = plain.back();
    types = types || l == "@TypDefs";
    defaults = defaults || l == "@Defaults";
    lastDefault = lastDefault || l.rfind("BUTTF=", 0) == 0;
  }
  // Every file the writer makes holds both sections and the last default:
  // a scrambled one without them is cut off. A plain one is read line by
  // line with the defaults for what it lacks, and kept from being replaced
  // unasked.
  if (!types || !defaults || !lastDefault) {
    if (scrambled) return refuse("Abschnitte der Datei fehlen, sie ist unvollst\xE4ndig");
    p.GlobalDataNotWhole = true;
  }
  // The section carries over from line to line; lines before the first known marker are ignored.
  GlobalSubSection section = GlobalSubSection::None;
  for (const std::string& l : plain) ReadGlobalSectionLine(p, l, '@', section);
  return true;
}

// Sets section on a marker it knows and keeps it on others. A marker such as "@TypDefs" then also
// goes to the handler, where it matches no key. The caller owns section and must pass the same
// variable for all lines of a run.
void ReadGlobalSectionLine(Project& p, const std::string& l, char mark, GlobalSubSection& section) {
  if (!l.empty() && l[0] == mark) {
    if (l.compare(1, 7, "TypDefs") == 0)
      section = GlobalSubSection::Types;
    else if (l.compare(1, 8, "Defaults") == 0)
      section = GlobalSubSection::Defaults;
    else if (l.compare(1, 7, "HIFList") == 0)
      section = GlobalSubSection::Gateways;
    else if (l.compare(1, 7, "FHZ2000") == 0)
      section = GlobalSubSection::Fhz;
  }
  switch (section) {
    case GlobalSubSection::Types:
      ReadTypeDefLine(p, l);
      break;
    case GlobalSubSection::Defaults:
      ReadDefaultLookLine(p, l);
      break;
    case GlobalSubSection::Gateways:
      ReadGatewayLine(p, l);
      break;
    case GlobalSubSection::Fhz:
      ReadFhzLine(p, l);
      break;
    case GlobalSubSection::None:
      break;
  }
}

// A file that cannot be read leaves the project as it is, without a message. A refused one sets
// GlobalDataNotWhole, so SaveGlobalDataFile will not replace it unasked.
void LoadGlobalDataFile(Project& p) {
  std::string bytes, damage;
  const std::string name = GlobalDataFileName(p);
  if (!format::readFileBytes(name, bytes) || ReadGlobalData(p, bytes, &damage)) return;
  p.GlobalDataNotWhole = true;
  platform::CollectedMessages messages("Globale Daten " + name + ": ");
  messages.error("Die Datei " + name +
                 " ist besch\xE4"
                 "digt und wurde nicht gelesen: " +
                 damage +
                 ". Es gelten die Voreinstellungen f\xFCr Objekttypen, Darstellungen und Schnittstellen.");
  messages.flush(p.prompt());
}

}  // namespace model
