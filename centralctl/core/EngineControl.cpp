/*
 * Controls the engine on the central through single XML-RPC calls. Most queries go through ask(),
 * which adds the message boxes to the network exchange in call(); codeOf() then folds outcome and
 * answer into one integer. The start, stop and shut-down sequences combine these calls with fixed
 * waits and poll programState, because SetProgramState returns nothing. programState,
 * connectionFailed and useSudo outlive the single call, and CheckCentralConnection sets useSudo,
 * so the shell commands depend on it having run first.
 */
#include "centralctl/core/EngineControl.h"

#include <charconv>

#include "platform/Cp1252.h"
#include "xmlrpc/XmlRpcClient.h"

namespace centralctl {

using XmlRpc::XmlRpcValue;

namespace {

constexpr const char* kNoConnection = "Keine Verbindung zur Zentrale";
constexpr const char* kConnectError = "Fehler bei Verbindungsaufbau mit Zentrale";
constexpr const char* kQueryError = "Fehler bei der Abfrage";

// The array type is set before filling, so array({}) still yields an empty parameter list rather
// than an untyped value.
XmlRpcValue array(std::initializer_list<XmlRpcValue> items) {
  XmlRpcValue a;
  a.ensureArray(0);
  int i = 0;
  for (const XmlRpcValue& v : items) a[i++] = v;
  return a;
}

// An integer answer, or a text holding a decimal integer; 0 otherwise.
int integerOf(const XmlRpcValue& v) {
  if (v.getType() == XmlRpcValue::TypeInt) return static_cast<const int&>(v);
  if (v.getType() == XmlRpcValue::TypeString) {
    const std::string& s = static_cast<const std::string&>(v);
    int n = 0;
    // The whole text must be the number: "12" gives 12, while "12a", " 12", an empty text or a
    // value too large for int give 0. Zero is not negative, so codeOf does not report such an
    // answer as a failure.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return ec == std::errc() && end == s.data() + s.size() ? n : 0;
  }
  return 0;
}

std::string textOf(const XmlRpcValue& v) {
  if (v.getType() == XmlRpcValue::TypeString) return static_cast<const std::string&>(v);
  if (v.getType() == XmlRpcValue::TypeInt) return std::to_string(static_cast<const int&>(v));
  return {};
}

}  // namespace

// Starts from the defaults with all buttons enabled, and each branch disables what does not fit
// the state. State 5, for example, matches no branch, so known stays false. State 8 and negative
// states share the red display but differ in webTransferMessage.
StateDisplay showProgramState(int state) {
  StateDisplay d;
  d.webTransferMessage = state < 0 ? kNoConnection : " ";
  if (state == 1) {
    d.known = true;
    d.colour = StateDisplay::Colour::Lime;
    d.caption = "Aktiv";
    d.startEnabled = false;
  } else if (state == 2) {
    d.known = true;
    d.colour = StateDisplay::Colour::Yellow;
    d.caption = "Ausführung nicht aktiv";
  } else if (state == 8 || state < 0) {
    d.known = true;
    d.colour = StateDisplay::Colour::Red;
    d.caption = "Task-runner nicht aktiv";
    d.endEnabled = d.resetEnabled = false;
  }
  return d;
}

void EngineControl::say(Kind kind, const std::string& utf8Text) {
  host_.message(kind, platform::utf8ToCp1252(utf8Text));
}

EngineControl::Outcome EngineControl::ask(const std::string& port, const char* method,
                                          const XmlRpcValue& params, XmlRpcValue& answer,
                                          const Box& noConnection, const Box& fault,
                                          bool marksConnectionFailed) {
  const Outcome o = call(port, method, params, answer);
  // For Outcome::Answer this picks the fault box, but the next test keeps it from being shown.
  const Box& box = o == Outcome::NoConnection ? noConnection : fault;
  if (o != Outcome::Answer && box.text && box.shown) say(box.kind, box.text);
  // Sticky: a later successful call does not clear the flag, and in the automatic modes
  // QueryProgramState then returns without calling the central.
  if (o == Outcome::NoConnection && marksConnectionFailed) connectionFailed = true;
  return o;
}

EngineControl::Outcome EngineControl::call(const std::string& port, const char* method,
                                           const XmlRpcValue& params, XmlRpcValue& answer) {
  XmlRpc::XmlRpcClient client(("xmlrpc://" + at_.centralAddress + ":" + port).c_str());
  client.setConnectTimeout(at_.connectTimeoutMs);
  client.setAnswerTimeout(at_.answerTimeoutMs);
  XmlRpcValue result;
  // Any failed execute counts as no connection, whatever its cause. Here and on a fault, answer
  // keeps its previous value.
  if (!client.execute(method, params, result)) return Outcome::NoConnection;
  if (client.isFault()) return Outcome::Fault;
  // An answer of [5, "x"] is reduced to 5. An empty array becomes an untyped value, which
  // integerOf reads as 0 and textOf as an empty text.
  if (result.getType() == XmlRpcValue::TypeArray)
    answer = result.size() > 0 ? static_cast<const XmlRpcValue&>(result)[0] : XmlRpcValue();
  else
    answer = result;
  return Outcome::Answer;
}

int EngineControl::codeOf(Outcome outcome, const XmlRpcValue& answer) {
  if (outcome == Outcome::NoConnection) return -1;
  if (outcome == Outcome::Fault) return -2;
  return integerOf(answer);
}

int EngineControl::QueryProgramState() {
  // In the automatic modes one lost connection ends all further queries, so the polling loops
  // neither wait for another connect timeout nor show another box.
  if (mode > 0 && connectionFailed) return -1;
  XmlRpcValue a;
  // codeOf takes a by reference and reads it only after ask has filled it, so passing both in one
  // expression is fine.
  return codeOf(
      ask(at_.controlPort, "getpgmstate", array({}), a, errorBox(kConnectError), errorBox(kQueryError), true),
      a);
}

void EngineControl::SetProgramState(int code) {
  XmlRpcValue a;
  ask(at_.controlPort, "setpgmstate", array({code}), a, errorBox(kNoConnection),
      errorBox("Error sendig setpgmstate"));
}

// An accepted call is not yet a success: the result depends on the engine reaching state 1 or 2
// afterwards.
int EngineControl::StartEngineProcess() {
  XmlRpcValue a;
  switch (ask(at_.controlPort, "startprocess", array({"Taskrunner"}), a, errorBox(kNoConnection),
              errorBox("Error sending startprocess"))) {
    case Outcome::NoConnection:
      return -1;
    case Outcome::Fault:
      return -1;
    case Outcome::Answer:
      break;
  }
  host_.processMessages();
  host_.wait(2000);
  programState = QueryProgramState();
  // Up to eight more polls follow the first one, so a failing start takes 9 x 2 = 18 seconds of
  // waiting plus the time of the calls.
  for (int repeats = 0; programState != 1 && programState != 2 && repeats < 8; ++repeats) {
    host_.processMessages();
    host_.wait(2000);
    programState = QueryProgramState();
  }
  return programState == 1 || programState == 2 ? 1 : -1;
}

int EngineControl::QueryAddOnVersion(int quiet) {
  XmlRpcValue a;
  // Boxes appear only for quiet below 1. On failure addOnVersion keeps its old value.
  switch (ask(at_.controlPort, "getversion", array({}), a, errorBox(kNoConnection, quiet < 1),
              errorBox(kQueryError, quiet < 1))) {
    case Outcome::NoConnection:
      return -1;
    case Outcome::Fault:
      return -2;
    case Outcome::Answer:
      break;
  }
  addOnVersion = textOf(a);
  return 1;
}

int EngineControl::ReadSerialNo(int kind) {
  XmlRpcValue a;
  switch (ask(at_.controlPort, "readserialno", array({kind}), a, errorBox(kNoConnection, mode == 0),
              errorBox(kQueryError, mode == 0))) {
    case Outcome::NoConnection:
      return -1;
    case Outcome::Fault:
      return -2;
    case Outcome::Answer:
      break;
  }
  if (kind == 0) serialNumber = textOf(a);
  // textOf also turns an integer 1 into "1", so both answer types count. Other answers leave
  // configPresent as it was.
  if (kind == 1 && textOf(a) == "1") configPresent = true;
  return 1;
}

int EngineControl::ExecRemoteScript(const std::string& command) {
  XmlRpcValue a;
  return codeOf(ask(at_.controlPort, "execscript", array({command}), a, errorBox(kConnectError),
                    errorBox(kQueryError), true),
                a);
}

std::string EngineControl::QueryRunningVersion() {
  XmlRpcValue a;
  switch (ask(at_.versionPort, "getvarbyname", array({1, "!VERSION"}), a, errorBox(kConnectError),
              errorBox(kQueryError), true)) {
    case Outcome::NoConnection:
      // These texts stand in for a version, so test for them before comparing:
      // ReadProgramFileVersion also returns "Error1" for its own failure.
      return "Error1";
    case Outcome::Fault:
      return "Error2";
    case Outcome::Answer:
      break;
  }
  return textOf(a);
}

int EngineControl::QueryCentralType() {
  XmlRpcValue a;
  // A missing connection on the engine's port is shown as information that the engine is not
  // active, not as an error.
  return codeOf(ask(at_.enginePort, "getcentraltype", array({}), a,
                    infoBox("Taskrunner nicht aktiv", mode == 0), errorBox(kQueryError, mode == 0)),
                a);
}

int EngineControl::ExecTimeControlAction(int code) {
  XmlRpcValue a;
  return codeOf(ask(at_.timeControlPort, "ExecAction", array({code}), a, errorBox(kNoConnection),
                    errorBox("Error sending ExecAction")),
                a);
}

void EngineControl::SendEndToInterface(const std::string& port) {
  XmlRpcValue a;
  // Uses call() rather than ask(), so an interface program that does not answer causes no box and
  // does not stop the sequence.
  call(port, "command", array({"ENDPGM"}), a);
}

void EngineControl::RunRemoteCommand(const std::string& command) {
  // Negative results are also at most 256, so a lost connection is not followed by a second
  // attempt. An answer of 512 runs the command again without sudo.
  if (useSudo && ExecRemoteScript("sudo " + command) <= 256) return;
  ExecRemoteScript(command);
}

void EngineControl::EndEngineOnce() {
  ExecRemoteScript(useSudo ? std::string("sudo ") + kEndEngine : kEndEngine);
}

int EngineControl::StopExecution() {
  SetProgramState(110);
  host_.wait(2000);
  programState = QueryProgramState();
  // At most three requests are sent, with 2 + 3 + 3 = 8 seconds of waiting. State 8 ends the loop
  // too, since an engine that is gone has nothing left to stop.
  for (int repeats = 0; programState != 2 && programState != 8 && repeats < 2; ++repeats) {
    host_.processMessages();
    SetProgramState(110);
    host_.wait(3000);
    programState = QueryProgramState();
  }
  return programState == 2 ? 1 : programState;
}

int EngineControl::ShutDownEngine() {
  // Any negative query result counts as gone, just like state 8.
  auto gone = [this] { return programState == 8 || programState < 0; };
  auto running = [this] { return programState == 1 || programState == 2; };
  SetProgramState(300);
  host_.wait(2000);
  programState = QueryProgramState();
  if (gone()) return 1;
  if (running()) {
    // Gives the engine two more polls to end by itself before the request is repeated and the
    // process killed.
    for (int i = 0; i < 2 && running(); ++i) {
      host_.processMessages();
      host_.wait(2000);
      programState = QueryProgramState();
      if (gone()) return 1;
    }
    if (running()) {
      SetProgramState(300);
      host_.wait(2000);
      EndEngineOnce();
      programState = QueryProgramState();
    }
  }
  // A state that is neither gone nor running, such as 0, skips the steps above, so this last query
  // decides the result.
  programState = QueryProgramState();
  return gone() ? 1 : -1;
}

bool EngineControl::StartEngine() {
  // The interface restarts below run even when the start failed; the caller only learns that it
  // has to watch the state.
  const bool watch = StartEngineProcess() < 0;
  SendEndToInterface(at_.fhz2000Port);
  SendEndToInterface(at_.fhz1xxxPort);
  // Gives the interface programs time to act on ENDPGM before the restart scripts run.
  host_.wait(500);
  RunRemoteCommand(kRestartFhz2000);
  RunRemoteCommand(kRestartFhz1xxx);
  return watch;
}

void EngineControl::EndEngine() {
  RunRemoteCommand(kEndHue);
  RunRemoteCommand(kEndLightify);
  SendEndToInterface(at_.fhz2000Port);
  SendEndToInterface(at_.fhz1xxxPort);
  host_.wait(500);
  if (useSudo) {
    RunRemoteCommand(kEndFhz2000);
  } else {
    ExecRemoteScript(kEndFhz2000);
    ExecRemoteScript(kEndFhz1xxx);
  }
  if (StopExecution() < 1) {
    SetProgramState(300);
    host_.wait(4000);
    programState = QueryProgramState();
    if (programState < 0) {
      SetProgramState(300);
      host_.wait(2000);
      programState = QueryProgramState();
      EndEngineOnce();
    }
  } else {
    ShutDownEngine();
  }
}

void EngineControl::ResetEngine() {
  SendEndToInterface(at_.fhz2000Port);
  SendEndToInterface(at_.fhz1xxxPort);
  if (StopExecution() < 1) {
    EndEngineOnce();
  } else {
    ShutDownEngine();
    StartEngineProcess();
  }
  // Needed after either branch, because both interface programs were told to end at the top.
  RunRemoteCommand(kRestartFhz2000);
  RunRemoteCommand(kRestartFhz1xxx);
}

bool EngineControl::CheckCentralConnection(std::vector<std::string>& log) {
  // With connectedOnce set and a serial number read successfully, the stored results are reused
  // without calling the central.
  if (serialResult < 0 || !connectedOnce) {
    serialNumber.clear();
    serialResult = ReadSerialNo(1);
    // Overwrites the result of the call before, which matters only for configPresent; reading the
    // serial number decides whether the central counts as connected.
    serialResult = ReadSerialNo(0);
    // A failed type query gives -1 or -2, which leaves sudo off.
    useSudo = QueryCentralType() == 6;
  }
  if (serialResult < 0) {
    log.insert(log.end(), {"Keine Verbindung zur Zentrale", "Mögliche Ursachen:",
                           "Falsche IP-Adresse für Zentrale angegeben (" + at_.centralAddress + ")",
                           "Fehlende Firewall-Freigabe", "Zusatzsoftware auf der CCU nicht installiert."});
    return false;
  }
  log.push_back("Verbindung zur Zentrale ok. Seriennummer ist " + serialNumber);
  return true;
}

}  // namespace centralctl
