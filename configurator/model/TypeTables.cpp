/*
 * Builds the tables of object types from text resources and answers lookups on them. Resource
 * lines are split into records in the project; the type lists are then derived from those records,
 * one holding state texts and values, the other the state pictures. LoadBuiltInTypes runs the
 * steps in the order they depend on each other. The lookups read the finished lists and return an
 * empty string for an unknown name. CheckTypeChange and DefaultHdwKind map type names to hardware
 * settings with fixed rules of their own.
 */
#include "configurator/model/TypeTables.h"

#include <stdexcept>

#include "configurator/model/Fields.h"
#include "configurator/model/Resources.h"
#include "configurator/model/TextHelpers.h"
#include "format/DeviceCodes.h"

namespace devcode = format::devcode;

namespace model {

namespace {

// Umlauts are written as Windows-1252 byte escapes. A hex escape swallows following hex digits, so
// a changed text must not put 0-9 or a-f right behind one.
constexpr const char* kTypeChangeWarning =
    "Achtung! Durch diese Typ\xE4nderungen gehen die Informationen zur Hardware des Objekts veloren, es "
    "funktioniert dann nicht mehr zusammen mit der momentan zugeordeneten Hardware! Soll die \xC4nderung "
    "trotzdem durchgef\xFChrt werden?";

// Lets the exception for a missing resource pass to the caller.
void appendLines(std::vector<std::string>& lines, std::string_view name) {
  for (std::string& l : ResourceLines(name)) lines.push_back(std::move(l));
}

}  // namespace

std::string ResourceToString(std::string_view name, std::string_view kind) {
  // A kind other than "TEXT" ends in the same exception as a missing or empty resource.
  auto r = kind == "TEXT" ? findTextResource(name) : std::nullopt;
  if (!r || r->empty())
    throw std::runtime_error("Die angegebene Ressource wurde nicht gefunden: " + std::string(name));
  return *r;
}

// Blank lines in the middle are kept as empty entries, while a closing CR LF adds none: "a", CR
// LF, CR LF, "b" gives three entries.
std::vector<std::string> ResourceLines(std::string_view name) {
  std::string bytes = ResourceToString(name);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t p = bytes.find("\r\n", start);
    if (p == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, p - start));
    start = p + 2;
  }
  return lines;
}

void LoadTypStrRecs(Project& p) {
  std::vector<std::string> lines;
  appendLines(lines, "TYPSTRREC");
  // System additions go behind the base lines. Searches by type code take the first match, so a
  // base record wins over an added one with the same code.
  if (p.SystemList.find("HM;") != std::string::npos) appendLines(lines, "TYPSTRREC_ADDHM");
  if (p.SystemList.find("FHZ;") != std::string::npos) appendLines(lines, "TYPSTRREC_ADDFHZ");
  p.TypStrRecs.assign(lines.size(), {});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A blank line leaves an empty record in place, keeping record and line indexes equal.
    if (lines[i].empty()) continue;
    p.TypStrRecs[i].TypeCode = GetSepField(1, lines[i], '|');
    p.TypStrRecs[i].s = GetSepField(2, lines[i], '|');
  }
}

void LoadStateInfoList(Project& p) {
  std::vector<std::string> lines;
  appendLines(lines, "STATEINFOLIST");
  if (p.SystemList.find("HM;") != std::string::npos) {
    p.HomeMaticSystemOn = true;
    // A missing addition for HM is reported and loading goes on with the lines read so far. The
    // base list and the FHZ addition have no such handler, so their exception leaves the method.
    try {
      appendLines(lines, "STATEINFOLIST_ADDHM");
    } catch (const std::runtime_error&) {
      p.prompt().error("Resource StateInfoList_ADDHM not found");
    }
  }
  if (p.SystemList.find("FHZ;") != std::string::npos) {
    p.FhzSystemOn = true;
    appendLines(lines, "STATEINFOLIST_ADDFHZ");
  }
  p.ZustInfoRecs.assign(lines.size(), {});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.empty()) continue;
    TZustInfoRec& r = p.ZustInfoRecs[i];
    r.Typ = GetSepField(1, l, '|');
    r.AccessKey = GetSepField(2, l, '|');
    r.ZArt = StrToIntTolerant(GetSepField(3, l, '|'), 0);
    r.TypID = StrToIntTolerant(GetSepField(4, l, '|'), 0);
    // The leading zero lets an empty field read as 0, where stoul would throw. The base is ten by
    // default, so it does not switch to octal. A number too large for stoul still throws.
    r.Typmaske = static_cast<std::uint32_t>(std::stoul("0" + GetSepField(5, l, '|')));
    r.ResName = GetSepField(6, l, '|');
    r.BMPBez = GetSepField(7, l, '|');
  }
}

