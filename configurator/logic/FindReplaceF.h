#pragma once
// Our own find and find-and-replace dialogs of the free-text editor
// (modeless; they report their buttons as signals).
#include <QByteArray>
#include <QDialog>
#include <vector>

#include "configurator/logic/core/TextSearch.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace logic {

class TFindDialog : public QDialog {
  Q_OBJECT

 public:
  // withReplace: the replace dialog (replace field and its two buttons).
  explicit TFindDialog(bool withReplace, QWidget* parent = nullptr);
  QString findText() const;
  QString replaceText() const;
  SearchOptions options() const;
  // The object name of one of its controls (each dialog has its own prefix).
  QByteArray controlName(const char* name) const;

 signals:
  void find();
  void replace();
  void replaceAll();

 private:
  const char* n(const char* name) {
    names_.push_back(controlName(name));
    return names_.back().constData();
  }
  QByteArray prefix_;
  std::vector<QByteArray> names_;
  QLineEdit* FindEdit;
  QLineEdit* ReplaceEdit = nullptr;
  QCheckBox* WholeWordCB;
  QCheckBox* MatchCaseCB;
};

}  // namespace logic
