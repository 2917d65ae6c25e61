#pragma once
// The validating text field: each change of its text passes the length
// limit and the character rule of its mode (ExtInpRule); repairs beep and
// are reported as inputCheck(inputId, state) to the window given to Init.
#include <QLineEdit>

#include "configurator/shell/controls/core/ExtInpRule.h"

namespace shell {

class TExtInpEdt : public QLineEdit {
  Q_OBJECT

 public:
  explicit TExtInpEdt(QWidget* parent = nullptr);

  // Stores mode, limit and id; the notices go to AktHandle's slot
  // inputCheck(int,int). CCase has no effect. Text and error state stay.
  void Init(int InputID, int cnt, int AMode, int CCase, QObject* AktHandle);
  // The character rule on the current text: false when it had to repair it.
  bool CheckInp();
  // Puts text repaired by a stricter filter of the window into the field,
  // reported as the field's own repair (so the next change clears it).
  void Repair(const QString& text, int cursor);

  int InpID() const { return inpId_; }
  int Mode() const { return rule_.mode(); }
  int maxcnt() const { return rule_.maxcnt(); }
  bool AktError() const { return rule_.aktError(); }

 signals:
  void inputCheck(int inputId, int state);

 private slots:
  void EditChange();

 private:
  void apply(const EditResult& result);

  ExtInpRule rule_;
  int inpId_ = 0;
  bool applying_ = false;
  bool repairPending_ = false;
  QString repairedText_;
  QMetaObject::Connection parentLink_;
};

}  // namespace shell
