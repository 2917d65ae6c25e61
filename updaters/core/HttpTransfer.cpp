/*
 * Fetches a page into memory or a file onto disk over Qt's network classes, and looks synchronous
 * to the caller. Each request is waited for in a local event loop, during which current_ points to
 * the running reply so that cancel() can abort it. Since there is one such pointer, an object is
 * meant for one transfer at a time. Failures come back as false with an optional German text.
 */
#include "updaters/core/HttpTransfer.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>
#include <memory>

namespace updaters {

namespace {

QNetworkRequest request(const std::string& url, int timeoutMs) {
  QNetworkRequest r(QUrl(QString::fromStdString(url)));
  r.setRawHeader("Accept", "text/html, */*");
  r.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
  // Qt counts this timeout from the last progress, not over the whole transfer; zero or less
  // selects 12 s.
  r.setTransferTimeout(timeoutMs > 0 ? timeoutMs : 12000);
  return r;
}

void finish(QNetworkReply* reply, QNetworkReply*& current) {
  // A finished reply does not emit the signal again, so the loop would wait forever.
  if (reply->isFinished()) return;
  current = reply;
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // Other events are still handled here, which is how a cancel() from the same thread can get in.
  loop.exec();
  current = nullptr;
}

// Why a request failed, in the users' language (Qt's own texts are English).
std::string reasonOf(const QNetworkReply* reply, int status) {
  // The status comes first because it says more than Qt's error code for the same failure.
  if (status >= 400) return "HTTP-Fehler " + std::to_string(status) + " beim Abruf";
  switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
      return "Verbindung abgelehnt";
    case QNetworkReply::HostNotFoundError:
      return "Server nicht gefunden";
    case QNetworkReply::TimeoutError:
    // Qt can report an expired transfer timeout as a cancelled operation, so it shares this text.
    case QNetworkReply::OperationCanceledError:
      return "Zeitüberschreitung, der Server antwortet nicht";
    case QNetworkReply::RemoteHostClosedError:
      return "Verbindung vom Server beendet";
    default:
      return "Netzwerkfehler " + std::to_string(static_cast<int>(reply->error()));
  }
}

bool failed(QNetworkReply* reply, std::string* error) {
  // Without an HTTP response the attribute is empty and the status 0, so the error code decides.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() == QNetworkReply::NoError && status < 400) return false;
  if (error) *error = reasonOf(reply, status);
  return true;
}

using ReplyPtr = std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)>;
ReplyPtr own(QNetworkReply* r) {
  // deleteLater leaves the deletion to the event loop, as Qt asks for replies that may still be
  // delivering signals.
  return ReplyPtr(r, [](QNetworkReply* p) { p->deleteLater(); });
}

}  // namespace

void HttpTransfer::cancel() {
  if (current_) current_->abort();
}

bool HttpTransfer::get(const std::string& url, int timeoutMs, std::string& body, std::string* error) {
  body.clear();
  ReplyPtr reply = own(manager_.get(request(url, timeoutMs)));
  bool tooLong = false;
  QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] {
    const QByteArray chunk = reply->readAll();
    // Tested before the append, so an oversized chunk is not stored; a body of exactly kPageLimit
    // bytes still fits.
    if (body.size() + static_cast<std::size_t>(chunk.size()) > kPageLimit) {
      tooLong = true;
      reply->abort();
      return;
    }
    body.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
  });
  finish(reply.get(), current_);
  // Has to come before failed(), which would see the abort above and report it as a timeout.
  if (tooLong) {
    if (error) *error = "Seite größer als " + std::to_string(kPageLimit) + " Bytes";
    body.clear();
    return false;
  }
  if (failed(reply.get(), error)) {
    body.clear();
    return false;
  }
  const QByteArray tail = reply->readAll();
  body.append(tail.constData(), static_cast<std::size_t>(tail.size()));
  return true;
}

bool HttpTransfer::download(const std::string& url, const std::string& path, int timeoutMs,
                            const Progress& progress, std::string* error) {
  {
    // The HEAD request finds a missing file or an unreachable server before anything is written.
    ReplyPtr head = own(manager_.head(request(url, timeoutMs)));
    finish(head.get(), current_);
    if (failed(head.get(), error)) return false;
  }
  // QSaveFile writes to a temporary file and replaces the target in commit(), so an existing file
  // survives a failed download.
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = path + " kann nicht geschrieben werden";
    return false;
  }
  ReplyPtr reply = own(manager_.get(request(url, timeoutMs)));
  std::int64_t written = 0;
  bool writeFailed = false;
  auto take = [&] {
    const QByteArray chunk = reply->readAll();
    // Keeps the extra call after the loop from reporting progress when nothing is left.
    if (chunk.isEmpty()) return;
    if (file.write(chunk) != chunk.size()) {
      writeFailed = true;
      reply->abort();
      return;
    }
    written += chunk.size();
    if (progress) progress(written);
  };
  QObject::connect(reply.get(), &QNetworkReply::readyRead, take);
  finish(reply.get(), current_);
  // Picks up bytes that arrived with the end of the reply and were not yet read.
  take();
  // Asked before failed() because the abort after a write error would otherwise look like a
  // network failure.
  if (writeFailed) {
    if (error) *error = path + " kann nicht geschrieben werden";
    file.cancelWriting();
    return false;
  }
  if (failed(reply.get(), error)) {
    file.cancelWriting();
    return false;
  }
  const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
  // With 1000 bytes announced and 600 written the file is dropped. A server that announces no
  // length skips this check.
  if (announced.isValid() && announced.toLongLong() != written) {
    if (error)
      *error = "Download nach " + std::to_string(written) + " von " + std::to_string(announced.toLongLong()) +
               " Bytes abgebrochen";
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    if (error) *error = path + " kann nicht ersetzt werden";
    return false;
  }
  return true;
}

}  // namespace updaters
