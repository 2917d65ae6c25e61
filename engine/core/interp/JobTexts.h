#pragma once
// The texts of the network jobs: the SMS request, the central's scripts and
// their answers, and the direct-mode request line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ValueRecord.h"

namespace engine::interp {

inline constexpr std::size_t kSmsCodeMinimum = 10;
inline constexpr std::size_t kSmsSenderMaximum = 11;
inline constexpr std::size_t kSmsTextMaximum = 320;
inline constexpr char kSmsNoCode[] = "*ERROR - Kein SMS-Code";

// The message text made URL-safe as the gateway expects it, cut to 320
// characters without leaving half an escape.
std::string smsMessageText(std::string_view text);
// The sender cut to 11 characters, blanks as "-"; "x" when empty.
std::string smsSender(std::string_view sender);
// The gateway request: base + "/sms/SendSMS.php?smscode=..&to=..&from=..&text=..".
std::string smsUrl(std::string_view gateway, std::string_view code, std::string_view receiver,
                   std::string_view sender, std::string_view text);
// A query value with every byte outside the unreserved set and "+" as "%XX".
std::string encodeQueryValue(std::string_view text);

// Direct mode: the URL split into host and path, the request text.
struct DirectRequest {
  std::string host;
  std::string path;
  std::string text;
};
DirectRequest directRequest(std::string url);

// The scripts of the central's script interface and the request around one.
std::string setVariableScript(std::string_view name, const ValueRecord& value);
std::string getVariableScript(std::string_view name);
std::string scriptRequest(const std::string& script);
// The text between "<VARVAL>" and "</VARVAL>"; none when absent.
std::optional<std::string> variableAnswer(std::string_view answer);
// The read value in the target's type: text, or a whole number for lists
// and integers, with "true" and "false" as 1 and 0 for every type but text.
ValueRecord variableValueFor(ValueType target, std::string text);

// The gateway's answer: the text from 8 characters behind the header's end
// up to its first line feed; the whole answer when it has no such part.
std::string smsAnswerText(std::string answer);
// A state read's answer: "STATE=" found beyond index 120; on when the
// character 7 places behind it is "N". None when there is no state.
std::optional<bool> stateReadAnswer(std::string_view answer);

// The name in the "Host:" line of the central's script requests.
inline constexpr char kCentralHostName[] = "ccu";

}  // namespace engine::interp
