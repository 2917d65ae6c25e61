/*
 * Moves the program file, the connection configuration and the web project to the central and
 * controls the engine around it. Input comes from the form, remote work goes through the engine
 * control, and progress goes to the host. SendFile is the common step that chooses SSH or RPC for
 * program and web files. The command-line run first copies its folder and name into the form,
 * because SendStartFile and TransferAndRestart read them there. The sending helpers report failure
 * as a negative number, which callers test before going on.
 */
#include "centralctl/core/CtrlTransfer.h"

#include <filesystem>
#include <vector>

#include "centralctl/core/CentralFiles.h"
#include "centralctl/core/ProgramFileVersion.h"
#include "centralctl/core/SecureCopy.h"
#include "xmlrpc/OwnedStringHelpers.h"

namespace centralctl {

namespace {

constexpr const char* kSevere = "Schwerer Fehler bei der Dateiübertragung.";
constexpr const char* kConfigFailed = "Fehler bei der Übertragung der Konfigurationsdatei";
constexpr const char* kStartFileFailed = "Fehler bei der Übertragung der Startdatei";
constexpr const char* kProgramFileFailed = "Fehler bei der Übertragung der Ausführungsdatei";
constexpr const char* kFolder = "/usr/local/Orvantium/";

std::string withSeparator(const std::string& folder) {
  // An empty folder stays empty; adding "/" would turn a relative file name into one at the root.
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
  return folder + "/";
}

std::string refusedName(const std::string& name) {
  return "Unzulässiger Dateiname: " + name;
}

}  // namespace

// "*A1" has to match exactly, while for mode 2 a leading "&" is enough; any other argument, or
// none, means interactive use.
int modeOf(const std::string& arg) {
  if (arg == "*A1") return 1;
  if (!arg.empty() && arg.front() == '&') return 2;
  return 0;
}

// The form's port text and localHost are not copied: saveCtrlSettings takes the port as a separate
// argument and does not write LOCALHOST.
CtrlSettings settingsOf(const TransferForm& f) {
  CtrlSettings s;
  s.filePath = f.filePath;
  s.transFile = f.transFile;
  s.webServerFile = f.webServerFile;
  s.sshPassword = f.sshPassword;
  s.autoWebTransfer = f.autoWebTransfer;
  s.delObjTimeTabs = f.delObjTimeTabs;
  s.delPSimTimeTabs = f.delPSimTimeTabs;
  s.delMacroTimeTabs = f.delMacroTimeTabs;
  s.methodSSH = f.methodSSH;
  s.centralAddress = f.ipText;
  return s;
}

std::string CtrlTransfer::localProgramPath() const {
  return withSeparator(form.filePath) + form.transFile;
}

void CtrlTransfer::remote(const std::string& command) {
  if (ctl_.useSudo)
    ctl_.RunRemoteCommand(command);
  else
    ctl_.ExecRemoteScript(command);
}

// The lines are logged on failure too, as they are the user's only detail here. A failure also
// takes back the wait cursor, so a caller can return at once.
bool CtrlTransfer::checkConnection() {
  std::vector<std::string> lines;
  const bool ok = ctl_.CheckCentralConnection(lines);
  for (const std::string& l : lines) host_.log(l);
  if (!ok) host_.waitCursor(false);
  return ok;
}

// Shows its own box for a refused name; the callers then add their general start file message.
int CtrlTransfer::SendStartFile() {
  if (!isSafeRemoteName(form.transFile)) {
    error(refusedName(form.transFile));
    return -1;
  }
  return ctl_.SendLines("TASKRN.CFG", {startFileLine(form.transFile)});
}

int CtrlTransfer::SendControlConfig() {
  ConnectionConfig c;
  c.localHost = form.localHost;
  c.address = form.ipText;
  c.port = form.portText;
  c.obj = form.delObjTimeTabs;
  c.psim = form.delPSimTimeTabs;
  c.macro = form.delMacroTimeTabs;
  return ctl_.SendLines("CTLTASKRN.CFG", controlConfigLines(c));
}

// kind 2 skips the connection check, for a caller that has just made it. Returns 0 when sent, 101
// without a connection, 103 when address or port is empty and 1 when sending failed.
int CtrlTransfer::TransferConnectionConfig(int kind) {
  host_.showTab(3);
  host_.waitCursor(true);
  host_.log("Verbindungskonfiguration gestartet");
  ctl_.serialNumber.clear();
  int result = 0;
  if (kind < 2 && !checkConnection()) {
    result = 101;
  } else if (form.ipText.empty() || form.portText.empty()) {
    host_.log("IP-Adresse und Port müssen angegeben werden");
    error(kConfigFailed);
    result = 103;
  } else if (SendControlConfig() < 0) {
    error(kConfigFailed);
    result = 1;
  } else {
    host_.log("Konfigurationsdatei korrekt übertragen");
  }
  host_.waitCursor(false);
  return result;
}

// With SSH, secureCopy receives only the target folder, and remoteName is not used. With RPC the
// name is checked first. Either way a negative result is a failure, and the SSH branch gives 1 on
// success.
int CtrlTransfer::SendFile(const std::string& localPath, const std::string& remoteName,
                           const std::string& remoteFolder) {
  if (form.methodSSH) {
    SecureCopyTarget target;
    target.address = form.ipText;
    target.password = form.sshPassword;
    target.program = form.pscpProgram;
    std::string why;
    if (secureCopy(target, localPath, remoteFolder, &why) == 1) return 1;
    host_.log(why);
    error(kProgramFileFailed);
    return -1;
  }
  if (!isSafeRemoteName(remoteName)) {
    error(refusedName(remoteName));
    return -1;
  }
  return ctl_.SendFileByRpc(localPath, remoteName, remoteFolder);
}

// The start file naming the program goes first; if that fails, the program file is not sent. Each
// early return has to switch busy off itself.
void CtrlTransfer::TransferProgramFile() {
  host_.busy(true);
  if (SendStartFile() < 0) {
    error(kStartFileFailed);
    host_.busy(false);
    return;
  }
  const std::string local = localProgramPath();
  if (std::filesystem::exists(local)) {
    if (SendFile(local, form.transFile, kFolder) < 0) {
      error(kSevere);
      host_.busy(false);
      return;
    }
    info("Datei erfolgreich übertragen");
  } else {
    error("Fehler beim Öffnen der Datei ");
  }
  host_.busy(false);
  host_.recordCurrentExecFile(form.transFile);
}

void CtrlTransfer::StartEngine() {
  if (ctl_.StartEngine()) host_.watchState();
  host_.showState();
}

// Stops the engine, replaces the program file, starts the engine and compares versions. The order
// matters: the files are exchanged only after the attempts to end the engine. Returns SendFile's
// result, or -1 for a refused name, a failed send or a version mismatch.
int CtrlTransfer::TransferAndRestart() {
  const std::string name = form.transFile;
  // The name goes into remote paths and shell commands.
  if (!isSafeRemoteName(name)) {
    error(refusedName(name));
    return -1;
  }
  EndEngine();
  ctl_.programState = ctl_.QueryProgramState();
  // No answer or a state of 1 after the first attempt leads to a second one, with two seconds for
  // it to take effect.
  if (ctl_.programState < 0 || ctl_.programState == 1) {
    EndEngine();
    ctl_.port().wait(2000);
    ctl_.programState = ctl_.QueryProgramState();
  }
  SendControlConfig();
  ctl_.EndEngineOnce();
  const std::string folder = kFolder;
  if (!ctl_.useSudo) {
    // Earlier ".OLD" files go first, then the present program becomes the backup: "Haus.KEX" is
    // renamed to "Haus.OLD".
    ctl_.ExecRemoteScript("rm " + folder + "*.OLD");
    ctl_.ExecRemoteScript("mv " + folder + name + "  " + folder + name.substr(0, name.size() - 3) + "OLD");
  }
  // Over SSH the program files are cleared here, along with the time tables whose boxes are
  // checked; an unchecked table stays on the central.
  if (form.methodSSH) {
    remote("rm " + folder + "*.KEX");
    if (form.delObjTimeTabs) remote("rm " + folder + "ObjTT.TCF");
    if (form.delPSimTimeTabs) remote("rm " + folder + "PSiTT.TCF");
    if (form.delMacroTimeTabs) remote("rm " + folder + "MacTT.TCF");
  }
  const std::string local = localProgramPath();
  const int h = SendFile(local, name, "/usr/local/Orvantium");
  if (h < 0) {
    error(kSevere);
    return -1;
  }
  ctl_.port().wait(1000);
  host_.showState();
  StartEngine();
  ctl_.port().wait(2000);
  ctl_.programState = ctl_.QueryProgramState();
  host_.showState();
  // Versions are compared only in state 1, when there is a running program to ask. The local path
  // is read again, so the file must still be there.
  if (ctl_.programState == 1 && ctl_.QueryRunningVersion() != ReadProgramFileVersion(local)) {
    error(
        "Dateiprüfung fehlgeschlagen, auf der Zentrale ist nicht die aktuelle Version der Ausführungsdatei");
    return -1;
  }
  // Reached only when the version comparison found no mismatch.
  if (form.autoWebTransfer) TransferWebSites();
  return h;
}

int CtrlTransfer::RunCommandLineTransfer() {
  // The guard is not cleared in this method, so a further call returns 0 without sending anything.
  if (transferGuard) return 0;
  transferGuard = true;
  const std::string folder = XmlRpc::StringField(commandLine, 2, ';');
  const std::string name = XmlRpc::StringField(commandLine, 3, ';');
  if (!isSafeRemoteName(name)) {
    host_.log(refusedName(name));
    error(refusedName(name));
    return -1;
  }
  // The gateways are ended before the transfer and restarted near the end. The sudo route does not
  // use kEndFhz1xxx, here or below.
  if (ctl_.useSudo) {
    for (const char* c : {kEndFhz2000, kEndHue, kEndLightify}) ctl_.RunRemoteCommand(c);
  } else {
    for (const char* c : {kEndFhz2000, kEndFhz1xxx, kEndHue, kEndLightify}) ctl_.ExecRemoteScript(c);
  }
  ctl_.programState = ctl_.QueryProgramState();
  host_.showState();
  host_.showTab(3);
  host_.waitCursor(true);
  if (!checkConnection()) return 101;
  // Without a configuration on the central one is made from the form. Kind 2 is passed because
  // checkConnection has just succeeded.
  if (!ctl_.configPresent) {
    host_.log("Warnung: Keine Konfigurationsdatei auf der Zentrale");
    host_.log("Ohne Konfigurationsdatei kommt es zu Problemen bei der Kommunikation mit der Taskrunner");
    host_.log("Es wird eine Konfigurationsdatei mit den vorhandenen Daten erstellt, bitte kontrollieren.");
    TransferConnectionConfig(2);
  }
  form.filePath = folder;
  form.transFile = name;
  host_.log("Übertragung Ausführungsdatei gestartet");
  host_.log("Datei :");
  host_.log(folder + name);
  host_.recordCurrentExecFile(name);
  ctl_.programState = ctl_.QueryProgramState();
  host_.showTab(0);
  host_.busy(true);
  // The shutdown follows only when the state is below 8 and StopExecution returns more than 0;
  // from 8 upwards StopExecution is not even called.
  if (ctl_.programState < 8 && ctl_.StopExecution() > 0) {
    host_.showState();
    ctl_.ShutDownEngine();
  }
  if (SendStartFile() < 0) {
    error(kStartFileFailed);
    host_.busy(false);
    host_.waitCursor(false);
    return 105;
  }
  host_.log("Startdatei korrekt übertragen");
  host_.showTab(0);
  host_.busy(true);
  const int h = TransferAndRestart();
  int result = 0;
  // A failed transfer does not return here: the gateways ended above still have to be restarted.
  if (h < 1) {
    host_.log(kProgramFileFailed);
    result = h;
  }
  host_.busy(false);
  host_.showTab(3);
  remote(kRestartGateways);
  ctl_.SendEndToInterface(ctl_.endpoints().fhz2000Port);
  ctl_.SendEndToInterface(ctl_.endpoints().fhz1xxxPort);
  ctl_.port().wait(500);
  if (ctl_.useSudo) {
    ctl_.RunRemoteCommand(kEndFhz2000);
    ctl_.port().wait(500);
    ctl_.RunRemoteCommand(kRestartFhz2000);
    ctl_.RunRemoteCommand(kRestartFhz1xxx);
  } else {
    ctl_.ExecRemoteScript(kEndFhz2000);
    ctl_.ExecRemoteScript(kEndFhz1xxx);
    // The pause separates ending from restarting, so the end command has time to work.
    ctl_.port().wait(500);
    ctl_.ExecRemoteScript(kRestartFhz2000);
    ctl_.ExecRemoteScript(kRestartFhz1xxx);
  }
  host_.showState();
  host_.waitCursor(false);
  return result;
}

void CtrlTransfer::TransferWebSites() {
  // Covers the empty field as well as names too short to hold an extension.
  if (form.webServerFile.size() <= 3) {
    error("Keine WEB-Server-Datei ausgewählt, wählen Sie erst eine Datei aus");
    return;
  }
  // A "/" marks a complete path that is used as it stands; a bare "Haus.KWS" is looked up in the
  // program file's folder.
  const bool hasFolder = form.webServerFile.find('/') != std::string::npos;
  const std::string project =
      hasFolder ? form.webServerFile : withSeparator(form.filePath) + form.webServerFile;
  if (!std::filesystem::exists(project)) {
    error("Fehler beim Öffnen der Datei : " + project);
    return;
  }
  const WebProject web = readWebProject(project);
  // The file can exist and still not be readable, so this is tested apart from the check above.
  // Past this point files[0] is present.
  if (!web.readable) {
    error("Fehler beim Öffnen der Datei " + project);
    return;
  }
  // Set for the project file alone and cleared before the result is examined, so none of the
  // returns below leaves it on.
  ctl_.quietStartFailure = true;
  const int r = SendFile(web.files[0].localPath, web.files[0].remoteName, kRemoteWebFolder);
  ctl_.quietStartFailure = false;
  if (r == -1) {
    error(
        "Fehler bei der Dateiübertragung. Bitte prüfen Sie ob die Webserversoftware auf der Zentrale "
        "installiert ist.");
    return;
  }
  if (r == -2) {
    error("Fehler beim Öffnen der Datei " + project);
    return;
  }
  // Other negative results end the transfer without a further box from here.
  if (r < 0) return;
  for (std::size_t i = 1; i < web.files.size(); ++i) {
    const int f = SendFile(web.files[i].localPath, web.files[i].remoteName, kRemoteWebFolder);
    // A failing user list (it comes first after the project) stops the pages.
    if (f < 0 && web.files[i].remoteName.size() > 13 &&
        web.files[i].remoteName.compare(web.files[i].remoteName.size() - 13, 13, "_WEBUSERS.USR") == 0) {
      error("Fehler bei der Dateiübertragung");
      return;
    }
  }
  // Refused pages were never in the list to send; the log is where the user learns which ones are
  // missing.
  for (const std::string& page : web.refusedPages) host_.log(refusedName(page));
  host_.setWebMessage("Dateien für WEB-Server erfolgreich übertragen");
  // With tab 4 in front the web message alone tells the result; from any other tab a box is added.
  if (host_.activeTab() != 4) info("Datei für Webserver wurde auch übertragen");
}

}  // namespace centralctl
