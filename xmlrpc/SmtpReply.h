#pragma once
// Reading SMTP replies: where a reply ends, its code, and the keywords an
// EHLO reply offers.
#include <cstddef>
#include <string_view>

namespace XmlRpc::smtp {

// The length of the reply at the start of text when it is complete: up to
// and including the first CR LF-closed line that begins with three digits
// followed by a blank or the line end. 0 while incomplete.
std::size_t ReplyLength(std::string_view text);
// The three-digit code of a complete reply (its last line), or -1.
int ReplyCode(std::string_view reply);
// True when reply offers keyword: compared without regard to case, at
// position 1 or later, behind a blank, "-" or "=", and followed by a
// blank, "=" or CR LF.
bool Offers(std::string_view reply, std::string_view keyword);

}  // namespace XmlRpc::smtp
