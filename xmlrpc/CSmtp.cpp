/*
 * Hands a mail to a server over SMTP: connect, greet, switch to TLS and log in where asked, then
 * pass sender, recipients and content. The setters only store values; Send() connects if no
 * connection is open and leaves it open on success, so that another mail can use it until Close()
 * or the destructor. command() carries the dialogue: it sends a line, waits for the reply and
 * throws ECSmtp unless the code is the one commandFor() lists. Replies move from pending_, which
 * may hold bytes of a later one, into reply_, where the next step finds offers and challenges. A
 * failure during login or transfer closes the connection before the exception reaches the caller.
 */
#include "xmlrpc/CSmtp.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>

#include "xmlrpc/Base64.h"
#include "xmlrpc/MailMessage.h"
#include "xmlrpc/NetConnection.h"
#include "xmlrpc/SmtpAuth.h"
#include "xmlrpc/SmtpReply.h"
#include "xmlrpc/XmlRpcUtil.h"

using XmlRpc::net::Status;

namespace {

constexpr int kConnectTimeoutS = 180;
constexpr std::size_t kMaxReply = 64000;
constexpr std::size_t kReceivePiece = 16384;
constexpr std::size_t kBlockFlush = 32000;  // raw bytes gathered before a data block goes out

std::string text(const char* s) {
  return s ? std::string(s) : std::string();
}

std::uint16_t defaultPort() {
  servent entry{};
  servent* result = nullptr;
  char buffer[1024];
  // A return of 0 can also mean that no entry was found, so result is tested too; without an entry
  // the port is 25.
  if (getservbyname_r("mail", "tcp", &entry, buffer, sizeof buffer, &result) == 0 && result)
    return ntohs(static_cast<std::uint16_t>(result->s_port));
  return 25;
}

bool hasLineBreak(const std::string& s) {
  return s.find_first_of("\r\n") != std::string::npos;
}

// The error of a failed wait, send or receive.
int transportError(Status status, int ioError) {
  // ioError tells the direction, SendFailed or RecvFailed, and is the answer when the status has
  // no error of its own. A close by the peer becomes ConnectionClosed while receiving but stays
  // SendFailed while sending.
  switch (status) {
    case Status::TimedOut:
      return ECSmtp::ServerNotResponding;
    case Status::WaitFailed:
      return ECSmtp::WaitFailed;
    case Status::TlsFailed:
      return ECSmtp::SslProblem;
    case Status::Closed:
      return ioError == ECSmtp::RecvFailed ? ECSmtp::ConnectionClosed : ioError;
    default:
      return ioError;
  }
}

}  // namespace

const CSmtp::Command& CSmtp::commandFor(Step step) {
  // Each row holds the send and reply timeouts in seconds, the expected reply code and the error
  // thrown for another code. Rows are picked by index, so their order must match the Step values.
  // Greeting sends nothing and DataBlock awaits no reply, hence their zeros.
  static const Command table[] = {
      /* Greeting */ {0, 300, 220, ECSmtp::ServerNotResponding},
      /* Ehlo */ {300, 300, 250, ECSmtp::CommandEhlo},
      /* AuthPlain */ {300, 300, 235, ECSmtp::CommandAuthPlain},
      /* AuthLogin */ {300, 300, 334, ECSmtp::CommandAuthLogin},
      /* AuthCramMd5 */ {300, 300, 334, ECSmtp::CommandAuthCramMd5},
      /* AuthDigestMd5 */ {300, 300, 334, ECSmtp::CommandDigestMd5},
      /* LoginName */ {300, 300, 334, ECSmtp::UndefXyzResponse},
      /* Password */ {300, 300, 235, ECSmtp::BadLoginPassword},
      /* MailFrom */ {300, 300, 250, ECSmtp::CommandMailFrom},
      /* RcptTo */ {300, 300, 250, ECSmtp::CommandRcptTo},
      /* Data */ {300, 120, 354, ECSmtp::CommandData},
      /* DataBlock */ {180, 0, 0, 0},
      /* EndOfData */ {180, 600, 250, ECSmtp::MsgBody},
      /* Quit */ {300, 300, 221, ECSmtp::CommandQuit},
      /* StartTls */ {300, 300, 220, ECSmtp::CommandStartTls},
  };
  return table[step];
}

