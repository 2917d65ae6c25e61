#include "compiler/ObjectBlockReader.h"
#include "platform/Cp1252.h"

#include <memory>
#include <string>
#include <type_traits>

#include "compiler/TextHelpers.h"
#include "format/ProjectSourceNames.h"

namespace ps = format::ps;

namespace compiler {

using text::keyValue;

int decimalsOf(const CompilerState& state, std::string_view value) {
  std::size_t at = std::string_view::npos;
  if (state.decimalSeparator != 0) at = value.find(state.decimalSeparator);
  if (at == std::string_view::npos) at = value.find('.');
  if (at == std::string_view::npos) return -1;
  return static_cast<int>(value.size() - at - 1);
}

namespace {

std::uint8_t clampDecimals(int d) {
  return static_cast<std::uint8_t>(d < 0 ? 0 : (d > 255 ? 255 : d));
}

// Type of a variable from the type code of a "*V=" or "*S=" line.
std::uint8_t typeFromCode(int code, bool stateLine) {
  switch (code) {
    case -7:
      return stateLine ? 1 : 2;
    case -6:
      return 8;
    case -5:
      return 7;
    case -4:
      return 6;
    case -3:
      return 5;
    case -2:
      return 4;
    case -1:
      return 3;
    default:
      return 2;
  }
}

std::unique_ptr<TVar> ownedVar(TOVObject& object, std::string_view ownName) {
  auto var = std::make_unique<TVar>();
  var->owner = &object;
  var->name = object.name + "." + platform::upperGerman(ownName);
  return var;
}

void applyDecimalRule(const CompilerState& state, TVar& var) {
  if (var.valueType == 4 && var.startValue) {
    int d = decimalsOf(state, *var.startValue);
    if (d >= 0) var.decimals = clampDecimals(d);
  }
}

bool setText(std::string_view line, std::string_view key, char sep, std::optional<std::string>& target) {
  std::string v = keyValue(line, key, sep);
  if (v.empty()) return false;
  target = std::move(v);
  return true;
}

bool setLong(std::string_view line, std::string_view key, std::int32_t& target) {
  std::string v = keyValue(line, key, ';');
  if (v.empty()) return false;
  target = text::toLong(v);
  return true;
}

bool setFlag(std::string_view line, std::string_view key, std::uint8_t& target, bool whenZero) {
  std::string v = keyValue(line, key, ';');
  if (v.empty()) return false;
  bool zero = text::toLong(v) == 0;
  target = (zero == whenZero) ? 1 : 0;
  return true;
}

}  // namespace

int readObjectHeader(CompilerState& state, std::string_view value, TOVObject*& current) {
  if (!keyValue(value, ps::kUnused, ';').empty()) return 0;
  if (value.empty()) return -1;
  auto object = std::make_unique<TOVObject>(platform::upperGerman(value));
  auto var = std::make_unique<TVar>();
  var->owner = object.get();
  var->name = object->name + "." + object->name;
  var->flags = 1;
  object->valueVar = insertVariable(state, std::move(var));
  current = object.get();
  state.objectPositions.emplace(object->name, static_cast<std::int32_t>(state.objects.size()));
  state.objects.push_back(std::move(object));
  return 1;
}

int readObjectAttribute(CompilerState& state, TOVObject& o, std::string_view line, bool& statementMode) {
  TVar& vv = *o.valueVar;
  if (setText(line, ps::obj::Description, ';', o.description)) return 1;
  if (setText(line, ps::obj::Type, ';', o.otText)) return 1;
  if (std::string v = keyValue(line, ps::obj::StartValue, ';'); !v.empty()) {
    o.startValue = v;
    vv.startValue = v;
    if (vv.valueType == 3 || vv.valueType == 4) {
      int d = decimalsOf(state, v);
      vv.valueType = d >= 0 ? 4 : 3;
      vv.decimals = d >= 0 ? clampDecimals(d) : 0;
    }
    return 1;
  }
  if (setText(line, ps::obj::TypeInfo, 0, o.otiText)) return 1;
  if (setText(line, ps::obj::TypeInfoB, 0, o.osiText)) return 1;
  if (setText(line, ps::obj::ExtInfo, 0, o.exiText)) return 1;
  if (setText(line, ps::obj::VoiceCommand, ';', o.vocText)) return 1;
  if (setText(line, ps::obj::Unit, ';', o.unitText)) return 1;
  if (setText(line, ps::obj::TypeCode, ';', o.tcText)) return 1;
  if (setText(line, ps::obj::Location, '@', o.loText)) return 1;
  if (setText(line, ps::obj::RoomCode, '@', o.rcText)) return 1;
  if (std::string v = keyValue(line, ps::obj::Kind, ';'); !v.empty()) {
    o.kind = v[0];
    switch (o.kind) {
      case 'N':
        vv.valueType = 3;
        break;
      case 'S':
        vv.valueType = 5;
        break;
      case 'B':
        vv.valueType = 0;
        break;
      default:
        vv.valueType = 2;
        break;
    }
    return 1;
  }
  if (std::string v = keyValue(line, ps::obj::InternObj, ';'); !v.empty()) {
    o.ino = static_cast<std::int8_t>(static_cast<std::uint8_t>(text::toLong(v) & 0xFF));
    return 1;
  }
  if (setLong(line, ps::obj::Format, o.of) || setLong(line, ps::obj::ExecEvent, o.exe) ||
      setLong(line, ps::obj::ExecTime, o.eti) || setLong(line, ps::obj::OrdNo, o.on) ||
      setLong(line, ps::obj::UserInput, o.oui) || setLong(line, ps::obj::HdwConfirm, o.hwc) ||
      setLong(line, ps::obj::MinValue, o.miv) || setLong(line, ps::obj::MaxValue, o.mav)) {
    return 1;
  }
  if (setLong(line, ps::obj::HdwTyp, o.hwt)) {
    vv.flags = static_cast<std::uint8_t>(vv.flags | static_cast<std::uint32_t>(o.hwt) << 3);
    return 1;
  }
  if (setLong(line, ps::obj::HdwKind, o.hwk) || setLong(line, ps::obj::DevCode, o.odc) ||
      setLong(line, ps::obj::BitInfos, o.bi))
    return 1;
  if (std::string v = keyValue(line, ps::obj::AllValue, ';'); !v.empty()) {
    o.allv = text::toDouble(v);
    return 1;
  }
  if (setFlag(line, ps::obj::NotActive, o.ona, true) || setFlag(line, ps::obj::Visible, o.vis, true) ||
      setFlag(line, ps::obj::SendAssign, o.sna, false) || setFlag(line, ps::obj::StatusCheck, o.stq, false) ||
      setFlag(line, ps::obj::VoiceControl, o.vco, false) || setLong(line, ps::obj::ValCode, o.ovc) ||
      setFlag(line, ps::obj::DoBeep, o.bee, false) || setFlag(line, ps::obj::History, o.his, false)) {
    return 1;
  }
  if (line.starts_with(ps::kCreate)) {
    statementMode = true;
    if (o.ino >= 0 && o.kind != 'M') {
      auto ct = std::make_unique<TVar>();
      ct->owner = &o;
      ct->name = o.name + ".CT";
      ct->valueType = 8;
      o.counterVar = insertVariable(state, std::move(ct));
    }
  }
  return 0;
}

namespace {

// The statement of a "*P=" line, cut down in place from the whole line.
void cleanStatement(std::string& s) {
  std::size_t start = ps::keyLength(ps::obj::Statement);
  while (start < s.size() && s[start] == ' ') ++start;
  s.erase(0, start);
  if (s.empty()) {
    s = " ";
    return;
  }
  if (s.size() >= 2 && s[0] == '/' && s[1] == '/') {
    s = " ";
  } else if (s.find("//") != std::string::npos) {
    bool inText = false;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
      if (s[i] == '"') {
        inText = !inText;
      } else if (!inText && s[i] == '/' && s[i + 1] == '/') {
        s.resize(i);
        break;
      }
    }
  }
  if (!s.empty() && (s[0] == 28 || s[0] == 23)) {
    if (s.size() >= 2 && s[1] == 25) {
      s = " ";
    } else {
      s.erase(0, 1);
    }
  }
}

void addStatement(TOVObject& o, std::string&& line) {
  cleanStatement(line);
  if (!line.empty() && line != " ") o.programLines.push_back(std::move(line));
}

}  // namespace