std::vector<IconEntry> LoadIconCatalog() {
  std::vector<IconEntry> out;
  for (const std::string& l : ResourceLines("ICONSRESLIST"))
    if (!l.empty()) out.push_back({GetSemiField(1, l), GetSemiField(2, l)});
  return out;
}

void InitWeekdayList(Project& p) {
  p.WeekdayList.clear();
  for (const char* d : kWeekdayNames) p.WeekdayList.emplace_back(d);
  p.WeekdayList.emplace_back("T\xE4glich");
  p.WeekdayList.emplace_back("Montag-Freitag");
  p.WeekdayList.emplace_back("Samstag/Sonntag");
}

// The key is the first field of the state string, and the object carries the whole string for
// BuildTypeInfoStr to take apart.
void FillTypStdList(Project& p) {
  p.TypStdList.clear();
  for (const TTypStrRec& r : p.TypStrRecs) {
    auto o = std::make_unique<TStrObj>();
    o->s = r.s;
    o->Art = 1;
    p.TypStdList.add(GetSemiField(1, r.s), std::move(o));
  }
}

// Needs TypStdList and ZustInfoRecs filled beforehand: the first supplies the state texts, the
// second the pictures. With either empty, the names would still be entered but with empty strings
// behind them.
void InitTypeLists(Project& p) {
  p.TypDefList.clear();
  p.TypDefBList.clear();
  for (const TTypStrRec& r : p.TypStrRecs) {
    std::string name = GetSemiField(1, r.s);
    if (name.empty()) continue;
    auto a = std::make_unique<TStrObj>();
    a->s = BuildTypeInfoStr(p, name);
    a->Art = 1;
    p.TypDefList.add(name, std::move(a));
    auto b = std::make_unique<TStrObj>();
    b->s = StateBitmapInfoByTyp(p, name);
    b->Art = 1;
    p.TypDefBList.add(name, std::move(b));
  }
}

// The records must come first, and TypStdList before the type lists, because InitTypeLists reads
// through it.
void LoadBuiltInTypes(Project& p) {
  LoadTypStrRecs(p);
  LoadStateInfoList(p);
  InitWeekdayList(p);
  FillTypStdList(p);
  InitTypeLists(p);
}

std::string TypStrByTypeCode(const Project& p, std::string_view typeCode) {
  for (const TTypStrRec& r : p.TypStrRecs)
    if (!r.TypeCode.empty() && r.TypeCode == typeCode) return r.s;
  return {};
}

std::string GetTypeInfo(const Project& p, std::string_view typeName) {
  TStrObj* o = p.TypDefList.find(typeName);
  return o ? o->s : std::string();
}

std::string GetTypeBitmapInfo(const Project& p, std::string_view typeName) {
  TStrObj* o = p.TypDefBList.find(typeName);
  return o ? o->s : std::string();
}

// Rewrites the numbered states of the raw line as pairs of text (Z) and value (V). If "Aus>0" is
// found for state 1, the result holds "1Z:Aus;1V:0". A type that is not in TypStdList falls back
// to the string already stored in TypDefList.
std::string BuildTypeInfoStr(const Project& p, std::string_view typeName) {
  if (TStrObj* std_ = p.TypStdList.find(typeName)) {
    const std::string& line = std_->s;
    // Two fields are not states, so a line counted as five fields has three states to read.
    int n = CountSemiFields(line) - 2;
    std::string out = std::string(typeName) + ";";
    for (int b = 1; b <= n; ++b) {
      std::string v = GetKeyValue(std::to_string(b) + ":", line);
      std::string text, value = v;
      if (std::size_t gt = v.find('>'); gt != std::string::npos) {
        text = v.substr(0, gt);
        // Without the ">" the whole entry is the value and the text stays empty.
        value = v.substr(gt + 1);
      } else {
        text.clear();
      }
      out += std::to_string(b) + "Z:" + text + ";" + std::to_string(b) + "V:" + value + ";";
    }
    // Drops the last semicolon; the string has at least the one behind the name, so it is never
    // empty here.
    out.pop_back();
    out.shrink_to_fit();  // every object of the type keeps a copy
    return out;
  }
  if (TStrObj* o = p.TypDefList.find(typeName)) return o->s;
  return {};
}

