// The XML form of a value: written without any white space, read leniently.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "xmlrpc/Base64.h"
#include "xmlrpc/CLocaleNumbers.h"
#include "xmlrpc/XmlRpcUtil.h"
#include "xmlrpc/XmlRpcValue.h"

namespace XmlRpc {
namespace {

// XML base64 text breaks its line after every 18 groups (72 characters).
constexpr int kBase64GroupsPerLine = 18;

// A decimal integer at offset, read as strtol reads it; it must fit 32 bits.
bool readInt(const std::string& xml, int& offset, int& out) {
  const char* start = xml.c_str() + offset;
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(start, &end, 10);
  if (end == start || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
  offset += static_cast<int>(end - start);
  out = static_cast<int>(value);
  return true;
}

bool readDouble(const std::string& xml, int& offset, double& out) {
  const char* start = xml.c_str() + offset;
  char* end = nullptr;
  double value = detail::parseDouble(start, &end);
  if (end == start) return false;
  offset += static_cast<int>(end - start);
  out = value;
  return true;
}

// The raw text from offset up to the next '<'; false when there is none.
bool readUpToTag(const std::string& xml, int& offset, std::string& out) {
  std::size_t lt = xml.find('<', static_cast<std::size_t>(offset));
  if (lt == std::string::npos) return false;
  out.assign(xml, static_cast<std::size_t>(offset), lt - static_cast<std::size_t>(offset));
  offset = static_cast<int>(lt);
  return true;
}

bool readDateTime(const std::string& xml, int& offset, struct tm& out) {
  int pos = offset;
  std::string text;
  if (!readUpToTag(xml, pos, text)) return false;
  struct tm t {};
  if (std::sscanf(text.c_str(), "%4d%2d%2dT%2d:%2d:%2d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                  &t.tm_min, &t.tm_sec) != 6)
    return false;
  t.tm_isdst = -1;
  out = t;
  offset = pos;
  return true;
}

}  // namespace

bool XmlRpcValue::fromXml(const std::string& xml, int& offset) {
  bool tooDeep = false;
  return fromXml(xml, offset, tooDeep);
}

bool XmlRpcValue::fromXml(const std::string& xml, int& offset, bool& tooDeep) {
  tooDeep = false;
  return readXml(xml, offset, 0, tooDeep);
}

bool XmlRpcValue::readXml(const std::string& xml, int& offset, int depth, bool& tooDeep) {
  const int saved = offset;
  invalidate();
  if (!tagFollows("<value>", xml, offset)) return false;
  if (depth >= detail::kMaxValueDepth) {
    tooDeep = true;
    offset = saved;
    return false;
  }
  const int afterValue = offset;
  const std::string tag = nextTag(xml, offset);

  bool ok = false;
  if (tag == "<boolean>") {
    int n = 0;
    ok = readInt(xml, offset, n) && (n == 0 || n == 1);
    if (ok) *this = XmlRpcValue(n == 1);
  } else if (tag == "<i4>" || tag == "<int>") {
    int n = 0;
    ok = readInt(xml, offset, n);
    if (ok) *this = XmlRpcValue(n);
  } else if (tag == "<double>") {
    double d = 0.0;
    ok = readDouble(xml, offset, d);
    if (ok) *this = XmlRpcValue(d);
  } else if (tag.empty() || tag == "<string>" || tag == "</value>") {
    // "<value></value>" is the empty string: read again behind "<value>".
    if (tag == "</value>") offset = afterValue;
    std::string text;
    ok = readUpToTag(xml, offset, text);
    if (ok) *this = XmlRpcValue(decodeEntities(text));
  } else if (tag == "<dateTime.iso8601>") {
    struct tm t {};
    ok = readDateTime(xml, offset, t);
    if (ok) *this = XmlRpcValue(t);
  } else if (tag == "<base64>") {
    std::string text;
    ok = readUpToTag(xml, offset, text);
    if (ok) {
      std::string bytes = Base64DecodeLenient(text);
      *this = XmlRpcValue(BinaryData(bytes.begin(), bytes.end()));
    }
  } else if (tag == "<array>") {
    if (tagFollows("<data>", xml, offset)) {
      ValueArray elements;
      for (;;) {
        XmlRpcValue element;
        if (!element.readXml(xml, offset, depth + 1, tooDeep)) break;
        elements.push_back(std::move(element));
      }
      if (!tooDeep) {
        tagFollows("</data>", xml, offset);
        type_ = TypeArray;
        value_.asArray = new ValueArray(std::move(elements));
        ok = true;
      }
    }
  } else if (tag == "<struct>") {
    ValueStruct members;
    ok = true;
    while (tagFollows("<member>", xml, offset)) {
      std::string name = decodeEntities(tagContent("<name>", xml, offset));
      XmlRpcValue member;
      if (!member.readXml(xml, offset, depth + 1, tooDeep)) {
        ok = false;
        break;
      }
      members.emplace(std::move(name), std::move(member));  // the first one wins
      tagFollows("</member>", xml, offset);
    }
    if (ok) {
      type_ = TypeStruct;
      value_.asStruct = new ValueStruct(std::move(members));
    }
  }

  if (!ok) {
    invalidate();
    offset = saved;
    return false;
  }
  skipPastTag("</value>", xml, offset);
  return true;
}

std::string XmlRpcValue::toXml() const {
  std::string out;
  writeXml(out);
  return out;
}

void XmlRpcValue::writeXml(std::string& out) const {
  switch (type_) {
    case TypeInvalid:
      return;
    case TypeBoolean:
      out += value_.asBool ? "<value><boolean>1</boolean></value>" : "<value><boolean>0</boolean></value>";
      return;
    case TypeInt:
      out += "<value><i4>";
      out += std::to_string(value_.asInt);
      out += "</i4></value>";
      return;
    case TypeDouble:
      out += "<value><double>";
      out += detail::formatDouble(detail::kDoubleFormat, value_.asDouble);
      out += "</double></value>";
      return;
    case TypeString:
      out += "<value>";
      out += encodeEntities(*value_.asString);
      out += "</value>";
      return;
    case TypeDateTime: {
      const struct tm& t = *value_.asTime;
      char buffer[19];  // at most 18 characters
      std::snprintf(buffer, sizeof buffer, "%4d%02d%02dT%02d:%02d:%02d", t.tm_year, t.tm_mon, t.tm_mday,
                    t.tm_hour, t.tm_min, t.tm_sec);
      out += "<value><dateTime.iso8601>";
      out += buffer;
      out += "</dateTime.iso8601></value>";
      return;
    }
    case TypeBase64:
      out += "<value><base64>";
      out += Base64Encode(reinterpret_cast<const unsigned char*>(value_.asBinary->data()),
                          value_.asBinary->size(), kBase64GroupsPerLine);
      out += "</base64></value>";
      return;
    case TypeArray:
      out += "<value><array><data>";
      for (const XmlRpcValue& element : *value_.asArray) element.writeXml(out);
      out += "</data></array></value>";
      return;
    case TypeStruct:
      out += "<value><struct>";
      for (const auto& [name, member] : *value_.asStruct) {
        out += "<member><name>";
        out += encodeEntities(name);
        out += "</name>";
        member.writeXml(out);
        out += "</member>";
      }
      out += "</struct></value>";
      return;
  }
}

}  // namespace XmlRpc
