#pragma once
// TaskrunnerWin's settings: the key "TaskrunnerWin\FILES" (files, overwrite
// choices, transfer method, the SSH password sealed for the user) and the
// connection "central\CONNECTION" (read with the older "Tessavin\CONNECTION"
// as fallback).
#include <string>

namespace centralctl {

inline constexpr const char* kVersion = "4.98";
inline constexpr const char* kRelease = "210614";

struct CtrlSettings {
  std::string filePath, transFile, webServerFile;
  std::string sshPassword;  // in the clear only in memory
  bool autoWebTransfer = false;
  bool delObjTimeTabs = true, delPSimTimeTabs = true, delMacroTimeTabs = true;
  bool methodSSH = false;
  // The connection; a missing key leaves address "", port 0, localHost false.
  std::string centralAddress;
  int enginePort = 0;
  bool localHost = false;
  bool showTimeControlReset = false;  // "k-varenta\INITALL" exists
};

CtrlSettings loadCtrlSettings();
// Writes both keys (REL, the files, the sealed password, AUTOWEBTRANS, TOPM,
// MethodSSH; EXECIP and EXECP). portText is the port edit's text: 2110 when
// it is no integer. false when a key cannot be written.
bool saveCtrlSettings(const CtrlSettings& settings, const std::string& portText);

// CUREXECFILE: the name of the program file last transferred.
bool saveCurrentExecFile(const std::string& name);

// "T" + "O"/"P"/"M" for each checked choice, "." otherwise ("TO.M").
std::string topmText(bool obj, bool psim, bool macro);
// A TOPM of more than 3 characters unchecks each choice whose letter is
// missing; a shorter one leaves all three checked.
void applyTopm(const std::string& topm, CtrlSettings& settings);
int portFromText(const std::string& text);

}  // namespace centralctl
