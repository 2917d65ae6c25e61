/*
 * Turns job operands into request texts and network answers back into values, keeping no state
 * between calls. For an SMS, smsSender and smsMessageText prepare the parts that smsUrl joins into
 * one request. For a central variable, setVariableScript or getVariableScript writes the script,
 * scriptRequest wraps it in an HTTP POST, and variableAnswer followed by variableValueFor gets
 * from the reply to a typed value. Escaping has to happen exactly once: smsUrl escapes the code,
 * receiver and sender itself, but takes the message text already escaped.
 */
#include "engine/core/interp/JobTexts.h"

#include <cstdio>

#include "engine/core/ValueConvert.h"
#include "xmlrpc/OwnedStringHelpers.h"

namespace engine::interp {

namespace {

// The search resumes behind the inserted text, so a replacement is never searched again.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string percent(unsigned char c) {
  char escaped[4];
  std::snprintf(escaped, sizeof escaped, "%%%02X", c);
  return escaped;
}

}  // namespace

std::string smsMessageText(std::string_view input) {
  std::string text(input);
  // This has to run first: the later steps insert escapes whose "%" it would turn into blanks.
  // "a%b" becomes "a b" here and "a%2Bb" further down.
  for (const char* c : {"%", "&", "+", "\xA7"}) replaceAll(text, c, " ");
  replaceAll(text, "#", "%23");
  const std::pair<const char*, const char*> letters[] = {{"\xE4", "ae"}, {"\xF6", "oe"}, {"\xFC", "ue"},
                                                         {"\xC4", "Ae"}, {"\xD6", "Oe"}, {"\xDC", "Ue"},
                                                         {"\xDF", "ss"}};
  for (auto [from, to] : letters) replaceAll(text, from, to);
  replaceAll(text, " ", "%2B");
  replaceAll(text, "!", "%21");
  replaceAll(text, "?", "%3F");
  // What the replacements leave of control and non-ASCII bytes, and the
  // query's own separators, would change the request.
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // "%" itself passes unchanged, because those still in the text belong to the escapes made
    // above.
    out += c < 0x20 || c >= 0x7F || c == '=' || c == '"' || c == '<' || c == '>' ? percent(c)
                                                                                 : std::string(1, ch);
  }
  // The limit counts escaped characters, so a blank in the message uses three of the 320.
  if (out.size() > kSmsTextMaximum) {
    out.resize(kSmsTextMaximum);
    // A cut escape would reach the gateway as a broken one.
    const std::size_t last = out.rfind('%');
    // With 320 characters, a "%" at 318 has only one digit left (321 > 320) and is cut off; one at
    // 317 is complete and stays.
    if (last != std::string::npos && last + 3 > out.size()) out.resize(last);
  }
  return out;
}

// The cut counts raw characters, since smsUrl escapes the sender only afterwards.
std::string smsSender(std::string_view input) {
  std::string sender(input.substr(0, kSmsSenderMaximum));
  if (sender.empty()) return "x";
  for (char& c : sender)
    if (c == ' ') c = '-';
  return sender;
}

// "%" is escaped too, so text must not pass through twice: "a b" gives "a%20b", and a second pass
// would give "a%2520b".
std::string encodeQueryValue(std::string_view text) {
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '+';
    out += plain ? std::string(1, ch) : percent(c);
  }
  return out;
}

std::string smsUrl(std::string_view gateway, std::string_view code, std::string_view receiver,
                   std::string_view sender, std::string_view text) {
  std::string url(gateway);
  url += "/sms/SendSMS.php?smscode=";
  url += encodeQueryValue(code);
  url += "&to=";
  url += encodeQueryValue(receiver);
  url += "&from=";
  url += encodeQueryValue(sender);
  url += "&text=";
  // Appended as it is, because smsMessageText has already escaped it.
  url += text;
  return url;
}

