// The end of an HTTP answer found in any received bytes: the framing scan
// must stay inside the data and agree with itself on every prefix.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "xmlrpc/HttpAnswerFraming.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  XmlRpc::HttpAnswerEnd end = XmlRpc::FindHttpAnswerEnd(bytes);
  if (end.state == XmlRpc::HttpAnswerEnd::Complete) {
    if (end.length > size) std::abort();
    // The answer alone is complete with the same length.
    XmlRpc::HttpAnswerEnd again = XmlRpc::FindHttpAnswerEnd(bytes.substr(0, end.length));
    if (again.state != XmlRpc::HttpAnswerEnd::Complete || again.length != end.length) std::abort();
  }
  return 0;
}
