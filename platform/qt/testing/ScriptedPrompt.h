#pragma once
// A UserPrompt for tests: it records every message and question and gives
// the scripted answers in order (no answer left: "Nein").
#include <deque>
#include <vector>

#include "platform/qt/UserPrompt.h"

namespace platform::qt::harness {

class ScriptedPrompt : public UserPrompt {
 public:
  struct Shown {
    bool question;
    Kind kind;  // Information for questions
    QString text;
  };

  void message(QWidget* parent, Kind kind, const QString& text) override;
  bool question(QWidget* parent, const QString& text) override;

  void answer(bool yes) { answers_.push_back(yes); }
  const std::vector<Shown>& shown() const { return shown_; }
  // The texts shown, in order.
  std::vector<QString> texts() const;
  // Forgets what was shown and the answers not yet given.
  void clear() {
    shown_.clear();
    answers_.clear();
  }

 private:
  std::vector<Shown> shown_;
  std::deque<bool> answers_;
};

}  // namespace platform::qt::harness
