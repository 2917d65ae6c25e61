// An HTTP header from any bytes: the scan stays inside the data and reads
// the same end and fields whether the bytes come whole or in pieces, for a
// server's request and for a client's answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "xmlrpc/XmlRpcFraming.h"

namespace {

struct Fields {
  bool complete;
  std::size_t bodyStart;
  XmlRpc::http::HeaderScan::Length state;
  long length;
  std::string lengthText;
  bool malformed, close, keepAlive, chunked, expect, http10;

  bool operator==(const Fields& o) const {
    return complete == o.complete && bodyStart == o.bodyStart && state == o.state && length == o.length &&
           lengthText == o.lengthText && malformed == o.malformed && close == o.close &&
           keepAlive == o.keepAlive && chunked == o.chunked && expect == o.expect && http10 == o.http10;
  }
};

Fields scan(const std::string& raw, std::size_t block, bool blankLineAtEnd) {
  XmlRpc::http::HeaderScan scanner(blankLineAtEnd);
  std::string grown;
  bool complete = false;
  for (std::size_t at = 0; at < raw.size() && !complete; at += block) {
    grown.append(raw, at, block);
    complete = scanner.scan(grown);
  }
  if (complete && (scanner.bodyStart() > grown.size() || scanner.bodyStart() == 0)) std::abort();
  if (scanner.length() < 0 || scanner.lengthText().size() > 24) std::abort();
  // Fields found before the end may differ with the piece that ends it; a
  // finished scan is compared as a whole.
  return {complete,
          complete ? scanner.bodyStart() : 0,
          complete ? scanner.lengthState() : XmlRpc::http::HeaderScan::Length::None,
          complete ? scanner.length() : 0,
          complete ? scanner.lengthText() : std::string(),
          complete && scanner.malformed(),
          complete && scanner.connectionClose(),
          complete && scanner.connectionKeepAlive(),
          complete && scanner.chunked(),
          complete && scanner.expectsContinue(),
          complete && scanner.http10()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (const bool server : {true, false}) {
    const Fields whole = scan(raw, raw.size() + 1, server);
    const Fields split = scan(raw, 1 + data[0] % 16, server);
    if (!(whole == split)) std::abort();
  }
  return 0;
}
