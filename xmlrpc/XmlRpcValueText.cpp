// The text form in which host programs receive values.
#include <cstdio>

#include "xmlrpc/CLocaleNumbers.h"
#include "xmlrpc/XmlRpcValue.h"

namespace XmlRpc {

std::string XmlRpcValue::toText() const {
  std::string out;
  writeText(out);
  return out;
}

// Appends to out and recurses for children. When readXml makes text straight from XML, it writes
// the brackets, commas and name order of arrays and structs itself, so a change to those here has
// to be made there too.
void XmlRpcValue::writeText(std::string& out) const {
  switch (type_) {
    case TypeInvalid:
      // An invalid value has a text, so unlike toBinary this form does not fail; an array holding
      // just one gives {nil}.
      out += "nil";
      return;
    case TypeBoolean:
      out += value_.asBool ? "true" : "false";
      return;
    case TypeInt:
      out += std::to_string(value_.asInt);
      return;
    case TypeDouble:
      out += detail::formatDouble(detail::kDoubleFormat, value_.asDouble);
      return;
    case TypeDateTime: {
      const struct tm& t = *value_.asTime;
      // Large enough for any fields: six ints of up to 11 characters, three separators and the
      // terminator make 70.
      char buffer[80];
      std::snprintf(buffer, sizeof buffer, "%4d%02d%02dT%02d:%02d:%02d", t.tm_year, t.tm_mon, t.tm_mday,
                    t.tm_hour, t.tm_min, t.tm_sec);
      out += buffer;
      return;
    }
    case TypeString:
      out.push_back('"');
      for (char c : *value_.asString) {
        if (c == '\0') break;  // the text ends at its first zero byte
        // Escaped so that a quote inside the text is not taken for the closing one: a"b is written
        // as "a\"b".
        if (c == '\\' || c == '"') {
          out.push_back('\\');
          out.push_back(c);
        } else if (c == '\n') {
          out += "\\x0a";
        } else if (c == '\r') {
          out += "\\x0d";
        } else {
          out.push_back(c);
        }
      }
      out.push_back('"');
      return;
    case TypeBase64: {
      static const char kHex[] = "0123456789ABCDEF";
      out.push_back('x');
      for (char c : *value_.asBinary) {
        // Made unsigned because a negative char would index outside kHex; the byte 0x1F gives 1F.
        auto b = static_cast<unsigned char>(c);
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
      }
      return;
    }
    case TypeArray: {
      out.push_back('{');
      bool first = true;
      for (const XmlRpcValue& element : *value_.asArray) {
        if (!first) out.push_back(',');
        first = false;
        element.writeText(out);
      }
      out.push_back('}');
      return;
    }
    case TypeStruct: {
      out.push_back('[');
      bool first = true;
      for (const auto& [name, member] : *value_.asStruct) {
        if (!first) out.push_back(',');
        first = false;
        // Names stand without quotes or escaping, in the order of the map.
        out += name;
        out.push_back(':');
        member.writeText(out);
      }
      out.push_back(']');
      return;
    }
  }
}

}  // namespace XmlRpc
