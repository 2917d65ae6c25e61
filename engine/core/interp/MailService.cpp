/*
 * Queues mails and sends them one at a time over SMTP on a worker thread. queueMail splits a
 * recipient list into jobs in the engine state's queue; each successful startMailThread call takes
 * one job and starts mailThread, which sends through sendMailMessage and files a result line. The
 * mailThreadRunning flag keeps a second mail from starting: it is set before the thread exists and
 * cleared as the thread's last act. The thread works on copies of the settings and never takes the
 * service's mutex, so stop can join it while holding that lock.
 */
#include "engine/core/interp/MailService.h"

#include "engine/core/ValueText.h"
#include "engine/core/interp/RunResults.h"
#include "xmlrpc/CSmtp.h"
#include "xmlrpc/OwnedStringHelpers.h"

namespace engine::interp {

namespace {

constexpr std::size_t kMinimumAlarmAddress = 6;
// A trimmed list shorter than this is replaced by the alarm address, while kMinimumRecipient drops
// single entries after the split.
constexpr std::size_t kMinimumRecipients = 7;
constexpr std::size_t kMinimumRecipient = 6;
constexpr std::size_t kRecipientMaximum = 127;
constexpr std::size_t kSenderNameMaximum = 31;
// The result when no send was tried; it differs from the three results of sendMailMessage.
constexpr int kNotSent = 100;

// The ";"-separated fields up to the first empty one.
std::vector<std::string> fieldsUntilEmpty(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(';', start);
    std::string field = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // "a;b;;c" yields only "a" and "b". After a trailing ";" start equals the text's size, where
    // substr still works and gives the empty field that ends the loop.
    if (field.empty()) break;
    out.push_back(std::move(field));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// `from` must not be empty, since an empty text is found at every position.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// "<House>user@host" gives the name "House" and the address "user@host". Without a closing ">" or
// with nothing between the brackets, the whole text serves as both name and address. A plain
// address takes its name from the part before "@", cut to 31 characters.
void setSender(CSmtp& smtp, const std::string& sender) {
  std::string name;
  std::string address = sender;
  if (!sender.empty() && sender.front() == '<') {
    const std::size_t close = sender.find('>');
    if (close == std::string::npos || close == 1) {
      name = sender;
    } else {
      name = sender.substr(1, close - 1);
      address = sender.substr(close + 1);
    }
  } else {
    const std::size_t at = sender.find('@');
    name = at == std::string::npos ? sender : sender.substr(0, at).substr(0, kSenderNameMaximum);
  }
  smtp.SetSenderName(name.c_str());
  smtp.SetSenderMail(address.c_str());
}

}  // namespace

std::optional<std::string> mailAttachmentPath(const std::string& entry, const std::string& writeFolder) {
  if (entry.find('\\') != std::string::npos) return entry;
  // A bare name that climbs out of the write folder is not attached.
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = entry.find('/', start);
    // Compares whole path segments: "a/../b" is refused, but "a..b" is an ordinary name.
    if (entry.compare(start, slash == std::string::npos ? std::string::npos : slash - start, "..") == 0)
      return std::nullopt;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // Joined without a separator, so writeFolder has to bring its own at the end.
  return writeFolder + entry;
}

// `error` is written only when CSmtp throws an ECSmtp; on the other results it keeps what the
// caller left in it.
int sendMailMessage(const MailSettings& settings, const MailDefaults& defaults, const MailMessage& m,
                    const std::string& writeFolder, std::string& error, const std::atomic<bool>* cancel) {
  if (settings.server.empty() || settings.sender.empty() || m.recipient.empty() || m.subject.empty() ||
      m.body.empty())
    return kMailIncomplete;
  const std::string subject = m.subject.substr(0, kMailSubjectMaximum);
  // Login and password are judged separately, so one may come from the settings and the other from
  // the defaults. The limit is exclusive: 63 characters are used, 64 fall back.
  auto usable = [](const std::string& s) { return !s.empty() && s.size() < kMailCredentialLimit; };
  const std::string& login = usable(settings.login) ? settings.login : defaults.login;
  const std::string& password = usable(settings.password) ? settings.password : defaults.password;
  try {
    CSmtp smtp;
    smtp.SetCancel(cancel);
    smtp.SetSMTPServer(settings.server.c_str(), static_cast<unsigned short>(settings.port),
                       settings.authenticate);
    // Kind 1 is TLS from the first byte, kind 2 STARTTLS.
    if (settings.security == 1) smtp.SetSecurityType(CSmtp::kTls);
    if (settings.security == 2) smtp.SetSecurityType(CSmtp::kStartTls);
    smtp.SetLogin(login.c_str());
    smtp.SetPassword(password.c_str());
    setSender(smtp, settings.sender);
    smtp.AddRecipient(m.recipient.c_str());
    smtp.SetSubject(subject.c_str());
    smtp.SetXPriority(3);
    smtp.SetXMailer(kMailerText);
    std::string body = m.body;
    // "<<" is the line break of a mail body; the loop below splits at it and at plain line feeds.
    replaceAll(body, "<<", "\r\n");
    std::size_t start = 0;
    for (;;) {
      const std::size_t lf = body.find('\n', start);
      std::string line = body.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The first empty line ends the body: "a<<<<b" sends only "a".
      if (line.empty()) break;
      smtp.AddMsgLine(line.c_str());
      if (lf == std::string::npos) break;
      start = lf + 1;
    }
    for (const std::string& entry : fieldsUntilEmpty(m.attachments))
      if (auto path = mailAttachmentPath(entry, writeFolder)) smtp.AddAttachment(path->c_str());
    smtp.Send();
  } catch (const ECSmtp& e) {
    error = e.GetErrorText().substr(0, kMailErrorMaximum);
    return kMailFailed;
  }
  return kMailSent;
}

MailService::MailService(EngineState& state) : state_(state) {}

MailService::~MailService() {
  // Destroying a std::thread that is still joinable would terminate the process.
  stop();
}

void MailService::setDefaults(MailDefaults defaults) {
  // A mail already being sent keeps its own copy, so new defaults count from the next one.
  std::lock_guard lock(mutex_);
  defaults_ = std::move(defaults);
}

int queueMail(EngineState& state_, const std::string& recipients, const std::string& subject,
              const std::string& body) {
  const std::string alarm = XmlRpc::StringTrim(state_.config.alarmMailAddress);
  if (state_.config.alarmMailAddress.size() < kMinimumAlarmAddress) return kMailOff;
  if (state_.mailQueue.size() >= kMailQueueCapacity) return kMailQueueFull;
  std::string list = XmlRpc::StringTrim(recipients);
  if (list.size() < kMinimumRecipients) list = alarm;
  std::vector<MailJob> jobs;
  // Split only after the fallback, so the alarm address may itself be a ";" list. Entries that are
  // too short are skipped without changing the result.
  for (const std::string& field : fieldsUntilEmpty(list)) {
    std::string recipient = XmlRpc::StringTrim(field);
    if (recipient.size() < kMinimumRecipient) continue;
    jobs.push_back({std::move(recipient), subject, body, {}});
  }
  // The queue's lock is held only for the append, so a writer never finds
  // it busy; what does not fit is dropped as designed.
  state_.mailQueue.pushWhileRoom(std::move(jobs));
  return kMailQueued;
}

int MailService::startMailThread() {
  std::lock_guard lock(mutex_);
  if (state_.mailThreadRunning.load() || cancel_.load()) return -1;
  auto job = state_.mailQueue.takeFirst();
  if (!job) return -1;
  // The last thread has cleared its flag but is still joinable, and assigning over a joinable
  // std::thread terminates the process.
  if (thread_.joinable()) thread_.join();
  // Set before the thread starts; a quick thread could otherwise clear the flag first, and it
  // would then stay set and block later mails.
  state_.mailThreadRunning.store(true);
  thread_ = std::thread(&MailService::mailThread, this, std::move(*job), state_.config.mail, defaults_,
                        state_.log.writeFolder());
  return 0;
}

void MailService::stop() {
  std::lock_guard lock(mutex_);
  cancel_.store(true);
  if (thread_.joinable()) thread_.join();
  // Lowered only after the join, so the thread cannot miss it and a later start is possible again.
  cancel_.store(false);
}

void MailService::mailThread(MailJob job, MailSettings settings, MailDefaults defaults,
                             std::string writeFolder) {
  std::string line = formatTimestamp(state_.clock.localNow(), ' ') + " ->";
  int result = kNotSent;
  std::string error;
  if (!job.recipients.empty() && !job.subject.empty()) {
    std::string attachments;
    // Joined back into the ";" list that sendMailMessage splits.
    for (const std::string& a : job.attachments) attachments += (attachments.empty() ? "" : ";") + a;
    for (const std::string& field : fieldsUntilEmpty(job.recipients)) {
      if (cancel_.load()) break;
      // Otherwise the text of an earlier recipient's failure could be reported for a later one.
      error.clear();
      MailMessage m{XmlRpc::StringTrim(field.substr(0, kRecipientMaximum)), job.subject, job.body,
                    attachments};
      result = sendMailMessage(settings, defaults, m, writeFolder, error, &cancel_);
    }
  }
  // With several recipients the line carries the result of the last attempt: the error text if
  // there is one, else the number.
  if (result == kMailSent)
    line += " OK<<";
  else
    line += (error.empty() ? std::to_string(result) : error) + "<<";
  line += job.recipients + "<<" + job.subject;
  state_.addMailResult(std::move(line));
  // Comes last, so the next mail starts only after this result is filed.
  state_.mailThreadRunning.store(false);
}

}  // namespace engine::interp
