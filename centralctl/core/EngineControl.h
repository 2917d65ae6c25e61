#pragma once
// Control of the engine on the central unit over XML-RPC: the calls to the
// add-on control service, the engine, the heating time control and the
// interface programs, the shell-command rule, and the check, start, stop
// and shut-down sequences. Messages and waits go to the user port; the
// texts here are UTF-8 and become the port's Windows-1252 in say().
#include <string>
#include <vector>

#include "platform/UserPort.h"
#include "xmlrpc/XmlRpcValue.h"

namespace centralctl {

using Kind = platform::UserPort::Kind;

struct CentralEndpoints {
  std::string centralAddress;
  std::string controlPort = "3456";
  std::string enginePort = "2110";   // EXECP: "getcentraltype"
  std::string versionPort = "2110";  // "getvarbyname"
  std::string timeControlPort = "2120";
  std::string fhz2000Port = "12000";
  std::string fhz1xxxPort = "12001";
  int connectTimeoutMs = 3000;
  int answerTimeoutMs = 10000;
};

// Shell commands of the central.
inline constexpr const char* kEndFhz2000 = "killall Fhz2000Link";
inline constexpr const char* kEndFhz1xxx = "killall Fhz1xxxLink";
inline constexpr const char* kEndHue = "killall HueLink";
inline constexpr const char* kEndLightify = "killall LightifyLink";
inline constexpr const char* kEndEngine = "killall Taskrunner";
inline constexpr const char* kRestartFhz2000 = "/usr/local/Orvantium/restartFhz2000Link.sh";
inline constexpr const char* kRestartFhz1xxx = "/usr/local/Orvantium/restartFhz1xxxLink.sh";
inline constexpr const char* kRestartGateways = "/usr/local/Orvantium/restartGateways.sh";

// What the state panel and the three engine buttons show for a state.
struct StateDisplay {
  bool known = false;  // 1, 2, 8 or below 0; other states leave the panel
  enum class Colour { Lime, Yellow, Red } colour = Colour::Red;
  std::string caption;
  bool startEnabled = true, endEnabled = true, resetEnabled = true;
  std::string webTransferMessage;  // "Keine Verbindung zur Zentrale" or " "
};
StateDisplay showProgramState(int programState);

class EngineControl {
 public:
  EngineControl(platform::UserPort& port, const CentralEndpoints& endpoints) : host_(port), at_(endpoints) {}

  platform::UserPort& port() { return host_; }
  // A message of UTF-8 text.
  void say(Kind kind, const std::string& utf8Text);

  const CentralEndpoints& endpoints() const { return at_; }
  void setCentralAddress(const std::string& address) { at_.centralAddress = address; }

  int mode = 0;  // 0 interactive, 1 and 2 automatic
  int programState = 0;
  bool connectionFailed = false;
  bool useSudo = false;
  std::string addOnVersion, serialNumber;
  bool configPresent = false;

  int QueryProgramState();
  void SetProgramState(int code);
  int StartEngineProcess();
  int QueryAddOnVersion(int quiet);
  int ReadSerialNo(int kind);
  int ExecRemoteScript(const std::string& command);
  std::string QueryRunningVersion();
  int QueryCentralType();
  int ExecTimeControlAction(int code);
  void SendEndToInterface(const std::string& port);

  // A command through the shell rule: with useSudo "sudo " first, and the
  // plain command again when that answers above 256.
  void RunRemoteCommand(const std::string& command);
  // "killall Taskrunner" once, with "sudo " when useSudo is set.
  void EndEngineOnce();

  int StopExecution();
  int ShutDownEngine();

  // The sequences behind the engine buttons (busy display and state panel
  // are the window's). StartEngine: true when the start did not reach a
  // running state, so the window watches the state.
  bool StartEngine();
  void EndEngine();
  void ResetEngine();
  // Reads serial number, configuration presence and central type when not
  // yet connected; appends the outcome to log. false when the central does
  // not answer.
  bool CheckCentralConnection(std::vector<std::string>& log);
  int serialResult = -1;
  bool connectedOnce = false;

  // Upload through "rcvfile": start [0, "N", path], batches [count, lines…]
  // of at most 11 lines, end [0, "E"].
  bool quietStartFailure = false;
  std::vector<std::string> lineBuffer;
  int RcvFileStart(const std::string& remotePath);
  int RcvFileLines(int lastIndex);
  int RcvFileEnd();
  // The local file line by line (lines of at most 4095 bytes, without their
  // LF and one CR) to remote folder + "/" + remote name. 1 success, -1 a
  // refused call, -2 the file cannot be opened or the start failed.
  int SendFileByRpc(const std::string& localPath, const std::string& remoteName,
                    const std::string& remoteFolder);
  // A small file under its bare name: start, one batch, end. The batch's
  // result (the start's when it fails).
  int SendLines(const std::string& remoteName, const std::vector<std::string>& lines);

 private:
  enum class Outcome { Answer, NoConnection, Fault };
  // -1 without connection, -2 for a fault, else the answer as an integer.
  static int codeOf(Outcome outcome, const XmlRpc::XmlRpcValue& answer);
  // One client for one call; answer is element 0 of the answer.
  Outcome call(const std::string& port, const char* method, const XmlRpc::XmlRpcValue& params,
               XmlRpc::XmlRpcValue& answer);
  // A call with the boxes it shows on a connection failure and on a fault.
  struct Box {
    const char* text = nullptr;  // none
    Kind kind = Kind::Error;
    bool shown = true;
  };
  static Box errorBox(const char* text, bool shown = true) { return {text, Kind::Error, shown}; }
  static Box infoBox(const char* text, bool shown = true) { return {text, Kind::Information, shown}; }
  Outcome ask(const std::string& port, const char* method, const XmlRpc::XmlRpcValue& params,
              XmlRpc::XmlRpcValue& answer, const Box& noConnection, const Box& fault,
              bool marksConnectionFailed = false);
  void error(const char* text) { say(Kind::Error, text); }
  // One "rcvfile" call: 1, -1 refused, -2 no connection or fault.
  int rcvfile(const XmlRpc::XmlRpcValue& params, bool boxOnRefusal);

  platform::UserPort& host_;
  CentralEndpoints at_;
};

}  // namespace centralctl
