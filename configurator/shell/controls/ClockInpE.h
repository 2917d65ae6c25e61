#pragma once
// The checked time field hh:mm:ss: a masked edit (the design's mask, by
// default "99:99:99;1;_") whose changes are corrected by its mode bits once
// Init has run (ClockInpERule) and reported as inputCheck(inputId, state).
// Text() is the design's text: every unfilled position a blank, so the
// empty field reads "  :  :  ".
#include "configurator/shell/controls/MaskEdit.h"
#include "configurator/shell/controls/core/ClockRules.h"

namespace shell {

class TClockInpE : public TMaskEdit {
  Q_OBJECT

 public:
  explicit TClockInpE(QWidget* parent = nullptr);

  // Mode bits 1 Sec5, 2 OnlyClock, 4 TimeVal; sets the default mask when
  // SetEditMask gave none ("aa:99:99;1;_" for sunrise and sunset entries);
  // capitals; clears the error state.
  void Init(int InputID, int Mode, QObject* AktHandle);
  // Called first by the parent's exit handler of the field.
  void MaskEditExit();
  // 0: valid (or empty); -1: not.
  int CheckInp() const;

  int InpID() const { return inpId_; }
  bool Sec5() const { return rule_.sec5(); }
  bool OnlyClock() const { return rule_.onlyClock(); }
  bool TimeVal() const { return rule_.timeVal(); }
  bool AktError() const { return rule_.aktError(); }

 signals:
  void inputCheck(int inputId, int state);

 private slots:
  void MaskEditChange();

 private:
  void apply(const EditResult& result);

  ClockInpERule rule_;
  int inpId_ = 0;
  QMetaObject::Connection parentLink_;
};

}  // namespace shell
