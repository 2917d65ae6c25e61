/*
 * Turns the parameters of device event calls into the texts kept for the host. An "event" goes
 * through toText whatever its type; an "enoevent" is checked first and then built field by field,
 * with its strings passed through escapeText.
 */
#include "commlib/EventRecords.h"

#include "xmlrpc/CLocaleNumbers.h"
#include "xmlrpc/XmlRpcException.h"

namespace commlib {

using XmlRpc::XmlRpcValue;

std::string deviceEventRecord(const XmlRpcValue& params) {
  if (!params.valid()) return "{}";
  // Only an array goes out as toText gives it; a lone value gets its braces here.
  if (params.getType() != XmlRpcValue::TypeArray) return "{" + params.toText() + "}";
  return params.toText();
}

std::string escapeText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\0') break;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\x0a";
    } else if (c == '\r') {
      out += "\\x0d";
    } else {
      out += c;
    }
  }
  return out;
}

std::string enoceanRecord(const XmlRpcValue& params) {
  if (params.getType() != XmlRpcValue::TypeArray || params.size() < 6)
    throw XmlRpc::XmlRpcException("type error: enoevent takes six parameters");
  const std::string& gateway = params[0];
  const std::string& device = params[1];
  const std::string& kind = params[2];
  const int type = params[3];
  // Only the low byte counts: type 326 is 0x146, which gives 0x46, the letter F.
  const char letter = static_cast<char>(type & 0xFF);
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
  // refused as control characters.
  if (static_cast<unsigned char>(letter) < 0x21 || letter == 0x7F)
    throw XmlRpc::XmlRpcException("type error: enoevent type is no letter");
  std::string value;
  if (letter == 'F') {
    // 21.456 is written as 21.46.
    value = XmlRpc::detail::formatDouble("%.2f", static_cast<const double&>(params[4]));
  } else if (letter == 'S') {
    value = "\"" + escapeText(static_cast<const std::string&>(params[4])) + "\"";
  } else {
    value = std::to_string(static_cast<const int&>(params[4]));
  }
  const int number = params[5];
  return "{" + escapeText(gateway) + "," + escapeText(device) + "," + escapeText(kind) + "," + letter + "," +
         value + "," + std::to_string(number) + "}";
}

}  // namespace commlib