CSmtp::CSmtp() {
  // The zeroed buffer and the size less one keep the name terminated even if gethostname cuts it
  // off.
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) throw ECSmtp(ECSmtp::HostnameFailed);
  localHost_ = name;
}

CSmtp::~CSmtp() {
  try {
    // An exception leaving a destructor would end the program, so a failed QUIT stops here.
    Close();
  } catch (const ECSmtp&) {
    // The caller who needs the QUIT's outcome calls Close() first.
  }
}

void CSmtp::SetSMTPServer(const char* server, unsigned short port, bool authenticate) {
  server_ = text(server);
  port_ = port;
  authenticate_ = authenticate;
}

void CSmtp::SetSecurityType(unsigned char type) {
  securityType_ = type <= kTls ? type : kPlain;
}
void CSmtp::SetLogin(const char* login) {
  login_ = text(login);
}
void CSmtp::SetPassword(const char* password) {
  password_ = text(password);
}
void CSmtp::SetSenderMail(const char* address) {
  senderMail_ = text(address);
}
void CSmtp::SetSenderName(const char* name) {
  senderName_ = text(name);
}
void CSmtp::SetSubject(const char* subject) {
  subject_ = text(subject);
}
void CSmtp::SetXMailer(const char* mailer) {
  xMailer_ = text(mailer);
}
void CSmtp::SetXPriority(int priority) {
  xPriority_ = priority;
}

void CSmtp::AddRecipient(const char* address, const char* name) {
  if (!address) throw ECSmtp(ECSmtp::UndefRecipientMail);
  recipients_.push_back({text(name), address});
}

void CSmtp::AddMsgLine(const char* line) {
  lines_.push_back(text(line));
}
void CSmtp::AddAttachment(const char* path) {
  attachments_.push_back(text(path));
}

// These values are put into command and header lines, where a line break would start a line of its
// own. Send() checks them before it connects.
void CSmtp::checkHeaderValues() const {
  bool bad = hasLineBreak(senderMail_) || hasLineBreak(senderName_) || hasLineBreak(subject_);
  for (const Recipient& r : recipients_) bad = bad || hasLineBreak(r.Name) || hasLineBreak(r.Mail);
  if (bad) throw ECSmtp(ECSmtp::LineBreakInHeader);
}

void CSmtp::sendText(const std::string& data, int timeoutS) {
  if (!connection_ || !connection_->isOpen()) throw ECSmtp(ECSmtp::SendFailed);
  Status status = connection_->sendAll(data, timeoutS * 1000);
  if (status != Status::Ok) throw ECSmtp(transportError(status, ECSmtp::SendFailed));
}

void CSmtp::receiveReply(int timeoutS) {
  if (!connection_ || !connection_->isOpen()) throw ECSmtp(ECSmtp::RecvFailed);
  // A reply may come in pieces, or with bytes of the next one behind it. While ReplyLength gives 0
  // more is read; then exactly that length moves to reply_ and the rest waits for the next call.
  // The timeout holds for each receive, not for the whole reply.
  for (;;) {
    std::size_t length = XmlRpc::smtp::ReplyLength(pending_);
    if (length > 0) {
      reply_ = pending_.substr(0, length);
      pending_.erase(0, length);
      return;
    }
    // Tested before reading, so pending_ may pass the limit by what one receive adds.
    if (pending_.size() >= kMaxReply) throw ECSmtp(ECSmtp::LackOfMemory);
    Status status = connection_->receive(pending_, kReceivePiece, timeoutS * 1000);
    if (status != Status::Ok) throw ECSmtp(transportError(status, ECSmtp::RecvFailed));
  }
}

