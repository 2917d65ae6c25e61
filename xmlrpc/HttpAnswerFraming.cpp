/*
 * Finds out from the bytes received so far whether one HTTP answer is complete and how many bytes
 * it takes. FindHttpAnswerEnd skips interim headers, then lets the status, the chunked coding or
 * the length decide, in that order. Nothing is kept between calls: each call starts again at the
 * first byte, so the caller passes the whole answer so far, not just the newest piece. A helper
 * that meets an unfinished line gives npos, which becomes the default NeedMore, while framing that
 * does not parse becomes UntilClose.
 */
#include "xmlrpc/HttpAnswerFraming.h"

#include <cstdint>
#include <string>

namespace XmlRpc {
namespace {

constexpr std::size_t npos = std::string_view::npos;

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// The end of the line starting at pos (behind its LF), or npos.
std::size_t lineEnd(std::string_view data, std::size_t pos) {
  std::size_t lf = data.find('\n', pos);
  return lf == npos ? npos : lf + 1;
}

// The end of the header block (behind the empty line), or npos.
std::size_t headerEnd(std::string_view data, std::size_t from) {
  // When from already stands on an empty line the result lies right behind it, which is how a
  // chunked body without trailer fields ends.
  std::size_t pos = from;
  for (;;) {
    std::size_t end = lineEnd(data, pos);
    if (end == npos) return npos;
    std::string_view line = data.substr(pos, end - pos);
    if (line == "\n" || line == "\r\n") return end;
    pos = end;
  }
}

bool parseDecimal(std::string_view text, std::uint64_t& value) {
  // Fifteen digits stay far below the 64-bit limit, so the sum cannot overflow. Signs and blanks
  // are refused as well.
  if (text.empty() || text.size() > 15) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return true;
}

bool parseHex(std::string_view text, std::uint64_t& value) {
  // Twelve hex digits are 48 bits, so no overflow check is needed in the loop. "1A" gives 1 * 16 +
  // 10 = 26.
  if (text.empty() || text.size() > 12) return false;
  value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (lower(c) >= 'a' && lower(c) <= 'f')
      digit = lower(c) - 'a' + 10;
    else
      return false;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return true;
}

// The end of a chunked body starting at pos.
HttpAnswerEnd chunkedEnd(std::string_view data, std::size_t pos) {
  // With pos 0, "3\r\nabc\r\n0\r\n\r\n" takes the size line to 3, the data to 6, its line end to
  // 8, the size 0 to 11 and the empty line to 13, the length returned.
  for (;;) {
    std::size_t end = lineEnd(data, pos);
    if (end == npos) return {};
    std::string_view sizeText = trim(data.substr(pos, end - pos - 1));
    std::size_t semi = sizeText.find(';');
    if (semi != npos) sizeText = trim(sizeText.substr(0, semi));
    std::uint64_t size = 0;
    if (!parseHex(sizeText, size)) return {HttpAnswerEnd::UntilClose, 0};
    pos = end;
    if (size == 0) {
      std::size_t trailerEnd = headerEnd(data, pos);
      if (trailerEnd == npos) return {};
      return {HttpAnswerEnd::Complete, trailerEnd};
    }
    // Compared by subtraction because pos never exceeds data.size(), whereas adding a huge size to
    // pos could wrap.
    if (data.size() - pos < size) return {};
    pos += static_cast<std::size_t>(size);
    end = lineEnd(data, pos);  // the line end behind the chunk's data
    if (end == npos) return {};
    pos = end;
  }
}

}  // namespace

HttpAnswerEnd FindHttpAnswerEnd(std::string_view data) {
  std::size_t start = 0;
  for (;;) {
    std::size_t bodyStart = headerEnd(data, start);
    if (bodyStart == npos) return {};
    std::string_view header = data.substr(start, bodyStart - start);
    std::size_t firstLineEnd = lineEnd(header, 0);
    std::string_view statusLine = header.substr(0, firstLineEnd);
    int status = -1;
    // Twelve characters are the shortest line with a full code, as in "HTTP/1.1 200".
    if (statusLine.size() >= 12 && statusLine.substr(0, 5) == "HTTP/") {
      std::size_t blank = statusLine.find(' ');
      std::uint64_t code = 0;
      if (blank != npos && parseDecimal(statusLine.substr(blank + 1, 3), code))
        status = static_cast<int>(code);
    }
    if (status < 0) return {HttpAnswerEnd::UntilClose, 0};  // no HTTP status line
    // 101 is left out because the connection then changes protocol and no further HTTP answer
    // follows.
    if (status >= 100 && status < 200 && status != 101) {
      start = bodyStart;  // an interim answer; the real one follows
      continue;
    }
    // These end with their header even if it names a Content-Length.
    if (status == 204 || status == 304 || status == 101) return {HttpAnswerEnd::Complete, bodyStart};

    bool chunked = false, haveLength = false, badLength = false;
    std::uint64_t length = 0;
    for (std::size_t pos = firstLineEnd; pos < header.size();) {
      std::size_t end = lineEnd(header, pos);
      std::string_view line = header.substr(pos, end - pos);
      pos = end;
      std::size_t colon = line.find(':');
      if (colon == npos) continue;
      std::string_view name = line.substr(0, colon);
      std::string_view value = trim(line.substr(colon + 1));
      if (equalNoCase(name, "Content-Length")) {
        std::uint64_t n = 0;
        // A repeated length is accepted when it is the same: 5 and 5 stay 5, 5 and 6 make the
        // framing unusable.
        if (!parseDecimal(value, n) || (haveLength && n != length)) badLength = true;
        haveLength = true;
        length = n;
      } else if (equalNoCase(name, "Transfer-Encoding")) {
        std::size_t comma = value.rfind(',');
        // Only the last coding in the list frames the body: "gzip, chunked" counts as chunked,
        // "chunked, gzip" does not.
        chunked = equalNoCase(trim(comma == npos ? value : value.substr(comma + 1)), "chunked");
      }
    }
    // The chunked coding wins over a Content-Length, even a bad one.
    if (chunked) return chunkedEnd(data, bodyStart);
    if (!haveLength || badLength) return {HttpAnswerEnd::UntilClose, 0};
    if (data.size() - bodyStart < length) return {};
    return {HttpAnswerEnd::Complete, bodyStart + static_cast<std::size_t>(length)};
  }
}

}  // namespace XmlRpc
