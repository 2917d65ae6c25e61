#pragma once
// The error of the mail client: a numeric code with an English text.
#include <string>

class ECSmtp {
 public:
  enum Code : short {
    NoError = 0,
    WsaStartup = 100,
    WsaVersion = 101,
    SendFailed = 102,
    RecvFailed = 103,
    ConnectFailed = 104,
    UnknownServer = 105,
    InvalidSocket = 106,
    HostnameFailed = 107,
    NonBlockingFailed = 108,
    WaitFailed = 109,  // a failed wait on the socket; it has no text
    BadIpv4Address = 110,
    UndefMsgHeader = 200,
    UndefMailFrom = 201,
    UndefSubject = 202,
    UndefRecipients = 203,
    UndefLogin = 204,
    UndefPassword = 205,
    BadLoginPass = 206,
    BadDigestResponse = 207,
    BadServerName = 208,
    UndefRecipientMail = 209,
    LineBreakInHeader = 210,
    CommandMailFrom = 300,
    CommandEhlo = 301,
    CommandAuthPlain = 302,
    CommandAuthLogin = 303,
    CommandAuthCramMd5 = 304,
    CommandAuthDigestMd5 = 305,
    CommandDigestMd5 = 306,
    CommandData = 307,
    CommandQuit = 308,
    CommandRcptTo = 309,
    MsgBody = 310,
    ConnectionClosed = 400,
    ServerNotReady = 401,
    ServerNotResponding = 402,
    ConnectTimedOut = 403,  // the connect wait passed; it has no text
    FileNotExist = 404,
    MsgTooBig = 405,
    BadLoginPassword = 406,
    UndefXyzResponse = 407,
    LackOfMemory = 408,
    TimeError = 409,
    RecvBufEmpty = 410,
    SendBufEmpty = 411,
    OutOfMsgRange = 412,
    CommandStartTls = 413,
    SslProblem = 414,
    CommandDataBlock = 415,
    StartTlsNotSupported = 416,
    LoginNotSupported = 417,
  };

  explicit ECSmtp(int code) : code_(static_cast<short>(code)) {}
  int GetErrorNum() const { return code_; }
  std::string GetErrorText() const;

 private:
  short code_;
};