int takeObjectLine(CompilerState& state, TOVObject& o, std::string&& line) {
  if (!line.starts_with(ps::obj::Statement)) return readObjectLine(state, o, std::string_view(line));
  addStatement(o, std::move(line));
  return 1;
}

int readObjectLine(CompilerState& state, TOVObject& o, std::string_view line) {
  if (line.starts_with(ps::obj::Statement)) {
    addStatement(o, std::string(line));
    return 1;
  }
  if (line.size() > ps::keyLength(ps::obj::Variable) && line.starts_with(ps::obj::Variable)) {
    std::string_view rest = line.substr(ps::keyLength(ps::obj::Variable));
    auto var = ownedVar(o, text::field(rest, 1, ';'));
    int code = text::toLong(text::field(rest, 4, ';'));
    var->valueType = typeFromCode(code, false);
    if (code >= 0) var->typeIndex = code;
    std::string sv = text::field(rest, (code == -2 || code >= 0) ? 5 : 3, ';');
    if (!sv.empty()) var->startValue = std::move(sv);
    applyDecimalRule(state, *var);
    insertVariable(state, std::move(var));
    return 1;
  }
  if (line.size() > ps::keyLength(ps::obj::SysVar) && line.starts_with(ps::obj::SysVar)) {
    std::string_view rest = line.substr(ps::keyLength(ps::obj::SysVar));
    auto var = ownedVar(o, text::field(rest, 1, ';'));
    int code = text::toLong(text::field(rest, 2, ';'));
    var->valueType = typeFromCode(code, true);
    if (code >= 0) var->typeIndex = code;
    std::string sv = text::field(rest, 3, ';');
    if (!sv.empty()) var->startValue = std::move(sv);
    applyDecimalRule(state, *var);
    var->flags = static_cast<std::uint8_t>(text::toLong(text::field(rest, 4, ';')) & 0xFF);
    int vo = text::toLong(text::field(rest, 5, ';'));
    var->vo = static_cast<std::uint8_t>(vo & 0xFF);
    std::string extra = text::field(rest, 6, ';');
    if (!extra.empty()) {
      if (extra[0] != '*') {
        var->vyText = extra;
      } else if (extra.size() >= 2 && extra[1] == 'D') {
        var->decimals = clampDecimals(extra.size() >= 3 ? text::toLong(extra.substr(2, 1)) : 0);
      }
    }
    o.stateVarNames.push_back(var->name);
    TVar* raw = insertVariable(state, std::move(var));
    if (vo == 1) o.markedStateVar = raw;
    return 1;
  }
  if (line.size() > ps::keyLength(ps::obj::GroupCount) && line.starts_with(ps::obj::GroupCount)) {
    o.groupCount = text::toLong(line.substr(ps::keyLength(ps::obj::GroupCount)));
    return 1;
  }
  if (line.size() > ps::keyLength(ps::obj::Group) && line.starts_with(ps::obj::Group)) {
    o.groupText.append(line.substr(ps::keyLength(ps::obj::Group)));
    o.groupText.push_back(';');
    return 1;
  }
  if (line.size() > ps::keyLength(ps::obj::TimeTableLine) && line.starts_with(ps::obj::TimeTableLine)) {
    o.timeTableLines.emplace_back(line.substr(ps::keyLength(ps::obj::TimeTableLine)));
    return 1;
  }
  return 0;
}

