/*
 * Reads a project source line by line into the compiler's tables. SourceReader is a state machine:
 * a line starting with "@" selects a section, and the lines after it go to that section's handler,
 * which fills the state, the current object or the current module. readSourceLines feeds it until
 * the data block begins, then stores the remaining lines untouched. Both public entry points run
 * through readOwnSourceBytes, which puts off ordering the variables until reading has ended.
 * Positive results mean success, negative ones are error codes.
 */
#include "compiler/SourceReader.h"
#include "compiler/ErrorCodes.h"
#include "platform/Cp1252.h"

#include <array>
#include <cstdio>
#include <memory>
#include <optional>

#include "compiler/CompileReport.h"
#include "compiler/Numbering.h"
#include "compiler/ObjectBlockReader.h"
#include "compiler/TextHelpers.h"
#include "format/ProjectSourceLineReader.h"
#include "format/ProjectSourceLines.h"
#include "format/ProjectSourceNames.h"
#include "format/ScrambleRule.h"
#include "format/ScrambledHeader.h"
#include "format/TextLines.h"

namespace ps = format::ps;

namespace compiler {

namespace {

// A key's position is its slot in specialNames. The program file writer numbers specialSlots the
// same way, with 6 for the system log and 7 and 8 for heating and cooling, so reordering this list
// means changing that table too.
constexpr std::array<std::string_view, kSpecialObjectCount> kSpecialKeys = {
    ps::init::PresenceSimSwitch, ps::init::SabotageMacro,     ps::init::LowBatteryMacro,
    ps::init::ComErrorMacro,     ps::init::GeneralErrorMacro, ps::init::HistoryLevelObject,
    ps::init::SysLogSwitch,      ps::init::HeatingSwitch,     ps::init::CoolingSwitch};

enum class Section {
  None,
  Config,
  Init,
  Types,
  Object,
  Plan,
  Visu,
  Device,
  PresenceSim,
  MacroTimes,
  Sun,
  ModuleName,
  ModuleSettings
};

// Cuts silently and counts bytes: with a limit of 32, a text of 40 keeps its first 32, and a
// shorter one is kept whole.
std::string limited(std::string_view text, std::size_t max) {
  return std::string(text.substr(0, max));
}

// Everything the reader keeps from one line to the next.
class SourceReader {
 public:
  explicit SourceReader(CompilerState& state) : state_(state) {}
  // 0 go on, 1 "@CDATB" reached, negative: the result.
  int line(std::string_view line);

 private:
  int header(std::string_view line);
  void sectionLine(std::string_view line);
  void moduleSettingsLine(std::string_view line);

