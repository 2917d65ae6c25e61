/*
 * Reads the lines of an object block into a TOVObject, its variables and its device record.
 * readObjectHeader creates the object with its value variable and makes it current;
 * readObjectAttribute then takes keyed lines until the create line switches to statement mode.
 * readObjectLine takes statements, variables, groups and time tables, and readDeviceLine fills the
 * device. The line readers return 1 for a line they used and 0 for one they did not. State
 * variable names gathered here are turned into numbers later by resolveObjectReferences.
 */
#include "compiler/ObjectBlockReader.h"
#include "platform/Cp1252.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "compiler/TextHelpers.h"
#include "format/ProjectSourceNames.h"

namespace ps = format::ps;

namespace compiler {

using text::keyValue;

// Counts the bytes behind the first separator, the language's own before '.'. With ',' as
// separator "21,50" gives 5 - 2 - 1 = 2. "5." gives 0, while -1 means there is no separator at
// all; callers use that difference to tell reals from whole numbers.
int decimalsOf(const CompilerState& state, std::string_view value) {
  std::size_t at = std::string_view::npos;
  if (state.decimalSeparator != 0) at = value.find(state.decimalSeparator);
  if (at == std::string_view::npos) at = value.find('.');
  if (at == std::string_view::npos) return -1;
  return static_cast<int>(value.size() - at - 1);
}

namespace {

std::uint8_t clampDecimals(int d) {
  // Limits before narrowing, since a plain cast would turn 256 into 0.
  return static_cast<std::uint8_t>(d < 0 ? 0 : (d > 255 ? 255 : d));
}

// Type of a variable from the type code of a "*V=" or "*S=" line.
std::uint8_t typeFromCode(int code, bool stateLine) {
  switch (code) {
    // The one code whose type depends on the kind of line. Codes from 0 up fall to the default
    // type 2, and the callers keep the code itself in typeIndex.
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

// Builds a variable named object, dot, own name in upper case. Lookups compare exactly, so they
// must build the name the same way. The owner is a plain pointer, and the object has to outlive
// the variable's use of it.
std::unique_ptr<TVar> ownedVar(TOVObject& object, std::string_view ownName) {
  auto var = std::make_unique<TVar>();
  var->owner = &object;
  var->name = object.name + "." + platform::upperGerman(ownName);
  return var;
}

void applyDecimalRule(const CompilerState& state, TVar& var) {
  if (var.valueType == 4 && var.startValue) {
    int d = decimalsOf(state, *var.startValue);
    // Without a separator in the start value the decimals stay as they were.
    if (d >= 0) var.decimals = clampDecimals(d);
  }
}

// A number object's decimals (OF) and its value's type agree: decimals
// make it a real even when its start value has no separator ("20" for a
// set point of one decimal), and a real without decimals shows the start
// value's decimals, at least one, so no reported fraction is cut.
void applyObjectDecimals(TOVObject& o, TVar& vv) {
  // A start value "20" with OF 1 turns type 3 into type 4 with one decimal. A type 4 value with OF
  // already above 0 is left unchanged.
  if (vv.valueType == 3 && o.of >= 1) {
    vv.valueType = 4;
    vv.decimals = clampDecimals(o.of);
  } else if (vv.valueType == 4 && o.of <= 0) {
    o.of = vv.decimals >= 1 ? vv.decimals : 1;
  }
}

// A line of keys: keyValue on it, with a key passed over at once when the
// line does not begin with it and no place behind its separator begins
// with its first byte.
class KeyedLine {
 public:
  explicit KeyedLine(std::string_view line) : line_(line) {
    // Notes which bytes follow a ';' or an '@' anywhere in the line. A separator at the very end
    // has nothing behind it and adds nothing.
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      if (line[i] == ';') add(afterSemicolon_, line[i + 1]);
      if (line[i] == '@') add(afterAt_, line[i + 1]);
    }
  }

  std::string value(std::string_view key, char sep) const {
    if (key.empty()) return {};
    const char first = key[0];
    // The filter may let a key through that is not there, and keyValue then settles it. With
    // separator 0 the key counts only at the start of the line. For a separator other than ';' and
    // '@' no bytes were noted, so keyValue is always asked.
    const bool may = begins(key) || (sep == ';' && holds(afterSemicolon_, first)) ||
                     (sep == '@' && holds(afterAt_, first)) || (sep != 0 && sep != ';' && sep != '@');
    return may ? keyValue(line_, key, sep) : std::string();
  }

 private:
  using ByteSet = std::array<std::uint64_t, 4>;
  static void add(ByteSet& set, char c) {
    const auto b = static_cast<unsigned char>(c);
    // One bit per byte value over four words: 'E' is 69, so it sets bit 5 of word 1. The unsigned
    // cast keeps bytes from 128 up inside the array.
    set[b >> 6] |= std::uint64_t{1} << (b & 63);
  }
  // line_.starts_with(key) for a key of at least one byte, the first two
  // bytes compared on their own first.
  bool begins(std::string_view key) const {
    return line_.size() >= key.size() && line_[0] == key[0] && (key.size() < 2 || line_[1] == key[1]) &&
           line_.starts_with(key);
  }
  static bool holds(const ByteSet& set, char c) {
    const auto b = static_cast<unsigned char>(c);
    return ((set[b >> 6] >> (b & 63)) & 1) != 0;
  }

  std::string_view line_;
  ByteSet afterSemicolon_{}, afterAt_{};
};

// Target: std::optional<std::string> or OptionalText.
template <typename Text>
bool setText(const KeyedLine& line, std::string_view key, char sep, Text& target) {
  std::string v = line.value(key, sep);
  // An empty value counts as a missing key: the target stays unchanged and the caller goes on to
  // its next key.
  if (v.empty()) return false;
  target = std::move(v);
  return true;
}

bool setLong(const KeyedLine& line, std::string_view key, std::int32_t& target) {
  std::string v = line.value(key, ';');
  if (v.empty()) return false;
  target = text::toLong(v);
  return true;
}

bool setFlag(const KeyedLine& line, std::string_view key, std::uint8_t& target, bool whenZero) {
  std::string v = line.value(key, ';');
  if (v.empty()) return false;
  bool zero = text::toLong(v) == 0;
  // With whenZero the sense is turned round: "0" sets the flag to 1 and another number sets it to
  // 0.
  target = (zero == whenZero) ? 1 : 0;
  return true;
}

}  // namespace

// Returns 1 for a new object, 0 for an unused entry and -1 for an empty name; current changes only
// with 1. The object lives on the heap, so current and the variable's owner pointer stay valid
// when it moves into the list.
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
  state.objects.push_back(std::move(object));
  // Must follow the push_back, as the position entered is that of the last object in the list.
  addObjectPosition(state, static_cast<std::int32_t>(state.objects.size() - 1));
  return 1;
}

// The first key that matches takes the line, so the order of the tests matters when a line holds
// several keys. The object must have its value variable, as readObjectHeader gives it.
int readObjectAttribute(CompilerState& state, TOVObject& o, std::string_view line, bool& statementMode) {
  TVar& vv = *o.valueVar;
  const KeyedLine keyed(line);
  if (setText(keyed, ps::obj::Description, ';', o.description)) return 1;
  if (setText(keyed, ps::obj::Type, ';', o.otText)) return 1;
  if (std::string v = keyed.value(ps::obj::StartValue, ';'); !v.empty()) {
    o.startValue = v;
    vv.startValue = v;
    // Only a value already typed as a number is refined: "21.5" makes it type 4 with one decimal,
    // "21" type 3 with none.
    if (vv.valueType == 3 || vv.valueType == 4) {
      int d = decimalsOf(state, v);
      vv.valueType = d >= 0 ? 4 : 3;
      vv.decimals = d >= 0 ? clampDecimals(d) : 0;
    }
    return 1;
  }
  // These keys take separator 0, so they are found only where the line begins with them.
  if (setText(keyed, ps::obj::TypeInfo, 0, o.otiText)) return 1;
  if (setText(keyed, ps::obj::TypeInfoB, 0, o.osiText)) return 1;
  if (setText(keyed, ps::obj::ExtInfo, 0, o.exiText)) return 1;
  if (setText(keyed, ps::obj::VoiceCommand, ';', o.vocText)) return 1;
  if (setText(keyed, ps::obj::Unit, ';', o.unitText)) return 1;
  if (setText(keyed, ps::obj::TypeCode, ';', o.tcText)) return 1;
  if (setText(keyed, ps::obj::Location, '@', o.loText)) return 1;
  if (setText(keyed, ps::obj::RoomCode, '@', o.rcText)) return 1;
  if (std::string v = keyed.value(ps::obj::Kind, ';'); !v.empty()) {
    o.kind = v[0];
    // The kind sets the type afresh, whatever a start value chose before; for 'N'
    // applyObjectDecimals settles it at the create line.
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
  if (std::string v = keyed.value(ps::obj::InternObj, ';'); !v.empty()) {
    // The low byte is read as signed, so 255 becomes -1, which counts as negative at the create
    // line and gives no counter variable.
    o.ino = static_cast<std::int8_t>(static_cast<std::uint8_t>(text::toLong(v) & 0xFF));
    return 1;
  }
  // The chain stops at the first key that is found, so one line fills one of these fields.
  if (setLong(keyed, ps::obj::Format, o.of) || setLong(keyed, ps::obj::ExecEvent, o.exe) ||
      setLong(keyed, ps::obj::ExecTime, o.eti) || setLong(keyed, ps::obj::OrdNo, o.on) ||
      setLong(keyed, ps::obj::UserInput, o.oui) || setLong(keyed, ps::obj::HdwConfirm, o.hwc) ||
      setLong(keyed, ps::obj::MinValue, o.miv) || setLong(keyed, ps::obj::MaxValue, o.mav)) {
    return 1;
  }
  if (setLong(keyed, ps::obj::HdwTyp, o.hwt)) {
    // The hardware type goes in above the low three bits, which keep what readObjectHeader set:
    // type 2 gives 1 | 16 = 17. The bits are only added, so an earlier type is not cleared.
    vv.flags = static_cast<std::uint8_t>(vv.flags | static_cast<std::uint32_t>(o.hwt) << 3);
    return 1;
  }
  if (setLong(keyed, ps::obj::HdwKind, o.hwk) || setLong(keyed, ps::obj::DevCode, o.odc) ||
      setLong(keyed, ps::obj::BitInfos, o.bi))
    return 1;
  if (std::string v = keyed.value(ps::obj::AllValue, ';'); !v.empty()) {
    o.allv = text::toDouble(v);
    return 1;
  }
  // The two fields read with true become 1 for "0"; the others become 1 for a number other than 0.
  if (setFlag(keyed, ps::obj::NotActive, o.ona, true) || setFlag(keyed, ps::obj::Visible, o.vis, true) ||
      setFlag(keyed, ps::obj::SendAssign, o.sna, false) ||
      setFlag(keyed, ps::obj::StatusCheck, o.stq, false) ||
      setFlag(keyed, ps::obj::VoiceControl, o.vco, false) || setLong(keyed, ps::obj::ValCode, o.ovc) ||
      setFlag(keyed, ps::obj::DoBeep, o.bee, false) || setFlag(keyed, ps::obj::History, o.his, false)) {
    return 1;
  }
  // The create line closes the attributes and still returns 0. The decimals are matched here
  // because OF and the start value may come in either order before it.
  if (line.starts_with(ps::kCreate)) {
    statementMode = true;
    if (o.kind == 'N') applyObjectDecimals(o, vv);
    // The counter variable, named with ".CT", exists only for objects with a non-negative ino
    // whose kind is not 'M'; otherwise this code leaves counterVar as it is.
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

// The statement of a "*P=" line, a part of the whole line; empty when the
// line holds none.
std::string_view cleanStatement(std::string_view s) {
  std::size_t start = ps::keyLength(ps::obj::Statement);
  while (start < s.size() && s[start] == ' ') ++start;
  s.remove_prefix(std::min(start, s.size()));
  if (s.empty()) return {};
  if (s.size() >= 2 && s[0] == '/' && s[1] == '/') return {};
  if (s.find("//") != std::string_view::npos) {
    bool inText = false;
    // Quotes switch the text state, so "//" inside a text stays: A = "x//y" // note is cut before
    // the second pair and keeps the blank in front of it.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
      if (s[i] == '"') {
        inText = !inText;
      } else if (!inText && s[i] == '/' && s[i + 1] == '/') {
        s = s.substr(0, i);
        break;
      }
    }
  }
  // A leading 28 or 23 is taken off, and with 25 behind it the whole line counts as empty. The
  // last test then drops a lone blank left behind that byte.
  if (!s.empty() && (s[0] == 28 || s[0] == 23)) {
    if (s.size() >= 2 && s[1] == 25) return {};
    s.remove_prefix(1);
  }
  return s == " " ? std::string_view() : s;
}

}  // namespace

int readObjectLine(CompilerState& state, TOVObject& o, std::string_view line) {
  if (line.starts_with(ps::obj::Statement)) {
    // The view points into the line; programLines appends the bytes to its own text, so the line
    // need not live on. Empty statements are not stored, so positions in programLines count stored
    // statements.
    if (const std::string_view statement = cleanStatement(line); !statement.empty())
      o.programLines.push_back(statement);
    return 1;
  }
  // A line with nothing behind the key is not taken here. The same length test guards the other
  // keys below.
  if (line.size() > ps::keyLength(ps::obj::Variable) && line.starts_with(ps::obj::Variable)) {
    std::string_view rest = line.substr(ps::keyLength(ps::obj::Variable));
    auto var = ownedVar(o, text::field(rest, 1, ';'));
    int code = text::toLong(text::field(rest, 4, ';'));
    var->valueType = typeFromCode(code, false);
    if (code >= 0) var->typeIndex = code;
    // The start value is in field 5 for code -2 and for codes from 0 up, and in field 3 for the
    // others.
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
    // Runs before field 6 is read, so a "*D" entry there overrides the decimals counted from the
    // start value.
    applyDecimalRule(state, *var);
    var->flags = static_cast<std::uint8_t>(text::toLong(text::field(rest, 4, ';')) & 0xFF);
    int vo = text::toLong(text::field(rest, 5, ';'));
    var->vo = static_cast<std::uint8_t>(vo & 0xFF);
    std::string extra = text::field(rest, 6, ';');
    if (!extra.empty()) {
      if (extra[0] != '*') {
        var->vyText = extra;
      } else if (extra.size() >= 2 && extra[1] == 'D') {
        // One digit is read: "*D2" gives 2 decimals and a bare "*D" gives 0.
        var->decimals = clampDecimals(extra.size() >= 3 ? text::toLong(extra.substr(2, 1)) : 0);
      }
    }
    // The name is saved before var is moved into the state; from then on raw is the way to reach
    // the variable.
    o.stateVarNames.push_back(var->name);
    TVar* raw = insertVariable(state, std::move(var));
    // Several lines may carry the mark 1; the last one read is kept.
    if (vo == 1) o.markedStateVar = raw;
    return 1;
  }
  if (line.size() > ps::keyLength(ps::obj::GroupCount) && line.starts_with(ps::obj::GroupCount)) {
    o.groupCount = text::toLong(line.substr(ps::keyLength(ps::obj::GroupCount)));
    return 1;
  }
  if (line.size() > ps::keyLength(ps::obj::Group) && line.starts_with(ps::obj::Group)) {
    // Group lines are joined into one list, each closed by a ';'.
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

// Returns 0 at once for an object without a device record, so the line stays open to other
// readers. As with the attributes, the first matching key takes the line.
int readDeviceLine(TOVObject& o, std::string_view line) {
  if (!o.device) return 0;
  HdwRecord& d = *o.device;
  const KeyedLine keyed(line);
  auto num = [&](std::string_view key, auto& target) {
    std::string v = keyed.value(key, ';');
    if (v.empty()) return false;
    // The number is narrowed to the field's own type; an empty value leaves the field untouched.
    target = static_cast<std::remove_reference_t<decltype(target)>>(text::toLong(v));
    return true;
  };
  if (num(ps::hdw::Interface, d.interfaceId)) return 1;
  if (setText(keyed, ps::hdw::Address, ';', d.address)) return 1;
  if (setText(keyed, ps::hdw::OutputAddress, ';', d.secondAddress)) return 1;
  if (num(ps::hdw::IpPort, d.ipPort)) return 1;
  if (std::string v = keyed.value(ps::hdw::AddressType, ';'); !v.empty()) {
    d.at = v[0];
    return 1;
  }
  if (std::string v = keyed.value(ps::hdw::FormatData, ';'); !v.empty()) {
    d.hd = static_cast<std::uint8_t>(text::toLong(v) & 0xFF);
    return 1;
  }
  if (num(ps::hdw::DeviceCount, d.nd)) return 1;
  if (setText(keyed, ps::hdw::Method, ';', d.mdText)) return 1;
  if (setText(keyed, ps::hdw::DevStates, ';', d.deviceStates)) return 1;
  if (setText(keyed, ps::hdw::ValueKey, ';', d.valueKey)) return 1;
  if (num(ps::hdw::XmlType, d.xmlType)) return 1;
  // The lookup tells only that the key is there. The list has ';' between its own entries, so the
  // rest of the line is taken: in "X=1;EI=A;B" the key starts at 4 and the list "A;B" at 7.
  if (!keyed.value(ps::hdw::ExtraInfo, ';').empty()) {
    std::size_t at = text::startsWith(line, ps::hdw::ExtraInfo) ? 0 : line.find(";EI=") + 1;
    d.eiList = std::string(line.substr(at + 3));
    return 1;
  }
  if (num(ps::hdw::FirstData, d.id1)) return 1;
  if (num(ps::hdw::DevId, d.di)) return 1;
  if (setText(keyed, ps::hdw::ExtHdwInfo, 0, d.ehList)) return 1;
  if (num(ps::hdw::System, d.sy)) return 1;
  if (num(ps::hdw::BusType, d.bt)) return 1;
  return 0;
}

}  // namespace compiler
