#pragma once
// SMTP mail client: plain TCP, STARTTLS or TLS from the first byte, log-in
// by AUTH LOGIN, PLAIN, CRAM-MD5 or DIGEST-MD5, a plain-text body and file
// attachments in base64. Every failure raises ECSmtp. A client belongs to
// one thread; after a mail its connection stays open for the next one.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xmlrpc/ECSmtp.h"

namespace XmlRpc::net {
class Connection;
}

class CSmtp {
 public:
  struct Recipient {
    std::string Name;
    std::string Mail;
  };

  // Security types.
  static constexpr unsigned char kPlain = 0;
  static constexpr unsigned char kStartTls = 1;
  static constexpr unsigned char kTls = 2;
  // The attachments of one mail hold at most this many KiB.
  static constexpr unsigned long kMaxAttachmentKiB = 5120;

  CSmtp();           // raises 107 when the host name cannot be read
  virtual ~CSmtp();  // QUIT when owed; errors are dropped (see Close)
  CSmtp(const CSmtp&) = delete;
  CSmtp& operator=(const CSmtp&) = delete;

  void SetSMTPServer(const char* server, unsigned short port = 0, bool authenticate = true);
  void SetSecurityType(unsigned char type);
  void SetLogin(const char* login);
  void SetPassword(const char* password);
  void SetSenderMail(const char* address);
  void SetSenderName(const char* name);
  void SetSubject(const char* subject);
  void SetXMailer(const char* text);
  void SetXPriority(int priority);
  void AddRecipient(const char* address, const char* name = nullptr);  // null address: 209
  void AddMsgLine(const char* line);
  void AddAttachment(const char* path);

  // Connects when not connected and sends one mail.
  void Send();
  // Ends the connection with QUIT when one is owed; raises the QUIT's error.
  void Close();

  // A flag that ends every wait at once while it is set (the send then
  // fails as timed out).
  void SetCancel(const std::atomic<bool>* flag) { cancel_ = flag; }

  const std::string& LastReply() const { return reply_; }

 private:
  enum Step {
    Greeting,
    Ehlo,
    AuthPlain,
    AuthLogin,
    AuthCramMd5,
    AuthDigestMd5,
    LoginName,
    Password,
    MailFrom,
    RcptTo,
    Data,
    DataBlock,
    EndOfData,
    Quit,
    StartTls,
  };
  struct Command {
    int sendTimeoutS;
    int replyTimeoutS;
    int expected;
    int error;
  };
  static const Command& commandFor(Step step);

  void connect();
  void authenticate();
  void startTls();
  void disconnect(bool quit);
  void sendMail();
  // Sends text (when not empty) and reads the step's reply.
  void command(Step step, const std::string& text);
  void sendText(const std::string& text, int timeoutS);
  void receiveReply(int timeoutS);
  void checkHeaderValues() const;
  void sendAttachment(const std::string& path, std::string& block);

  std::string localHost_;
  std::string senderMail_;
  std::string senderName_;
  std::string subject_;
  std::string charset_ = "ISO-8859-1";
  std::string xMailer_;
  std::string login_;
  std::string password_;
  std::string server_;
  std::uint16_t port_ = 0;
  bool authenticate_ = true;
  int xPriority_ = 0;
  bool quitOwed_ = false;
  bool inData_ = false;  // between the DATA reply and the end of the mail
  std::vector<Recipient> recipients_;
  std::vector<std::string> attachments_;
  std::vector<std::string> lines_;
  unsigned char securityType_ = kPlain;
  std::unique_ptr<XmlRpc::net::Connection> connection_;
  std::string reply_;    // the last reply
  std::string pending_;  // bytes received behind the last reply
  const std::atomic<bool>* cancel_ = nullptr;
};
