#pragma once
// Every message box and question of the graphical programs goes through a
// UserPrompt, so tests can script the answers and collect the texts.
#include <QString>

class QWidget;

namespace platform::qt {

class UserPrompt {
 public:
  enum class Kind { Information, Warning, Error };

  virtual ~UserPrompt() = default;
  // A message with one OK button; returns when it is dismissed.
  virtual void message(QWidget* parent, Kind kind, const QString& text) = 0;
  // A question with "Ja" and "Nein"; true for "Ja".
  virtual bool question(QWidget* parent, const QString& text) = 0;
};

// Modal message boxes with the German captions and buttons.
class MessageBoxPrompt : public UserPrompt {
 public:
  void message(QWidget* parent, Kind kind, const QString& text) override;
  bool question(QWidget* parent, const QString& text) override;
};

}  // namespace platform::qt
