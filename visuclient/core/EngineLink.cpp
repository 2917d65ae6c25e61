#include "visuclient/core/EngineLink.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace visu {

namespace {

// Answers beyond this are refused rather than fetched again.
constexpr int kLargestAnswer = 64 * 1024 * 1024;

}  // namespace

EngineLink::Answer EngineLink::command(int code, const std::string& request, int bufferSize,
                                       const std::string& host, int port) const {
  auto call = [&](int size) {
    // The library ends what it writes with a zero byte; only the request
    // and its end are set beforehand.
    const std::size_t bytes = static_cast<std::size_t>(size);
    if (buffer_.size() < bytes) buffer_.resize(bytes);
    char* buffer = buffer_.data();
    const std::size_t length = std::min(request.size(), bytes - 1);
    std::memcpy(buffer, request.data(), length);
    buffer[length] = '\0';
    Answer a;
    a.result = e_.ComTaskrunner(buffer, code, size, host.c_str(), port);
    if (a.result == 1) a.text.assign(buffer, ::strnlen(buffer, bytes));
    return a;
  };
  // A code whose answer outgrew its buffer before starts with the size it
  // needed then, so that it is not fetched twice each time.
  const auto grown = grownSize_.find(code);
  const int size = grown != grownSize_.end() ? std::max(bufferSize, grown->second) : bufferSize;
  Answer a = call(size);
  if (a.result >= size && a.result < kLargestAnswer) {
    grownSize_[code] = a.result + 1;
    a = call(a.result + 1);
  }
  return a;
}

int EngineLink::setObjValue(int source, int objIdx, const std::string& value, const std::string& host,
                            int port) const {
  return e_.TaskRSetObjValue(source, objIdx, value.c_str(), host.c_str(), port);
}

std::string LocalAddressTowards(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port > 0 ? port : 2110);
  if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr)
    return std::string();
  std::string address;
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  // Connecting a datagram socket sends nothing; it only picks the route.
  if (fd >= 0 && ::connect(fd, found->ai_addr, found->ai_addrlen) == 0) {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    char text[INET_ADDRSTRLEN] = {};
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0 &&
        ::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text) != nullptr)
      address = text;
  }
  if (fd >= 0) ::close(fd);
  ::freeaddrinfo(found);
  return address;
}

}  // namespace visu
