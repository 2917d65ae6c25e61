#include "configurator/model/ProjectFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "configurator/model/GlobalDataFile.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TextHelpers.h"
#include "format/TextLines.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/LogSink.h"

namespace model {

namespace fs = std::filesystem;

namespace {

bool hasFolder(std::string_view name) {
  return name.find_first_of("/\\") != std::string_view::npos;
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// to becomes a copy of from while from stays in place, in one step: a hard
// link under a temporary name renamed over to, or an atomic copy where the
// file system has no links.
bool keepAsBackup(const std::string& from, const std::string& to) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = to + ".tmp";
    for (int i = 0; i < 6; ++i) temp += kLetters[random() % (sizeof kLetters - 1)];
    if (::link(from.c_str(), temp.c_str()) != 0) {
      if (errno == EEXIST) continue;
      break;
    }
    if (::rename(temp.c_str(), to.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
  }
  std::string bytes;
  return format::readFileBytes(from, bytes) && format::writeFileAtomically(to, bytes, nullptr, 0600);
}

// A save over the file the project was read from.
bool overOwnFile(const Project& p, const std::string& base) {
  std::string own = p.CurrentProjectFile;
  if (!own.empty() && !hasFolder(own)) own = p.DataFolder + "/" + own;
  return !own.empty() && WithoutExtension(own) == base;
}

// The temporary files of our saves: the compile copy, the project files
// and their backups, the global data file.
bool isSaveTarget(std::string_view name) {
  if (name == kCompileCopyName || name == std::string(kProductName) + ".GLD") return true;
  if (name.size() < 5 || name[name.size() - 4] != '.') return false;
  std::string ext = platform::cp1252ToUpper(name.substr(name.size() - 3));
  return ext == "SPG" || ext == "SPB" || ext == "SPC" || ext == "SPA";
}

// The reason of a failed write as the user reads it.
std::string saveFailureCause(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "kein Platz auf dem Datentr\xE4ger";
    case EACCES:
    case EPERM:
      return "keine Schreibrechte";
    case EROFS:
      return "der Datentr\xE4ger ist schreibgesch\xFCtzt";
    case EIO:
      return "Ein-/Ausgabefehler des Datentr\xE4gers";
    default:
      return error ? std::string(std::strerror(error)) : std::string();
  }
}

// "Fehler beim Speichern der Datei." with the file and the cause, in a box
// and in the error log.
void reportSaveFailure(Project& p, const std::string& file, const std::string& cause) {
  const std::string why = cause.empty() ? std::string() : ": " + cause;
  platform::errorLine("Projektdatei " + file + ": Fehler beim Speichern der Datei" + why);
  p.prompt().error("Fehler beim Speichern der Datei.\r" + file + why);
}

}  // namespace

std::string WithoutExtension(std::string_view fileName) {
  std::size_t slash = fileName.find_last_of("/\\");
  std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::string(fileName);
  return std::string(fileName.substr(0, dot));
}

bool SaveProjectFile(Project& p, std::string_view fileNameIn, SaveMode mode, std::time_t now) {
  CountModuleSystems(p);
  bool scramble = p.ScrambleProjects;
  std::string fileName = TrimBlanks(fileNameIn);
  if (fileName.empty()) {
    p.prompt().error("Ung\xFCltiger Dateiname. Speichern Sie das Projekt unter einem g\xFCltigen Namen");
    return false;
  }
  if (!hasFolder(fileName)) fileName = p.DataFolder + "/" + fileName;
  std::string base = WithoutExtension(fileName);
  // A project read as damaged keeps the backups of the last good save: a
  // save over its own file asks first and replaces the project file only.
  bool keepBackups = mode == SaveMode::Save && p.LoadedDamaged && overOwnFile(p, base);
  if (keepBackups &&
      !p.prompt().askYesNoDefaultNo("Das Projekt wurde beim Laden als besch\xE4"
                                    "digt erkannt, es k\xF6nnen Teile fehlen.\r"
                                    "Soll es trotzdem als " +
                                    base +
                                    ".SPG gespeichert werden ?\r"
                                    "Die Sicherungskopien (SPB und SPC) bleiben dabei unver\xE4ndert."))
    return false;
  std::string target = mode == SaveMode::Direct ? fileName : folderOf(fileName) + "/" + kCompileCopyName;
  if (!fs::is_directory(folderOf(target))) {
    p.prompt().error(std::string("Fehlerhafter Verzeichnis- oder Dateiname") + ": \r" + fileName);
    return false;
  }
  format::HeaderRandom random;
  bool written = false;
  std::string bytes = BuildProjectSource(p, fileName, scramble, random, now, &written);
  // The file holds user and mail passwords: private to the user.
  if (!written) {
    reportSaveFailure(p, fileName, {});
    return false;
  }
  if (!format::writeFileAtomically(target, bytes, nullptr, 0600)) {
    reportSaveFailure(p, fileName, saveFailureCause(errno));
    return false;
  }
  if (mode == SaveMode::Save) {
    std::string spg = base + ".SPG", spb = base + ".SPB", spc = base + ".SPC";
    std::error_code ec;
    bool ok = true;
    // Each step replaces one name in one go, and every name stays taken
    // throughout: SPC becomes the old SPB, SPB the old SPG, and only then
    // the new file replaces SPG.
    if (!keepBackups && fs::exists(spb, ec)) ok = keepAsBackup(spb, spc);
    if (!keepBackups && ok && fs::exists(spg, ec)) ok = keepAsBackup(spg, spb);
    if (ok) ok = ::rename(target.c_str(), spg.c_str()) == 0;
    if (!ok) {
      char msg[4096];
      std::snprintf(msg, sizeof msg, "Fehler beim Erstellen der Datei %s . Daten sind in Datei %s",
                    spg.c_str(), target.c_str());
      p.prompt().error(msg);
      return false;  // the project stays marked changed
    }
  }
  if (mode != SaveMode::Direct) {
    if (p.ProjectChanged) p.ProjectCompiled = false;
    p.ProjectChanged = false;
  }
  return true;
}

bool SaveProjectAs(Project& p, const std::string& chosen) {
  if (fs::exists(chosen) && !p.prompt().askYesNo("Dieses Projekt existiert schon !\rSoll es \xFC"
                                                 "berschrieben werden ?"))
    return false;
  // The names change only once the file is written.
  if (!SaveProjectFile(p, chosen, SaveMode::Save)) return false;
  p.CurrentProjectFile = chosen;
  std::size_t slash = chosen.find_last_of("/\\");
  p.CurrentProjectName = WithoutExtension(slash == std::string::npos ? chosen : chosen.substr(slash + 1));
  return true;
}

void OpenProjectChoice(Project& p, const std::string& chosen) {
  p.CurrentProjectFile = chosen;
  p.ProjectChanged = false;
}

int RemoveLeftoverSaveFiles(const std::string& folder) {
  return platform::removeLeftoverTempFilesIn(folder, isSaveTarget);
}

std::string QuickSaveFileName(const Project& p, std::time_t now) {
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%d%.02d%.02d-%.02d%.02d%.02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return p.DataFolder + "/" + p.CurrentProjectName + "_" + stamp + ".SPG";
}

bool QuickSave(Project& p, std::time_t now) {
  bool changed = p.ProjectChanged, compiled = p.ProjectCompiled;
  bool ok = SaveProjectFile(p, QuickSaveFileName(p, now), SaveMode::Save, now);
  p.ProjectChanged = changed;
  p.ProjectCompiled = compiled;
  return ok;
}

std::string AutoSaveFileName(const Project& p, int slot) {
  return WithoutExtension(p.CurrentProjectFile) + "_#" + std::to_string(slot) + ".SPG";
}

void AutoSaveProject(Project& p) {
  int count = p.Einst.SaveFilesCount;
  if (p.LastAutoSaveSlot < 0) {
    auto oldest = fs::file_time_type::max();
    for (int n = 1; n <= count; ++n) {
      std::error_code ec;
      std::string name = AutoSaveFileName(p, n);
      if (!fs::exists(name, ec)) {
        p.LastAutoSaveSlot = n - 1;
        break;
      }
      auto t = fs::last_write_time(name, ec);
      if (!ec && t < oldest) {
        p.LastAutoSaveSlot = n - 1;
        oldest = t;
      }
    }
    if (p.LastAutoSaveSlot < 0) p.LastAutoSaveSlot = 0;
  }
  // Only a change since the last backup gives a new one.
  if (!p.ProjectChanged || !p.ChangedSinceBackup) return;
  if (p.CurrentProjectFile.size() <= 4) return;
  int slot = p.LastAutoSaveSlot < count ? p.LastAutoSaveSlot + 1 : 1;
  p.LastAutoSaveSlot = slot;
  if (SaveProjectFile(p, AutoSaveFileName(p, slot), SaveMode::Direct)) p.ChangedSinceBackup = false;
}

}  // namespace model
