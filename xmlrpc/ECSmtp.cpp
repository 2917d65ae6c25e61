/*
 * Looks up the fixed English text for the code an ECSmtp was built with, in one switch without
 * side effects. Codes from 100 concern the host and the socket, those from 200 mostly the data
 * given for the mail and the log-in, those from 300 mostly the server's answers to commands, and
 * those from 400 a mix of connection, file, TLS and other failures.
 */
#include "xmlrpc/ECSmtp.h"

std::string ECSmtp::GetErrorText() const {
  // code_ is a short, not a Code, so a new enumerator without a case here still compiles and gets
  // the default text.
  switch (code_) {
    case NoError:
      return "";
    case WsaStartup:
      return "Unable to initialise winsock2";
    case WsaVersion:
      return "Wrong version of the winsock2";
    case SendFailed:
      return "Function send() failed";
    case RecvFailed:
      return "Function recv() failed";
    case ConnectFailed:
      return "Function connect failed";
    case UnknownServer:
      return "Unable to determine remote server";
    case InvalidSocket:
      return "Invalid winsock2 socket";
    case HostnameFailed:
      return "Function hostname() failed";
    case NonBlockingFailed:
      return "Function ioctlsocket() failed";
    case BadIpv4Address:
      return "Improper IPv4 address";
    case UndefMsgHeader:
      return "Undefined message header";
    case UndefMailFrom:
      return "Undefined mail sender";
    case UndefSubject:
      return "Undefined message subject";
    case UndefRecipients:
      return "Undefined at least one reciepent";
    case UndefLogin:
      return "Undefined user login";
    case UndefPassword:
      return "Undefined user password";
    case BadLoginPass:
      return "Invalid user login or password";
    case BadDigestResponse:
      return "Server returned a bad digest MD5 response";
    case BadServerName:
      return "Unable to determine server name for digest MD5 response";
    case UndefRecipientMail:
      // 209 concerns one recipient without an address, 203 a mail with no recipient at all.
      return "Undefined recipent mail";
    case LineBreakInHeader:
      // A line break would end the header line early, and the rest of the value would count as a
      // further line.
      return "Line break in a header value";
    case CommandMailFrom:
      return "Server returned error after sending MAIL FROM";
    case CommandEhlo:
      return "Server returned error after sending EHLO";
    case CommandAuthPlain:
      return "Server returned error after sending AUTH PLAIN";
    case CommandAuthLogin:
      return "Server returned error after sending AUTH LOGIN";
    case CommandAuthCramMd5:
      return "Server returned error after sending AUTH CRAM-MD5";
    case CommandAuthDigestMd5:
      return "Server returned error after sending AUTH DIGEST-MD5";
    case CommandDigestMd5:
      return "Server returned error after sending MD5 DIGEST";
    case CommandData:
      return "Server returned error after sending DATA";
    case CommandQuit:
      return "Server returned error after sending QUIT";
    case CommandRcptTo:
      return "Server returned error after sending RCPT TO";
    case MsgBody:
      return "Error in message body";
    case ConnectionClosed:
      return "Server has closed the connection";
    case ServerNotReady:
      return "Server is not ready";
    case ServerNotResponding:
      return "Server not responding";
    case FileNotExist:
      return "Attachment file does not exist";
    case MsgTooBig:
      return "Message is too big";
    case BadLoginPassword:
      // 206 has a similar text, so the number, not the wording, tells the two apart.
      return "Bad login or password";
    case UndefXyzResponse:
      return "Undefined xyz SMTP response";
    case LackOfMemory:
      return "Lack of memory";
    case TimeError:
      return "time() error";
    case RecvBufEmpty:
      return "RecvBuf is empty";
    case SendBufEmpty:
      return "SendBuf is empty";
    case OutOfMsgRange:
      return "Specified line number is out of message size";
    case CommandStartTls:
      // Like 415 for the data block, this step of the dialogue with the server has its code in the
      // 400s, so a range test on the 300s misses both.
      return "Server returned error after sending STARTTLS";
    case SslProblem:
      return "SSL problem";
    case CommandDataBlock:
      return "Failed to send data block";
    case StartTlsNotSupported:
      return "The STARTTLS command is not supported by the server";
    case LoginNotSupported:
      return "AUTH LOGIN is not supported by the server";
    default:
      // WaitFailed (109) and ConnectTimedOut (403) end here, as does a number outside the enum,
      // since the constructor takes any int.
      return "Undefined error id";
  }
}
