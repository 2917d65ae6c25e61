#pragma once
// One queued mail: what the mail thread needs to send it.
#include <string>
#include <vector>

namespace engine {

struct MailJob {
  std::string recipients;
  std::string subject;
  std::string body;
  std::vector<std::string> attachments;
};

}  // namespace engine
