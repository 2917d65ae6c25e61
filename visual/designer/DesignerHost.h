#pragma once
// What the view designer needs of the configuration program's other
// windows: the object editor, the references window, the message window,
// the generic input form and the help. The program passes its own; tests
// pass a recording one.
#include <QPoint>
#include <string>
#include <vector>

#include "configurator/model/Records.h"

namespace designer {

class DesignerHost {
 public:
  virtual ~DesignerHost() = default;

  // The object editor on one object, opened at its look (visuIdx) and
  // placement (viewIdx) of the edited view; returns when it is closed.
  virtual void EditObject(model::TPSObj& obj, int code, int page, int position, int visuIdx, int viewIdx) = 0;
  // "Objektbezüge" for the object of that name, without delete question.
  virtual void ShowObjectRefs(const std::string& objName) = 0;
  // The message window: closes itself after ticks × 100 ms.
  virtual void ShowPgmMessage(const std::string& text, int mode, int ticks, bool toList) = 0;
  // The input form as a spin edit (kind 200) at a screen point; false
  // when cancelled.
  virtual bool InputNumber(const std::string& label, int min, int max, int step, int& value, QPoint at) = 0;
  // The input form as a choice from a list (kind 90); index from 0.
  virtual bool InputChoice(const std::string& label, const std::vector<std::string>& items, int& index,
                           QPoint at) = 0;
  // A help topic.
  virtual void ShowHelp(const std::string& topic) = 0;
};

}  // namespace designer