int readDeviceLine(TOVObject& o, std::string_view line) {
  if (!o.device) return 0;
  HdwRecord& d = *o.device;
  auto num = [&](std::string_view key, auto& target) {
    std::string v = keyValue(line, key, ';');
    if (v.empty()) return false;
    target = static_cast<std::remove_reference_t<decltype(target)>>(text::toLong(v));
    return true;
  };
  if (num(ps::hdw::Interface, d.interfaceId)) return 1;
  if (setText(line, ps::hdw::Address, ';', d.address)) return 1;
  if (setText(line, ps::hdw::OutputAddress, ';', d.secondAddress)) return 1;
  if (num(ps::hdw::IpPort, d.ipPort)) return 1;
  if (std::string v = keyValue(line, ps::hdw::AddressType, ';'); !v.empty()) {
    d.at = v[0];
    return 1;
  }
  if (std::string v = keyValue(line, ps::hdw::FormatData, ';'); !v.empty()) {
    d.hd = static_cast<std::uint8_t>(text::toLong(v) & 0xFF);
    return 1;
  }
  if (num(ps::hdw::DeviceCount, d.nd)) return 1;
  if (setText(line, ps::hdw::Method, ';', d.mdText)) return 1;
  if (setText(line, ps::hdw::DevStates, ';', d.deviceStates)) return 1;
  if (setText(line, ps::hdw::ValueKey, ';', d.valueKey)) return 1;
  if (num(ps::hdw::XmlType, d.xmlType)) return 1;
  if (!keyValue(line, ps::hdw::ExtraInfo, ';').empty()) {
    std::size_t at = text::startsWith(line, ps::hdw::ExtraInfo) ? 0 : line.find(";EI=") + 1;
    d.eiList = std::string(line.substr(at + 3));
    return 1;
  }
  if (num(ps::hdw::FirstData, d.id1)) return 1;
  if (num(ps::hdw::DevId, d.di)) return 1;
  if (setText(line, ps::hdw::ExtHdwInfo, 0, d.ehList)) return 1;
  if (num(ps::hdw::System, d.sy)) return 1;
  if (num(ps::hdw::BusType, d.bt)) return 1;
  return 0;
}

}  // namespace compiler
