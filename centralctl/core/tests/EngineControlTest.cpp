/*
 * Checks how EngineControl talks to the central: which calls it sends, how long it polls, when it
 * asks for sudo and which boxes it shows. Scripted sessions of a FakeCentral supply the answers
 * and log the calls, while a RecordingHost counts waits without spending time. Failures are
 * produced with endpoints where connecting doesn't work. Action objects matter to the box tests,
 * because their lifetime decides how often one failure is shown.
 */
#include "centralctl/core/EngineControl.h"

#include "centralctl/core/tests/FakeCentral.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using namespace centralctl;
using centralctl::fixture::FakeCentral;
using centralctl::fixture::RecordingHost;
namespace fs = std::filesystem;

namespace {

// All servers share port 1 on the loopback address, where nothing is expected to listen, so each
// attempt is refused quickly.
CentralEndpoints deadCentral() {
  CentralEndpoints e;
  e.centralAddress = "127.0.0.1";
  e.controlPort = e.enginePort = e.versionPort = e.timeControlPort = e.fhz2000Port = e.fhz1xxxPort = "1";
  return e;
}

TEST(EngineControl, StateDisplayFollowsTheState) {
  // State -2 looks like 8 but adds the message about the missing connection. State 0 stands for a
  // value outside the known ones: the caption stays empty and both buttons are enabled, so the
  // user can still act.
  struct Case {
    int state;
    bool known;
    StateDisplay::Colour colour;
    const char* caption;
    bool start, end;
    const char* message;
  } cases[] = {
      {1, true, StateDisplay::Colour::Lime, "Aktiv", false, true, " "},
      {2, true, StateDisplay::Colour::Yellow, "Ausführung nicht aktiv", true, true, " "},
      {8, true, StateDisplay::Colour::Red, "Task-runner nicht aktiv", true, false, " "},
      {-1, true, StateDisplay::Colour::Grey, "Zentrale nicht erreichbar", true, false,
       "Keine Verbindung zur Zentrale"},
      {-2, true, StateDisplay::Colour::Red, "Task-runner nicht aktiv", true, false,
       "Keine Verbindung zur Zentrale"},
      {0, false, StateDisplay::Colour::Red, "", true, true, " "},
  };
  for (const Case& c : cases) {
    const StateDisplay d = showProgramState(c.state);
    EXPECT_EQ(d.known, c.known) << c.state;
    // For an unknown state no colour is promised, so the one in the table is only a filler.
    if (c.known) {
      EXPECT_EQ(d.colour, c.colour) << c.state;
    }
    EXPECT_EQ(d.caption, c.caption) << c.state;
    EXPECT_EQ(d.startEnabled, c.start) << c.state;
    EXPECT_EQ(d.endEnabled, c.end) << c.state;
    // Reset has no column of its own because it is enabled exactly when End is.
    EXPECT_EQ(d.resetEnabled, c.end) << c.state;
    EXPECT_EQ(d.webTransferMessage, c.message) << c.state;
  }
}

TEST(EngineControl, StartPollsUntilTheEngineRunsOrNineQueriesHaveFailed) {
  {
    // Four answers of 8 and then a 2 mean five queries. One wait of 2000 ms goes with each, giving
    // 10000 ms, and the start call makes six calls in all.
    FakeCentral central(R"({"states": [8, 8, 8, 8, 2]})");
    RecordingHost host;
    EngineControl control(host, central.endpoints());
    EXPECT_EQ(control.StartEngineProcess(), 1);
    EXPECT_EQ(control.programState, 2);
    EXPECT_EQ(host.waited, 5 * 2000);
    const std::vector<std::string> calls = central.calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0], R"(["startprocess", [["string", "Taskrunner"]]])");
    EXPECT_EQ(calls[5], R"(["getpgmstate", []])");
  }
  {
    // The single entry has to answer every query, so the state stays at 8. Nine queries and the
    // start call make ten calls and 18000 ms of waiting, and giving up opens no box.
    FakeCentral central(R"({"states": [8]})");
    RecordingHost host;
    EngineControl control(host, central.endpoints());
    EXPECT_EQ(control.StartEngineProcess(), -1);
    EXPECT_EQ(host.waited, 9 * 2000);
    EXPECT_EQ(central.calls().size(), 10u);
    EXPECT_TRUE(host.boxes.empty());
  }
}

TEST(EngineControl, StopAndShutDownSendTheirCodesAndPoll) {
  {
    FakeCentral central(R"({"states": [8]})");
    RecordingHost host;
    EngineControl control(host, central.endpoints());
    // The result is the state read after the stop code, here 8, and not a plain success value.
    EXPECT_EQ(control.StopExecution(), 8);
    EXPECT_EQ(central.calls(),
              (std::vector<std::string>{R"(["setpgmstate", [["int", 110]]])", R"(["getpgmstate", []])"}));
  }
  {
    // Still running after the polls: a second 300, then the end command once.
    FakeCentral central(R"({"states": [1, 1, 1, 1, 8]})");
    RecordingHost host;
    EngineControl control(host, central.endpoints());
    control.useSudo = true;
    EXPECT_EQ(control.ShutDownEngine(), 1);
    const std::vector<std::string> calls = central.calls();
    EXPECT_EQ(calls.front(), R"(["setpgmstate", [["int", 300]]])");
    EXPECT_NE(
        std::find(calls.begin(), calls.end(), R"(["execscript", [["string", "sudo killall Taskrunner"]]])"),
        calls.end());
    // The sudo form was not rejected, so the plain form must not follow it.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), R"(["execscript", [["string", "killall Taskrunner"]]])"),
              0);
  }
}

