/*
 * Messages and questions go into one list, so texts returns both kinds in call order; a question
 * also uses up one answer.
 */
#include "platform/qt/testing/ScriptedPrompt.h"

namespace platform::qt::harness {

void ScriptedPrompt::message(QWidget*, Kind kind, const QString& text) {
  shown_.push_back({false, kind, text});
}

bool ScriptedPrompt::question(QWidget*, const QString& text) {
  shown_.push_back({true, Kind::Information, text});
  // The question is recorded by now, so an unanswered one still appears in texts.
  if (answers_.empty()) return false;
  const bool yes = answers_.front();
  answers_.pop_front();
  return yes;
}

std::vector<QString> ScriptedPrompt::texts() const {
  std::vector<QString> out;
  for (const Shown& s : shown_) out.push_back(s.text);
  return out;
}

}  // namespace platform::qt::harness
