/*
 * Turns bytes into base64 text and back by shifting bits: three bytes make 24 bits, which are four
 * characters of six bits. Both public decoders run through decode() and differ only in its lenient
 * flag. A decoder reports no error; the caller gets the bytes that could be read.
 */
#include "xmlrpc/Base64.h"

namespace XmlRpc {
namespace {

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value 0 to 63 of a character, or -1 for one outside the alphabet. "=" gives -1 too, so
// decode() has to tell it apart itself.
int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// "=" ends the input. A foreign character ends it too, unless lenient.
// A partial group before the end yields the bytes its characters hold; one
// cut off by the end of the text yields them only when not lenient.
std::string decode(std::string_view text, bool lenient) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  int group[4];
  int count = 0;
  for (char c : text) {
    int v = sextet(c);
    if (v < 0) {
      if (c == '=') {
        lenient = false;  // "=" closes the partial group
        break;
      }
      if (!lenient) break;
      continue;
    }
    group[count++] = v;
    if (count == 4) {
      // "TWFu" has the values 19, 22, 5 and 46, which give the bytes 77, 97 and 110, "Man".
      out.push_back(static_cast<char>(group[0] << 2 | group[1] >> 4));
      out.push_back(static_cast<char>((group[1] & 15) << 4 | group[2] >> 2));
      out.push_back(static_cast<char>((group[2] & 3) << 6 | group[3]));
      count = 0;
    }
  }
  // The flag is still set only if no "=" was met, so a cut-off group is dropped here. For "TWE"
  // the lenient decoder returns nothing, the other one "Ma".
  if (lenient) return out;
  // A single leftover character holds six bits, less than a byte, and yields nothing.
  if (count >= 2) out.push_back(static_cast<char>(group[0] << 2 | group[1] >> 4));
  if (count == 3) out.push_back(static_cast<char>((group[1] & 15) << 4 | group[2] >> 2));
  return out;
}

}  // namespace

bool IsBase64Char(char c) {
  return sextet(c) >= 0;
}

std::string Base64Encode(const unsigned char* bytes, std::size_t count, int groupsPerLine) {
  std::string out;
  if (!bytes) return out;
  // Four characters for each group of three bytes, a begun one included, plus room for the line
  // feeds.
  out.reserve((count + 2) / 3 * 4 + (groupsPerLine > 0 ? count / (3 * groupsPerLine) + 1 : 0));
  std::size_t i = 0;
  int groups = 0;
  for (; i + 3 <= count; i += 3) {
    unsigned v = unsigned{bytes[i]} << 16 | unsigned{bytes[i + 1]} << 8 | bytes[i + 2];
    out.push_back(kBase64Alphabet[v >> 18 & 63]);
    out.push_back(kBase64Alphabet[v >> 12 & 63]);
    out.push_back(kBase64Alphabet[v >> 6 & 63]);
    out.push_back(kBase64Alphabet[v & 63]);
    // Only full groups are counted, so a padded last group gets no line feed, while a full one
    // that completes a line does.
    if (groupsPerLine > 0 && ++groups == groupsPerLine) {
      out.push_back('\n');
      groups = 0;
    }
  }
  std::size_t rest = count - i;
  if (rest > 0) {
    unsigned v = unsigned{bytes[i]} << 16;
    // One leftover byte gives two characters and "==", two give three and "=". The byte "M"
    // becomes "TQ==".
    if (rest == 2) v |= unsigned{bytes[i + 1]} << 8;
    out.push_back(kBase64Alphabet[v >> 18 & 63]);
    out.push_back(kBase64Alphabet[v >> 12 & 63]);
    out.push_back(rest == 2 ? kBase64Alphabet[v >> 6 & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::string Base64Decode(const std::string& text) {
  return decode(text, false);
}

std::string Base64DecodeLenient(std::string_view text) {
  return decode(text, true);
}

}  // namespace XmlRpc
