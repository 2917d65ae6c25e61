/*
 * Builds the pieces of a mail as strings and sends nothing itself. HeaderBlock comes first and
 * ends so that the output of BodyLine can follow directly; each attachment then starts with
 * AttachmentHeader, whose base64 text the caller adds. The header and the attachment parts share
 * kBoundary, which holds the multipart mail together. No state is kept, so the order lies with the
 * caller.
 */
#include "xmlrpc/MailMessage.h"

#include <cstdio>

#include "xmlrpc/Base64.h"

namespace XmlRpc::mail {
namespace {

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The encoded word declares UTF-8 but nothing is converted, so the name must already be UTF-8.
std::string encodedName(std::string_view fileName) {
  return "=?UTF-8?B?" +
         Base64Encode(reinterpret_cast<const unsigned char*>(fileName.data()), fileName.size()) + "?=";
}

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string DateLine(std::time_t now) {
  struct tm local {};
  localtime_r(&now, &local);
  long offset = local.tm_gmtoff / 60;  // minutes east of UTC
  char sign = offset < 0 ? '-' : '+';
  // The sign is taken first, since division and remainder would both be negative otherwise: -210
  // minutes print as -0330.
  if (offset < 0) offset = -offset;
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "Date: %s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                kWeekdays[local.tm_wday % 7], local.tm_mday, kMonths[local.tm_mon % 12], local.tm_year + 1900,
                local.tm_hour, local.tm_min, local.tm_sec, sign, offset / 60, offset % 60);
  return buffer;
}

std::string HeaderBlock(const Header& header) {
  std::string out = DateLine(header.now) + "\r\n";
  out += "From: " + header.sender.name + " <" + header.sender.address + ">\r\n";
  if (header.xMailer) out += "X-Mailer: PC\r\n";
  out += "To: ";
  for (std::size_t i = 0; i < header.recipients.size(); ++i) {
    if (i > 0) out += ",";
    out += header.recipients[i].name + "<" + header.recipients[i].address + ">";
  }
  out += "\r\n";
  out += "Subject: " + (header.subject.empty() ? std::string(" ") : header.subject) + "\r\n";
  out += "MIME-Version: 1.0\r\n";
  if (!header.attachments) {
    out += "Content-type: text/plain; charset=\"" + header.charset + "\"\r\n";
    out += "Content-Transfer-Encoding: 7bit\r\n\r\n";
  } else {
    out += "Content-Type: multipart/mixed; boundary=\"" + std::string(kBoundary) + "\"\r\n\r\n";
    // Opens the text part, so the body lines that follow belong to it.
    out += "--" + std::string(kBoundary) + "\r\n";
    out += "Content-type: text/plain; charset=" + header.charset + "\r\n";
    out += "Content-Transfer-Encoding: 7bit\r\n\r\n";
  }
  return out;
}

// "a\n.b" becomes "a\r\n..b\r\n", and an empty line becomes a bare CR LF.
std::string BodyLine(std::string_view line) {
  std::string out;
  std::size_t start = 0;
  for (;;) {
    std::size_t brk = line.find_first_of("\r\n", start);
    std::string_view piece =
        line.substr(start, brk == std::string_view::npos ? std::string_view::npos : brk - start);
    // SMTP ends DATA at a line holding a single dot, and the receiver takes one leading dot away
    // again.
    if (!piece.empty() && piece[0] == '.') out += '.';
    out += piece;
    out += "\r\n";
    if (brk == std::string_view::npos) break;
    start = brk + 1;
    // CR LF counts as one break, while a lone CR or LF is a break too.
    if (line[brk] == '\r' && start < line.size() && line[start] == '\n') ++start;
    if (start == line.size()) break;  // a break at the end closes the last line
  }
  return out;
}

std::string AttachmentName(std::string_view path) {
  std::size_t sep = path.find_last_of("/\\");
  return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string AttachmentHeader(std::string_view fileName) {
  std::string type = "text/plain";
  if (fileName.size() >= 3) {
    std::string last;
    // Only the last three characters decide, in either case: "a.jpg" gives JPG. Other endings and
    // shorter names stay text/plain.
    for (char c : fileName.substr(fileName.size() - 3)) last += upper(c);
    if (last == "JPG") type = "image/jpg";
    if (last == "PNG") type = "image/png";
  }
  const std::string name = encodedName(fileName);
  std::string out = "--" + std::string(kBoundary) + "\r\n";
  out += "Content-Type: " + type + "; name=\"" + name + "\"\r\n";
  out += "Content-Transfer-Encoding: base64\r\n";
  out += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
  return out;
}

}  // namespace XmlRpc::mail
