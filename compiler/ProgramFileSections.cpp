/*
 * Turns the compiled tables into the program file, section by section. emitProgramFile fixes the
 * order: version line, config, counts, types, views, variables, objects, modules, then the closing
 * sections, largely through helpers that append to one shared writer. Many fields are left out at
 * their default, so the test before a key is part of the format. Indexes must be assigned
 * beforehand, because records refer to one another by number. writeProgramFile runs all this
 * against a file that replaces the old one only on success.
 */
#include "compiler/ProgramFileSections.h"
#include "platform/Cp1252.h"

#include <array>
#include <cstdio>
#include <string>
#include <type_traits>

#include "compiler/CompileReport.h"
#include "compiler/TextHelpers.h"
#include "format/ProgramFileNames.h"

namespace compiler {

namespace pf = format::pf;

namespace {

void writeInit(const CompilerState& s, format::ProgramFileWriter& out) {
  out.section(pf::kInit);
  out.key(pf::init::VarCount, static_cast<long long>(s.variables.size()));
  out.key(pf::init::ObjCount, static_cast<long long>(s.objects.size()));
  out.key(pf::init::TimedObjCount, s.timedObjectCount);
  out.key(pf::init::DevCount, s.deviceCount);
  out.key(pf::init::ModCount, static_cast<long long>(s.modules.size()));
  // The number after the last module member: 41 there gives 42 here. Widening before the addition
  // keeps the sum from overflowing an int.
  out.key(pf::init::FirstIndividualObj, static_cast<long long>(s.lastModuleMember) + 1);
  // Slot order of the "@Init" keys PSIMSW, SM, LM, CM, GE, HS, SL, SH, SC.
  const std::array<std::pair<std::string_view, int>, kSpecialObjectCount> keys = {
      {{pf::init::PresenceSwitch, 0},
       {pf::init::SamObj, 1},
       {pf::init::LbmObj, 2},
       {pf::init::CemObj, 3},
       {pf::init::GemObj, 4},
       {pf::init::HistoryLevelObj, 5},
       {pf::init::HeatingObj, 7},
       {pf::init::CoolingObj, 8},
       {pf::init::SysLogLevelObj, 6}}};
  // The second number of a pair, not its place in the table, picks the slot: slots 7 and 8 are
  // written ahead of slot 6. A slot at -1 has no object and gets no line.
  for (const auto& [key, slot] : keys) {
    if (s.specialSlots[slot] != -1) out.key(key, s.specialSlots[slot]);
  }
  if (s.historySetting > 0) out.key(pf::init::History, s.historySetting);
  if (s.sysLogFlag) out.line(pf::init::SysLogOn);
}

void writeLines(format::ProgramFileWriter& out, std::string_view header,
                const std::vector<std::string>& lines) {
  // An empty list leaves out its header too; otherwise the header carries the number of lines that
  // follow.
  if (lines.empty()) return;
  out.section(header, static_cast<long long>(lines.size()));
  for (const std::string& l : lines) out.line(l);
}

// A "-Obj=" view line names an object or, with "G", a group; it becomes
// one line per object found, with the object's number in place of the name.
void writeViewObjectLine(const CompilerState& s, format::ProgramFileWriter& out, std::string_view line) {
  // The caller has checked the prefix. With "O;Lamp;3;4" behind it and LAMP at index 17, kind is
  // "O", name "LAMP" and rest "3;4", so the line written ends in "17;3;4".
  std::string_view body = line.substr(pf::kViewObjectLine.size());
  std::string kind = text::field(body, 1, ';');
  std::string name = platform::upperGerman(text::field(body, 2, ';'));
  if (name.empty()) return;
  std::string rest;
  std::size_t first = body.find(';');
  // Without a second ";" the rest stays empty and the line ends right after the number's
  // semicolon.
  std::size_t second = first == std::string_view::npos ? first : body.find(';', first + 1);
  if (second != std::string_view::npos) rest = std::string(body.substr(second + 1));
  auto emit = [&](const TOVObject& o) {
    out.line(std::string(pf::kViewObjectLine) + std::to_string(o.index) + ";" + rest);
  };
  // A group can yield many lines, one for each object whose group text contains the name, while a
  // plain name stops at its first match. If nothing matches, the view line vanishes from the
  // output.
  for (const auto& o : s.objects) {
    if (kind == "G") {
      // Group names are kept as the user wrote them; compare in upper case.
      if (platform::upperGerman(o->groupText).find(name) != std::string::npos) emit(*o);
    } else if (o->name == name) {
      emit(*o);
      return;
    }
  }
}

void writeViews(const CompilerState& s, format::ProgramFileWriter& out) {
  if (s.viewLines.empty()) return;
  // The header counts views, not lines: readInitLine raises viewCount for a view key only, so one
  // view with three further lines is announced as 1.
  out.section(pf::kViews, s.viewCount);
  for (const std::string& l : s.viewLines) {
    if (text::startsWith(l, pf::kViewObjectLine)) {
      writeViewObjectLine(s, out, l);
    } else {
      out.line(l);
    }
  }
}

void writeVariable(const TVar& v, format::ProgramFileWriter& out) {
  namespace k = pf::var;
  out.section(pf::kVar, v.index);
  out.key(k::Name, v.name);
  if (v.ownerIndex > -1) out.key(k::Owner, v.ownerIndex);
  // Flags need an owner as well as a value, so those of a hidden literal variable are never
  // written.
  if (v.owner && v.flags != 0) out.key(k::Flags, v.flags);
  if (v.valueType != 0) out.key(k::ValueType, static_cast<std::int8_t>(v.valueType));
  if (v.decimals > 0) out.key(k::Decimals, v.decimals);
  if (v.typeIndex > -1) out.key(k::TypeIndex, v.typeIndex);
  // Presence is tested here, not content: a start value given as an empty text still gets its key.
  if (v.startValue) out.key(k::StartValue, *v.startValue);
  if (v.vyText) out.key(k::StatusKey, *v.vyText);
  if (v.vo != 0) out.key(k::Vo, v.vo);
}

void writeDevice(CompilerState& s, const TOVObject& o, format::ProgramFileWriter& out) {
  namespace k = pf::dev;
  const HdwRecord& d = *o.device;
  out.line(pf::kDeviceBlock);
  if (d.interfaceId > -1) out.key(k::InterfaceId, d.interfaceId);
  // The address key is written even when there is none, with an empty value. Only a missing
  // address adds the warning below; one given as an empty text does not.
  out.key(k::Address, d.address.value_or(""));
  if (!d.address) s.reportLines.push_back(report::deviceWithoutAddress(o.name));
  if (d.secondAddress) out.key(k::SecondAddress, *d.secondAddress);
  out.key(k::IpPort, d.ipPort);
  // Plain char may be signed; the cast keeps codes above 127 positive, so 0xE4 is passed on as 228
  // and not as -28.
  out.key(k::At, static_cast<unsigned char>(d.at));
  if (d.hd != 0) out.key(k::Hd, d.hd);
  out.key(k::Nd, d.nd);
  if (d.mdText) out.key(k::Md, *d.mdText);
  if (d.deviceStates) out.key(k::DeviceStates, *d.deviceStates);
  if (d.valueKey) out.key(k::ValueKey, *d.valueKey);
  if (d.xmlType > 0) out.key(k::XmlType, d.xmlType);
  out.key(k::System, d.sy);
  out.key(k::Bt, d.bt);
  out.key(k::Di, d.di);
  if (d.eiList) out.key(k::Ei, *d.eiList);
  if (d.id1 != 0) out.key(k::Id1, d.id1);
  if (d.ehList) out.key(k::Eh, *d.ehList);
}

void writeObject(CompilerState& s, TOVObject& o, format::ProgramFileWriter& out) {
  namespace k = pf::obj;
  // The pointers win over the stored indexes, because a variable's number may be settled after the
  // object was linked to it. A null pointer leaves the index as it is, and -1 then suppresses the
  // key.
  if (o.valueVar) o.valueVarIndex = o.valueVar->index;
  if (o.counterVar) o.counterVarIndex = o.counterVar->index;
  out.section(pf::kObject, o.index);
  out.key(k::Name, o.name);
  if (o.valueVarIndex > -1) out.key(k::ValueVar, o.valueVarIndex);
  if (o.counterVarIndex > -1) out.key(k::CounterVar, o.counterVarIndex);
  auto text = [&](std::string_view key, const OptionalText& v) {
    if (v) out.key(key, *v);
  };
  auto nonZero = [&](std::string_view key, long long v) {
    if (v != 0) out.key(key, v);
  };
  text(k::Description, o.description);
  text(k::TypeInfo, o.otiText);
  text(k::TypeInfoB, o.osiText);
  text(k::ExtraInfo, o.exiText);
  text(k::VoiceCommand, o.vocText);
  text(k::Unit, o.unitText);
  text(k::TypeCode, o.tcText);
  text(k::Location, o.loText);
  text(k::RoomCode, o.rcText);
  out.key(k::Kind, std::string(1, o.kind));
  nonZero(k::InternObj, o.ino);
  nonZero(k::Format, o.of);
  nonZero(k::ExecEvent, o.exe);
  nonZero(k::ExecTime, o.eti);
  out.key(k::OrdNo, o.on);
  nonZero(k::UserInput, o.oui);
  nonZero(k::HdwConfirm, o.hwc);
  nonZero(k::MinValue, o.miv);
  // The upper limit is compared with the format's default, not with 0 as the lower limit is.
  if (o.mav != k::kDefaultMaxValue) out.key(k::MaxValue, o.mav);
  nonZero(k::HdwTyp, o.hwt);
  nonZero(k::HdwKind, o.hwk);
  nonZero(k::DevCode, o.odc);
  nonZero(k::BitInfos, o.bi);
  if (o.allv != 0.0) out.allValue(o.allv);
  // Records start with ona at 1, so the line appears only for an object that was set to 0.
  if (o.ona == 0) out.key(k::Active, 0);
  nonZero(k::Hidden, o.vis);
  nonZero(k::SendAssign, o.sna);
  nonZero(k::StatusCheck, o.stq);
  nonZero(k::ValCode, o.ovc);
  nonZero(k::VoiceControl, o.vco);
  nonZero(k::DoBeep, o.bee);
  nonZero(k::History, o.his);
  if (o.markedStateVar) out.key(k::TypeValue, o.markedStateVar->index);
  nonZero(k::StatusVarCount, o.stateVarCount);
  // The names decide whether the key appears, the numbers supply its value; names without numbers
  // give an empty value.
  if (!o.stateVarNames.empty()) out.key(k::StatusVars, o.stateVarNumbers.value_or(""));

  out.codeBlock(o.byteCode);
  if (o.groupCount > 0) {
    out.section(pf::kGroupBlock, o.groupCount);
    out.line(o.groupText);
  }
  writeLines(out, pf::kTimeTableBlock, o.timeTableLines);
  if (!o.reductionRefs.empty()) {
    out.section(pf::kSignalInfoBlock, 1);
    out.key(pf::kReductionRefs, o.reductionRefs);
  }
  writeLines(out, pf::kPlanBlock, o.planLines);
  writeLines(out, pf::kVisuBlock, o.viewLines);
  // The device block belongs inside the object, so it must come before the end line.
  if (o.device) writeDevice(s, o, out);
  out.line(pf::kEndObject);
}

void writeModule(const TModule& m, format::ProgramFileWriter& out) {
  namespace k = pf::mod;
  out.section(pf::kModule, m.name);
  out.key(k::SystemType, m.systemType);
  out.key(k::TypeName, m.typeName);
  out.key(k::ModuleId, m.moduleId);
  out.key(k::Channels, m.moduleNumber);
  out.key(k::Members, m.memberList);
  out.key(k::IpAddress, m.ipAddress);
  out.key(k::IpPort, m.ipPort);
}

void writeSun(const SunValues& sun, format::ProgramFileWriter& out) {
  namespace k = pf::sun;
  out.section(pf::kSun);
  out.degrees(k::Longitude, sun.le);
  out.degrees(k::Latitude, sun.wi);
  const std::array<std::pair<std::string_view, std::int32_t>, 6> keys = {{{k::SunriseOffset, sun.rk},
                                                                          {k::SunsetOffset, sun.sk},
                                                                          {k::SunriseEarliest, sun.rf},
                                                                          {k::SunriseLatest, sun.rs},
                                                                          {k::SunsetEarliest, sun.sf},
                                                                          {k::SunsetLatest, sun.ss}}};
  for (const auto& [key, value] : keys) {
    if (value != 0) out.key(key, value);
  }
}

// Asks for a record's bytes (and an object's code) ahead of their use.
template <typename Record>
void fetchAhead(const Record& r) {
  // These are only hints to the processor and cannot change the output. One request goes out per
  // 64 bytes: a record of 200 bytes is asked for at offsets 0, 64, 128 and 192.
  const char* const bytes = reinterpret_cast<const char*>(&r);
  for (std::size_t at = 0; at < sizeof(Record); at += 64) __builtin_prefetch(bytes + at);
  if constexpr (std::is_same_v<Record, TOVObject>) {
    // Reading the vector's size and data pointer touches the record itself, so r must be a live
    // object, not just an address.
    for (std::size_t at = 0; at < r.byteCode.size(); at += 64) __builtin_prefetch(r.byteCode.data() + at);
  }
}

}  // namespace

void emitProgramFile(CompilerState& s, format::ProgramFileWriter& out, std::time_t when) {
  out.versionLine(when);
  out.section(pf::kConfig);
  for (const std::string& l : s.configLines) out.line(l);
  writeInit(s, out);
  writeLines(out, pf::kTypes, s.typeLines);
  writeViews(s, out);
  // The records were made long before: the ones a few places on are
  // fetched while one is written.
  constexpr std::size_t kAhead = 4;
  // The bound keeps the look-ahead inside the table: with 10 variables, records 4 to 9 are fetched
  // while 0 to 5 are written, and a table of four or fewer fetches none.
  for (std::size_t i = 0; i < s.variables.size(); ++i) {
    if (i + kAhead < s.variables.size()) fetchAhead(*s.variables[i + kAhead]);
    writeVariable(*s.variables[i], out);
  }
  // Objects are fetched one ahead, together with their code. writeObject changes the object it
  // writes, and may add report lines.
  for (std::size_t i = 0; i < s.objects.size(); ++i) {
    if (i + 1 < s.objects.size()) fetchAhead(*s.objects[i + 1]);
    writeObject(s, *s.objects[i], out);
  }
  for (const auto& m : s.modules) writeModule(*m, out);
  writeLines(out, pf::kPresenceSim, s.psLines);
  writeLines(out, pf::kMacroTimes, s.matLines);
  writeSun(s.sun, out);
  // The flag decides, not the line count, so a data block without lines still gets its section
  // header, unlike the lists that go through writeLines.
  if (s.sawDataBlock) {
    out.section(pf::kDataBlock);
    for (const std::string& l : s.dataBlockLines) out.line(l);
  }
  writeLines(out, pf::kValueKeys, s.valueKeys);
  out.section(pf::kEnd);
}

int writeProgramFile(CompilerState& state) {
  format::HeaderRandom random;
  format::ProgramFileWriter out(random);
  const std::string path = outputPath(state.sourcePath, ".KEX");
  std::string error;
  // The lines go to the file as they are made, and it replaces the old one
  // only once it is whole. They are made even when the file cannot be: they
  // add to the report.
  platform::AtomicFileWriter file;
  const bool opened = file.open(path, 0644, &error);
  // Streaming has to be set up before the first line is made. Without an open file the lines are
  // still produced, for their effect on the state.
  if (opened) out.streamTo(file);
  emitProgramFile(state, out, std::time(nullptr));
  // finish() is skipped when opening failed, so error still holds the message from open().
  if (!opened || !out.finish(&error)) {
    std::fprintf(stderr, "Error - File %s not written: %s\n", path.c_str(), error.c_str());
    return -2;
  }
  return 0;
}

}  // namespace compiler
