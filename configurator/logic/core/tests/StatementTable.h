#pragma once
// Every statement form the statement dialogs write, on the objects of
// LogicProject: shared by the codec, dialog and compile tests.
#include <string>
#include <vector>

namespace logic::testing {

enum class Dialog { Wait, File, Mail, Choice, ObjAction, Condition };

struct TableStatement {
  Dialog dialog;
  int mode;            // file and choice dialogs
  const char* object;  // object statement dialog
  std::string text;
};

const std::vector<TableStatement>& StatementTable();

}  // namespace logic::testing
