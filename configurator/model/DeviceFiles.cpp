/*
 * Finds a device's definition in a scrambled device file and carries its values over to the device
 * and its object. The path runs from the file's bytes to one descrambled line, from there to the
 * block for the device's HdwDetail, and then to a semicolon line whose numbered fields
 * ApplyDeviceFields assigns. That last step also serves imported and manually made devices, and
 * the variant decides which existing values survive. Errors in the file go to the project's
 * prompt, and the caller gets an empty line or false.
 */
#include "configurator/model/DeviceFiles.h"

#include "configurator/model/Fields.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/model/TypeTables.h"
#include "format/ScrambleRule.h"
#include "format/ScrambledHeader.h"
#include "format/TextLines.h"

namespace model {

std::string DeviceFileName(int sysId) {
  return "DEV" + std::to_string(sysId) + ".KVR";
}

// The first line must carry the header magic and yields the key for all others. The key has to
// equal the whole text before the first semicolon, so "12" does not match "123;". Empty means not
// found or a bad header.
std::string FindDeviceLineInBytes(Project& p, std::string_view bytes, std::string_view key) {
  std::vector<format::TextLine> lines = format::splitTextLines(bytes);
  std::string first = lines.empty() ? std::string() : lines[0].text;
  auto k = format::keyFromHeader(first);
  if (!format::hasHeaderMagic(first) || !k) {
    p.prompt().error("Invalid KVR-Device-File, Row 1:" + first);
    return {};
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string l = format::DescrambleLine(lines[i].text, *k);
    if (l.rfind("//", 0) == 0) continue;
    std::size_t semi = l.find(';');
    if (semi != std::string::npos && std::string_view(l).substr(0, semi) == key) return l;
  }
  return {};
}

std::string FindDeviceFileLine(Project& p, std::string_view fileName, std::string_view key) {
  std::string path = p.ProgramFolder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += fileName;
  std::string bytes;
  if (!format::readFileBytes(path, bytes)) {
    p.prompt().error("Datei " + path + " nicht gefunden");
    return {};
  }
  return FindDeviceLineInBytes(p, bytes, key);
}

// For kind 'A' the mark is "{<A>&", and "7;{<A>&S,1,2}" gives "S,1,2". The flag found tells an
// empty block from a missing one, as both return an empty text.
std::string SharedBlockValues(std::string_view line, char kind, bool& found) {
  std::string mark = std::string("{<") + kind + ">&";
  std::size_t at = line.find(mark);
  found = at != std::string_view::npos;
  if (!found) return {};
  std::size_t from = at + mark.size();
  // A block ends at its "}" or, not closed, at the next ";".
  std::size_t close = line.find_first_of("};", from);
  std::string block(
      line.substr(from, close == std::string_view::npos ? std::string_view::npos : close - from));
  if (!block.empty() && (block.back() == ']' || block.back() == '}')) block.pop_back();
  return block;
}

// Only commas in the values part are replaced. Key "7", second "x" and values "S,1,2" give
// "7;x;S;1;2", so the first value becomes field 3.
std::string SegmentToLine(std::string_view key, std::string_view second, std::string_view values) {
  std::string f = std::string(key) + ";" + std::string(second) + ";" + std::string(values);
  for (std::size_t i = f.size() - values.size(); i < f.size(); ++i)
    if (f[i] == ',') f[i] = ';';
  return f;
}

// The picture key goes before the type code. If neither leads to a picture text, the object keeps
// its type and TypInfo.
void SetPictureFromKey(Project& p, TPSObj& o, std::string_view pictureKey, std::string_view typeCode) {
  if (!pictureKey.empty())
    o.TypInfoB = StateBitmapInfoByKey(p, pictureKey);
  else
    o.TypInfoB = StateBitmapInfoByTyp(p, GetSemiField(1, TypStrByTypeCode(p, typeCode)));
  if (!o.TypInfoB.empty()) {
    o.TypInfo = BuildTypeInfoStr(p, GetSemiField(1, o.TypInfoB));
    o.ObjTyp = GetSemiField(1, o.TypInfo);
  }
}

// Format 2 gives "0.00", zero or less gives "0", and from 9 on no decimals are written after the
// point.
std::string StartValueForFormat(int format) {
  if (format <= 0) return "0";
  if (format < 9) return "0." + std::string(static_cast<std::size_t>(format), '0');
  return "0.";
}

// Returns false without an object, and for an import with an empty range field; in that second
// case the fields handled earlier have already been assigned.
bool ApplyDeviceFields(Project& p, TDevice& d, const std::string& f, DeviceLineVariant v) {
  if (!d.ObjP) return false;
  TPSObj& o = *d.ObjP;
  const bool block = v == DeviceLineVariant::Block, import = v == DeviceLineVariant::Import,
             manual = v == DeviceLineVariant::Manual;
  auto field = [&](int n) { return GetSemiField(n, f); };
  // The block form keeps a target whose field is no number; the others
  // take such a field as 0.
  auto number = [&](int n, int& target) {
    if (auto x = ParseInt(field(n)))
      target = *x;
    else if (!block)
      target = 0;
  };
  std::string art = field(3);
  if (!art.empty())
    o.ObjArt = art[0];
  else if (!block)
    o.ObjArt = ' ';
  if (auto x = ParseInt(field(4)))
    d.HdwTyp = o.HdwTyp = *x;
  else if (!block)
    d.HdwTyp = o.HdwTyp = 0;
  number(5, o.Format);
  // An import fills this in only while it is still 0, so a value set before wins. DevCode, ValCode
  // and ValueType follow the same rule.
  if (!import || o.HdwKind == 0) number(7, o.HdwKind);
  if (import && o.DevCode != 0) {
    d.DevCode = o.DevCode;
  } else {
    number(8, d.DevCode);
    if (!block || ParseInt(field(8))) o.DevCode = d.DevCode;
  }
  if (!import || o.ValCode == 0) number(9, o.ValCode);
  number(10, d.FormatData);
  d.TypeCode = field(11);
  if (!import || d.ValueType.empty()) d.ValueType = field(12);
  number(13, o.HdwConfirm);
  if (!manual) number(14, d.BusTyp);
  if (StrToIntTolerant(field(16), 0) & 1) {
    o.SysVars.clear();
    AppendSysVar(o.SysVars, "Sabotage&-6&0&20&2&");
    d.ZInfo = "Sabotage";
    if (!block) o.BitInfos |= 4;
  }
  if (!block && d.ModulP) d.SysID = d.ModulP->SysID;
  if (import) {
    if (o.ExecEvent == 0x8000) o.ExecEvent = 0;
  } else {
    o.ExecEvent = 0;
  }
  // A sensor made by hand runs its program on a report from the device and
  // on an input, whatever its system: a key's macro runs on a press.
  if (d.HdwTyp == 2) o.ExecEvent = manual || d.DevCode > 9 ? 5 : 1;
  // Sets a range from the value code first; a range in field 6 is read later and overwrites it.
  if (o.ValCode >= 100) HdwKindValueRange(o.ValCode, o.minVal, o.maxVal);
  std::string range = field(6);
  if (import && range.empty()) return false;
  std::string t = field(15);
  if (!range.empty() && range[0] == '(') {
    // Strips the brackets: "(5/30)" becomes minimum 5 and maximum 30. An unreadable upper part
    // gives 100; an unreadable lower part gives minimum 0 and leaves the maximum alone.
    std::string inner = range.size() >= 2 ? range.substr(1, range.size() - 2) : std::string();
    std::size_t slash = inner.find('/');
    if (slash != std::string::npos) {
      if (auto lo = ParseFloatLocale(inner.substr(0, slash))) {
        o.minVal = *lo;
        auto hi = ParseFloatLocale(inner.substr(slash + 1, 32));
        o.maxVal = hi ? *hi : 100;
      } else {
        o.minVal = 0;
      }
    }
    if (import)
      o.ObjTyp = d.DevCode == 1300 || d.DevCode == 1302 ? "Jalousie" : d.DevCode == 1301 ? "JaloLam" : "Zahl";
    else if (manual)
      o.ObjTyp = t == "JALOUSIE" ? "Jalousie" : "Zahl";
    else
      o.ObjTyp = "Zahl";
    // A text such as "LEVEL@Zahl" holds the value name before the sign and the object type after
    // it, which replaces the type chosen above.
    std::size_t atSign = t.find('@');
    if (!t.empty() && atSign != std::string::npos) {
      d.ValueName = GetSepField(1, t, '@');
      o.ObjTyp = t.substr(atSign + 1);
    } else if (!t.empty() && (!import || d.ValueName.empty())) {
      d.ValueName = t;
    }
    o.StartVal = StartValueForFormat(o.Format);
  } else {
    if (manual && !t.empty() && t.back() == ']') t.pop_back();
    SetPictureFromKey(p, o, t, d.TypeCode);
    const std::string& k = d.ValueType;
    bool pressing =
        manual ? k == "PRESS" || k == "F6" : k == "PRESS" || k == "MOTION" || k == "PRESENCE_DETECTION_STATE";
    if (pressing && (block || d.HdwTyp == 2)) o.AllVal = 3;
  }
  // Comes last so that text devices end as "Zeichen", whatever the range or picture branch chose.
  if (!block && (d.TypeCode == "TEXT" || d.TypeCode == "DISPLAYSTATE")) {
    o.ObjArt = 'S';
    o.ObjTyp = "Zeichen";
  }
  return true;
}

bool ApplyDeviceLine(Project& p, TDevice& d, const std::string& line) {
  if (!d.ObjP || line.empty()) return false;
  bool found = false;
  std::string values = SharedBlockValues(line, d.HdwDetail, found);
  if (!found) return false;
  // The "x" fills field 2, which ApplyDeviceFields does not read, so that the block's values start
  // at field 3.
  return ApplyDeviceFields(p, d, SegmentToLine(GetSemiField(1, line), "x", values), DeviceLineVariant::Block);
}

bool ApplyDeviceFileDef(Project& p, TDevice& d) {
  if (!d.ObjP) return false;
  std::string line = FindDeviceFileLine(p, DeviceFileName(d.SysID), std::to_string(d.DevID));
  return ApplyDeviceLine(p, d, line);
}

}  // namespace model
