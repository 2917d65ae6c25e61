#pragma once
// The compile command without widgets: the compile copy, the compiler run
// with a bounded, cancellable wait, the program file under its final name
// and the report read into the message list.
#include <functional>
#include <string>

#include "configurator/model/Project.h"
#include "configurator/shell/core/ChildRun.h"
#include "configurator/shell/core/Seams.h"
#include "platform/UserPort.h"

namespace shell {

inline constexpr int kCompilerTimeoutMs = 300000;

// A wait's bound from the machine's settings: seconds under name in
// "k-varenta\\INITALL" (COMPILEWAIT for the compiler, ASSISTWAIT for the
// wizard's configuration run), defaultMs when unset or not above 0.
int waitLimitMs(const char* name, int defaultMs);
inline constexpr const char* kCompiledText = "Ausf\xFChrungscode erfolgreich erstellt";

struct CompileParts {
  platform::UserPort* port = nullptr;
  LogicEditorWindows* logic = nullptr;  // may be missing: syntax errors stay plain messages
  WaitDialog wait;
  int timeoutMs = kCompilerTimeoutMs;
  // TMsgListF with SysMsgList (not modal).
  std::function<void()> showMessageList;
  // TShowMesF.ShowPgmMessage(text, with OK button, ticks of 100 ms); it
  // also puts the stamped text into SysMsgList.
  std::function<void(const std::string& text, bool withOk, int ticks)> showPgmMessage;
};

// base + ".KEX" when the engine runs on a central unit at another address,
// base + ".KEP" otherwise; base is the project file without its extension.
std::string programFileName(const model::Project& p, const std::string& projectFile);

// Mode 1: compile command and wizard; 2: transfer. true when the report
// begins with "SUCCESS", the program file is in place under its final name
// and no syntax error opened an object editor.
bool CompileProject(model::Project& p, int mode, const CompileParts& parts);

}  // namespace shell
