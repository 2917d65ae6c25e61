#pragma once
// The engine's own plain TCP requests and its one HTTP or HTTPS GET: a
// connection with bounded waits, an answer read to a deadline and a bound,
// and the URL encoding that keeps a text from changing a request line.
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/EngineLog.h"
#include "xmlrpc/NetConnection.h"

namespace engine::interp {

// Results of tcpConnect.
inline constexpr int kTcpNoSocket = -102;
inline constexpr int kTcpUnknownHost = -104;
inline constexpr int kTcpConnectFailed = -106;

// An answer keeps at most this many bytes; a longer one is cut with a log line.
inline constexpr std::size_t kAnswerLimit = 511999;
inline constexpr std::size_t kAnswerPiece = 8192;

inline constexpr char kHttpNoUrl[] = "*ERROR - Keine URL angegeben";
inline constexpr char kHttpRequestFailed[] = "*ERROR - Calling HTTP-Request";
inline constexpr char kMsgAnswerCut[] = "Antwort gek\xFCrzt auf 511999 Bytes von ";

// Connects to host:port; 0, or one of the codes above.
int tcpConnect(XmlRpc::net::Connection& connection, const std::string& host, int port, int timeoutMs);
// The whole text; false when sending failed.
bool socketSendText(XmlRpc::net::Connection& connection, std::string_view text, int timeoutMs);
// Reads until the peer ends the answer or closes, or the deadline passes;
// an answer beyond the bound is cut and logged with `source`.
std::string readAnswer(XmlRpc::net::Connection& connection, int deadlineSeconds, EngineLog& log,
                       const std::string& source);

// One GET; the answer, or an "*ERROR" text. Bounded like readAnswer.
std::string httpGetText(const std::string& url, int port, EngineLog& log,
                        const std::atomic<bool>* cancel = nullptr);

// Every byte that is a blank, a control character or not ASCII as "%XX":
// what is left cannot end a request line or start a header.
std::string encodeUrlBytes(std::string_view text);

}  // namespace engine::interp
