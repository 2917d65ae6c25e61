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

bool ApplyDeviceLine(Project& p, TDevice& d, const std::string& line) {
  if (!d.ObjP || line.empty()) return false;
  TPSObj& o = *d.ObjP;
  std::string mark = std::string("{<") + d.HdwDetail + ">&";
  std::size_t at = line.find(mark);
  if (at == std::string::npos) return false;
  std::size_t close = line.find('}', at + mark.size());
  std::string block = line.substr(
      at + mark.size(), close == std::string::npos ? std::string::npos : close + 1 - at - mark.size());
  for (char& c : block)
    if (c == ',') c = ';';
  if (!block.empty() && (block.back() == ']' || block.back() == '}')) block.pop_back();
  std::string f = GetSemiField(1, line) + ";x;" + block;
  auto field = [&](int n) { return GetSemiField(n, f); };
  auto intInto = [&](int n, auto&... targets) {
    if (auto v = ParseInt(field(n))) ((targets = *v), ...);
  };
  std::string art = field(3);
  if (!art.empty()) o.ObjArt = art[0];
  intInto(4, d.HdwTyp, o.HdwTyp);
  intInto(5, o.Format);
  intInto(7, o.HdwKind);
  intInto(8, d.DevCode, o.DevCode);
  intInto(9, o.ValCode);
  intInto(10, d.FormatData);
  d.TypeCode = field(11);
  d.ValueType = field(12);
  intInto(13, o.HdwConfirm);
  intInto(14, d.BusTyp);
  int flags = StrToIntTolerant(field(16), 0);
  if (flags & 1) {
    o.SysVars.clear();
    AppendSysVar(o.SysVars, "Sabotage&-6&0&20&2&");
    d.ZInfo = "Sabotage";
  }
  o.ExecEvent = 0;
  if (d.HdwTyp == 2) o.ExecEvent = d.DevCode > 9 ? 5 : 1;
  if (o.ValCode >= 100) HdwKindValueRange(o.ValCode, o.minVal, o.maxVal);
  std::string range = field(6);
  std::string t = field(15);
  if (!range.empty() && range[0] == '(') {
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
    o.ObjTyp = "Zahl";
    if (!t.empty()) {
      std::size_t atSign = t.find('@');
      if (atSign == std::string::npos) {
        d.ValueName = t;
      } else {
        d.ValueName = GetSepField(1, t, '@');
        o.ObjTyp = t.substr(atSign + 1);
      }
    }
    if (o.Format <= 0)
      o.StartVal = "0";
    else if (o.Format < 9)
      o.StartVal = "0." + std::string(static_cast<std::size_t>(o.Format), '0');
    else
      o.StartVal = "0.";
  } else {
    if (!t.empty())
      o.TypInfoB = StateBitmapInfoByKey(p, t);
    else
      o.TypInfoB = StateBitmapInfoByTyp(p, GetSemiField(1, TypStrByTypeCode(p, d.TypeCode)));
    if (!o.TypInfoB.empty()) {
      o.TypInfo = BuildTypeInfoStr(p, GetSemiField(1, o.TypInfoB));
      o.ObjTyp = GetSemiField(1, o.TypInfo);
    }
    if (d.ValueType == "PRESS" || d.ValueType == "MOTION" || d.ValueType == "PRESENCE_DETECTION_STATE")
      o.AllVal = 3;
  }
  return true;
}

bool ApplyDeviceFileDef(Project& p, TDevice& d) {
  if (!d.ObjP) return false;
  std::string line = FindDeviceFileLine(p, DeviceFileName(d.SysID), std::to_string(d.DevID));
  return ApplyDeviceLine(p, d, line);
}

}  // namespace model
