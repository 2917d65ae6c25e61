#pragma once
// Plain-HTTP requests of the updaters (Qt Network, on the calling thread's
// event loop): the information page into memory, a file with progress.
// Every request has an inactivity time-out.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <cstdint>
#include <functional>
#include <string>

namespace updaters {

inline constexpr std::size_t kPageLimit = 4 * 1024 * 1024;

class HttpTransfer {
 public:
  using Progress = std::function<void(std::int64_t bytesSoFar)>;

  // GET into body (at most kPageLimit bytes). false with a message on a
  // network or HTTP error, a time-out or an oversized page.
  bool get(const std::string& url, int timeoutMs, std::string& body, std::string* error = nullptr);

  // HEAD (an HTTP error fails), then GET into a temporary file beside path,
  // renamed over path only when the body is complete: a body shorter than
  // its announced length is refused and nothing is left at path.
  bool download(const std::string& url, const std::string& path, int timeoutMs, const Progress& progress,
                std::string* error = nullptr);

  // Ends the request in progress (from an event handled while it waits):
  // it fails as cancelled.
  void cancel();

 private:
  QNetworkAccessManager manager_;
  QNetworkReply* current_ = nullptr;
};

}  // namespace updaters
