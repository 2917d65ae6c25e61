// The "&MD" block of "@CDATB": the mail account.
#include "engine/core/program/KeyText.h"
#include "engine/core/program/ReaderContext.h"

namespace engine::program {

using keytext::keyValue;
using keytext::toInt;

// Takes one setting per line, the first key that matches in the order below; a key without a value
// leaves its setting unchanged.
void parseMailLine(ReaderContext& ctx, std::string_view line) {
  MailSettings& m = ctx.config.mail;
  if (auto v = keyValue(line, "SMS=", ';')) {
    m.server = *v;
    return;
  }
  if (auto v = keyValue(line, "US=", ';')) {
    m.login = *v;
    return;
  }
  if (auto v = keyValue(line, "PW=", ';')) {
    m.password = *v;
    return;
  }
  if (auto v = keyValue(line, "MA=", ';')) {
    m.sender = *v;
    return;
  }
  if (auto v = keyValue(line, "SMP=", ';')) {
    m.port = toInt(*v);
    return;
  }
  if (auto v = keyValue(line, "SSL=", ';')) {
    m.security = toInt(*v);
    return;
  }
  if (auto v = keyValue(line, "SMA=", ';')) {
    // Only the exact text "0" switches authentication off. Other values, "00" included, leave the
    // setting alone.
    if (*v == "0") m.authenticate = false;
  }
}

}  // namespace engine::program
