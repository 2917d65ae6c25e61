/*
 * Carries the text exchanges of the network jobs. A plain exchange uses tcpConnect, socketSendText
 * and readAnswer in that order on one connection, which readAnswer closes at the end. httpGetText
 * does its exchange through a request object instead and reports failure inside the returned text.
 * Both ways hold an answer to the same size limit and log when it was cut.
 */
#include "engine/core/interp/NetText.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "xmlrpc/ChttpsRequest.h"
#include "xmlrpc/HttpAnswerFraming.h"

namespace engine::interp {

using XmlRpc::net::Connection;
using XmlRpc::net::Status;

int tcpConnect(Connection& connection, const std::string& host, int port, int timeoutMs) {
  // Checked before the cast to 16 bits, where 65537 would turn into port 1.
  if (port < 1 || port > 65535) return kTcpConnectFailed;
  switch (connection.connect(host, static_cast<std::uint16_t>(port), timeoutMs)) {
    case Status::Ok:
      return 0;
    case Status::NoSocket:
      return kTcpNoSocket;
    case Status::NoHost:
      return kTcpUnknownHost;
    default:
      connection.close();
      return kTcpConnectFailed;
  }
}

bool socketSendText(Connection& connection, std::string_view text, int timeoutMs) {
  return connection.sendAll(text, timeoutMs) == Status::Ok;
}

std::string readAnswer(Connection& connection, int deadlineSeconds, EngineLog& log,
                       const std::string& source) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(deadlineSeconds);
  std::string answer;
  bool cut = false;
  for (;;) {
    // Worked out anew for each piece, so a peer that sends slowly cannot stretch the answer far
    // past the one deadline.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    if (answer.size() >= kAnswerLimit) {
      // One byte more tells whether the peer had more to send.
      std::string probe;
      if (connection.receive(probe, 1, 0) == Status::Ok && !probe.empty()) cut = true;
      break;
    }
    // Near the limit the piece shrinks: with 511000 bytes held, 999 are asked for instead of 8192.
    const std::size_t room = kAnswerLimit - answer.size();
    const Status status =
        connection.receive(answer, room < kAnswerPiece ? room : kAnswerPiece, static_cast<int>(left));
    if (status != Status::Ok) break;
    if (XmlRpc::FindHttpAnswerEnd(answer).state == XmlRpc::HttpAnswerEnd::Complete) break;
  }
  connection.close();
  if (cut) log.writeLog(1, kMsgAnswerCut, source);
  return answer;
}

std::string httpGetText(const std::string& url, int port, EngineLog& log, const std::atomic<bool>* cancel) {
  if (url.empty()) return kHttpNoUrl;
  ChttpsRequest request;
  request.setCancel(cancel);
  std::optional<std::string> answer;
  try {
    answer = request.Fetch(encodeUrlBytes(url), port);
  } catch (...) {
    return kHttpRequestFailed;
  }
  if (!answer) return kHttpRequestFailed;
  if (answer->size() > kAnswerLimit) {
    answer->resize(kAnswerLimit);
    log.writeLog(1, kMsgAnswerCut, request.host());
  }
  return std::move(*answer);
}

std::string encodeUrlBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F) {
      // Room for the percent sign, two hex digits and the closing zero: byte 0xFC gives "%FC". A
      // percent sign in the text itself passes unchanged, so escapes already present are not
      // escaped twice.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace engine::interp
