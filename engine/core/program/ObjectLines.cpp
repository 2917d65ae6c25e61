// "@OBJECT=" sections: the object's key lines and its blocks.
#include <algorithm>

#include "engine/core/program/KeyText.h"
#include "engine/core/program/ReaderContext.h"

namespace engine::program {
namespace {

using keytext::keyValue;
using keytext::toInt;
using keytext::wholeRest;

bool flag(std::string_view v) {
  return toInt(v) != 0;
}

// Sets the variable named by an "IV=" or "IC=" line; false when the index
// names no variable of the file.
bool bindVariable(ReaderContext& ctx, std::string_view value, VariableRecord*& target, std::int32_t& index) {
  const std::int32_t v = toInt(value);
  VariableRecord* var = ctx.tables.variable(v);
  if (!var) {
    ctx.fail("object " + std::to_string(ctx.object->index) + " names variable " + std::to_string(v) +
             ", which the file does not hold");
    return false;
  }
  // Links both ways: the object gets the pointer and index, and the variable gets the object as
  // owner. If several objects name one variable, the last one read owns it.
  target = var;
  index = v;
  var->owner = ctx.object;
  return true;
}

// Fills the slots that "SC=" created, so that line must come first; without it the count is 0 and
// nothing is stored. Fields missing from the list are read as 0.
int parseStatusVars(ObjectRecord& o, std::string_view line) {
  const std::string_view list = line.substr(3);
  for (std::int32_t k = 1; k <= o.statusVarCount; ++k)
    o.statusVars[static_cast<std::size_t>(k - 1)] = toInt(keytext::field(list, static_cast<std::size_t>(k)));
  return 1;
}

}  // namespace

// Makes object n the current one for the lines that follow. closeObjectBlock must have run for the
// object before it, because its checks go by the object and block that are reset here.
void openObjectSection(ReaderContext& ctx, std::int32_t n) {
  auto& objects = ctx.tables.objects;
  // Cleared before the checks, so a refused section leaves no current object and its lines cannot
  // land in the previous one.
  ctx.object = nullptr;
  ctx.block = Block::Keys;
  ctx.blocksSeen = 0;
  if (n < 0 || static_cast<std::size_t>(n) >= objects.size()) {
    ctx.fail("object section " + std::to_string(n) + " outside the object count " +
             std::to_string(objects.size()));
    return;
  }
  if (objects[n]) {
    ctx.fail("second section for object " + std::to_string(n));
    return;
  }
  // The record sits on the heap, so the pointers kept in the context, in variables and in the
  // timed list stay valid if the table moves.
  objects[n] = std::make_unique<ObjectRecord>();
  objects[n]->index = n;
  ctx.object = objects[n].get();
}

// A key read below belongs in this list too. If "OD=" were missing, "OD=Flur;NA=X" would be
// searched behind its separators and would set the name. Lines beginning with "EXI=" or "VOC=" are
// held to their own key in the same way.
constexpr std::string_view kObjectKeys[] = {
    "NA=", "IV=", "IC=", "OD=", "TI=", "SI=", "EXI=", "VOC=", "VM=", "OK=", "VIT=", "OF=", "IN=", "EX=",
    "ET=", "ON=", "UI=", "HC=", "MI=", "MA=", "HT=",  "HK=",  "OC=", "DC=", "BI=",  "AV=", "AS=", "VI=",
    "SA=", "SQ=", "VC=", "BE=", "HI=", "TV=", "SC=",  "SV=",  "VU=", "TC=", "LO=",  "RC="};

// Stores one key per line and returns 1 when it was taken, 0 when no key matched or the value was
// refused. Keys read with value() end at the next ";", those read with rest() keep the whole line,
// separators included.
int parseObjectKeyLine(ReaderContext& ctx, std::string_view line) {
  const keytext::KeyLine kl(line, kObjectKeys);
  ObjectRecord& o = *ctx.object;
  if (auto v = kl.value("NA=", ';')) {
    o.name = std::string(*v);
    return 1;
  }
  if (auto v = kl.value("IV=", ';')) return bindVariable(ctx, *v, o.valueVar, o.valueVarIndex);
  if (auto v = kl.value("IC=", ';')) return bindVariable(ctx, *v, o.changeTimeVar, o.changeTimeVarIndex);
  if (auto v = kl.value("OD=", ';')) {
    o.description = std::string(*v);
    return 1;
  }
  if (auto v = kl.rest("TI=")) {
    o.typeInfo = std::string(*v);
    // Makes the text end in a separator, so "A;B" is stored as "A;B;". rest() gives no empty text,
    // which makes back() valid here.
    if (o.typeInfo->back() != ';') *o.typeInfo += ';';
    return 1;
  }
  if (auto v = kl.rest("SI=")) {
    o.typeInfoB = std::string(*v);
    return 1;
  }
  if (auto v = kl.value("VM=", ';')) {
    o.viewMarks = std::string(*v);
    return 1;
  }
  if (auto v = kl.value("OK=", ';')) {
    o.kind = (*v)[0];
    // Kinds other than N and U lose their maximum, which makes the line order matter: "MA=100"
    // before "OK=S" ends at 0, after it at 100.
    if (o.kind != 'N' && o.kind != 'U') o.maxValue = 0;
    return 1;
  }
  // A value longer than one character is not taken and the line goes on to the tests below.
  if (auto v = kl.value("VIT=", ';'); v && v->size() == 1) {
    o.visuType = (*v)[0];
    return 1;
  }
  struct IntKey {
    std::string_view key;
    std::int32_t ObjectRecord::*field;
  };
  if (auto v = kl.value("OF=", ';')) {
    o.format = toInt(*v);
    return 1;
  }
  if (auto v = kl.value("IN=", ';')) {
    // Only the low 8 bits are kept, so 256 is stored as 0.
    o.internObj = static_cast<std::uint8_t>(toInt(*v));
    return 1;
  }
  if (auto v = kl.value("EX=", ';')) {
    o.eventMask = toInt(*v);
    return 1;
  }
  if (auto v = kl.value("ET=", ';')) {
    o.timerMask = toInt(*v);
    auto& timed = ctx.tables.timedObjects;
    if (timed.size() >= static_cast<std::size_t>(ctx.tables.init.timedObjectCount))
      return ctx.fail("more timed objects than the timed-object count " +
                      std::to_string(ctx.tables.init.timedObjectCount));
    // The entry refers to the object, which the object table owns, and takes a copy of the mask as
    // it is now.
    timed.push_back({&o, o.timerMask});
    return 1;
  }
  static constexpr IntKey kIntKeys[] = {
      {"ON=", &ObjectRecord::ordNo},    {"UI=", &ObjectRecord::userInput}, {"HC=", &ObjectRecord::hdwConfirm},
      {"MI=", &ObjectRecord::minValue}, {"MA=", &ObjectRecord::maxValue},  {"HT=", &ObjectRecord::hdwTyp},
      {"HK=", &ObjectRecord::hdwKind},  {"OC=", &ObjectRecord::valCode},   {"DC=", &ObjectRecord::devCode},
      {"BI=", &ObjectRecord::bitInfos},
  };
  for (const IntKey& k : kIntKeys)
    if (auto v = kl.value(k.key, ';')) {
      // Values go in as read, without a range check; text without a number stores 0.
      o.*k.field = toInt(*v);
      return 1;
    }
  if (auto v = kl.value("AV=", ';')) {
    o.allValue = keytext::toDouble(*v);
    return 1;
  }
  struct FlagKey {
    std::string_view key;
    std::uint8_t ObjectRecord::*field;
  };
  static constexpr FlagKey kFlagKeys[] = {
      {"AS=", &ObjectRecord::active},       {"VI=", &ObjectRecord::hidden},
      {"SA=", &ObjectRecord::sendAssign},   {"SQ=", &ObjectRecord::statusCheck},
      {"VC=", &ObjectRecord::voiceControl}, {"BE=", &ObjectRecord::doBeep},
      {"HI=", &ObjectRecord::history},
  };
  for (const FlagKey& k : kFlagKeys)
    if (auto v = kl.value(k.key, ';')) {
      // Any nonzero number is stored as 1, so "AS=2" and "AS=1" mean the same.
      o.*k.field = flag(*v) ? 1 : 0;
      return 1;
    }
  if (auto v = kl.value("TV=", ';')) {
    o.typeValue = toInt(*v);
    return 1;
  }
  if (auto v = kl.value("SC=", ';')) {
    const std::int32_t n = toInt(*v);
    if (!ctx.allocate(n, "state variables")) return 0;
    // Count and list are set together, because parseStatusVars runs up to the count and indexes
    // the list without a check of its own.
    o.statusVarCount = n;
    o.statusVars.assign(static_cast<std::size_t>(n), 0);
    return 1;
  }
  if (kl.rest("SV=")) return parseStatusVars(o, line);
  if (auto v = kl.rest("VU=")) {
    o.unit = std::string(*v);
    return 1;
  }
  if (auto v = kl.rest("TC=")) {
    o.typeCode = std::string(*v);
    return 1;
  }
  if (auto v = kl.rest("LO=")) {
    o.location = std::string(*v);
    return 1;
  }
  if (auto v = kl.rest("RC=")) {
    // The stored code begins with "R=" whichever way it is written: "RC=12" and "RC=R=12" both
    // give "R=12".
    o.roomCode = v->starts_with("R=") ? std::string(*v) : "R=" + std::string(*v);
    return 1;
  }
  return 0;
}

// Opens the block named by word with n as its declared size. False means only that the word is not
// in the table; true is also returned when opening failed, so the caller has to look at
// ctx.failed().
bool openObjectBlock(ReaderContext& ctx, std::string_view word, std::int32_t n) {
  static constexpr std::pair<std::string_view, Block> kOpeners[] = {
      {"&CODE", Block::Code}, {"&G", Block::Groups},     {"&TT", Block::TimeTable},
      {"&PL", Block::Plans},  {"&VI", Block::VisuForms}, {"&SI", Block::SignalInfos},
  };
  const auto it =
      std::find_if(std::begin(kOpeners), std::end(kOpeners), [&](const auto& e) { return e.first == word; });
  if (it == std::end(kOpeners)) return false;
  // The block before ends here, since no line of its own closes it. This must happen before the
  // block fields are overwritten, as its line check needs the old values.
  closeObjectBlock(ctx);
  if (ctx.failed()) return true;
  const Block block = it->second;
  const std::uint32_t bit = 1u << static_cast<unsigned>(block);
  // Each block type has one bit per object, cleared by openObjectSection, so a repeated block is
  // refused before it can overwrite the first.
  if (ctx.blocksSeen & bit) {
    ctx.fail("second " + std::string(word) + " block in object " + std::to_string(ctx.object->index));
    return true;
  }
  ctx.blocksSeen |= bit;
  if (!ctx.allocate(n, word)) return true;
  ObjectRecord& o = *ctx.object;
  ctx.block = block;
  ctx.blockDeclared = n;
  ctx.blockLines = 0;
  switch (block) {
    case Block::Code:
      o.codeLength = n;
      ctx.code.emplace(static_cast<std::size_t>(n));
      break;
    case Block::Groups:
      o.groupCount = n;
      // Every group starts as "*", and parseGroupLine replaces only those that have text.
      o.groups.assign(static_cast<std::size_t>(n), "*");
      break;
    case Block::SignalInfos:
      o.signalInfoCount = n;
      o.signalInfos.clear();
      break;
    default:
      break;
  }
  return true;
}

namespace {

void parseSignalInfoLine(ObjectRecord& o, std::string_view line) {
  std::optional<SignalInfoSlot> slot;
  if (auto v = keyValue(line, "WC=", '&')) {
    SignalInfoSlot s;
    // Values are counted by their closing ";", up to eight: "WC=3;7;" gives 3 and 7, while
    // "WC=3;7" gives only 3. The field itself ends at "&", which leaves ";" free for the list.
    s.count = static_cast<std::int32_t>(std::min<std::size_t>(std::count(v->begin(), v->end(), ';'), 8));
    for (std::int32_t k = 1; k <= s.count; ++k)
      s.values[k - 1] = toInt(keytext::field(*v, static_cast<std::size_t>(k)));
    slot = s;
  }
  // A line without "WC=" still adds an empty slot, so that slot k belongs to line k and later
  // entries do not move up.
  o.signalInfos.push_back(slot);
}

void parseGroupLine(ReaderContext& ctx, ObjectRecord& o, std::string_view line) {
  const auto fields = keytext::split(line, ';');
  // Empty fields keep the "*" set at opening: three groups with "a;;c" become "a", "*", "c".
  // Fields beyond the group count are ignored.
  for (std::size_t k = 0; k < o.groups.size() && k < fields.size(); ++k)
    if (!fields[k].empty()) o.groups[k] = fields[k];
}

}  // namespace

// Sends a line to the reader of the open block. It needs a current object, and in a code block
// also the decoder that openObjectBlock created.
void parseObjectBlockLine(ReaderContext& ctx, std::string_view line) {
  ObjectRecord& o = *ctx.object;
  switch (ctx.block) {
    case Block::Keys:
      parseObjectKeyLine(ctx, line);
      return;
    case Block::Device:
      parseDeviceLine(ctx, line);
      return;
    case Block::Code:
      // Code lines are not counted, since the size declared for this block is in bytes; the
      // decoder tells when they are complete.
      if (ctx.code->addLine(line) == format::CodeLineDecoder::State::Error)
        ctx.fail("byte code of object " + std::to_string(o.index) + ": " + ctx.code->error());
      return;
    default:
      break;
  }
  // Line-counted blocks: &G takes one line, the others their count.
  const std::int32_t capacity = ctx.block == Block::Groups ? 1 : ctx.blockDeclared;
  // For groups the declared number counts fields, not lines, hence the separate limit of one. Too
  // many lines fail here at once, too few only when the block closes.
  if (ctx.blockLines >= capacity) {
    ctx.fail("more lines than declared in a block of object " + std::to_string(o.index));
    return;
  }
  ++ctx.blockLines;
  switch (ctx.block) {
    case Block::Groups:
      parseGroupLine(ctx, o, line);
      break;
    case Block::TimeTable:
      o.timeTableLines.emplace_back(line);
      break;
    case Block::Plans:
      o.plans.emplace_back(line);
      break;
    case Block::VisuForms:
      o.visuForms.emplace_back(line);
      break;
    case Block::SignalInfos:
      parseSignalInfoLine(o, line);
      break;
    default:
      break;
  }
}

// Checks that the open block is complete and returns to key lines. It does nothing without an
// object or after a failure, so the first error stands, and a second call finds Block::Keys and
// has nothing to check.
void closeObjectBlock(ReaderContext& ctx) {
  if (!ctx.object || ctx.failed()) return;
  ObjectRecord& o = *ctx.object;
  switch (ctx.block) {
    case Block::Code:
      // The decoded bytes reach the object only when complete; a block cut short fails and leaves
      // the object's code as it was.
      if (ctx.code->state() != format::CodeLineDecoder::State::Done) {
        ctx.fail("byte code of object " + std::to_string(o.index) + " ends before its " +
                 std::to_string(o.codeLength) + " bytes");
        break;
      }
      o.code = ctx.code->bytes();
      o.code.push_back(0);
      // The counter points at the zero just added, not at the start: ten decoded bytes give a code
      // size of 11 and a counter of 10.
      o.programCounter = static_cast<std::int32_t>(o.code.size() - 1);
      ctx.code.reset();
      break;
    case Block::Groups:
      // A block declared with zero groups must have no line; any other count needs exactly one.
      if (ctx.blockLines != (o.groupCount > 0 ? 1 : 0))
        ctx.fail("group block of object " + std::to_string(o.index) + " without its line");
      break;
    case Block::TimeTable:
    case Block::Plans:
    case Block::VisuForms:
    case Block::SignalInfos:
      if (ctx.blockLines != ctx.blockDeclared)
        ctx.fail("block of object " + std::to_string(o.index) + " holds " + std::to_string(ctx.blockLines) +
                 " of its " + std::to_string(ctx.blockDeclared) + " lines");
      break;
    default:
      break;
  }
  ctx.block = Block::Keys;
}

}  // namespace engine::program