  CompilerState& state_;
  Section section_ = Section::None;
  // Set while the block of an unused object is passed over.
  bool skipping_ = false;
  // False while an object's attributes are read, true from "#CREATE" on.
  bool statementMode_ = false;
  // Stays set after the object's own section ends, so that the plan, view and hardware blocks
  // behind it still find their object.
  TOVObject* object_ = nullptr;
  std::unique_ptr<TModule> openModule_;  // between "@SMDO" and "@EMDO"
  // Points at the open module first. Moving that module into the state's list moves only its
  // owner, not the record, so this pointer stays valid after "@EMDO".
  TModule* module_ = nullptr;            // the current module
  bool moduleBlock_ = false;
};

int SourceReader::line(std::string_view line) {
  // This test comes before the one for "@", so headers inside a skipped block have no effect. Only
  // a line equal to the block end stops the skipping, and that line is swallowed as well.
  if (skipping_) {
    if (line == ps::kBlockEnd) skipping_ = false;
    section_ = Section::None;
    return 0;
  }
  if (!line.empty() && line[0] == '@') return header(line);
  sectionLine(line);
  return 0;
}

int SourceReader::header(std::string_view line) {
  // The statements of an object end with its block: their list gives back
  // the room it grew by.
  if (section_ == Section::Object && object_) object_->programLines.shrink_to_fit();
  // Only the first "=" splits the line, so later ones stay in the value. A header without "=" is
  // compared whole and has an empty value.
  std::size_t eq = line.find('=');
  std::string_view name = line;
  std::string_view value;
  if (eq != std::string_view::npos && eq >= 1) {
    name = line.substr(0, eq);
    value = line.substr(eq + 1);
  }
  if (name == ps::kConfig) {
    section_ = Section::Config;
  } else if (name == ps::kInit) {
    section_ = Section::Init;
  } else if (name == ps::kTypeDefs) {
    section_ = Section::Types;
  } else if (name == ps::kObjectHeader) {
    int r = readObjectHeader(state_, value, object_);
    if (r < 0) {
      state_.reportLines.push_back(report::missingObjectName());
      return -err::kMissingObjectName;
    }
    // An unused object: its block is dropped, and returning here also keeps it out of the member
    // list below.
    if (r == 0) {
      skipping_ = true;
      section_ = Section::None;
      return 0;
    }
    // Objects created between "@SMDO" and "@EMDO" become members of the open module. Objects
    // "lamp" and "Fan" make the list "LAMP;FAN;", with a semicolon behind the last name too.
    if (moduleBlock_ && module_) {
      module_->memberList += platform::upperGerman(value);
      module_->memberList.push_back(';');
    }
    section_ = Section::Object;
    statementMode_ = false;
  } else if (name == ps::kPlan) {
    section_ = Section::Plan;
  } else if (name == ps::kVisu) {
    section_ = Section::Visu;
  } else if (name == ps::kHardware) {
    if (object_) {
      object_->device = std::make_unique<HdwRecord>();
      ++state_.deviceCount;
      section_ = Section::Device;
    } else {
      // With no object to attach to, the hardware lines are ignored.
      section_ = Section::None;
    }
  } else if (name == ps::kPresenceSim) {
    section_ = Section::PresenceSim;
  } else if (name == ps::kMacroTimes) {
    section_ = Section::MacroTimes;
  } else if (name == ps::kSun) {
    section_ = Section::Sun;
  } else if (name == ps::kMailBegin) {
    // Must be set here, since returning 1 leaves before the common assignment at the end.
    state_.sawSectionHeader = true;
    return 1;
  } else if (name == ps::keyName(ps::kModuleObjects)) {
    openModule_ = std::make_unique<TModule>();
    openModule_->moduleNumber = text::toLong(value);
    module_ = openModule_.get();
    moduleBlock_ = true;
    section_ = Section::ModuleName;
  } else if (name == ps::kModuleObjectsEnd) {
    if (openModule_) state_.modules.push_back(std::move(openModule_));
    moduleBlock_ = false;
    section_ = Section::None;
  } else if (name == ps::kModule || name == ps::kModuleNext) {
    section_ = Section::ModuleSettings;
  } else {
    // An unknown header closes the current section, so the lines behind it are dropped. It does
    // not count as a section header either, so a file holding nothing else is reported as damaged.
    section_ = Section::None;
    return 0;
  }
  state_.sawSectionHeader = true;
  return 0;
}

void SourceReader::sectionLine(std::string_view line) {
  switch (section_) {
    case Section::None:
      break;
    case Section::Config:
      state_.configLines.emplace_back(line);
      break;
    case Section::Init:
      readInitLine(state_, line);
      break;
    case Section::Types:
      readTypeDefLine(state_, line);
      break;
    case Section::Object:
      if (!object_) break;
      // readObjectAttribute flips statementMode_ itself at "#CREATE"; from the next line on, the
      // same section feeds readObjectLine. The next object header resets it.
      if (statementMode_) {
        readObjectLine(state_, *object_, line);
      } else {
        readObjectAttribute(state_, *object_, line, statementMode_);
      }
      break;
    case Section::Plan:
      if (object_) object_->planLines.emplace_back(line);
      break;
    case Section::Visu:
      if (object_) object_->viewLines.emplace_back(line);
      break;
    case Section::Device:
      if (object_) readDeviceLine(*object_, line);
      break;
    case Section::PresenceSim:
      state_.psLines.emplace_back(line);
      break;
    case Section::MacroTimes:
      state_.matLines.emplace_back(line);
      break;
    case Section::Sun:
      readSunLine(state_, line);
      break;
    case Section::ModuleName:
      if (module_ && text::startsWith(line, ps::module::ObjectsName))
        module_->name = limited(std::string_view(line).substr(ps::keyLength(ps::module::ObjectsName)), 128);
      break;
    case Section::ModuleSettings:
      moduleSettingsLine(line);
      break;
  }
}

void SourceReader::moduleSettingsLine(std::string_view line) {
  if (text::startsWith(line, ps::module::Name)) {
    // The name line picks the module that the settings after it belong to. It is cut to 128 like
    // the name stored from the module's own block, or longer names could not match.
    module_ = findModule(state_, limited(line.substr(ps::keyLength(ps::module::Name)), 128));
    return;
  }
  // Without a current module, settings have nowhere to go and are ignored.
  if (!module_) return;
  if (text::startsWith(line, ps::module::System)) {
    // At most eight characters are converted, so "123456789" is read as 12345678.
    module_->systemType = text::toLong(line.substr(ps::keyLength(ps::module::System), 8));
  } else if (text::startsWith(line, ps::module::Type)) {
    module_->typeName = limited(line.substr(ps::keyLength(ps::module::Type)), 32);
  } else if (text::startsWith(line, ps::module::Id)) {
    module_->moduleId = text::toLong(line.substr(ps::keyLength(ps::module::Id), 8));
  } else if (text::startsWith(line, ps::module::IpAddress)) {
    module_->ipAddress = limited(line.substr(ps::keyLength(ps::module::IpAddress)), 16);
  } else if (text::startsWith(line, ps::module::IpPort)) {
    module_->ipPort = limited(line.substr(ps::keyLength(ps::module::IpPort)), 5);
  }
}

}  // namespace

// Replaces all sun values at once, so it has to run before the source is read or it would wipe
// what readSunLine stored.
void setAstroDefaults(CompilerState& state) {
  state.sun = SunValues{};
  state.historySetting = 0;
}

// The keys are tried in turn and the first match ends the search. An empty result from
// stripKeyPrefix counts as no match, so a key with nothing behind it falls through to the view
// lines at the end.
int readInitLine(CompilerState& state, std::string_view line) {
  if (std::string v = text::stripKeyPrefix(ps::init::View, line); !v.empty()) {
    state.viewLines.push_back(std::move(v));
    ++state.viewCount;
    return 1;
  }
  for (int i = 0; i < kSpecialObjectCount; ++i) {
    if (std::string v = text::stripKeyPrefix(kSpecialKeys[i], line); !v.empty()) {
      state.specialNames[i] = platform::upperGerman(v);
      return 1;
    }
  }
  if (std::string v = text::stripKeyPrefix(ps::init::History, line); !v.empty()) {
    state.historySetting = text::toLong(v);
    return 1;
  }
  if (std::string v = text::stripKeyPrefix(ps::init::SysLog, line); !v.empty()) {
    // Only "1" sets the flag; any other value is consumed and leaves the flag as it was.
    if (v == "1") state.sysLogFlag = 1;
    return 1;
  }
  if (line.empty()) return 0;
  // Lines without a known key continue the view before them. They keep their order but do not
  // raise viewCount, which counts the views alone.
  state.viewLines.emplace_back(line);
  return 1;
}

int readTypeDefLine(CompilerState& state, std::string_view line) {
  state.typeLines.emplace_back(line);
  return 1;
}

// Stores at most one value per line and returns at the first key found; 0 means that none of the
// eight keys gave a value.
int readSunLine(CompilerState& state, std::string_view line) {
  SunValues& sun = state.sun;
  bool ok = false;
  if (std::string v = text::keyValue(line, ps::sun::Longitude, ';'); !v.empty()) {
    sun.le = text::toDoubleChecked(v, ok);
    return 1;
  }
  if (std::string v = text::keyValue(line, ps::sun::Latitude, ';'); !v.empty()) {
    sun.wi = text::toDoubleChecked(v, ok);
    return 1;
  }
  const std::array<std::pair<std::string_view, std::int32_t*>, 6> keys = {
      {{ps::sun::SunriseOffset, &sun.rk},
       {ps::sun::SunsetOffset, &sun.sk},
       {ps::sun::SunriseEarliest, &sun.rf},
       {ps::sun::SunriseLatest, &sun.rs},
       {ps::sun::SunsetEarliest, &sun.sf},
       {ps::sun::SunsetLatest, &sun.ss}}};
  // The pointers lead straight into state.sun, so storing through target changes the state.
  for (const auto& [key, target] : keys) {
    if (std::string v = text::keyValue(line, key, ';'); !v.empty()) {
      *target = text::toLongChecked(v, ok);
      return 1;
    }
  }
  return 0;
}

namespace {

// The bytes are restored in place and read; the tables keep copies.
int readSourceLines(CompilerState& state, std::string& bytes) {
  // A scrambled source that announces its checksum must carry a right one;
  // anything else means it was cut short or damaged.
  format::ProjectSourceLineReader source(bytes);
  if (source.damaged()) {
    state.reportLines.push_back(report::damagedSource());
    return -3;
  }
  SourceReader reader(state);
  std::string_view line;
  std::string blanked;  // a line with tabs, each turned into a blank
  while (source.next(line)) {
    // The line is a view into the source, so it is copied only if it has a tab. For "A\tB\tC" the
    // loop blanks position 1, then 3, then finds no more. The buffer lives outside the loop
    // because line refers to it while the reader works.
    if (std::size_t tab = line.find('\t'); tab != std::string_view::npos) {
      blanked.assign(line);
      for (; tab != std::string::npos; tab = blanked.find('\t', tab + 1)) blanked[tab] = ' ';
      line = blanked;
    }
    int r = reader.line(line);
    if (r < 0) return r;
    if (r == 1) {
      state.sawDataBlock = true;
      break;
    }
  }
  // Behind "@CDATB": the engine's data block, kept as plain lines. The
  // checksum line of a scrambled source belongs to the file, not to it.
  while (state.sawDataBlock && source.next(line)) {
    if (source.checksumTested() && text::startsWith(line, format::kChecksumPrefix)) continue;
    // These lines bypass both the tab replacement and the section reader, so even one starting
    // with "@" is kept as it stands.
    state.dataBlockLines.emplace_back(line);
  }
  return 1;
}

int readOwnSourceBytes(CompilerState& state, std::string& bytes) {
  deferVariableOrder(state);
  // The result is held back so that orderVariables also runs after a failed read and the deferral
  // is always ended.
  const int result = readSourceLines(state, bytes);
  orderVariables(state);
  return result;
}

}  // namespace

int readSourceBytes(CompilerState& state, std::string_view bytes) {
  // Reading restores the bytes in place, so the caller's read-only view needs a copy of its own.
  std::string own(bytes);
  return readOwnSourceBytes(state, own);
}

// Unlike readSourceBytes, this also demands at least one known section header. Any failure to read
// the file gives the same message and -3.
int readSourceFile(CompilerState& state, const std::string& path) {
  std::string bytes;
  if (!format::readRegularFileBytes(path, bytes, state.sourceLimit)) {
    std::printf("Error - File %s not found\n", path.c_str());
    std::fflush(stdout);
    return -3;
  }
  state.sourceBytes = bytes.size();
  int result = readOwnSourceBytes(state, bytes);
  // Empty, zeroed or random bytes, as a failed save leaves them, must not
  // compile to an empty program that replaces the house's one.
  if (result > 0 && !state.sawSectionHeader) {
    state.reportLines.push_back(report::damagedSource());
    return -3;
  }
  return result;
}

}  // namespace compiler
