// Reads any bytes as the update server's HTTP answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "configurator/shell/core/CheckUpdate.h"

// updateAnswer also runs when httpAnswerBody has refused the answer, and must still give 0, 1 or
// 2. An accepted body, chunked or not, cannot be longer than the answer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view answer(reinterpret_cast<const char*>(data), size);
  std::string body;
  if (shell::httpAnswerBody(answer, body) && body.size() > size) std::abort();
  int result = shell::updateAnswer(body);
  if (result < 0 || result > 2) std::abort();
  return 0;
}
