#pragma once
// The text of one mail: the header block, the body lines as sent inside
// DATA, and the multipart pieces of file attachments.
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace XmlRpc::mail {

inline constexpr const char* kBoundary = "__MESSAGE__ID__54yg6f6h6y456345";
// Raw bytes per base64 line of an attachment (72 characters).
inline constexpr std::size_t kAttachmentLineBytes = 54;

struct Address {
  std::string name;  // may be empty
  std::string address;
};

struct Header {
  std::time_t now = 0;
  Address sender;
  std::vector<Address> recipients;
  std::string subject;
  std::string charset;
  bool xMailer = false;
  bool attachments = false;
};

// "Date: Fri, 15 Mar 2024 10:20:30 +0100" in local time with the zone's
// real offset at that time.
std::string DateLine(std::time_t now);
// Every header line closed by CR LF, ending with the empty line (and the
// opening of the text part when there are attachments).
std::string HeaderBlock(const Header& header);
// One body line as sent: line breaks inside it become CR LF, and every
// resulting line that begins with "." gets one more in front.
std::string BodyLine(std::string_view line);
// The part of the path behind its last "/" or "\".
std::string AttachmentName(std::string_view path);
// The part header of an attachment: boundary, content type by the name's
// last three letters, encoding, disposition and the empty line.
std::string AttachmentHeader(std::string_view fileName);

}  // namespace XmlRpc::mail