// Empty data means only waiting for a reply, as for the greeting and after the end of the mail.
// The data must bring its own line end.
void CSmtp::command(Step step, const std::string& data) {
  const Command& c = commandFor(step);
  if (!data.empty()) sendText(data, c.sendTimeoutS);
  // If the receive fails, no older reply may remain, since connect() looks at reply_ to decide
  // about the QUIT.
  reply_.clear();
  receiveReply(c.replyTimeoutS);
  if (XmlRpc::smtp::ReplyCode(reply_) != c.expected) throw ECSmtp(c.error);
}

void CSmtp::startTls() {
  Status status = connection_->startTls(server_, kConnectTimeoutS * 1000);
  if (status == Status::Ok) return;
  quitOwed_ = false;  // the stream is in no state for another command
  XmlRpc::writeError("CSmtp: TLS mit %s fehlgeschlagen (%s).", server_.c_str(),
                     connection_->tlsError().c_str());
  throw ECSmtp(status == Status::TlsFailed ? ECSmtp::SslProblem : transportError(status, ECSmtp::SslProblem));
}

void CSmtp::connect() {
  connection_ = std::make_unique<XmlRpc::net::Connection>();
  connection_->setCancel(cancel_);
  // Bytes left from an earlier session would otherwise be taken as answers to the new one.
  pending_.clear();
  reply_.clear();
  quitOwed_ = false;
  const std::uint16_t port = port_ != 0 ? port_ : defaultPort();
  Status status = connection_->connect(server_, port, kConnectTimeoutS * 1000);
  switch (status) {
    case Status::Ok:
      break;
    case Status::NoSocket:
      throw ECSmtp(ECSmtp::InvalidSocket);
    case Status::NoHost:
      throw ECSmtp(ECSmtp::UnknownServer);
    case Status::NonBlockingFailed:
      throw ECSmtp(ECSmtp::NonBlockingFailed);
    case Status::TimedOut:
      throw ECSmtp(ECSmtp::ConnectTimedOut);
    case Status::WaitFailed:
      throw ECSmtp(ECSmtp::WaitFailed);
    default:
      throw ECSmtp(ECSmtp::ConnectFailed);
  }
  try {
    // With kTls the secure session starts before the greeting; with kStartTls the greeting and the
    // first EHLO are in plain text.
    if (securityType_ == kTls) startTls();
    command(Greeting, "");
    command(Ehlo, "EHLO " + localHost_ + "\r\n");
    // From here the server has accepted the EHLO and is due a QUIT. After an earlier failure the
    // connection is just closed.
    quitOwed_ = true;
    if (securityType_ == kStartTls) {
      if (!XmlRpc::smtp::Offers(reply_, "STARTTLS")) throw ECSmtp(ECSmtp::StartTlsNotSupported);
      command(StartTls, "STARTTLS\r\n");
      // Bytes behind the STARTTLS reply came in plain text: never take
      // them as part of the secure session.
      if (!pending_.empty()) {
        quitOwed_ = false;
        throw ECSmtp(ECSmtp::SslProblem);
      }
      startTls();
      // The EHLO is repeated because offers made before TLS no longer count, and because reply_
      // now holds the STARTTLS reply, not the list the AUTH test below needs.
      command(Ehlo, "EHLO " + localHost_ + "\r\n");
    }
    if (authenticate_ && XmlRpc::smtp::Offers(reply_, "AUTH")) authenticate();
  } catch (const ECSmtp&) {
    // After a reply that starts with 530 the connection is closed without a QUIT.
    disconnect(reply_.compare(0, 3, "530") != 0);
    throw;
  }
}

