#pragma once
// The execution settings of the object editor: the interval and the two
// event boxes with "Senden auch ohne Änderung" on the page "Makro", and
// "&Ausführen bei Eingabe" on the page "Allgemein".
#include <QObject>
#include <QPointer>
#include <string>

#include "configurator/logic/core/ObjectType.h"
#include "configurator/model/Records.h"

class QCheckBox;
class QComboBox;
class QWidget;

namespace platform {
class UserPort;
}

namespace logic {

class TExecSettings : public QObject {
 public:
  TExecSettings(platform::UserPort& port, QObject* parent);
  ~TExecSettings() override;
  // The panel of the page "Makro", made at the first call with what was
  // loaded and evaluated so far.
  QWidget* panel();
  QCheckBox* inputBox() const { return InputExecCB; }

  // Showing: the object's interval, events and send flag.
  void load(const model::TPSObj& obj);
  // After a type evaluation: the receive box by sensor and type, the send
  // box for actuators, the input box checked for buttons.
  void typeEvaluated(const model::TPSObj& obj, const TypeEvaluation& e);
  // OK: the interval code, exactly the three event bits, the send flag
  // (as the panel holds them; it is made if need be).
  void store(model::TPSObj& obj);

  void ChangeExecCBMouseUp();
  void InputExecCBClick();

 private:
  void applyLoaded();
  void applyEvaluated();

  platform::UserPort& port_;
  std::string type_;
  // What the panel shows, kept while it is not made.
  int interval_ = 0;
  std::uint16_t events_ = 0;
  bool sendAssign_ = false;
  bool sendShown_ = false;
  bool loaded_ = false;
  bool evaluated_ = false;
  bool receiveEnabled_ = true;
  bool receiveShown_ = true;
  QPointer<QWidget> panel_;
  QComboBox* SWCB = nullptr;
  QCheckBox* ReceiveExecCB = nullptr;
  QCheckBox* ChangeExecCB = nullptr;
  QCheckBox* SendAssignCB = nullptr;
  QCheckBox* InputExecCB = nullptr;
};

}  // namespace logic
