#pragma once
// What a control does on a change of its text, without widgets: the new
// text, cursor and selection, and the notices to its parent and the beeps
// in the order they happen. Texts are UTF-16, as the widgets hold them;
// positions count from 0 (0 lies before the first character).
#include <string>
#include <vector>

namespace shell {

// lParam of the input-check notice to the parent.
enum InputNotice {
  kNoticeCleared = 0,   // the error state was left
  kNoticeRepaired = 1,  // corrected, or an invalid character removed
  kNoticeCut = 2,       // the text was longer than the limit and was cut
};

enum class BeepKind { Default, Error };

// One reaction, in order: a notice with its value, or a beep.
struct Reaction {
  enum Kind { Notice, Beep } kind;
  int value;  // the notice's value, or the BeepKind
  static Reaction notice(int v) { return {Notice, v}; }
  static Reaction beep(BeepKind k) { return {Beep, static_cast<int>(k)}; }
  bool operator==(const Reaction&) const = default;
};

struct EditResult {
  std::u16string text;
  bool changed = false;  // text differs from what came in
  int cursor = -1;       // -1: the cursor stays where the control has it
  int selLength = 0;     // characters selected from the cursor
  std::vector<Reaction> reactions;

  void notice(int v) { reactions.push_back(Reaction::notice(v)); }
  void beep(BeepKind k) { reactions.push_back(Reaction::beep(k)); }
};

// UTF-16 ⇄ UTF-8, for tests and callers holding UTF-8 literals.
std::u16string u16(std::string_view utf8);
std::string utf8(std::u16string_view text);

}  // namespace shell
