/*
 * Works on a receive buffer that may still be growing: ReplyLength tells whether a whole reply is
 * there, and ReplyCode uses it to find the final line. Offers scans the text on its own and does
 * not check for completeness.
 */
#include "xmlrpc/SmtpReply.h"

namespace XmlRpc::smtp {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A final reply line: three digits, then a blank or the line end.
bool isFinalLine(std::string_view line) {
  if (line.size() < 3 || !isDigit(line[0]) || !isDigit(line[1]) || !isDigit(line[2])) return false;
  // "250-SIZE" announces more lines, "250 OK" ends the reply.
  return line.size() == 3 || line[3] == ' ';
}

}  // namespace

std::size_t ReplyLength(std::string_view text) {
  std::size_t pos = 0;
  for (;;) {
    std::size_t end = text.find("\r\n", pos);
    if (end == std::string_view::npos) return 0;
    if (isFinalLine(text.substr(pos, end - pos))) return end + 2;
    pos = end + 2;
  }
}

int ReplyCode(std::string_view reply) {
  std::size_t length = ReplyLength(reply);
  if (length == 0) return -1;
  // Starting at length - 3 leaves out the reply's own closing CR LF. For "250-A", "250 B" the
  // length is 14, the search from 11 finds the break at 5 and the last line starts at 7.
  std::size_t lineStart = reply.rfind("\r\n", length - 3);
  lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 2;
  return (reply[lineStart] - '0') * 100 + (reply[lineStart + 1] - '0') * 10 + (reply[lineStart + 2] - '0');
}

bool Offers(std::string_view reply, std::string_view keyword) {
  if (keyword.empty()) return false;
  for (std::size_t at = 1; at + keyword.size() <= reply.size(); ++at) {
    char before = reply[at - 1];
    if (before != ' ' && before != '-' && before != '=') continue;
    bool same = true;
    for (std::size_t i = 0; i < keyword.size() && same; ++i) same = upper(reply[at + i]) == upper(keyword[i]);
    if (!same) continue;
    std::string_view behind = reply.substr(at + keyword.size());
    if (!behind.empty() && (behind[0] == ' ' || behind[0] == '=')) return true;
    if (behind.substr(0, 2) == "\r\n") return true;
  }
  return false;
}

}  // namespace XmlRpc::smtp