// The ending of ResName selects the picture names. "lampe#" gives the pair
// "1B:Rlampea;2B:Rlampee", and "dim#3+" gives the numbered names Rdim1 to Rdim3. Another ending
// gives no pictures. An index outside the records throws.
std::string BuildStateBitmapInfo(const Project& p, std::size_t index) {
  const TZustInfoRec& r = p.ZustInfoRecs.at(index);
  std::string pictures;
  const std::string& res = r.ResName;
  if (!res.empty() && res.back() == '#') {
    std::string stem = res.substr(0, res.size() - 1);
    pictures = "1B:R" + stem + "a;2B:R" + stem + "e";
  } else if (!res.empty() && res.back() == '+') {
    std::size_t hash = res.find('#');
    if (hash != std::string::npos) {
      std::string stem = res.substr(0, hash);
      // Takes the digits between "#" and the final "+"; in "dim#3+" that is one character. The "+"
      // is last, so the length cannot fall below zero. An unreadable count gives no pictures.
      int count = StrToIntTolerant(res.substr(hash + 1, res.size() - hash - 2), 0);
      for (int i = 1; i <= count; ++i) pictures += std::to_string(i) + "B:R" + stem + std::to_string(i) + ";";
      if (!pictures.empty()) pictures.pop_back();
    }
  }
  // Without pictures the two semicolons still stand side by side, so OZ keeps its key but moves no
  // earlier field.
  std::string out = r.Typ + ";" + pictures + ";OZ:" + std::to_string(r.ZArt);
  out.shrink_to_fit();  // every object of the type keeps a copy
  return out;
}

// The first record with the name decides; records left by blank lines are skipped.
std::string StateBitmapInfoByTyp(const Project& p, std::string_view typeName) {
  for (std::size_t i = 0; i < p.ZustInfoRecs.size(); ++i)
    if (!p.ZustInfoRecs[i].Typ.empty() && p.ZustInfoRecs[i].Typ == typeName)
      return BuildStateBitmapInfo(p, i);
  return {};
}

// Does the same search by AccessKey, which lets a caller pick a picture set independently of the
// type name.
std::string StateBitmapInfoByKey(const Project& p, std::string_view accessKey) {
  for (std::size_t i = 0; i < p.ZustInfoRecs.size(); ++i)
    if (!p.ZustInfoRecs[i].AccessKey.empty() && p.ZustInfoRecs[i].AccessKey == accessKey)
      return BuildStateBitmapInfo(p, i);
  return {};
}

std::string GetTypeStateText(const Project& p, std::string_view typeName, int n) {
  return GetKeyValue(std::to_string(n) + "Z:", GetTypeInfo(p, typeName));
}

// Returns a position counted from 0. With the texts "aus" and "an", "an" gives 1, an unknown text
// gives -1, and "*max" runs to the end and gives 2. An empty text ends the walk, so states behind
// it are not reached.
int GetTypeStateIndex(std::string_view stateString, std::string_view stateText) {
  int a = 1;
  std::string t = GetKeyValue("1Z:", stateString);
  while (!t.empty() && t != stateText) {
    ++a;
    t = GetKeyValue(std::to_string(a) + "Z:", stateString);
  }
  if (t.empty() && stateText != "*max") return -1;
  return a - 1;
}

// Counts the keys up to the first missing number, so states with empty texts count too, unlike in
// GetTypeStateIndex. For two states the loop leaves a at 4, hence the 2 taken off.
int CountTypeStates(std::string_view stateString) {
  int a = 1;
  std::string key;
  do {
    key = std::to_string(a) + "Z:";
    ++a;
  } while (stateString.find(key) != std::string_view::npos);
  return a - 2;
}

