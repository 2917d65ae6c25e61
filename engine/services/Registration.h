#pragma once
// The engine's registration with the HomeMatic central and its calls to the
// interfaces: "init" on the central's ports, the central data and state for
// the add-on service, "command" to the gateways, "controlinfo" to the
// modules that are told whether the program runs, and the interface list
// for the gateway programs.
//
// The watch: the central forgets its callbacks when it restarts, and the
// engine would then hear nothing more. Every registered port is watched:
// after `watchMs` without an event from it, it gets "ping" (the central
// answers with a "PONG" event); when the ping fails or no event follows
// within `pingWaitMs`, it gets "init" again. A registration that failed is
// tried again every `pingWaitMs`. Loss and recovery write one log line each.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/program/ProgramTables.h"
#include "engine/services/RegistrationSettings.h"

namespace engine::services {

inline constexpr int kPortWired = 2000;
inline constexpr int kPortRadio = 2001;
inline constexpr int kPortIp = 2010;
inline constexpr int kAddOnServicePort = 3456;
inline constexpr std::int32_t kIfTypeCcu = 10;
inline constexpr std::int32_t kIfTypeCentralBelow = 50;
inline constexpr std::int32_t kModuleToldState = 1001;

class Registration {
 public:
  explicit Registration(EngineState& state) : state_(state) {}

  void setSettings(const RegistrationSettings& settings);
  RegistrationSettings settings() const;
  // The port the server listens on, for the callback when the program file
  // leaves the engine's port to the system (0).
  void setListeningPort(int port);

  // `SendCentralInit`: 1 when "init" was answered without fault (and at
  // once without hardware), 0 for an index outside the table or a failed
  // call. Index -1 is the central of "HDWIP=".
  int sendCentralInit(ProgramTables& t, std::int32_t index, int port, bool registerFlag);
  // `InitCentralInterfaces`: at start and after a restart.
  void initCentralInterfaces(ProgramTables& t);
  // The main loop's part of "interfacestart": every central interface in
  // state 0 is registered, then every one in state 2 gets the state.
  void serviceInterfaceStart(ProgramTables& t);
  // End of execution: "init" with the empty id on every port that accepted
  // the registration; the watch forgets every port.
  void endRegistrations(ProgramTables& t);

  void sendCcuData(const ProgramTables& t, std::int32_t index);
  void sendCentralState(const ProgramTables& t, std::int32_t index);
  // "START" / "STOP" to every interface of the EnOcean system.
  void sendGatewayCommand(const ProgramTables& t, const std::string& word);
  // "TRACTIVE" with the flag to every module told the program's state.
  void sendActiveNotice(const ProgramTables& t, int active);
  // `AnswerInterfaceQuery`: "setinterface" per interface of the system and
  // type to the host and port given as one text "host:port".
  void answerInterfaceQuery(const ProgramTables& t, std::int32_t system, std::int32_t type,
                            const std::string& hostAndPort);

  // An event arrived with this interface id (server thread).
  void noteEvent(const std::string& interfaceId);
  // One step of the watch (main thread): at most one call.
  void watchTurn(ProgramTables& t);

  // What the watch holds, for tests: (id, phase) per port.
  enum class Phase { Registered, Pinged, NeedInit, Failed };
  struct WatchView {
    std::string id;
    Phase phase;
  };
  std::vector<WatchView> watched() const;

 private:
  struct Target {
    std::string host;
    std::string callback;
  };
  struct Watched {
    std::int32_t index = -1;
    int port = 0;
    std::string host;
    std::string callback;
    std::string id;
    Phase phase = Phase::Registered;
    std::int64_t lastEventMs = 0;
    std::int64_t sinceMs = 0;  // ping sent or last failed try
    bool lost = false;         // loss logged, recovery not yet
  };

  Target targetOf(const ProgramTables& t, std::int32_t index) const;
  std::string interfaceId(const ProgramTables& t, std::int32_t index, int port) const;
  void setInitOk(ProgramTables& t, std::int32_t index, int port, bool ok);
  void registerPort(ProgramTables& t, std::int32_t index, int port, std::atomic<std::uint8_t>* ok);
  // Puts the outcome of a registration into the watch.
  void watchOutcome(std::int32_t index, int port, const Target& target, const std::string& id, bool ok);
  void logLoss(const Watched& w);
  bool callInit(const std::string& host, int port, const std::string& callback, const std::string& id);

  EngineState& state_;
  mutable std::mutex mutex_;
  RegistrationSettings settings_;
  int listeningPort_ = 0;
  std::vector<Watched> watched_;
  std::size_t next_ = 0;  // where the next look begins, so no port starves
};

}  // namespace engine::services