TEST(EngineControl, ShellCommandsFollowTheSudoRule) {
  // The answer to the sudo form decides whether the plain command is sent as well: 256 is still
  // accepted, 257 leads to a second try. Without sudo only the plain form goes out.
  struct Case {
    bool sudo;
    int sudoAnswer;
    std::vector<std::string> sent;
  } cases[] = {
      {true, 256, {"sudo killall HueLink"}},
      {true, 257, {"sudo killall HueLink", "killall HueLink"}},
      {false, 0, {"killall HueLink"}},
  };
  for (const Case& c : cases) {
    FakeCentral central(R"({"scripts": {"sudo killall HueLink": )" + std::to_string(c.sudoAnswer) + "}}");
    RecordingHost host;
    EngineControl control(host, central.endpoints());
    control.useSudo = c.sudo;
    control.RunRemoteCommand(kEndHue);
    std::vector<std::string> expected;
    for (const std::string& s : c.sent) expected.push_back(R"(["execscript", [["string", ")" + s + R"("]]])");
    EXPECT_EQ(central.calls(), expected) << c.sudoAnswer;
  }
}

TEST(EngineControl, QueriesReadTheirAnswers) {
  FakeCentral central(
      R"({"centraltype": "6", "version": "2.4", "serial": "NEQ1234567", "running": "Haus 2.0"})");
  RecordingHost host;
  EngineControl control(host, central.endpoints());
  EXPECT_EQ(control.QueryCentralType(), 6);
  EXPECT_EQ(control.QueryAddOnVersion(0), 1);
  EXPECT_EQ(control.addOnVersion, "2.4");
  // The argument selects what is read: 1 sets configPresent, 0 fills serialNumber. Each makes a
  // call of its own, so the version query further down is found at index 4 of the log.
  EXPECT_EQ(control.ReadSerialNo(1), 1);
  EXPECT_TRUE(control.configPresent);
  EXPECT_EQ(control.ReadSerialNo(0), 1);
  EXPECT_EQ(control.serialNumber, "NEQ1234567");
  EXPECT_EQ(control.QueryRunningVersion(), "Haus 2.0");
  control.SendEndToInterface(central.endpoints().fhz2000Port);
  const std::vector<std::string> calls = central.calls();
  EXPECT_EQ(calls[2], R"(["readserialno", [["int", 1]]])");
  EXPECT_EQ(calls[4], R"(["getvarbyname", [["int", 1], ["string", "!VERSION"]]])");
  EXPECT_EQ(calls[5], R"(["command", [["string", "ENDPGM"]]])");
  EXPECT_TRUE(host.boxes.empty());
}

TEST(EngineControl, ADeadCentralGivesEachCallsMessageAndNeverHangs) {
  RecordingHost host;
  EngineControl control(host, deadCentral());
  EXPECT_EQ(control.StartEngineProcess(), -1);
  control.SendEndToInterface("1");  // silent
  control.RunRemoteCommand(kRestartFhz2000);
  EXPECT_EQ(control.QueryCentralType(), -1);
  EXPECT_EQ(control.QueryRunningVersion(), "Error1");
  EXPECT_EQ(control.ExecTimeControlAction(999), -1);
  // No Action is open around these calls, so failures are not merged and the same text appears
  // twice. SendEndToInterface adds nothing to the list.
  EXPECT_EQ(host.boxes, (std::vector<std::string>{
                            "E:Keine Verbindung zur Zentrale", "E:Fehler bei Verbindungsaufbau mit Zentrale",
                            "I:Taskrunner nicht aktiv", "E:Fehler bei Verbindungsaufbau mit Zentrale",
                            "E:Keine Verbindung zur Zentrale"}));
  EXPECT_TRUE(control.connectionFailed);
  // Automatic modes stop asking once the connection failed.
  control.mode = 1;
  // Emptying the list first makes sure that the check below sees only boxes opened in the
  // automatic mode.
  host.boxes.clear();
  EXPECT_EQ(control.QueryProgramState(), -1);
  EXPECT_TRUE(host.boxes.empty());
}

