// Feeds arbitrary app requests to the app channel of a small house: the
// first byte picks the request code, the second whether the request names
// the signed-on client or the id in the next four bytes; the rest is the
// request text. Every request is answered without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/program/ProgramReader.h"
#include "engine/services/AppRequest.h"
#include "engine/services/fuzz/FuzzHouse.h"

namespace {

constexpr char kHouse[] =
    "; 2.1 R201026  / 01.02.2026-10:00:00\r\n"
    "@CONFIG\r\nVER=3;Haus;01.02.2026 / 09:00:00;0;4.1\r\nHDWIP=127.0.0.1;127.0.0.1;0\r\n"
    "@INIT\r\nVARCNT=4\r\nOBJCNT=2\r\n"
    "@TYPES=1\r\nSchalter;1Z:aus;2Z:an;MAX=2\r\n"
    "@VAR=0\r\nNA=LICHT.LICHT\r\nOI=0\r\nVS=3\r\nVT=2\r\nYI=0\r\nSV=1\r\n"
    "@VAR=1\r\nNA=ZAHL.ZAHL\r\nOI=1\r\nVS=8\r\nVT=3\r\nSV=2\r\n"
    "@VAR=2\r\nNA=ZAHL.IST\r\nOI=1\r\nVS=16\r\nVT=4\r\nSV=2\r\n"
    "@VAR=3\r\nNA=TEXT\r\nVS=16\r\nVT=5\r\nSV=x<<y\r\n"
    "@OBJECT=0\r\nNA=LICHT\r\nIV=0\r\nTI=Schalter;1Z:aus;2Z:an\r\nOK=U\r\nDC=1301\r\n@ENDOBJ\r\n"
    "@OBJECT=1\r\nNA=ZAHL\r\nIV=1\r\nOK=N\r\nDC=10012\r\nSC=2\r\nSV=1;2\r\n@ENDOBJ\r\n@SUN\r\n@END\r\n";

constexpr int kCodes[] = {0, 1, 2, 3, 4, 8, 9, 10, 11, 24, 31, 64, 65, 66};

struct House {
  House() {
    load = engine::fuzzing::loadFuzzHouse(state, kHouse);
    it = std::make_unique<engine::interp::Interpreter>(state, *load.tables);
  }
  engine::EngineState state;
  engine::ProgramLoad load;
  std::unique_ptr<engine::interp::Interpreter> it;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static House* h = new House;
  if (size < 2 || size > 20000) return 0;
  engine::interp::Interpreter& it = *h->it;
  const int code = kCodes[data[0] % (sizeof kCodes / sizeof kCodes[0])];
  it.tables.settings.appUpdateText.clear();
  std::size_t at = 2;
  std::int32_t id = 0;
  if (data[1] & 1) {
    if (size < 6) return 0;
    std::memcpy(&id, data + 2, sizeof id);
    at = 6;
  } else {
    const std::string signedOn = engine::services::appRequest(it, 0, engine::services::kAppSignOn, "");
    id = static_cast<std::int32_t>(std::strtol(signedOn.c_str(), nullptr, 10));
  }
  // Half of the requests check the token.
  if (data[0] & 0x80) it.tables.settings.appUpdateText = "App2Haus";
  const std::string text(reinterpret_cast<const char*>(data + at), size - at);
  engine::services::decodeKeyedLine(text);
  engine::services::appRequest(it, id, code, text);
  // The queued macros and pushes do not pile up between inputs.
  h->state.runList.takeAll();
  h->state.changeList.takeAll();
  h->state.apps.clear();
  return 0;
}
