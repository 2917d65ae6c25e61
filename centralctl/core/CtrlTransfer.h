#pragma once
// The transfer runs of TaskrunnerWin built from EngineControl's calls: the
// start file and the connection configuration, the program file with the
// engine restart, the automatic run of the "&;folder;file" command line,
// and the web-project upload. Names that go into a remote path or a shell
// command are checked before anything is sent.
#include <string>

#include "centralctl/core/CtrlSettings.h"
#include "centralctl/core/EngineControl.h"

namespace centralctl {

// The command line's first argument: 1 for exactly "*A1", 2 for any text
// beginning with "&", 0 otherwise.
int modeOf(const std::string& firstArgument);

// The window's side of a transfer run.
class TransferHost {
 public:
  virtual ~TransferHost() = default;
  virtual void log(const std::string& line) = 0;
  virtual void showTab(int index) = 0;
  virtual int activeTab() const = 0;
  virtual void busy(bool on) = 0;
  virtual void waitCursor(bool on) = 0;
  // Shows the engine state (programState) and repaints.
  virtual void showState() = 0;
  virtual void setWebMessage(const std::string& text) = 0;
  // CUREXECFILE of the settings.
  virtual void recordCurrentExecFile(const std::string& name) = 0;
  // The start of the engine did not reach a running state: watch it.
  virtual void watchState() = 0;
};

// What the window's controls hold for a transfer.
struct TransferForm {
  std::string filePath, transFile, webServerFile;
  std::string ipText, portText;
  bool localHost = false;
  bool delObjTimeTabs = true, delPSimTimeTabs = true, delMacroTimeTabs = true;
  bool methodSSH = false;
  std::string sshPassword;
  bool autoWebTransfer = false;
  std::string pscpProgram = "pscp";
};

// The form as settings to store (the address is the address edit's text).
CtrlSettings settingsOf(const TransferForm& form);

class CtrlTransfer {
 public:
  CtrlTransfer(EngineControl& control, TransferHost& host) : ctl_(control), host_(host) {}

  TransferForm form;
  std::string commandLine;
  bool transferGuard = false;

  // filePath joined with transFile.
  std::string localProgramPath() const;

  int SendStartFile();
  int SendControlConfig();
  // 0 success, 101 no connection, 103 address or port empty, 1 upload failed.
  int TransferConnectionConfig(int kind);
  // One file to the central: by "pscp" when SSH is on, else line by line.
  // 1 success; -1 failure (also an unsafe name); -2 the local file cannot
  // be opened or the start was refused.
  int SendFile(const std::string& localPath, const std::string& remoteName, const std::string& remoteFolder);
  // The "Übertragen auf Zentrale" button.
  void TransferProgramFile();
  // 1 success; -1 upload failure, unsafe name or version mismatch.
  int TransferAndRestart();
  // 0 success (also when it has run before); 101 no connection; 105 start
  // file not sent; -1 when the transfer fails or the file name is refused.
  int RunCommandLineTransfer();
  void TransferWebSites();

  // The sequences behind the engine buttons.
  void StartEngine();
  void EndEngine() { ctl_.EndEngine(); }

 private:
  void error(const std::string& text) { ctl_.say(Kind::Error, text); }
  void info(const std::string& text) { ctl_.say(Kind::Information, text); }
  bool checkConnection();
  bool anyOverwrite() const { return form.delObjTimeTabs || form.delPSimTimeTabs || form.delMacroTimeTabs; }
  // Runs a command by the shell rule with sudo, or once as it is.
  void remote(const std::string& command);

  EngineControl& ctl_;
  TransferHost& host_;
};

}  // namespace centralctl
