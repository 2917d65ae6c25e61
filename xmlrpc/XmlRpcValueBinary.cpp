// The compact binary form of the "Bin" framing: a 32-bit big-endian type
// code, then the payload; every number is a 32-bit big-endian integer.
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>

#include "xmlrpc/CLocaleNumbers.h"
#include "xmlrpc/XmlRpcValue.h"

namespace XmlRpc {
namespace {

// These numbers are part of the byte format and differ from XmlRpcValue::Type, where int is 2 and
// boolean 1, so the two must not be cast into each other.
enum BinaryCode : std::uint32_t {
  kBinInt = 1,
  kBinBoolean = 2,
  kBinString = 3,
  kBinDouble = 4,
  kBinDateTime = 5,
  kBinBase64 = 6,
  kBinArray = 256,
  kBinStruct = 257,
};

constexpr double kMantissaScale = 1073741824.0;  // 2^30

// Shifts rather than a memory copy, so the byte order does not depend on the machine: 257 gives
// the bytes 0, 0, 1, 1.
void put32(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

void putSigned(std::string& out, std::int32_t v) {
  put32(out, static_cast<std::uint32_t>(v));
}

// No terminator and no padding: "ab" gives the length bytes 0, 0, 0, 2 and then the two
// characters.
void putBytes(std::string& out, const char* data, std::size_t size) {
  putSigned(out, static_cast<std::int32_t>(size));
  out.append(data, size);
}

// A position behind the end yields 0, where the plain subtraction would wrap to a huge number.
std::size_t remaining(const std::string& bytes, std::size_t pos) {
  return pos <= bytes.size() ? bytes.size() - pos : 0;
}

bool get32(const std::string& bytes, std::size_t& pos, std::uint32_t& v) {
  if (remaining(bytes, pos) < 4) return false;
  // Read as unsigned: a plain char of 0x80 or more may be negative and would spread its sign into
  // the higher bytes.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
  v = std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
  pos += 4;
  return true;
}

bool getSigned(const std::string& bytes, std::size_t& pos, std::int32_t& v) {
  std::uint32_t u = 0;
  if (!get32(bytes, pos, u)) return false;
  v = static_cast<std::int32_t>(u);
  return true;
}

// A length that is not negative and fits into what is left.
bool getLength(const std::string& bytes, std::size_t& pos, std::size_t& length) {
  std::int32_t n = 0;
  if (!getSigned(bytes, pos, n) || n < 0) return false;
  if (static_cast<std::size_t>(n) > remaining(bytes, pos)) return false;
  length = static_cast<std::size_t>(n);
  return true;
}

}  // namespace

std::string XmlRpcValue::toBinary() const {
  std::string out;
  // A failure deep in the tree leaves out half written, so it is dropped here.
  if (!writeBinary(out)) return {};
  return out;
}

bool XmlRpcValue::writeBinary(std::string& out) const {
  switch (type_) {
    case TypeInvalid:
      return false;
    case TypeInt:
      put32(out, kBinInt);
      putSigned(out, value_.asInt);
      return true;
    case TypeBoolean:
      put32(out, kBinBoolean);
      out.push_back(value_.asBool ? 1 : 0);
      return true;
    case TypeString:
      // The length is written as a signed 32-bit number, so a longer string has no binary form.
      if (value_.asString->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return false;
      put32(out, kBinString);
      putBytes(out, value_.asString->data(), value_.asString->size());
      return true;
    case TypeDouble: {
      // Infinity and NaN have no mantissa and exponent.
      if (!std::isfinite(value_.asDouble)) return false;
      int exponent = 0;
      // frexp gives a fraction with a magnitude from 0.5 to just below 1 (0 for zero), which fits
      // 32 bits after scaling: 1.5 is 0.75 * 2^1, written as 805306368 and 1. The cast drops what
      // lies beyond 30 bits, so 0.1 does not come back exactly.
      double fraction = std::frexp(value_.asDouble, &exponent);
      put32(out, kBinDouble);
      putSigned(out, static_cast<std::int32_t>(fraction * kMantissaScale));
      putSigned(out, exponent);
      return true;
    }
    case TypeDateTime: {
      // timegm may rewrite the fields it is given, so it works on a copy and the value stays as it
      // was.
      struct tm t = *value_.asTime;
      std::time_t seconds = timegm(&t);
      if (seconds < std::numeric_limits<std::int32_t>::min() ||
          seconds > std::numeric_limits<std::int32_t>::max())
        return false;
      put32(out, kBinDateTime);
      putSigned(out, static_cast<std::int32_t>(seconds));
      return true;
    }
    case TypeBase64:
      if (value_.asBinary->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return false;
      put32(out, kBinBase64);
      putBytes(out, value_.asBinary->data(), value_.asBinary->size());
      return true;
    case TypeArray:
      put32(out, kBinArray);
      putSigned(out, static_cast<std::int32_t>(value_.asArray->size()));
      // One element without a binary form fails the whole array and, through the recursion, the
      // whole tree.
      for (const XmlRpcValue& element : *value_.asArray)
        if (!element.writeBinary(out)) return false;
      return true;
    case TypeStruct:
      put32(out, kBinStruct);
      putSigned(out, static_cast<std::int32_t>(value_.asStruct->size()));
      for (const auto& [name, member] : *value_.asStruct) {
        putBytes(out, name.data(), name.size());
        if (!member.writeBinary(out)) return false;
      }
      return true;
  }
  return false;
}

bool XmlRpcValue::fromBinary(const std::string& bytes, int& offset) {
  return readBinary(bytes, offset, 0);
}

// Reads one value and calls itself for each child of an array or struct. The work is done on pos;
// offset moves only on success, and on failure the value ends invalid.
bool XmlRpcValue::readBinary(const std::string& bytes, int& offset, int depth) {
  invalidate();
  // Children are read with depth + 1, so this limit bounds the recursion on nested input.
  if (offset < 0 || depth >= detail::kMaxValueDepth) return false;
  std::size_t pos = static_cast<std::size_t>(offset);
  std::uint32_t code = 0;
  if (!get32(bytes, pos, code)) return false;

  bool ok = false;
  switch (code) {
    case kBinInt: {
      std::int32_t n = 0;
      ok = getSigned(bytes, pos, n);
      if (ok) *this = XmlRpcValue(static_cast<int>(n));
      break;
    }
    case kBinBoolean:
      // The flag takes one byte, not four; any nonzero value reads as true.
      if (remaining(bytes, pos) >= 1) {
        *this = XmlRpcValue(bytes[pos] != 0);
        pos += 1;
        ok = true;
      }
      break;
    case kBinString:
    case kBinBase64: {
      std::size_t length = 0;
      if (!getLength(bytes, pos, length)) break;
      if (code == kBinString)
        *this = XmlRpcValue(bytes.substr(pos, length));
      else
        *this = XmlRpcValue(BinaryData(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                                       bytes.begin() + static_cast<std::ptrdiff_t>(pos + length)));
      pos += length;
      ok = true;
      break;
    }
    case kBinDouble: {
      std::int32_t mantissa = 0, exponent = 0;
      ok = getSigned(bytes, pos, mantissa) && getSigned(bytes, pos, exponent);
      // Undoes the writer's split: 805306368 / 2^30 is 0.75, and with exponent 1 the result is
      // 1.5.
      if (ok) *this = XmlRpcValue(std::ldexp(mantissa / kMantissaScale, exponent));
      break;
    }
    case kBinDateTime: {
      std::int32_t seconds = 0;
      if (!getSigned(bytes, pos, seconds)) break;
      std::time_t t = seconds;
      struct tm broken {};
      // gmtime_r reads the seconds as UTC, matching timegm in the writer.
      ok = gmtime_r(&t, &broken) != nullptr;
      if (ok) *this = XmlRpcValue(broken);
      break;
    }
    case kBinArray: {
      std::int32_t count = 0;
      // Every element takes at least four bytes.
      if (!getSigned(bytes, pos, count) || count < 0 ||
          static_cast<std::size_t>(count) > remaining(bytes, pos) / 4)
        break;
      type_ = TypeArray;
      value_.asArray = new ValueArray();
      // The count was held against the bytes left, so a false count cannot ask for a huge block:
      // with 8 bytes left, at most 2 elements pass.
      value_.asArray->reserve(static_cast<std::size_t>(count));
      ok = true;
      for (std::int32_t i = 0; i < count && ok; ++i) {
        // The child moves this offset behind itself, which is where the next element begins.
        int at = static_cast<int>(pos);
        value_.asArray->emplace_back();
        ok = value_.asArray->back().readBinary(bytes, at, depth + 1);
        pos = static_cast<std::size_t>(at);
      }
      break;
    }
    case kBinStruct: {
      std::int32_t count = 0;
      if (!getSigned(bytes, pos, count) || count < 0 ||
          static_cast<std::size_t>(count) > remaining(bytes, pos) / 4)
        break;
      type_ = TypeStruct;
      value_.asStruct = new ValueStruct();
      ok = true;
      for (std::int32_t i = 0; i < count && ok; ++i) {
        std::size_t length = 0;
        if (!getLength(bytes, pos, length)) {
          ok = false;
          break;
        }
        std::string name = bytes.substr(pos, length);
        pos += length;
        int at = static_cast<int>(pos);
        XmlRpcValue& member = (*value_.asStruct)[name];  // the last one wins
        // readBinary first invalidates the member, so a repeated name loses its earlier value
        // before the new one is read.
        ok = member.readBinary(bytes, at, depth + 1);
        pos = static_cast<std::size_t>(at);
      }
      break;
    }
    default:
      break;
  }

  if (!ok) {
    // Also frees the children read before the failure.
    invalidate();
    return false;
  }
  offset = static_cast<int>(pos);
  return true;
}

}  // namespace XmlRpc
