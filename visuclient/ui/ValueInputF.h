#pragma once
// The value input of a view: the generic input form whose OK first asks
// the conversion whether it takes the typed text. A refused text stays in
// the field, selected, with the reason in the form's status line; only a
// taken text closes the form with OK.
#include <functional>
#include <string>

#include "configurator/shell/controls/EingabeF.h"

namespace visu {

class TValueInputF : public shell::TEingabeF {
  Q_OBJECT

 public:
  // check: the refusal (Windows-1252) of a typed text, empty when taken.
  TValueInputF(std::function<std::string(const std::string&)> check, QWidget* parent = nullptr);

  // Init of the form; an integer's field then keeps "," and "." as typed,
  // so that the conversion refuses "21,5" instead of reading 215.
  void InitValue();

 private slots:
  void checkedOK();

 private:
  std::function<std::string(const std::string&)> check_;
};

}  // namespace visu
