// "createvarlist" [target]: every variable with its name, flags, type and
// list texts, as text ("*", "#" with escapes) or into a file.
#include <cstdio>

#include "engine/core/FileFailures.h"
#include "engine/core/FileReplace.h"
#include "engine/services/EngineFiles.h"
#include "engine/services/EngineMethods.h"
#include "engine/services/PeerPath.h"
#include "engine/services/ValueItems.h"
#include "format/TextCodes.h"

namespace engine::services {

namespace {

constexpr int kStateFile = 1;
constexpr int kStateText = 2;
constexpr int kStateEscaped = 3;
constexpr std::size_t kBaseTextMax = 1023;
constexpr std::size_t kKindNameMax = 32;

// "(" location, then "(" room code and ";T=" type code, closed again.
std::string ownerPart(const ObjectRecord& o) {
  std::string part;
  int open = 0;
  if (o.location) {
    part += "(" + *o.location;
    ++open;
  }
  if (o.roomCode || o.typeCode) {
    part += "(";
    ++open;
    if (o.roomCode) part += *o.roomCode;
    if (o.typeCode) {
      if (open == 2) part += ";";
      part += "T=" + *o.typeCode;
    }
  }
  part.append(static_cast<std::size_t>(open), ')');
  return part;
}

std::string variableLine(const interp::Interpreter& it, std::int32_t index, const VariableRecord& v) {
  const std::string entries = listEntries(it, v, kBaseTextMax);
  const std::string list = entries.empty() ? std::string() : "[" + entries + "]";
  std::string extra;
  std::string module;
  const bool withOwner = v.usesOwnerTypeInfo && v.owner;
  if (withOwner) {
    extra = ownerPart(*v.owner);
    const std::int32_t m = v.owner->moduleIndex;
    if (m >= 0 && static_cast<std::size_t>(m) < it.tables.modules.size() &&
        it.tables.modules[static_cast<std::size_t>(m)].kindName.size() < kKindNameMax)
      module = it.tables.modules[static_cast<std::size_t>(m)].kindName;
  }
  return std::to_string(index) + ";" + v.name + (withOwner ? extra : std::string()) + ";" +
         std::to_string(v.decimals) + ";" + std::to_string(v.varFlags) + ";" +
         std::to_string(static_cast<int>(v.value.type)) + ";" + list + ";" + module + "&";
}

// A caller's name as the log shows it: control characters as "?", at most
// 200 bytes.
std::string shownName(const std::string& name) {
  std::string out = name.substr(0, 200);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) c = '?';
  return name.size() > out.size() ? out + "..." : out;
}

void escapeLine(std::string& line) {
  format::StringReplaceAll(line, "$", "$$");
  format::StringReplaceAll(line, "\xD6", "$O");
  format::StringReplaceAll(line, "\xC4", "$A");
  format::StringReplaceAll(line, "\xDC", "$U");
  format::StringReplaceAll(line, "\xDF", "$s");
}

}  // namespace

void xmlCreateVarList::execute(XmlRpcValue& params, XmlRpcValue& result) {
  std::string target = textParam(params, 0);
  if (target.empty()) target = "*";
  const int state = target == "*" ? kStateText : target == "#" ? kStateEscaped : kStateFile;
  std::string lines;
  bool read = ctx_.access.with([&](interp::Interpreter& it) {
    if (state == kStateFile) lines = std::to_string(it.variableCount()) + "\n";
    for (std::int32_t i = 0; i < it.variableCount(); ++i) {
      const VariableRecord* v = it.tables.variable(i);
      if (!v) continue;
      std::string line = variableLine(it, i, *v);
      if (state == kStateEscaped) escapeLine(line);
      lines += line;
      if (state == kStateFile) lines += "\n";
    }
  });
  if (state == kStateFile) {
    // A name from the caller stays inside the engine's own folder and
    // names none of the files the engine reads back: a list written over
    // its program, values, time tables or logs would break the next start.
    const bool confined = isPeerPathConfined(target);
    const bool ownFile = confined && namesOneOf(target, engineOwnFiles(ctx_.state));
    if (!confined || ownFile)
      reportFileFailure("createvarlist",
                        "createvarlist " + shownName(target) + ": " +
                            (ownFile ? "Datei des Taskrunners" : "Pfad ausserhalb des Ordners") +
                            ", nicht geschrieben");
    const bool written = read && confined && !ownFile && replaceFileContents(target, lines);
    answer(result, written ? kStateFile : 0);
    return;
  }
  result.invalidate();
  result[0] = state;
  result[1] = XmlRpcValue(lines);
}

}  // namespace engine::services
