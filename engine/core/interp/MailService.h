#pragma once
// Mail of macros and alarms: the queue of mail jobs, one short-lived mail
// thread for the oldest job, and the ring of the newest results.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineState.h"

namespace engine::interp {

// QueueMail results.
inline constexpr int kMailQueued = 1;
inline constexpr int kMailOff = -100;
// SendMailMessage results.
inline constexpr int kMailSent = 1;
inline constexpr int kMailFailed = 0;
inline constexpr int kMailIncomplete = 999;

inline constexpr std::size_t kMailSubjectMaximum = 63;
inline constexpr std::size_t kMailCredentialLimit = 64;
inline constexpr std::size_t kMailErrorMaximum = 124;
inline constexpr char kMailerText[] = "TK-Software";

// Login and password used when the program's are missing or too long.
struct MailDefaults {
  std::string login;
  std::string password;
};

// One mail to one recipient.
struct MailMessage {
  std::string recipient;
  std::string subject;
  std::string body;
  std::string attachments;  // ";"-separated
};

// Where an attachment entry is read: a name with a backslash as it is, a
// bare name in the write folder; none for a bare name that leaves it.
std::optional<std::string> mailAttachmentPath(const std::string& entry, const std::string& writeFolder);

// Sends one mail; kMailSent, kMailFailed with the error text, or
// kMailIncomplete. Bare attachment names are taken from writeFolder.
int sendMailMessage(const MailSettings& settings, const MailDefaults& defaults, const MailMessage& message,
                    const std::string& writeFolder, std::string& error,
                    const std::atomic<bool>* cancel = nullptr);

// `QueueMail`: one job per recipient of the ";"-separated list (the alarm
// address when the list is too short); kMailQueued, kMailOff, or the
// queue's full result.
int queueMail(EngineState& state, const std::string& recipients, const std::string& subject,
              const std::string& body);

class MailService {
 public:
  explicit MailService(EngineState& state);
  ~MailService();
  MailService(const MailService&) = delete;
  MailService& operator=(const MailService&) = delete;

  void setDefaults(MailDefaults defaults);

  // The oldest job to a new mail thread: 0, or -1 while one sends or the
  // queue is busy.
  int startMailThread();
  // Run end: a mail being sent is broken off and its thread joined.
  void stop();

 private:
  void mailThread(MailJob job, MailSettings settings, MailDefaults defaults, std::string writeFolder);

  EngineState& state_;
  std::mutex mutex_;  // the thread object and the defaults
  MailDefaults defaults_;
  std::thread thread_;
  std::atomic<bool> cancel_{false};
};

}  // namespace engine::interp
