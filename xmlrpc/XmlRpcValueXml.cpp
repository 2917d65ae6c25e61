// The XML form of a value: written without any white space, read leniently.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "xmlrpc/Base64.h"
#include "xmlrpc/CLocaleNumbers.h"
#include "xmlrpc/XmlRpcUtil.h"
#include "xmlrpc/XmlRpcValue.h"

namespace XmlRpc {
namespace {

// XML base64 text breaks its line after every 18 groups (72 characters).
constexpr int kBase64GroupsPerLine = 18;

// The number text at offset: up to the next tag (a number never holds a
// '<'), so that it is read as from a text that ends there.
std::string numberText(std::string_view xml, int offset) {
  const std::size_t from = static_cast<std::size_t>(offset);
  if (from >= xml.size()) return {};
  return std::string(xml.substr(from, xml.find('<', from) - from));
}

// A decimal integer at offset, read as strtol reads it; it must fit 32 bits.
bool readInt(std::string_view xml, int& offset, int& out) {
  const std::string text = numberText(xml, offset);
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(start, &end, 10);
  if (end == start || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
  offset += static_cast<int>(end - start);
  out = static_cast<int>(value);
  return true;
}

bool readDouble(std::string_view xml, int& offset, double& out) {
  const std::string text = numberText(xml, offset);
  const char* start = text.c_str();
  char* end = nullptr;
  double value = detail::parseDouble(start, &end);
  if (end == start) return false;
  offset += static_cast<int>(end - start);
  out = value;
  return true;
}

// The raw text from offset up to the next '<'; false when there is none.
bool readUpToTag(std::string_view xml, int& offset, std::string& out) {
  std::size_t lt = xml.find('<', static_cast<std::size_t>(offset));
  if (lt == std::string::npos) return false;
  out.assign(xml.substr(static_cast<std::size_t>(offset), lt - static_cast<std::size_t>(offset)));
  offset = static_cast<int>(lt);
  return true;
}

constexpr std::string_view kCdataOpen = "<![CDATA[";
constexpr std::string_view kCdataClose = "]]>";

bool cdataAt(std::string_view xml, std::size_t pos) {
  return xml.compare(pos, kCdataOpen.size(), kCdataOpen) == 0;
}

// String text up to the next tag: entity-coded text and CDATA sections
// (taken as they stand) in any mix. False when no tag follows or a CDATA
// section is not closed.
bool readStringText(std::string_view xml, int& offset, std::string& out) {
  std::size_t pos = static_cast<std::size_t>(offset);
  std::string text;
  for (;;) {
    std::size_t lt = xml.find('<', pos);
    if (lt == std::string::npos) return false;
    text += decodeEntities(xml.substr(pos, lt - pos));
    if (!cdataAt(xml, lt)) {
      pos = lt;
      break;
    }
    std::size_t close = xml.find(kCdataClose, lt + kCdataOpen.size());
    if (close == std::string::npos) return false;
    text.append(xml.substr(lt + kCdataOpen.size(), close - lt - kCdataOpen.size()));
    pos = close + kCdataClose.size();
  }
  out = std::move(text);
  offset = static_cast<int>(pos);
  return true;
}

bool readDateTime(std::string_view xml, int& offset, struct tm& out) {
  int pos = offset;
  std::string text;
  if (!readUpToTag(xml, pos, text)) return false;
  struct tm t {};
  if (std::sscanf(text.c_str(), "%4d%2d%2dT%2d:%2d:%2d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                  &t.tm_min, &t.tm_sec) != 6)
    return false;
  // Stored in the platform's convention, as the binary form has it.
  t.tm_year -= detail::kTmYearBase;
  t.tm_mon -= 1;
  t.tm_isdst = -1;
  out = t;
  offset = pos;
  return true;
}

}  // namespace

bool XmlRpcValue::fromXml(std::string_view xml, int& offset) {
  bool tooDeep = false;
  return fromXml(xml, offset, tooDeep);
}

bool XmlRpcValue::fromXml(std::string_view xml, int& offset, bool& tooDeep) {
  tooDeep = false;
  return readXml(xml, offset, 0, tooDeep, *this);
}

bool XmlRpcValue::xmlToText(std::string_view xml, int& offset, std::string& text) {
  bool tooDeep = false;
  return readXml(xml, offset, 0, tooDeep, text);
}

// The same reader for both outputs: the text form writes arrays and structs
// as writeText does (members in name order, the first of equal names),
// without making their values.
template <class Out>
bool XmlRpcValue::readXml(std::string_view xml, int& offset, int depth, bool& tooDeep, Out& out) {
  constexpr bool kText = std::is_same_v<Out, std::string>;
  const int saved = offset;
  std::size_t mark = 0;
  if constexpr (kText)
    mark = out.size();
  else
    out.invalidate();
  if (!tagFollows("<value>", xml, offset)) return false;
  if (depth >= detail::kMaxValueDepth) {
    tooDeep = true;
    offset = saved;
    return false;
  }
  const int afterValue = offset;
  // A CDATA section is string text, not a type element.
  std::string tag;
  int probe = offset;
  if (!tagFollows(kCdataOpen, xml, probe)) tag = nextTag(xml, offset);

  // A scalar: the value itself, or its text form appended.
  const auto take = [&out](XmlRpcValue&& value) {
    if constexpr (kText)
      value.writeText(out);
    else
      out = std::move(value);
  };
  bool ok = false;
  if (tag == "<boolean>") {
    int n = 0;
    ok = readInt(xml, offset, n) && (n == 0 || n == 1);
    if (ok) take(XmlRpcValue(n == 1));
  } else if (tag == "<i4>" || tag == "<int>") {
    int n = 0;
    ok = readInt(xml, offset, n);
    if (ok) take(XmlRpcValue(n));
  } else if (tag == "<double>") {
    double d = 0.0;
    ok = readDouble(xml, offset, d);
    if (ok) take(XmlRpcValue(d));
  } else if (tag.empty() || tag == "<string>" || tag == "</value>") {
    // "<value></value>" is the empty string: read again behind "<value>".
    if (tag == "</value>") offset = afterValue;
    std::string text;
    ok = readStringText(xml, offset, text);
    if (ok) take(XmlRpcValue(std::move(text)));
  } else if (tag == "<dateTime.iso8601>") {
    struct tm t {};
    ok = readDateTime(xml, offset, t);
    if (ok) take(XmlRpcValue(t));
  } else if (tag == "<base64>") {
    std::string text;
    ok = readUpToTag(xml, offset, text);
    if (ok) {
      std::string bytes = Base64DecodeLenient(text);
      take(XmlRpcValue(BinaryData(bytes.begin(), bytes.end())));
    }
  } else if (tag == "<array>") {
    if (tagFollows("<data>", xml, offset)) {
      if constexpr (kText) {
        out.push_back('{');
        bool first = true;
        for (;;) {
          const std::size_t before = out.size();
          if (!first) out.push_back(',');
          if (!readXml(xml, offset, depth + 1, tooDeep, out)) {
            out.resize(before);
            break;
          }
          first = false;
        }
        out.push_back('}');
      } else {
        ValueArray elements;
        for (;;) {
          XmlRpcValue element;
          if (!readXml(xml, offset, depth + 1, tooDeep, element)) break;
          elements.push_back(std::move(element));
        }
        if (!tooDeep) {
          out.type_ = TypeArray;
          out.value_.asArray = new ValueArray(std::move(elements));
        }
      }
      if (!tooDeep) {
        tagFollows("</data>", xml, offset);
        ok = true;
      }
    }
  } else if (tag == "<struct>") {
    std::conditional_t<kText, std::vector<std::pair<std::string, std::string>>, ValueStruct> members;
    ok = true;
    while (tagFollows("<member>", xml, offset)) {
      std::string name = decodeEntities(tagContent("<name>", xml, offset));
      std::conditional_t<kText, std::string, XmlRpcValue> member;
      if (!readXml(xml, offset, depth + 1, tooDeep, member)) {
        ok = false;
        break;
      }
      if constexpr (kText)
        members.emplace_back(std::move(name), std::move(member));
      else
        members.emplace(std::move(name), std::move(member));  // the first one wins
      tagFollows("</member>", xml, offset);
    }
    if (ok) {
      if constexpr (kText) {
        // As the tree keeps them: by name, the first one of equal names.
        std::stable_sort(members.begin(), members.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        out.push_back('[');
        for (std::size_t i = 0; i < members.size(); ++i) {
          if (i > 0 && members[i].first == members[i - 1].first) continue;
          if (i > 0) out.push_back(',');
          out += members[i].first;
          out.push_back(':');
          out += members[i].second;
        }
        out.push_back(']');
      } else {
        out.type_ = TypeStruct;
        out.value_.asStruct = new ValueStruct(std::move(members));
      }
    }
  }

  if (!ok) {
    if constexpr (kText)
      out.resize(mark);
    else
      out.invalidate();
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
      char buffer[80];
      int length =
          std::snprintf(buffer, sizeof buffer, "%4d%02d%02dT%02d:%02d:%02d", t.tm_year + detail::kTmYearBase,
                        t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
      out += "<value><dateTime.iso8601>";
      out.append(buffer, length < 18 ? static_cast<std::size_t>(length) : 18);  // at most 18 characters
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
