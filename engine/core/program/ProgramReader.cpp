/*
 * Turns the bytes of a program file into new tables and a configuration, or into an error text.
 * SectionReader takes the lines in file order: a header switches the section, and other lines go
 * to that section's parser. The parsers share one ReaderContext, whose first recorded fault stops
 * the loop. After the end line, checkNumbering tests the references between records, and only then
 * does completeTables follow them to set owners, defaults and module numbers. The tables reach the
 * caller only when all of this has passed.
 */
#include "engine/core/program/ProgramReader.h"

#include "engine/core/program/KeyText.h"
#include "engine/core/program/ReaderContext.h"
#include "format/ProgramFileLines.h"
#include "format/ProgramFileNames.h"

namespace engine {
namespace {

using program::Block;
using program::ReaderContext;
namespace pf = format::pf;

// The section decides which parser gets a line. None drops its lines silently; it holds before the
// first header and after a header word that is not recognised.
enum class Section {
  None,
  Config,
  Init,
  Types,
  Views,
  Variables,
  Objects,
  Presence,
  MacroTimes,
  Sun,
  ValueKeys,
  Module,
  DataBlock,
};

struct SectionReader {
  ReaderContext& ctx;
  Section section = Section::None;
  std::int32_t declared = 0;  // count of a line-counted section
  std::int32_t seen = 0;      // its lines so far
  // True between the mail block's start and end lines; data-block lines outside them are ignored.
  bool mailGate = false;
  bool ended = false;  // "@END" read