// Applies the hardware settings that belong to the new type. Types named in the chain have fixed
// rules; others can take HdwKind from their picture string.
bool CheckTypeChange(Project& p, TPSObj& o, std::string_view oldType) {
  // Such a light keeps its settings whatever type was chosen, and no question is asked.
  if (devcode::isFixedTypeLight(o.DevCode)) return true;
  const std::string& t = o.ObjTyp;
  // Asks only if an old type is known, the type really differs and the object has hardware to
  // lose. Otherwise the change counts as accepted.
  auto warn = [&]() {
    if (!oldType.empty() && t != oldType && (o.HdwKind != 0 || o.DevCode != 0))
      return p.prompt().askYesNo(kTypeChangeWarning);
    return true;
  };
  auto set = [&](char art, int kind, int val) {
    // An art of 0 keeps the present ObjArt, as JaloLam and the thermostats need.
    if (art) o.ObjArt = art;
    o.HdwKind = kind;
    o.ValCode = val;
  };
  if (t == "EAGeraet" || t == "Schalter" || t == "Licht" || t == "Taster" || t == "SSensor") {
    set('U', 2, 2);
  } else if (t == "Zahl") {
    o.ObjArt = 'N';
    // A number tied to a device code keeps its hardware kind and value code.
    if (o.DevCode == 0) {
      o.HdwKind = 0;
      o.ValCode = 0;
    }
  } else if (t == "Dimmer") {
    set('N', o.DevCode == devcode::kColourLightSeven ? o.HdwKind : devcode::kDimmer, 40100);
    o.minVal = 0;
    o.maxVal = 100;
  } else if (t == "RGBW-Contr-Farbe") {
    set('N', devcode::kRgbwColour, 40110);
    o.minVal = 0;
    o.maxVal = 200;
  } else if (t == "Farblicht") {
    // ValCode is left as it was, so set is not used here.
    o.ObjArt = 'U';
    o.HdwKind = 2;
    o.HdwTyp = 1;
  } else if (t == "ASensor") {
    set('U', 2, 30);
  } else if (t == "Rolllade" || t == "Rolllade2" || t == "Markise") {
    set('U', devcode::kStepDevice, 6);
  } else if (t == "Jalousie") {
    set('N', devcode::kBlindLevel, 32);
  } else if (t == "JaloLam") {
    set(0, devcode::kBlindSlats, 31);
  } else if (t == "TempSensor") {
    set('N', devcode::kTemperatureSensor, 151);
  } else if (t == "Lichtsensor") {
    set('N', devcode::kLightSensor, 152);
  } else if (t == "Feuchtesensor") {
    set('N', devcode::kHumiditySensor, 153);
  } else if (t == "Windsensor") {
    set('N', devcode::kWindSpeed, 154);
  } else if (t == "Regenmenge") {
    set('N', devcode::kRainAmount, 155);
  } else if (t == "Luftdruck") {
    set('N', devcode::kAirPressureKind, 159);
  } else if (t == "Ventil") {
    set('N', devcode::kValve, 180);
  } else if (t == "Zeichen") {
    // The question must come before the first assignment, so that a refusal leaves the object
    // untouched.
    if (!warn()) return false;
    set(0, 0, 9000);
  } else if (t == "Raumthermostat" || t == "Heizk\xF6perthermostat") {
    set(0, devcode::kThermostatKind, 10000);
    // The device ID decides the device code. Without a device, or with an ID not listed, the code
    // stays.
    if (o.DeviceP) {
      switch (o.DeviceP->DevID) {
        case 6701:
          o.DevCode = devcode::kThermostatSetPoint;
          break;
        case 6702:
          o.DevCode = devcode::kThermostatSetTemperature;
          break;
        case 6706:
          o.DevCode = devcode::kRadiatorThermostat;
          break;
        case 6722:
          o.DevCode = devcode::kThermostatSetPointTemperature;
          break;
        case 6723:
          o.DevCode = devcode::kWallThermostat;
          break;
        case 6726:
          o.DevCode = devcode::kRadiatorThermostatLevel;
          break;
        default:
          break;
      }
    }
  } else if (t == "ASchalter") {
    set('U', 11, 11);
  } else if (t == "Knopf") {
    if (!warn()) return false;
    set('B', 0, 0);
  } else if (t == "Makro") {
    if (!warn()) return false;
    set('M', 0, 0);
  } else if (std::size_t oz = o.TypInfoB.find("OZ:"); oz != std::string::npos) {
    // Reads back the number that BuildStateBitmapInfo wrote behind "OZ:"; "OZ:5" sets the kind to
    // 5, and an unreadable number keeps the present one.
    o.HdwKind = StrToIntTolerant(GetSemiField(1, o.TypInfoB.substr(oz + 3)), o.HdwKind);
  }
  return true;
}

// Suggests a kind without changing an object. Unlisted names give 50 for 'N' and the passed
// valCode for 'U'; other arts give 0.
int DefaultHdwKind(char objArt, std::string_view t, int valCode) {
  if (objArt == 'N') {
    if (t == "Jalousie" || t == "JaloLam") return 30;
    if (t == "TempSensor") return 151;
    if (t == "Lichtsensor") return 152;
    if (t == "Feuchtesensor") return 153;
    if (t == "Windsensor") return 154;
    if (t == "Regenmenge") return 155;
    if (t == "Luftdruck") return 159;
    if (t == "Raumthermostat" || t == "Heizk\xF6perthermostat") return devcode::kThermostatKind;
    if (t == "Ventil") return 180;
    return 50;
  }
  if (objArt == 'U') {
    if (t == "Licht" || t == "EAGeraet" || t == "Schalter" || t == "SSensor" || t == "Regensensor") return 2;
    if (t == "Rolllade") return 6;
    if (t == "Taster") return 1;
    if (t == "Taster2") return 3;
    if (t == "TuerFenster" || t == "Keymatic") return 5;
    return valCode;
  }
  return 0;
}

// Sunday is bit 64, Monday 32, and so on down to Saturday 1; Monday to Friday thus add up to 62
// and the weekend to 65. Blank text gives 0, and unknown text gives 128, outside the seven day
// bits. Names must match exactly, including surrounding blanks.
int WeekdayMask(std::string_view text) {
  if (TrimBlanks(text).empty()) return 0;
  if (text == "T\xE4glich") return 127;
  if (text == "Samstag/Sonntag") return 65;
  if (text == "Montag-Freitag") return 62;
  for (int i = 6; i >= 0; --i)
    if (text == kWeekdayNames[i]) return i == 0 ? 64 : 1 << (6 - i);
  return 128;
}

}  // namespace model
