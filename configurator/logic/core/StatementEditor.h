#pragma once
// The statement editor without widgets: one object's menu statements
// (mode 0) or one value-range section (mode 3) as a list of shown lines
// with caret and selection, the condition blocks kept whole, and the
// write-back into the object's statement list.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"

namespace logic {

// Which dialog edits a statement; decided by the trimmed text's beginning.
enum class StatementKind {
  Condition,
  Wait,
  Sound,
  CallMacro,
  StartMacro,
  Email,
  FetchEmail,
  Program,
  NoSend,
  Object
};
StatementKind ClassifyStatement(std::string_view text);

// The statement dialogs as the editor uses them: each shown modally, its
// statement (AktAnw) returned when it closed with OK, nothing when it was
// cancelled. An empty old text opens a new statement.
class StatementDialogs {
 public:
  virtual ~StatementDialogs() = default;
  // Condition, Wait, Sound, CallMacro, StartMacro, Email, Program, NoSend.
  virtual std::optional<std::string> run(StatementKind kind, const std::string& old) = 0;
  // The object statement dialog for `target`, shown under `name`.
  virtual std::optional<std::string> runObject(model::TPSObj& target, const std::string& name,
                                               const std::string& old) = 0;
};

class StatementEditorModel {
 public:
  // The sorted order of texts as indexes (the window passes the German
  // collation); by default upper-case byte order.
  using Order = std::function<std::vector<std::size_t>(const std::vector<std::string>& texts)>;
  StatementEditorModel(model::Project& project, platform::UserPort& prompt, Order order = {});

  // The caller's fields.
  model::TPSObj* AktObjP = nullptr;
  int Mode = 0;
  std::string Wert1, Wert2;

  // Objects a statement can switch, sorted by their shown names; with
  // shownNames, those names in the same order.
  std::vector<model::TPSObj*> ObjectChoices(std::vector<std::string>* shownNames = nullptr) const;

  void Init0() { Mode = 0; }
  // Loads the list; in mode 3 brings Wert1 and Wert2 into the normal form
  // and marks the section's lines in the object's list.
  void Init();
  // Removes every marked line from the object's list.
  void DeleteOld();
  // Writes the list back. false (nothing written, the window stays) when a
  // value of mode 3 is refused.
  bool Ok(std::string_view value1, std::string_view value2);
  bool Ok() { return Ok(Wert1, Wert2); }
  // Closing without OK (also after OK: then there is nothing to undo).
  void Close();

  // The list.
  const std::vector<std::string>& Lines() const { return lines_; }
  int Caret() const { return caret_; }
  bool IsSelected(int i) const { return selected_.at(static_cast<std::size_t>(i)); }
  std::vector<int> Selection() const;
  void SetCaret(int i);  // a click: caret and only that line selected
  void SetSelected(int i, bool on);
  void SelectOnlyCurrent();
  const std::string& Status() const { return status_; }
  bool OkWritten() const { return okWritten_; }
  const std::string& SectionHeader() const { return akop_; }

  void AddStatement(const std::string& text);
  void InsertEmptyLine();
  // The condition button; the dialog is asked unless the nesting is too deep.
  void WrapInCondition(StatementDialogs& dialogs);
  void DeleteSelected();
  void MoveDown();
  void MoveUp();
  int CheckBlockSwap(int a, int b) const;
  void MarkBlockPartner();

  // New statements from the two drop-down lists.
  void NewObjectStatement(StatementDialogs& dialogs, model::TPSObj& target, const std::string& name);
  void NewStatement(StatementDialogs& dialogs, StatementKind kind);

  // Editing the caret line. true when the line is to be edited as text
  // (manual changes allowed and not locked): the window opens its field.
  bool EditLine(StatementDialogs& dialogs, bool manualChangeLocked);
  // The text field closed: the caret line takes its text, or goes when blank.
  void FinishTextEdit(const std::string& text);
  // "Anweisung einfügen" with manual changes allowed: an empty line at the
  // caret for the text field; its row, or -1 when there is no line.
  int InsertForTextEdit();

  // The options panel: both change the object at once.
  void SetDefineAsButton(bool on);
  void SetButtonText(const std::string& text);

  // The error sound (the window plays it).
  std::function<void()> beep = [] {};

 private:
  void indent();
  void resetSelection();
  int size() const { return static_cast<int>(lines_.size()); }
  void insertLine(int at, const std::string& text);
  void eraseLine(int at);
  bool otherSectionHas(const std::string& header) const;

  model::Project& project_;
  platform::UserPort& prompt_;
  Order order_;
  std::vector<std::string> lines_;
  std::vector<bool> selected_;
  std::vector<std::string> mrkAnwList_;
  int caret_ = -1;
  std::string akop_;
  std::string status_;
  bool okWritten_ = false;
};

}  // namespace logic
