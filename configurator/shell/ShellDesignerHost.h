#pragma once
// The view designer's road to the configuration program's other windows:
// the object editor and the references window through the shell, the
// message window, the generic input form and the help.
#include <functional>
#include <string>

#include "visual/designer/DesignerHost.h"

namespace shell {

class Shell;
class TShowMesF;

class ShellDesignerHost : public designer::DesignerHost {
 public:
  // references: the references window on a name (caption, delete offered).
  using References =
      std::function<bool(const std::string& name, const std::string& caption, bool offerDelete)>;
  ShellDesignerHost(Shell& shell, TShowMesF& showMes, References references,
                    std::function<void(const std::string&)> help);

  void EditObject(model::TPSObj& obj, int code, int page, int position, int visuIdx, int viewIdx) override;
  void ShowObjectRefs(const std::string& objName) override;
  void ShowPgmMessage(const std::string& text, int mode, int ticks, bool toList) override;
  bool InputNumber(const std::string& label, int min, int max, int step, int& value, QPoint at) override;
  bool InputChoice(const std::string& label, const std::vector<std::string>& items, int& index,
                   QPoint at) override;
  void ShowHelp(const std::string& topic) override;

 private:
  Shell& shell_;
  TShowMesF& showMes_;
  References references_;
  std::function<void(const std::string&)> help_;
};

}  // namespace shell
