#pragma once
// The execution settings of the object editor: the interval and the two
// event boxes with "Senden auch ohne Änderung" on the page "Makro", and
// "&Ausführen bei Eingabe" on the page "Allgemein".
#include <QObject>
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
  // The panel of the page "Makro".
  QWidget* panel() const { return panel_; }
  QCheckBox* inputBox() const { return InputExecCB; }

  // Showing: the object's interval, events and send flag.
  void load(const model::TPSObj& obj);
  // After a type evaluation: the receive box by sensor and type, the send
  // box for actuators, the input box checked for buttons.
  void typeEvaluated(const model::TPSObj& obj, const TypeEvaluation& e);
  // OK: the interval code, exactly the three event bits, the send flag.
  void store(model::TPSObj& obj) const;

  void ChangeExecCBMouseUp();
  void InputExecCBClick();

 private:
  platform::UserPort& port_;
  std::string type_;
  QWidget* panel_ = nullptr;
  QComboBox* SWCB = nullptr;
  QCheckBox* ReceiveExecCB = nullptr;
  QCheckBox* ChangeExecCB = nullptr;
  QCheckBox* SendAssignCB = nullptr;
  QCheckBox* InputExecCB = nullptr;
};

}  // namespace logic
