#pragma once
// Levelled log and error output, the tag helpers of the lenient XML reader
// and the entity coding of XML text. Positions are byte offsets into the
// text, passed by reference; a helper that fails leaves the position alone.
#include <string>
#include <string_view>

namespace XmlRpc {

// Receives every error line of the library (default: platform::errorLine).
class XmlRpcErrorHandler {
 public:
  virtual ~XmlRpcErrorHandler() = default;
  virtual void error(const char* message) = 0;

  static XmlRpcErrorHandler* getErrorHandler();
  // Null restores the default handler.
  static void setErrorHandler(XmlRpcErrorHandler* handler);
};

// Receives the log lines that pass the log level (default: platform::logLine).
class XmlRpcLogHandler {
 public:
  virtual ~XmlRpcLogHandler() = default;
  virtual void log(int level, const char* message) = 0;

  static XmlRpcLogHandler* getLogHandler();
  // Null restores the default handler.
  static void setLogHandler(XmlRpcLogHandler* handler);
  // The library-wide log level (that of platform/LogSink.h); 0 is silent.
  static int getVerbosity();
  static void setVerbosity(int level);
};

void setVerbosity(int level);
int getVerbosity();

// Formats at most 1023 characters; written only when level <= log level.
void writeLog(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats at most 1023 characters; always passed to the error handler.
void writeError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text between the first tag at or after offset and its closing tag;
// empty (offset unchanged) when either is missing.
std::string tagContent(std::string_view tag, std::string_view xml, int& offset);
// Moves offset behind the first occurrence of tag at or after it.
bool skipPastTag(std::string_view tag, std::string_view xml, int& offset);
// True, with offset behind the tag, when tag follows after white space.
bool tagFollows(std::string_view tag, std::string_view xml, int& offset);
// The tag ("<...>") that follows after white space, or empty.
std::string nextTag(std::string_view xml, int& offset);

// Replaces < > & ' " by their entities.
std::string encodeEntities(const std::string& text);
// Replaces the five entities by their characters; anything else is copied.
std::string decodeEntities(std::string_view text);

}  // namespace XmlRpc
