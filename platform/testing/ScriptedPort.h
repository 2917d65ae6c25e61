#pragma once
// A UserPort for tests, free of Qt: it records every message, question and
// input and gives the scripted answers in order; waits take no time. With
// nothing scripted a question is answered defaultAnswer ("Nein") and an
// input is cancelled.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/UserPort.h"

namespace platform::testing {

class ScriptedPort : public platform::UserPort {
 public:
  enum class Shown { Information, Warning, Error, YesNo, YesNoCancel, Input };
  struct Record {
    Shown what;
    std::string text;  // the message, question or input label
  };

  void message(Kind kind, const std::string& text) override;
  bool askYesNo(const std::string& text) override;
  Answer askYesNoCancel(const std::string& text) override;
  bool input(const std::string& caption, const std::string& label, std::string& text, int kind,
             int maxLength) override;
  void wait(int ms) override;
  bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 50) override;

  // The next question's answer (for a Yes/No question Cancel is "Nein").
  void answer(Answer a) { answers_.push_back(a); }
  void answer(bool yes) { answer(yes ? Answer::Yes : Answer::No); }
  // The next input's text.
  void type(const std::string& text) { typed_.push_back(text); }
  Answer defaultAnswer = Answer::No;

  const std::vector<Record>& shown() const { return shown_; }
  // The texts shown, in order; the same as UTF-8.
  std::vector<std::string> texts() const;
  std::vector<std::string> utf8Texts() const;
  std::vector<std::string> errors() const { return textsOf(Shown::Error); }
  std::vector<std::string> warnings() const { return textsOf(Shown::Warning); }
  std::vector<std::string> textsOf(Shown what) const;
  // Forgets what was shown and the answers not yet given.
  void clear();

  // Simulated milliseconds waited so far; onStep sees them after every
  // step of a wait, so a test can change the world the code polls.
  long long waitedMs = 0;
  std::function<void(long long waitedMs)> onStep;
  // Runs at every wait step with its milliseconds before the time is
  // counted: a widget test passes its event processing here, a test of
  // real processes a real wait.
  std::function<void(int ms)> runEvents;

 private:
  Answer nextAnswer();

  std::vector<Record> shown_;
  std::deque<Answer> answers_;
  std::deque<std::string> typed_;
};

}  // namespace platform::testing
