/*
 * Loads and saves the program's settings in two separate stores, one for files and choices and one
 * for the connection. Loading starts from the defaults of CtrlSettings and overwrites only what an
 * existing store supplies. The overwrite choices travel as one short text, which topmText writes
 * and applyTopm reads back.
 */
#include "centralctl/core/CtrlSettings.h"

#include <charconv>
#include <filesystem>

#include "platform/SettingsStore.h"
#include "platform/UserSecret.h"

namespace centralctl {

namespace {

using platform::SettingsStore;

constexpr const char* kFilesKey = "TaskrunnerWin\\FILES";
constexpr const char* kConnectionKey = "central\\CONNECTION";

// Tested before reading, so that an absent store leaves the struct's defaults and not the fallback
// values of the read calls.
bool exists(const SettingsStore& s) {
  return s.valid() && std::filesystem::exists(s.filePath());
}

}  // namespace

std::string topmText(bool obj, bool psim, bool macro) {
  std::string t = "T...";
  if (obj) t[1] = 'O';
  if (psim) t[2] = 'P';
  if (macro) t[3] = 'M';
  return t;
}

// "TO.M" keeps the first and third choice and clears the second. Letters count only in their own
// position.
void applyTopm(const std::string& topm, CtrlSettings& s) {
  if (topm.size() <= 3) return;
  s.delObjTimeTabs = topm[1] == 'O';
  s.delPSimTimeTabs = topm[2] == 'P';
  s.delMacroTimeTabs = topm[3] == 'M';
}

// The whole text has to be a number: "2200" gives 2200, while "", "22a", " 22" and a value too
// large for int give 2110.
int portFromText(const std::string& text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? n : 2110;
}

CtrlSettings loadCtrlSettings() {
  CtrlSettings s;
  const SettingsStore files(kFilesKey, SettingsStore::Access::Secret);
  if (exists(files)) {
    s.filePath = files.readString("FILEPATH", "");
    s.transFile = files.readString("TRANSFILE", "");
    s.webServerFile = files.readString("WEBSERVERFILE", "");
    const std::string stored = files.readString("SSHPASSW", "");
    // A value that does not open is an old clear one; the next save seals it.
    if (!platform::unsealForUser(stored, s.sshPassword)) s.sshPassword = stored;
    s.autoWebTransfer = files.readBool("AUTOWEBTRANS", false);
    if (files.contains("TOPM")) applyTopm(files.readString("TOPM", ""), s);
    s.methodSSH = files.readInteger("MethodSSH", 0) != 0;
  }
  SettingsStore connection(kConnectionKey);
  // The fallback is for reading only. Saving writes the first key, so after a successful save that
  // one is found and used.
  if (!exists(connection)) connection = SettingsStore("Tessavin\\CONNECTION");
  if (exists(connection)) {
    s.centralAddress = connection.readString("EXECIP", "");
    s.enginePort = static_cast<int>(connection.readInteger("EXECP", 2110));
    // Within an existing store a missing LOCALHOST counts as true, unlike the false that remains
    // when there is no store. saveCtrlSettings does not write this value.
    s.localHost = connection.readBool("LOCALHOST", true);
  }
  // Only the existence of the store matters; no value is read from it.
  s.showTimeControlReset = exists(SettingsStore("k-varenta\\INITALL"));
  return s;
}

bool saveCtrlSettings(const CtrlSettings& s, const std::string& portText) {
  SettingsStore files(kFilesKey, SettingsStore::Access::Secret);
  files.writeString("REL", std::string(kVersion) + " / " + kRelease);
  files.writeString("FILEPATH", s.filePath);
  files.writeString("TRANSFILE", s.transFile);
  files.writeString("WEBSERVERFILE", s.webServerFile);
  const std::string sealed = s.sshPassword.empty() ? std::string() : platform::sealForUser(s.sshPassword);
  // Never the password in the clear: without a seal nothing is stored.
  files.writeString("SSHPASSW", sealed);
  files.writeBool("AUTOWEBTRANS", s.autoWebTransfer);
  files.writeString("TOPM", topmText(s.delObjTimeTabs, s.delPSimTimeTabs, s.delMacroTimeTabs));
  files.writeInteger("MethodSSH", s.methodSSH ? 1 : 0);
  SettingsStore connection(kConnectionKey);
  connection.writeString("EXECIP", s.centralAddress);
  connection.writeInteger("EXECP", portFromText(portText));
  // The && stops at the first failure: if the files store cannot be saved, the connection is not
  // saved either.
  return files.save() && connection.save();
}

bool saveCurrentExecFile(const std::string& name) {
  SettingsStore files(kFilesKey, SettingsStore::Access::Secret);
  files.writeString("CUREXECFILE", name);
  return files.save();
}

}  // namespace centralctl
