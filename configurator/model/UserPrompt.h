#pragma once
// Messages and questions of the model go through this interface, so the
// graphical program shows boxes and tests script the answers.
#include <string>
#include <vector>

namespace model {

class UserPrompt {
 public:
  virtual ~UserPrompt() = default;
  virtual void error(const std::string& text) = 0;
  virtual void warning(const std::string& text) = 0;
  // Yes/No question; true for Yes.
  virtual bool askYesNo(const std::string& text) = 0;
  // One-line input; false when cancelled.
  virtual bool input(const std::string& caption, const std::string& label, std::string& text, int kind,
                     int maxLength) = 0;
};

// Collects every text; answers questions and inputs from scripted values.
class RecordingPrompt : public UserPrompt {
 public:
  void error(const std::string& text) override { errors.push_back(text); }
  void warning(const std::string& text) override { warnings.push_back(text); }
  bool askYesNo(const std::string& text) override {
    questions.push_back(text);
    return answerYes;
  }
  bool input(const std::string&, const std::string&, std::string& text, int, int maxLength) override {
    if (!inputOk) return false;
    text = inputText.substr(0, static_cast<std::size_t>(maxLength));
    return true;
  }
  std::vector<std::string> errors, warnings, questions;
  bool answerYes = true;
  bool inputOk = true;
  std::string inputText;
};

}  // namespace model
