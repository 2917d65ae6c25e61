/*
 * Turns the current project into a program file. CompileProject saves a compile copy, removes the
 * results of earlier runs, runs the compiler over the copy, moves its output to the final name and
 * reads the report into SysMsgList. The report's first line decides on success, and a syntax error
 * in a known object opens that object's editor. The order matters, because a file found after the
 * run is taken as the result of this run.
 */
#include "configurator/shell/core/CompileCommand.h"

#include <filesystem>
#include <fstream>

#include "configurator/model/MachineSettings.h"
#include "configurator/model/ProjectFiles.h"
#include "configurator/shell/core/BindingCheck.h"
#include "configurator/shell/core/CompileReport.h"
#include "platform/Cp1252.h"
#include "platform/FileMoves.h"
#include "platform/SettingsStore.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

// The slash stays with the folder, so a name can be appended directly: "/data/haus.x" gives
// "/data/", a bare "haus.x" gives an empty string.
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string formatted(const std::string& pattern, const std::string& a, const std::string& b = {}) {
  std::string out = pattern;
  auto at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, a);
  // The second search starts behind the inserted text, so a "%s" inside a file name is not taken
  // for the next placeholder.
  at = out.find("%s", at == std::string::npos ? 0 : at + a.size());
  if (at != std::string::npos) out.replace(at, 2, b);
  return out;
}

// Only the stored names are folded here, so upperName must already be in upper case. The first
// match in ObjList wins; null when there is none.
model::TPSObj* objectNamed(model::Project& p, const std::string& upperName) {
  for (auto& e : p.ObjList)
    if (e.obj && platform::upperGerman(e.obj->ObjNam) == upperName) return e.obj;
  return nullptr;
}

}  // namespace

int waitLimitMs(const char* name, int defaultMs) {
  const platform::SettingsStore s("k-varenta\\INITALL");
  const std::int64_t seconds = s.readInteger(name, 0);
  // A full day or more also falls back to the default. The limit keeps the product within int:
  // 86399 seconds give 86399000.
  return seconds > 0 && seconds < 86400 ? static_cast<int>(seconds * 1000) : defaultMs;
}

std::string programFileName(const model::Project& p, const std::string& projectFile) {
  // Both conditions are needed: an engine on a central unit whose address equals IPAdrOwn still
  // gets ".KEP".
  const bool central = p.Einst.TaskRInCent && p.Einst.IPAdrOwn != p.Einst.IPTaskR;
  return model::WithoutExtension(projectFile) + (central ? ".KEX" : ".KEP");
}

bool CompileProject(model::Project& p, int mode, const CompileParts& parts) {
  platform::UserPort& port = *parts.port;
  const bool changed = p.ProjectChanged;
  p.SysMsgList.clear();

  std::string projectFile = p.CurrentProjectFile;
  if (folderOf(projectFile).empty()) projectFile = withSlash(p.DataFolder) + projectFile;
  if (!model::SaveProjectFile(p, projectFile, model::SaveMode::CompileCopy)) {
    port.error("Fehler beim Speichern der Datei. Bearbeitung abgebrochen.");
    return false;
  }
  // Writing the compile copy does not count as saving the project, so the changed flag from before
  // is put back.
  p.ProjectChanged = changed;
  p.CurrentProjectFile = projectFile;

  const std::string folder = folderOf(projectFile);
  const std::string base = model::WithoutExtension(projectFile.substr(folder.size()));
  const std::string actKex = folder + "Act_File.KEX", actLst = folder + "Act_File.LST";
  const std::string report = folder + base + ".LST";
  // A file of an earlier compile must never pass for this one's.
  for (const std::string& stale : {report, actKex, actLst}) platform::removeFile(stale);

  const std::string pgm = withSlash(p.ProgramFolder);
  std::vector<std::string> args = {folder + model::kCompileCopyName, pgm};
  std::string compiler = pgm + "OVCompile";
  if (fs::exists(pgm + "TKCompile")) {
    compiler = pgm + "TKCompile";
    // TKCompile is preferred when it is there and wants a leading "C": its arguments are "C", the
    // compile copy and the program folder.
    args.insert(args.begin(), "C");
  }
  // A compiler that could not be started is not singled out below. With the old files removed it
  // leaves no report, and the missing report ends the command with an error.
  const ChildResult run = runWaited(port, compiler, args, parts.timeoutMs, parts.wait, "Compilieren...");
  if (run.end == WaitEnd::TimedOut || run.end == WaitEnd::Cancelled) {
    port.error(run.end == WaitEnd::Cancelled ? "Compilieren abgebrochen."
                                             : "Compilieren abgebrochen: der Compiler antwortet nicht.");
    return false;
  }

  bool programInPlace = false;
  if (fs::exists(actKex)) {
    // The old program file stays until the new one takes its name.
    const std::string target = folder + programFileName(p, projectFile.substr(folder.size()));
    // When the move fails, the report is still read for its messages, but programInPlace stays
    // false and the command cannot succeed.
    if (platform::moveOver(actKex, target)) {
      programInPlace = true;
      p.CurrentProgramFile = target;
      model::WriteTransferFileRegistry(p);
    } else {
      port.error(formatted("Fehler beim Erstellen der Datei %s . Daten sind in Datei %s", target, actKex));
    }
  }

  std::error_code ec;
  // The error code is not looked at: a failed rename shows itself when the report cannot be
  // opened.
  fs::rename(actLst, report, ec);
  std::ifstream in(report, std::ios::binary);
  if (!in) {
    port.error(formatted("Datei %s nicht gefunden", report));
    return false;
  }
  bool success = false;
  std::string line;
  for (int n = 0; std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const ReportLine r = readReportLine(line);
    p.SysMsgList.push_back(r.display);
    if (n == 0) {
      // The trimmed first line must be exactly the word: "  SUCCESS " counts, "SUCCESS 1" does
      // not.
      const auto b = r.raw.find_first_not_of(" \t"), e = r.raw.find_last_not_of(" \t");
      success = b != std::string::npos && r.raw.substr(b, e - b + 1) == "SUCCESS";
    }
    SyntaxError se;
    // Without the editor windows, or with an object name not found in the project, the line stays
    // an ordinary message and reading goes on. Otherwise the first syntax error ends the reading,
    // so later lines do not reach SysMsgList.
    if (!syntaxErrorOf(r, se) || !parts.logic) continue;
    model::TPSObj* obj = objectNamed(p, se.object);
    if (!obj) continue;
    TDefStart start;
    start.Code = 2;
    start.Page = 1;
    start.GPos = se.row;
    start.Msg = syntaxErrorMessage(se, r.errorText);
    parts.logic->editObject(*obj, start, obj->ViewIdx, obj->VisuIdx);
    return false;
  }
  // A report of success is not enough when the program file did not get its final name.
  if (!success || !programInPlace) {
    if (parts.showMessageList) parts.showMessageList();
    return false;
  }
  // The program is there, but some of its devices cannot be reached: the
  // message list names them instead of the success message.
  if (const std::vector<std::string> unreachable = UnreachableBindings(p); !unreachable.empty()) {
    for (const std::string& l : unreachable) p.SysMsgList.push_back("Warnung: " + l);
    if (parts.showMessageList) parts.showMessageList();
    return true;
  }
  // Mode 1 shows an OK button and 25 ticks, that is 2.5 s. Other modes get no button and 20 ticks,
  // 2 s, which mode 2 also waits out before it returns.
  if (parts.showPgmMessage) parts.showPgmMessage(kCompiledText, mode == 1, mode == 1 ? 25 : 20);
  if (mode == 2) port.wait(2000);
  return true;
}

}  // namespace shell