  void header(const format::SectionHeader& h);
  void line(std::string_view text);
  void objectLine(std::string_view text);
  bool countLine(std::string_view what);
};

// The test comes before the increment: with declared 2, the third line finds seen at 2 and fails
// the read. Fewer lines than declared are accepted here.
bool SectionReader::countLine(std::string_view what) {
  if (seen >= declared) {
    ctx.fail("more " + std::string(what) + " lines than the section's count " + std::to_string(declared));
    return false;
  }
  ++seen;
  return true;
}

void SectionReader::header(const format::SectionHeader& h) {
  // The open block can be checked against its declared count only now that its lines have ended.
  // This must come before the object pointer is cleared.
  program::closeObjectBlock(ctx);
  if (ctx.failed()) return;
  ctx.object = nullptr;
  ctx.variable = nullptr;
  const std::int32_t n = keytext::toInt(h.value);
  const std::string_view w = h.word;
  // Stays None for an unknown word, so that the lines below it are not fed to the previous
  // section's parser.
  section = Section::None;
  if (w == pf::kConfig)
    section = Section::Config;
  else if (w == pf::kInit)
    section = Section::Init;
  else if (w == pf::kTypes) {
    section = Section::Types;
    program::openTypeSection(ctx, n);
  } else if (w == pf::kViews) {
    section = Section::Views;
    program::openViewSection(ctx, n);
  } else if (w == pf::kVar) {
    section = Section::Variables;
    program::openVariableSection(ctx, n);
  } else if (w == pf::kObject) {
    section = Section::Objects;
    program::openObjectSection(ctx, n);
  } else if (w == pf::kPresenceSim || w == pf::kMacroTimes) {
    const bool psi = w == pf::kPresenceSim;
    section = psi ? Section::Presence : Section::MacroTimes;
    // Taken from the budget before the count is stored; a negative or oversized count has already
    // recorded the fault when this returns.
    if (!ctx.allocate(n, w)) return;
    (psi ? ctx.tables.psiCount : ctx.tables.macroTimeCount) = n;
    (psi ? ctx.tables.psiLines : ctx.tables.macroTimeLines).clear();
    declared = n;
  } else if (w == pf::kSun)
    section = Section::Sun;
  else if (w == pf::kValueKeys) {
    section = Section::ValueKeys;
    program::openValueKeySection(ctx, n);
  } else if (w == pf::kModule) {
    section = Section::Module;
    program::openModuleSection(ctx, h.value);
  } else if (w == pf::kDataBlock) {
    section = Section::DataBlock;
    // A gate left open by an earlier data block must not carry over into this one.
    mailGate = false;
  } else if (w == pf::kEnd)
    ended = true;
  // Each header restarts the line count, so a repeated counted section does not inherit the lines
  // of the one before.
  seen = 0;
}

// Needs a non-empty text, which line() ensures. "&CODE=5" opens a block with word "&CODE" and
// count 5; a line that opens no block is content for the block already open.
void SectionReader::objectLine(std::string_view text) {
  if (text[0] == '&') {
    const std::size_t eq = text.find('=', 1);
    if (eq != std::string_view::npos &&
        program::openObjectBlock(ctx, text.substr(0, eq), keytext::toInt(text.substr(eq + 1))))
      return;
    if (text == pf::kDeviceBlock) {
      program::closeObjectBlock(ctx);
      if (ctx.failed()) return;
      // deviceFill starts at -1, so after the increment it is the index of this device. With a
      // device count of 2, indexes 0 and 1 pass and the third block fails.
      ++ctx.deviceFill;
      if (ctx.deviceFill >= ctx.tables.init.deviceCount) {
        ctx.fail("more device blocks than the device count " + std::to_string(ctx.tables.init.deviceCount));
        return;
      }
      program::openDeviceBlock(ctx);
      return;
    }
  }
  program::parseObjectBlockLine(ctx, text);
}

void SectionReader::line(std::string_view text) {
  switch (section) {
    case Section::None:
      return;
    case Section::Config:
      if (!text.empty()) program::parseConfigLine(ctx, text);
      return;
    case Section::Init:
      program::parseInitLine(ctx, text);
      return;
    case Section::Types:
      if (!text.empty()) program::parseTypeLine(ctx, text);
      return;
    case Section::Views:
      if (!text.empty()) program::parseViewLine(ctx, text);
      return;
    case Section::Variables:
      if (!text.empty()) program::parseVariableLine(ctx, text);
      return;
    case Section::Objects:
      if (!text.empty() && ctx.object) objectLine(text);
      return;
    case Section::Presence:
    case Section::MacroTimes:
      // Counted before the length test, so a line under four characters uses up one of the
      // declared lines although it is not stored.
      if (!countLine(section == Section::Presence ? "presence-simulation" : "macro-time")) return;
      if (text.size() >= 4)
        (section == Section::Presence ? ctx.tables.psiLines : ctx.tables.macroTimeLines).emplace_back(text);
      return;
    case Section::Sun:
      if (text.size() >= 4) program::parseSunLine(ctx, text);
      return;
    case Section::ValueKeys:
      if (text.size() >= 4) program::parseValueKeyLine(ctx, text);
      return;
    case Section::Module:
      if (!text.empty()) program::parseModuleLine(ctx, text);
      return;
    case Section::DataBlock:
      if (text == pf::kMailBlockStart)
        mailGate = true;
      else if (text == pf::kMailBlockEnd)
        mailGate = false;
      else if (mailGate && !text.empty())
        program::parseMailLine(ctx, text);
      return;
  }
}

// Checks the range only: a slot inside it can still be empty, which checkNumbering tests
// separately.
bool inObjectRange(std::int32_t i, const ProgramTables& t) {
  return i >= 0 && static_cast<std::size_t>(i) < t.objects.size();
}

// The numbering rules every compiled file keeps; the first breach refuses it.
void checkNumbering(ReaderContext& ctx) {
  const ProgramTables& t = ctx.tables;
  for (std::size_t i = 0; i < t.variables.size(); ++i) {
    // The empty-slot test must come first, because the owner check below dereferences the record.
    if (!t.variables[i]) return void(ctx.fail("no section for variable " + std::to_string(i)));
    const std::int32_t owner = t.variables[i]->ownerIndex;
    if (owner != -1 && !inObjectRange(owner, t))
      return void(ctx.fail("variable " + std::to_string(i) + " names owner object " + std::to_string(owner) +
                           ", which the file does not hold"));
  }
  for (std::size_t i = 0; i < t.objects.size(); ++i) {
    if (!t.objects[i]) return void(ctx.fail("no section for object " + std::to_string(i)));
    for (std::int32_t v : t.objects[i]->statusVars)
      if (!t.variable(v))
        return void(ctx.fail("object " + std::to_string(i) + " names state variable " + std::to_string(v) +
                             ", which the file does not hold"));
  }
  // A negative module count turns into a huge unsigned number in the cast and so fails the
  // comparison too.
  if (t.modules.size() != static_cast<std::size_t>(t.init.moduleCount))
    return void(ctx.fail(std::to_string(t.modules.size()) + " module sections for the module count " +
                         std::to_string(t.init.moduleCount)));
  for (const TModule& m : t.modules)
    for (std::int32_t member : m.channelObjects)
      if (member != -1 && !inObjectRange(member, t))
        return void(ctx.fail("module " + m.name + " names object " + std::to_string(member) +
                             ", which the file does not hold"));
  for (const ViewRecord& v : t.views)
    for (const ViewObjectEntry& row : v.listObjects)
      if (!inObjectRange(row.objectIndex, t))
        return void(ctx.fail("view " + v.name + " names object " + std::to_string(row.objectIndex) +
                             ", which the file does not hold"));
  // Here -1 means that no object is set, so only other values are checked.
  const ProgramInit& in = t.init;
  for (std::int32_t special :
       {in.psSwitch, in.sam, in.lbm, in.cem, in.gem, in.historyLevel, in.heating, in.cooling, in.logLevel})
    if (special != -1 && !inObjectRange(special, t))
      return void(ctx.fail("special object " + std::to_string(special) + " outside the object count"));
}

// The steps after the last line.
void completeTables(ReaderContext& ctx) {
  // Relies on checkNumbering having passed: the loops dereference variables, objects and owner
  // slots without testing them.
  ProgramTables& t = ctx.tables;
  for (auto& v : t.variables)
    if (v->ownerIndex != -1) v->owner = t.objects[static_cast<std::size_t>(v->ownerIndex)].get();

  // Up to 1000 objects the capacity equals the object count. Above that only objects with plans
  // count: 1500 objects of which 40 have plans give 40.
  t.pushCapacity = t.init.objectCount;
  if (t.pushCapacity > 1000) {
    t.pushCapacity = 0;
    for (const auto& o : t.objects)
      if (o->planCount() > 0) ++t.pushCapacity;
  }

  // deviceFill is the last index used, so a count of 10 with deviceFill 6 shrinks to 7. This must
  // precede the device loop below, which dereferences each entry.
  if (ctx.deviceFill + 1 < t.init.deviceCount) {
    t.init.deviceCount = ctx.deviceFill + 1;
    t.devices.resize(static_cast<std::size_t>(t.init.deviceCount));
  }

  for (const auto& o : t.objects) {
    if (!o->name) {
      o->name = "Object " + std::to_string(o->index);
      ctx.notices.push_back("Name set for object with index " + std::to_string(o->index));
    }
    if (!o->description) o->description = " ";
  }

  for (DeviceRecord* d : t.devices) {
    if (!d->valueKey) d->valueKey = " ";
    if (!d->address) d->address = " ";
    // For these ids an allValue of 0 becomes 1.0, while 2.5 stays.
    if ((d->devId == 2755 || d->devId == 2765 || d->devId == 2766) && d->owner->allValue < 1.0)
      d->owner->allValue = 1.0;
  }

  // An object named by several modules ends up with the last one. Channels holding -1 yield a null
  // object and are skipped.
  for (std::size_t m = 0; m < t.modules.size(); ++m)
    for (std::int32_t member : t.modules[m].channelObjects)
      if (ObjectRecord* o = t.object(member)) o->moduleIndex = static_cast<std::int32_t>(m);

  // Sets only the lowest bit and keeps the others; an index of -1 yields null and changes nothing.
  if (ObjectRecord* o = t.object(t.init.historyLevel)) o->internObj |= 1;
  if (ObjectRecord* o = t.object(t.init.logLevel)) o->internObj |= 1;
}

}  // namespace

// Fields not assigned here keep the value they came with, so a setting that must not survive from
// the previous program needs a line here.
void resetProgramDefaults(EngineConfig& c) {
  c.historyServerAddress = "127.0.0.1";
  c.sqlHistoryOn = false;
  c.saveValuesOn = false;
  c.noHardwareRequest = 0;
  c.limitStart = 900;
  c.coolingMaximum = 0.0;
  c.coolingMinimum = 0.0;
  c.manualModeSeconds = 0;
  c.heatingProfiles.fill({0.0, 0.0});
  // Replaces the whole mail record, so the port and authentication defaults have to follow it.
  c.mail = MailSettings{};
  c.mail.port = 25;
  c.mail.authenticate = true;
  c.sunPositionA = 10.0;
  c.sunPositionB = 50.0;
  c.sunriseCorrection = 0;
  c.sunsetCorrection = 0;
}

ProgramLoad readProgramText(std::string_view bytes, const EngineConfig& previous,
                            std::int64_t localSecondsOfDay) {
  // The result starts as refused, so the early returns need to set only the error. On a refusal
  // config may already hold some of the file's values, and tables stays null.
  ProgramLoad load;
  load.config = previous;
  resetProgramDefaults(load.config);
  auto tables = std::make_unique<ProgramTables>();

  format::ProgramFileText text = format::readProgramFileText(bytes);
  if (!text.ok) {
    load.error = text.error;
    return load;
  }
  tables->versionLine = text.versionLine;
  tables->formatVersion21 = text.absoluteIfTargets;

  ReaderContext ctx{*tables, load.config};
  ctx.localSecondsOfDay = localSecondsOfDay;
  // Limits the sum of all counts by the file size: a file of 10000 bytes may claim 14096 elements
  // in total.
  ctx.budget = static_cast<std::int64_t>(bytes.size()) + 4096;
  SectionReader reader{ctx};
  for (const format::TextLine& l : text.lines) {
    ctx.lineNumber = l.number;
    // Lines after the end line are never parsed.
    if (reader.ended) break;
    if (auto h = format::parseSectionHeader(l.text))
      reader.header(*h);
    else
      reader.line(l.text);
    if (ctx.failed()) break;
  }
  // Catches a file that was cut off between sections and would otherwise look complete.
  if (!ctx.failed() && !reader.ended) ctx.fail("the file ends without its end line @END");
  if (!ctx.failed()) checkNumbering(ctx);
  if (ctx.failed()) {
    load.error = ctx.error;
    return load;
  }
  completeTables(ctx);
  // Moved only after completeTables, which can still add notices.
  load.logLines = std::move(ctx.notices);
  load.tables = std::move(tables);
  load.result = kProgramRead;
  return load;
}

ProgramLoad readProgramFile(const std::string& path, const EngineConfig& previous,
                            std::int64_t localSecondsOfDay) {
  std::string bytes;
  std::string error;
  // An unreadable file gets its own result code, so the caller can tell it from a file that was
  // read and refused.
  if (!format::readFileBytes(path, bytes, &error)) {
    ProgramLoad load;
    load.result = kProgramCannotOpen;
    load.error = error;
    return load;
  }
  return readProgramText(bytes, previous, localSecondsOfDay);
}

}  // namespace engine
