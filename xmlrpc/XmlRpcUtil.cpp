/*
 * Routes the library's log and error lines to replaceable handlers, and gives the XML reader its
 * tag search and entity coding. writeLog and writeError format into a local buffer and call the
 * handler that the atomic pointers name at that moment; the log level itself is kept behind
 * platform/LogSink.h. The tag helpers hold no state: they turn the caller's offset into an index
 * with startOf, search from there and write the offset back only on success, so a caller can try
 * one tag after another from the same place.
 */
#include "xmlrpc/XmlRpcUtil.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/LogSink.h"

namespace XmlRpc {
namespace {

constexpr int kMaxMessage = 1024;  // 1023 characters and the terminator

class DefaultErrorHandler : public XmlRpcErrorHandler {
 public:
  void error(const char* message) override { platform::errorLine(message); }
};

class DefaultLogHandler : public XmlRpcLogHandler {
 public:
  void log(int level, const char* message) override { platform::logLine(level, message); }
};

DefaultErrorHandler g_defaultError;
DefaultLogHandler g_defaultLog;
// Set by a program while its threads may already write lines.
std::atomic<XmlRpcErrorHandler*> g_errorHandler{&g_defaultError};
// Neither pointer is ever null: both start at the defaults and the setters turn null into the
// default, so the write functions call through them unchecked.
std::atomic<XmlRpcLogHandler*> g_logHandler{&g_defaultLog};

// A fixed set rather than std::isspace, which depends on the locale and must not be given a
// negative char.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Offset as an index, or npos when it lies outside [0, size).
std::size_t startOf(std::string_view xml, int offset) {
  // An offset equal to the size counts as outside too, so the helpers fail at the end of the text.
  if (offset < 0 || static_cast<std::size_t>(offset) >= xml.size()) return std::string::npos;
  return static_cast<std::size_t>(offset);
}

std::size_t skipSpace(std::string_view xml, std::size_t pos) {
  while (pos < xml.size() && isSpace(xml[pos])) ++pos;
  return pos;
}

struct Entity {
  char character;
  std::string_view name;  // without the leading '&'
};

// Used in both directions. The semicolon belongs to each name, so "&lt" without it is not decoded.
constexpr Entity kEntities[] = {
    {'<', "lt;"}, {'>', "gt;"}, {'&', "amp;"}, {'\'', "apos;"}, {'"', "quot;"},
};

}  // namespace

XmlRpcErrorHandler* XmlRpcErrorHandler::getErrorHandler() {
  return g_errorHandler;
}
// The handler is not owned: nothing here deletes the old one, and another thread may still be
// inside it after the exchange.
void XmlRpcErrorHandler::setErrorHandler(XmlRpcErrorHandler* handler) {
  g_errorHandler = handler ? handler : &g_defaultError;
}

XmlRpcLogHandler* XmlRpcLogHandler::getLogHandler() {
  return g_logHandler;
}
void XmlRpcLogHandler::setLogHandler(XmlRpcLogHandler* handler) {
  g_logHandler = handler ? handler : &g_defaultLog;
}
int XmlRpcLogHandler::getVerbosity() {
  return platform::logLevel();
}
void XmlRpcLogHandler::setVerbosity(int level) {
  platform::setLogLevel(level);
}

void setVerbosity(int level) {
  XmlRpcLogHandler::setVerbosity(level);
}
int getVerbosity() {
  return XmlRpcLogHandler::getVerbosity();
}

void writeLog(int level, const char* format, ...) {
  // Tested before formatting, so a dropped line costs no vsnprintf: at log level 2, a level 3 line
  // stops here.
  if (level > getVerbosity()) return;
  char buffer[kMaxMessage];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  g_logHandler.load()->log(level, buffer);
}

void writeError(const char* format, ...) {
  char buffer[kMaxMessage];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  g_errorHandler.load()->error(buffer);
}

std::string tagContent(std::string_view tag, std::string_view xml, int& offset) {
  std::size_t start = startOf(xml, offset);
  // An empty tag is refused because substr(1) below would throw on it.
  if (start == std::string::npos || tag.empty()) return {};
  std::size_t open = xml.find(tag, start);
  if (open == std::string::npos) return {};
  // With tag "<name>" and xml "<name>ab</name>" from 0, closing is "</name>", contentStart 6 and
  // close 8; "ab" is returned and offset becomes 15.
  std::string closing = "</";
  closing.append(tag.substr(1));
  std::size_t contentStart = open + tag.size();
  std::size_t close = xml.find(closing, contentStart);
  if (close == std::string::npos) return {};
  offset = static_cast<int>(close + closing.size());
  return std::string(xml.substr(contentStart, close - contentStart));
}

bool skipPastTag(std::string_view tag, std::string_view xml, int& offset) {
  std::size_t start = startOf(xml, offset);
  if (start == std::string::npos) return false;
  std::size_t found = xml.find(tag, start);
  if (found == std::string::npos) return false;
  offset = static_cast<int>(found + tag.size());
  return true;
}

bool tagFollows(std::string_view tag, std::string_view xml, int& offset) {
  std::size_t start = startOf(xml, offset);
  if (start == std::string::npos) return false;
  std::size_t pos = skipSpace(xml, start);
  if (xml.compare(pos, tag.size(), tag) != 0 || xml.size() - pos < tag.size()) return false;
  // White space is passed only together with the tag; on a mismatch the offset still stands before
  // it.
  offset = static_cast<int>(pos + tag.size());
  return true;
}

std::string nextTag(std::string_view xml, int& offset) {
  std::size_t start = startOf(xml, offset);
  if (start == std::string::npos) return {};
  std::size_t pos = skipSpace(xml, start);
  if (pos >= xml.size() || xml[pos] != '<') return {};
  std::size_t close = xml.find('>', pos);
  // A tag without '>' runs to the end of the text.
  std::size_t end = close == std::string::npos ? xml.size() : close + 1;
  offset = static_cast<int>(end);
  return std::string(xml.substr(pos, end - pos));
}

std::string encodeEntities(const std::string& text) {
  if (text.find_first_of("<>&'\"") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) {
    bool replaced = false;
    for (const Entity& e : kEntities) {
      if (c == e.character) {
        out.push_back('&');
        out.append(e.name);
        replaced = true;
        break;
      }
    }
    if (!replaced) out.push_back(c);
  }
  return out;
}

std::string decodeEntities(std::string_view text) {
  if (text.find('&') == std::string::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    // One pass, and the output is not scanned again: in "&amp;lt;" i jumps from 0 to 5 and "lt;"
    // is then copied, giving "&lt;" and not "<".
    if (c == '&') {
      bool decoded = false;
      for (const Entity& e : kEntities) {
        if (text.compare(i + 1, e.name.size(), e.name) == 0) {
          out.push_back(e.character);
          i += 1 + e.name.size();
          decoded = true;
          break;
        }
      }
      if (decoded) continue;
    }
    out.push_back(c);
    ++i;
  }
  return out;
}

}  // namespace XmlRpc
