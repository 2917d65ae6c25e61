#pragma once
// The address field of FS20, HMS and FHT devices: a masked edit whose
// changes are mended by ElvInputRule once Init has run, reported as
// inputCheck(inputId, state) to the window given to Init (its slot
// elvInputCheck(int,int), when it has one).
#include "configurator/hardware/core/ElvInputRule.h"
#include "configurator/shell/controls/MaskEdit.h"

namespace hardware {

class TELVSpezInp : public shell::TMaskEdit {
  Q_OBJECT

 public:
  explicit TELVSpezInp(QWidget* parent = nullptr);

  // Modes 1 FS20 address, 2 HMS address, 3 FHT code, 4 FS20 house code;
  // another mode sets no mask.
  void Init(int InputID, int Mode, QObject* AktHandle);
  // The check on leaving, called by the owner's leave handler.
  void MaskEditExit();
  int CheckInp() const { return ElvInputRule::checkInp(Value().toStdU16String()); }

  // The digits without the mask's literals.
  QString Value() const;
  void SetValue(const QString& value);

  bool FS20Adr() const { return rule_.mode() == ElvInputRule::FS20Adr; }
  bool HMSAdr() const { return rule_.mode() == ElvInputRule::HMSAdr; }
  bool FHTAdr() const { return rule_.mode() == ElvInputRule::FHTAdr; }
  bool FS20Hauscode() const { return rule_.mode() == ElvInputRule::FS20Hauscode; }
  bool AktError() const { return rule_.aktError(); }
  bool Error() const { return rule_.error(); }
  int InpID() const { return inpId_; }

 signals:
  void inputCheck(int inputId, int state);

 private slots:
  void MaskEditChange();

 private:
  void apply(const shell::EditResult& result);
  // What QLineEdit::setText takes for a value.
  QString shownText(const std::u16string& value) const;

  ElvInputRule rule_;
  bool initialised_ = false;
  int inpId_ = 0;
  QMetaObject::Connection parentLink_;
};

}  // namespace hardware
