#pragma once
// The one way the programs talk to their user: messages, questions, a line
// of input and waits during which the window stays alive. Programs get a
// UserPort from their window (platform/qt/QtUserPort.h); tests use a
// scripted one (platform/testing/ScriptedPort.h). Texts are
// Windows-1252 bytes, as everywhere inside the programs.
#include <functional>
#include <string>

namespace platform {

class UserPort {
 public:
  enum class Kind { Information, Warning, Error };
  enum class Answer { Yes, No, Cancel };

  virtual ~UserPort() = default;

  // A message with one OK button; returns when it is dismissed.
  virtual void message(Kind kind, const std::string& text) = 0;
  void information(const std::string& text) { message(Kind::Information, text); }
  void warning(const std::string& text) { message(Kind::Warning, text); }
  void error(const std::string& text) { message(Kind::Error, text); }

  // "Ja" / "Nein"; true for "Ja".
  virtual bool askYesNo(const std::string& text) = 0;
  // The same with "Nein" as the default answer (Enter, and no user at all).
  virtual bool askYesNoDefaultNo(const std::string& text) { return askYesNo(text); }
  // "Ja" / "Nein" / "Abbrechen"; closing the box is Cancel.
  virtual Answer askYesNoCancel(const std::string& text) = 0;

  // One line of input under caption and label, starting from text; at most
  // maxLength characters. kind is the caller's input kind (0: any text).
  // false, and text unchanged, when cancelled.
  virtual bool input(const std::string& caption, const std::string& label, std::string& text, int kind,
                     int maxLength) = 0;

  // Keeps the window alive for ms milliseconds.
  virtual void wait(int ms) = 0;
  // Keeps the window alive until done() holds, checking every pollMs, for
  // at most timeoutMs. true when done() held.
  virtual bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 50) = 0;
  // From any thread: a running waitUntil looks at done() at once instead of
  // at its next poll. Without it a wait sees the change at that poll.
  virtual void wake() {}
  // Lets the window handle what is pending (a wait of no time).
  void processMessages() { wait(0); }
};

}  // namespace platform