DirectRequest directRequest(std::string url) {
  // The "*" goes first, otherwise the scheme behind it would not be found at position 0.
  if (!url.empty() && url.front() == '*') url.erase(0, 1);
  if (url.compare(0, 7, "http://") == 0) url.erase(0, 7);
  DirectRequest r;
  const std::size_t slash = url.size() > 9 ? url.find('/', 9) : std::string::npos;
  if (slash != std::string::npos && slash > 1) {
    r.host = url.substr(0, slash);
    r.path = url.substr(slash);
  } else {
    r.host = url;
  }
  r.text =
      "GET " + r.path + " HTTP/1.1\r\nHost:" + r.host + " \r\nContent-Type: text/html, text/plain\r\n\r\n";
  return r;
}

std::string setVariableScript(std::string_view name, const ValueRecord& value) {
  std::string v;
  if (value.type == ValueType::Text) {
    v = "\"" + value.text.value_or("") + "\"";
  } else {
    // Converted in a copy, as the caller's value is const. If no text comes out, the whole-number
    // field is written instead.
    ValueRecord text = value;
    convertValue(ValueType::Text, text, nullptr);
    v = text.text && !text.text->empty() ? *text.text
                                         : std::to_string(static_cast<std::int32_t>(value.number));
  }
  return "var sysval = dom.GetObject(\"" + std::string(name) + "\");\r\nvar Result = sysval.State(" + v +
         ");\r\n";
}

std::string getVariableScript(std::string_view name) {
  // A leading "*" calls a method of system instead of reading an object: "*Name" becomes
  // "system.Name()". Both forms leave the result in VARVAL, the tag variableAnswer looks for.
  if (!name.empty() && name.front() == '*')
    return "var VARVAL = system." + std::string(name.substr(1)) + "();";
  return "var sysval = dom.GetObject(\"" + std::string(name) + "\");\r\nvar VARVAL = sysval.State();\r\n";
}

std::string scriptRequest(const std::string& script) {
  std::size_t length = script.size();
  // Content-Length leaves out one line break at the script's end, and the one appended below:
  // "abc\r\n" counts as 3.
  if (length >= 2 && script.compare(length - 2, 2, "\r\n") == 0) length -= 2;
  return "POST /Test.exe HTTP/1.1\r\nHost: " + std::string(kCentralHostName) +
         "\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n" + script +
         "\r\n";
}

std::optional<std::string> variableAnswer(std::string_view answer) {
  const std::size_t open = answer.find("<VARVAL>");
  if (open == std::string_view::npos) return std::nullopt;
  // 8 is the length of "<VARVAL>". An empty element gives an empty string, which is not the same
  // as no answer.
  const std::size_t from = open + 8;
  const std::size_t close = answer.find("</VARVAL>", from);
  if (close == std::string_view::npos) return std::nullopt;
  return std::string(answer.substr(from, close - from));
}

ValueRecord variableValueFor(ValueType target, std::string text) {
  if (target != ValueType::Text) {
    if (text == "true") text = "1";
    if (text == "false") text = "0";
  }
  // The fraction is cut, not rounded: "21.9" gives 21. Other targets, Real included, get a text
  // record.
  if (target == ValueType::List || target == ValueType::Integer) {
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos && dot > 0) text.resize(dot);
    return ValueRecord::integer(XmlRpc::StringToInt(text));
  }
  return ValueRecord::textValue(std::move(text));
}

std::string smsAnswerText(std::string answer) {
  if (answer.compare(0, 4, "HTTP") != 0) return answer;
  const std::size_t sep = answer.find("\r\n\r\n");
  // Needs more than four characters behind the blank line, so the start at sep + 8 lies inside the
  // answer. A body "abcd123\nxyz" yields "123".
  if (sep == std::string::npos || answer.size() - (sep + 4) <= 4) return answer;
  answer = answer.substr(std::min(answer.size(), sep + 8));
  const std::size_t lf = answer.find('\n');
  if (lf != std::string::npos) answer.resize(lf);
  return answer;
}

std::optional<bool> stateReadAnswer(std::string_view answer) {
  constexpr std::size_t kSearchFrom = 120;
  const std::size_t at = answer.find("STATE=", kSearchFrom);
  if (at == std::string_view::npos || at <= kSearchFrom) return std::nullopt;
  // "STATE=" has six characters, so offset 7 is the second one of the value: "ON" has "N" there,
  // "OFF" has "F". An answer that ends earlier counts as off.
  return at + 7 < answer.size() && answer[at + 7] == 'N';
}

}  // namespace engine::interp
