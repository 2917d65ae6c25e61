// Feeds arbitrary bytes as one request (HTTP or "Bin") to a server
// connection of the engine's methods on a small running house: the request
// is answered or refused without a fault, and an answer is well-formed
// enough to end with its closing tag.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/program/ProgramReader.h"
#include "engine/services/ClientEvents.h"
#include "engine/services/EngineServices.h"
#include "engine/services/fuzz/FuzzHouse.h"
#include "xmlrpc/XmlRpcServerConnection.h"
#include "xmlrpc/XmlRpcUtil.h"

namespace {

// VARCNT and OBJCNT agree with the three @VAR and two @OBJECT sections; keep them in step when the
// house changes, as loadFuzzHouse aborts on a refused text.
constexpr char kHouse[] =
    "; 2.1 R201026  / 01.02.2026-10:00:00\r\n"
    "@CONFIG\r\nVER=3;Haus;01.02.2026 / 09:00:00;0;4.1\r\nHDWIP=127.0.0.1;127.0.0.1;0\r\n"
    "@INIT\r\nVARCNT=3\r\nOBJCNT=2\r\n"
    "@TYPES=1\r\nSchalter;1Z:aus;2Z:an;MAX=2\r\n"
    "@VIEWS=1\r\nWohnen;0;0;800;600;w.jpg;0\r\n"
    "@VAR=0\r\nNA=LICHT.LICHT\r\nOI=0\r\nVS=1\r\nVT=2\r\nYI=0\r\nSV=1\r\n"
    "@VAR=1\r\nNA=ZAHL.ZAHL\r\nOI=1\r\nVT=3\r\nSV=2\r\n"
    "@VAR=2\r\nNA=TEXT\r\nVT=5\r\nSV=x\r\n"
    "@OBJECT=0\r\nNA=LICHT\r\nIV=0\r\nTI=Schalter;1Z:aus;2Z:an\r\nOK=U\r\nDC=1301\r\n@ENDOBJ\r\n"
    "@OBJECT=1\r\nNA=ZAHL\r\nIV=1\r\nOK=N\r\n@ENDOBJ\r\n@SUN\r\n@END\r\n";

// Swallows error messages, which malformed requests would otherwise produce in great number.
class Silent : public XmlRpc::XmlRpcErrorHandler {
 public:
  void error(const char*) override {}
};

// Its detached thread loops without end on these members, so the object must never be destroyed;
// the target creates it with new and keeps it.
struct Engine {
  Engine() {
    // Files a request names are written into a folder of their own.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "engine_request_fuzz";
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    XmlRpc::XmlRpcErrorHandler::setErrorHandler(&silent);
    load = engine::fuzzing::loadFuzzHouse(state, kHouse);
    it = std::make_unique<engine::interp::Interpreter>(state, *load.tables);
    services = std::make_unique<engine::services::EngineServices>(state);
    services->server().enableIntrospection(true);
    execution = std::thread([this] {
      engine::services::ExecutionAccess::Run run(services->access(), *it);
      while (true) {
        engine::services::processEventQueue(*it);
        // Queued runs are taken and dropped, so they neither start nor pile up between inputs.
        state.runList.takeAll();
        it->sleepMs(1);
      }
    });
    execution.detach();
  }
  Silent silent;
  engine::EngineState state;
  engine::ProgramLoad load;
  std::unique_ptr<engine::interp::Interpreter> it;
  std::unique_ptr<engine::services::EngineServices> services;
  std::thread execution;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Engine* e = new Engine;
  // The input is sent in one piece before anyone reads, so it has to fit into the socket's buffer;
  // a short send aborts below.
  if (size > 60000) return 0;
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds) != 0) return 0;
  if (size > 0 && ::send(fds[1], data, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size)) std::abort();
  ::shutdown(fds[1], SHUT_WR);
  // The last argument leaves the deletion to close(), so the connection must not be used after
  // that call.
  auto* connection = new XmlRpc::XmlRpcServerConnection(fds[0], &e->services->server(), true);
  std::string answer;
  char buffer[4096];
  // The limit keeps a connection that goes on asking for events from holding up the run.
  for (int turn = 0; turn < 64; ++turn) {
    const unsigned wanted = connection->handleEvent(XmlRpc::XmlRpcSource::ReadableEvent);
    ssize_t n;
    // The socket does not block: recv returns -1 once it is empty. Draining it in each turn makes
    // room for the rest of a long answer.
    while ((n = ::recv(fds[1], buffer, sizeof buffer, 0)) > 0)
      answer.append(buffer, static_cast<std::size_t>(n));
    if (wanted == 0) break;
  }
  connection->close();
  ::close(fds[1]);
  // Only a 200 answer must hold the closing tag; "Bin" answers and HTTP refusals are not checked.
  const bool http = answer.rfind("HTTP/1.1 200 OK\r\n", 0) == 0;
  if (http && answer.find("</methodResponse>\r\n") == std::string::npos) std::abort();
  return 0;
}