void CSmtp::authenticate() {
  if (login_.empty()) throw ECSmtp(ECSmtp::UndefLogin);
  if (password_.empty()) throw ECSmtp(ECSmtp::UndefPassword);
  const std::string offer = reply_;
  using XmlRpc::smtp::Offers;
  // The order of these tests is the preference: a server that offers both LOGIN and CRAM-MD5 gets
  // LOGIN.
  if (Offers(offer, "LOGIN")) {
    command(AuthLogin, "AUTH LOGIN\r\n");
    // The server asks for name and password in turn, each answered by a base64 line of its own.
    // 334 means it wants more, 235 that the login is done.
    command(LoginName, XmlRpc::Base64Encode(login_) + "\r\n");
    command(Password, XmlRpc::Base64Encode(password_) + "\r\n");
  } else if (Offers(offer, "PLAIN")) {
    command(AuthPlain, "AUTH PLAIN " + XmlRpc::smtp::PlainCredentials(login_, password_) + "\r\n");
  } else if (Offers(offer, "CRAM-MD5")) {
    command(AuthCramMd5, "AUTH CRAM-MD5\r\n");
    // The challenge is in the reply to the AUTH command, so no other command may come between. The
    // answer is computed before command() clears reply_.
    command(Password, XmlRpc::smtp::CramMd5Answer(reply_, login_, password_) + "\r\n");
  } else if (Offers(offer, "DIGEST-MD5")) {
    command(AuthDigestMd5, "AUTH DIGEST-MD5\r\n");
    XmlRpc::smtp::DigestChallenge challenge;
    if (!XmlRpc::smtp::ParseDigestChallenge(reply_, challenge)) throw ECSmtp(ECSmtp::BadDigestResponse);
    const std::string cnonce = XmlRpc::smtp::RandomCnonce();
    if (cnonce.empty()) throw ECSmtp(ECSmtp::BadLoginPass);
    const std::string server = connection_->peerAddress();
    if (server.empty()) throw ECSmtp(ECSmtp::BadServerName);
    const std::string answer = XmlRpc::smtp::DigestMd5Answer(challenge, login_, password_, cnonce, server);
    // The step is used a second time because this answer, too, is met with 334; the empty line
    // after it then brings the 235.
    command(AuthDigestMd5, XmlRpc::Base64Encode(answer) + "\r\n");
    command(Password, "\r\n");
  } else {
    throw ECSmtp(ECSmtp::LoginNotSupported);
  }
}

void CSmtp::disconnect(bool quit) {
  if (quit && quitOwed_) {
    // Cleared before sending, so that a QUIT that fails is not tried again by a later Close() or
    // the destructor.
    quitOwed_ = false;
    try {
      command(Quit, "QUIT\r\n");
    } catch (const ECSmtp&) {
      if (connection_) connection_->close();
      connection_.reset();
      throw;
    }
  }
  quitOwed_ = false;
  if (connection_) connection_->close();
  connection_.reset();
}

void CSmtp::Close() {
  // Calling this again does nothing, as no QUIT is owed and no connection is left.
  disconnect(true);
}

void CSmtp::Send() {
  checkHeaderValues();
  if (!connection_ || !connection_->isOpen()) connect();
  inData_ = false;
  try {
    sendMail();
  } catch (const ECSmtp&) {
    // Inside DATA a QUIT would become part of the mail: the connection is
    // dropped instead, which aborts the mail.
    const bool quit = !inData_;
    inData_ = false;
    disconnect(quit);
    throw;
  }
}

