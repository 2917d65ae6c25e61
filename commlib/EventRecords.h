#pragma once
// The texts that device events leave in the event buffer.
#include <string>

#include "xmlrpc/XmlRpcValue.h"

namespace commlib {

// An "event" call: the text form of its parameter array ("{}" for none).
std::string deviceEventRecord(const XmlRpc::XmlRpcValue& params);

// An "enoevent" call [gateway, device, kind, type, value, number]:
// "{" gateway "," device "," kind "," letter "," value "," number "}", the
// texts escaped as in the text form, the value by the type's low byte: "F"
// a real with two decimals ("." as decimal point), "S" a string in double
// quotes, any other an integer. Throws XmlRpcException for parameters of
// the wrong kind or a type byte that is no printable letter.
std::string enoceanRecord(const XmlRpc::XmlRpcValue& params);

// Quote, backslash, line feed and carriage return escaped as the text form
// escapes them; the text ends at a zero byte.
std::string escapeText(const std::string& text);

}  // namespace commlib