TEST(EngineControl, OneActionShowsTheConnectionFailureOnce) {
  RecordingHost host;
  EngineControl control(host, deadCentral());
  {
    // The Action lives until the closing brace. StartEngine reports the failure first, and the
    // thirty queries after it return -1 without another box.
    EngineControl::Action click(control);
    EXPECT_TRUE(control.StartEngine());
    for (int i = 0; i < 30; ++i) EXPECT_EQ(control.QueryProgramState(), -1);
  }
  EXPECT_EQ(host.boxes, std::vector<std::string>{"E:Keine Verbindung zur Zentrale"});
  {
    // The second argument makes this Action quiet from the start, so not even its first failure
    // opens a box.
    EngineControl::Action watch(control, true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(control.QueryProgramState(), -1);
    EngineControl::Action inner(control);  // an inner action stays quiet
    EXPECT_EQ(control.QueryCentralType(), -1);
  }
  EXPECT_EQ(host.boxes.size(), 1u);
  {
    // The earlier Actions have ended, so the failure may be shown once more. The text differs from
    // the first box because a state query now fails first, not the start of the engine.
    EngineControl::Action next(control);  // a new click shows the failure again
    EXPECT_EQ(control.QueryProgramState(), -1);
    EXPECT_EQ(control.QueryProgramState(), -1);
  }
  EXPECT_EQ(host.boxes.back(), "E:Fehler bei Verbindungsaufbau mit Zentrale");
  EXPECT_EQ(host.boxes.size(), 2u);
}

}  // namespace

namespace {

// The execscript commands of the logged calls, in order.
std::vector<std::string> scripts(const std::vector<std::string>& calls) {
  std::vector<std::string> out;
  // The prefix is 28 characters long and the closing quote with its three brackets 4, so what is
  // left is the command alone.
  for (const std::string& c : calls)
    if (c.rfind(R"(["execscript", [["string", ")", 0) == 0) out.push_back(c.substr(28, c.size() - 28 - 4));
  return out;
}

TEST(EngineControl, StartRestartsTheInterfaceProgramsWithOrWithoutSudo) {
  // In the last case only the first sudo command is answered with 512, so only that one is
  // repeated in its plain form; the second program is restarted with sudo alone.
  struct Case {
    bool sudo;
    std::string scriptAnswers;
    std::vector<std::string> sent;
  } cases[] = {
      {false, "{}", {kRestartFhz2000, kRestartFhz1xxx}},
      {true, "{}", {std::string("sudo ") + kRestartFhz2000, std::string("sudo ") + kRestartFhz1xxx}},
      {true,
       R"({"sudo /usr/local/Orvantium/restartFhz2000Link.sh": 512})",
       {std::string("sudo ") + kRestartFhz2000, kRestartFhz2000, std::string("sudo ") + kRestartFhz1xxx}},
  };
  for (const Case& c : cases) {
    FakeCentral central(R"({"states": [1], "scripts": )" + c.scriptAnswers + "}");
    RecordingHost host;
    EngineControl control(host, central.endpoints());
    control.useSudo = c.sudo;
    EXPECT_FALSE(control.StartEngine());
    const std::vector<std::string> calls = central.calls();
    EXPECT_EQ(scripts(calls), c.sent) << c.sudo;
    // Both interface programs get an ENDPGM in every case. The two ports are the same on the fake,
    // so both calls land in one log.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), R"(["command", [["string", "ENDPGM"]]])"), 2);
  }
}

TEST(EngineControl, EndStopsGatewaysInterfacesAndTheEngine) {
  FakeCentral central(R"({"states": [2, 8]})");
  RecordingHost host;
  EngineControl control(host, central.endpoints());
  control.EndEngine();
  // The order is part of the check: the two gateways end before the two interface programs. The
  // commands equal the bare constants because useSudo was not set.
  EXPECT_EQ(scripts(central.calls()),
            (std::vector<std::string>{kEndHue, kEndLightify, kEndFhz2000, kEndFhz1xxx}));
  EXPECT_EQ(control.programState, 8);
}

TEST(EngineControl, ConnectionCheckReadsTheCentralOnceAndLogsTheOutcome) {
  {
    FakeCentral central(R"({"centraltype": "6", "serial": "NEQ0815"})");
    RecordingHost host;
    EngineControl control(host, central.endpoints());
    std::vector<std::string> log;
    EXPECT_TRUE(control.CheckCentralConnection(log));
    // Type 6 switches sudo on as a side effect of the check, so commands sent afterwards use it.
    EXPECT_TRUE(control.useSudo);
    EXPECT_EQ(log, (std::vector<std::string>{"Verbindung zur Zentrale ok. Seriennummer ist NEQ0815"}));
  }
  RecordingHost host;
  CentralEndpoints dead = deadCentral();
  dead.centralAddress = "127.0.0.1";
  EngineControl control(host, dead);
  control.mode = 1;
  std::vector<std::string> log;
  EXPECT_FALSE(control.CheckCentralConnection(log));
  EXPECT_FALSE(control.useSudo);
  // A failed check explains itself in five log lines, the third naming the address that was tried.
  // In the automatic mode the log is the only place where the user learns of it.
  EXPECT_EQ(log.size(), 5u);
  EXPECT_EQ(log[2], "Falsche IP-Adresse für Zentrale angegeben (127.0.0.1)");
  EXPECT_TRUE(host.boxes.empty());  // automatic mode: no boxes
}

}  // namespace