void CSmtp::sendMail() {
  unsigned long long total = 0;
  // All attachments are checked before the first command of the mail, so a missing file or one
  // that is not regular leaves no mail half begun on the server.
  for (const std::string& path : attachments_) {
    struct stat info {};
    std::ifstream probe(path, std::ios::binary);
    if (!probe || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
      throw ECSmtp(ECSmtp::FileNotExist);
    total += static_cast<unsigned long long>(info.st_size);
  }
  // Compares whole KiB, rounded down, of all files together, before base64 makes them about a
  // third longer.
  if (total / 1024 > kMaxAttachmentKiB) throw ECSmtp(ECSmtp::MsgTooBig);
  if (senderMail_.empty()) throw ECSmtp(ECSmtp::UndefMailFrom);

  command(MailFrom, "MAIL FROM:<" + senderMail_ + ">\r\n");
  if (recipients_.empty()) throw ECSmtp(ECSmtp::UndefRecipients);
  // command() throws on a code other than 250, so a single refused recipient stops the mail for
  // all of them.
  for (const Recipient& r : recipients_) command(RcptTo, "RCPT TO:<" + r.Mail + ">\r\n");
  command(Data, "DATA\r\n");
  // Set only once the 354 is in: from now on the server reads each line as content, a QUIT too.
  inData_ = true;

  const std::time_t now = std::time(nullptr);
  if (now < 1) throw ECSmtp(ECSmtp::TimeError);
  XmlRpc::mail::Header header;
  header.now = now;
  header.sender = {senderName_, senderMail_};
  for (const Recipient& r : recipients_) header.recipients.push_back({r.Name, r.Mail});
  header.subject = subject_;
  header.charset = charset_;
  header.xMailer = !xMailer_.empty();
  header.attachments = !attachments_.empty();
  const int blockTimeout = commandFor(DataBlock).sendTimeoutS;
  sendText(XmlRpc::mail::HeaderBlock(header), blockTimeout);

  // Text and attachments gather in one block that goes out whenever it reaches kBlockFlush, which
  // saves a send for each line.
  std::string block;
  // A mail without lines still gets a body, a single space.
  if (lines_.empty()) block = " \r\n";
  for (const std::string& line : lines_) {
    block += XmlRpc::mail::BodyLine(line);
    if (block.size() >= kBlockFlush) {
      sendText(block, blockTimeout);
      block.clear();
    }
  }
  for (const std::string& path : attachments_) sendAttachment(path, block);
  // The closing boundary comes once, behind the last attachment.
  if (!attachments_.empty()) block += "\r\n--" + std::string(XmlRpc::mail::kBoundary) + "--\r\n";
  if (!block.empty()) sendText(block, blockTimeout);
  // A dot alone on a line ends the mail, and the line break before it makes sure it stands alone.
  // It is sent apart from the wait for the reply so that inData_ can be cleared in between: once
  // the dot is out, a failure may be followed by a QUIT again.
  sendText("\r\n.\r\n", commandFor(EndOfData).sendTimeoutS);
  inData_ = false;
  command(EndOfData, "");
}

// block may already hold body text on entry and may hold unsent bytes on return; sendMail() sends
// what is left.
void CSmtp::sendAttachment(const std::string& path, std::string& block) {
  const int blockTimeout = commandFor(DataBlock).sendTimeoutS;
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ECSmtp(ECSmtp::FileNotExist);
  block += XmlRpc::mail::AttachmentHeader(XmlRpc::mail::AttachmentName(path));
  // Each piece is encoded by itself into one line. Its size has to be a multiple of three, or
  // padding would end up in the middle of the data.
  unsigned char piece[XmlRpc::mail::kAttachmentLineBytes];
  for (;;) {
    file.read(reinterpret_cast<char*>(piece), sizeof piece);
    const std::size_t got = static_cast<std::size_t>(file.gcount());
    block += XmlRpc::Base64Encode(piece, got);
    block += "\r\n";
    if (block.size() >= kBlockFlush) {
      sendText(block, blockTimeout);
      block.clear();
    }
    // A file whose size is an exact multiple of the piece ends with an empty read, which adds only
    // a line break.
    if (got < sizeof piece) break;  // the last piece, possibly empty
  }
  // A read error also gives a short piece and ends the loop, so it is told from the end of the
  // file here. The exception falls inside DATA, and Send() then drops the connection, so no
  // shortened attachment is delivered.
  if (file.bad()) throw ECSmtp(ECSmtp::FileNotExist);
}
