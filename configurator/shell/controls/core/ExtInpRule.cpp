/*
 * Decides which characters a mode lets stand and repairs a text until it passes. change runs
 * onChange, which leaves the error state, cuts to the limit or else calls repair. A repair removes
 * one character and writes the text through setText, which runs onChange again on the shorter
 * text; this recursion removes the rest. All passes write into one EditResult, so its reactions
 * keep their order, while the error state lives on in the rule until the next change.
 */
#include "configurator/shell/controls/core/ExtInpRule.h"

#include <atomic>

namespace shell {

namespace {

// One setting for the whole process; atomic, so it can be set and read from different threads.
std::atomic<EditRuleSet> g_ruleSet{EditRuleSet::Configurator};

bool letter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool digit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
bool umlaut(char16_t c) {
  return c == 196 || c == 214 || c == 220 || c == 228 || c == 246 || c == 252;
}
bool sharpS(char16_t c) {
  return c == 223;
}
bool upperHalf(char16_t c) {
  return c >= 97 && c <= 255;
}  // "a"-"z", "{" ... and the upper half
bool hexDigit(char16_t c) {
  return digit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// Modes with a rule for the first character.
bool hasFirstRule(int mode) {
  // These are the modes for which allowedFirst has cases of its own. Keep the two switches in
  // step: repair skips the first-character test for a mode not listed here.
  switch (mode) {
    case 1:
    case 4:
    case 5:
    case 7:
    case 10:
    case 12:
      return true;
    default:
      return false;
  }
}

// Changes only a to z, one for one, so the length and each cursor position stay valid.
std::u16string asciiUpper(std::u16string t) {
  for (char16_t& c : t)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return t;
}

}  // namespace

void setEditRuleSet(EditRuleSet set) {
  g_ruleSet = set;
}
EditRuleSet editRuleSet() {
  return g_ruleSet;
}

bool hasCharacterRule(int mode, EditRuleSet set) {
  // Under the client's set these two modes let each character pass; the length limit still holds.
  if (set == EditRuleSet::Client && (mode == 13 || mode == 45)) return false;
  return (mode >= 1 && mode <= 7) || (mode >= 9 && mode <= 13) || mode == 45;
}

bool allowedFirst(int mode, char16_t c, EditRuleSet set) {
  if (!hasCharacterRule(mode, set)) return true;
  switch (mode) {
    case 1:
    case 4:
    case 5:
    case 10:
      return letter(c);
    case 7:
      return c == u' ' || letter(c) || umlaut(c);
    case 12:
      return letter(c) || umlaut(c);
    default:
      // Without a case of its own, the first character follows the rule for the others.
      return allowedFurther(mode, c, set);
  }
}

bool allowedFurther(int mode, char16_t c, EditRuleSet set) {
  if (!hasCharacterRule(mode, set)) return true;
  switch (mode) {
    case 1:
      return c == u' ' || digit(c) || letter(c);
    case 2:
      return digit(c) || letter(c) || umlaut(c) || sharpS(c);
    case 3:
    case 13:
      return digit(c) || letter(c);
    case 4:
      // Wider than letter(c): upperHalf also lets "{" and the codes up to 255 through.
      return c == u' ' || digit(c) || (c >= u'A' && c <= u'Z') || c == u'_' || upperHalf(c);
    case 5:
      return c == u' ' || c == u'-' || digit(c) || (c >= u'A' && c <= u'Z') || c == u'_' || upperHalf(c);
    case 6:
      return c == u'-' || digit(c);
    case 7:
      return c == u' ' || digit(c) || letter(c) || c == u'_' || umlaut(c) || sharpS(c);
    case 9:
      return c == u',' || c == u'-' || c == u'.' || digit(c);
    case 10:
      return digit(c) || letter(c) || c == u'_';
    case 11:
      return hexDigit(c);
    case 12:
      return digit(c) || letter(c) || c == u'_' || umlaut(c);
    case 45:
      return digit(c) || c == u':' || letter(c);
    default:
      return true;
  }
}

EditResult ExtInpRule::change(std::u16string text, int cursor) {
  EditResult e;
  e.text = std::move(text);
  e.cursor = cursor;
  onChange(e);
  return e;
}

// Calls repair directly, not onChange: a text that needs no repair raises no notice and leaves a
// pending error state alone. The limit comes into play only when a repair changes the text.
EditResult ExtInpRule::checkInp(std::u16string text, int cursor, bool& valid) {
  EditResult e;
  e.text = std::move(text);
  e.cursor = cursor;
  // A repair, or one that the capitals of mode 45 raised.
  bool repaired = repair(e);
  for (const Reaction& r : e.reactions) repaired |= r == Reaction::notice(kNoticeRepaired);
  valid = !repaired;
  return e;
}

EditResult ExtInpRule::repaired(std::u16string text, int cursor) {
  EditResult e;
  e.text = std::move(text);
  // The text comes already repaired, so no rule runs on it; the error state set here makes the
  // next change report notice 0.
  e.changed = true;
  e.cursor = cursor;
  e.beep(BeepKind::Error);
  e.notice(kNoticeRepaired);
  aktError_ = true;
  return e;
}

void ExtInpRule::setText(EditResult& e, std::u16string text) {
  // An equal text ends the recursion. Without this test the capitals of mode 45 would be set again
  // without end.
  if (text == e.text) return;
  e.text = std::move(text);
  e.changed = true;
  onChange(e);  // the field raises its change again
}

void ExtInpRule::onChange(EditResult& e) {
  if (aktError_) {
    // Left with its notice; a cut below then reports 2 last, not a second 0.
    aktError_ = false;
    e.notice(kNoticeCleared);
  }
  // A limit of 0 or less means no limit.
  if (maxcnt_ > 0 && e.text.size() > static_cast<std::size_t>(maxcnt_)) {
    e.notice(kNoticeCut);
    e.beep(BeepKind::Error);
    setText(e, e.text.substr(0, maxcnt_));
    // Taken from the text, not from maxcnt_, because the pass inside setText may have removed
    // characters after the cut.
    e.cursor = static_cast<int>(e.text.size());
    e.selLength = 0;
    // Set only after setText, whose inner pass resets the state. That pass has also applied the
    // character rule, so nothing is left to do here.
    aktError_ = true;
    return;
  }
  aktError_ = false;
  if (e.text.empty()) return;
  repair(e);
}

// Steps of the character rule; true when one repaired the text.
bool ExtInpRule::repair(EditResult& e) {
  if (e.text.empty() || !hasCharacterRule(mode_, set_)) return false;
  auto removeAt = [&](std::size_t i) {
    std::u16string t = e.text;
    t.erase(i, 1);
    // The inner pass repairs the rest first, so its reactions precede these and the outermost call
    // sets the cursor last. In mode 3 "a-b+" loses "-", then "+", and ends as "ab" with two beeps
    // and the cursor at 1, where the first character was removed.
    setText(e, std::move(t));
    e.beep(BeepKind::Error);
    e.notice(kNoticeRepaired);
    e.cursor = static_cast<int>(i);
    e.selLength = 0;
    aktError_ = true;
    return true;
  };
  // allowedFurther permits digits, and modes 2 and 3 have no first-character rule, so a leading
  // digit is refused here: in mode 3 "12a" ends as "a".
  if (mode_ >= 1 && mode_ <= 5 && digit(e.text[0])) return removeAt(0);
  std::size_t from = 0;
  if (hasFirstRule(mode_)) {
    if (!allowedFirst(mode_, e.text[0], set_)) return removeAt(0);
    from = 1;
  }
  if (mode_ == 45) {
    // Kept across setText, whose inner pass may move it, so that turning letters into capitals
    // leaves the cursor where the user typed.
    int cursor = e.cursor;
    setText(e, asciiUpper(e.text));
    e.cursor = cursor;
  }
  for (std::size_t i = from; i < e.text.size(); ++i)
    if (!allowedFurther(mode_, e.text[i], set_)) return removeAt(i);
  return false;
}

}  // namespace shell
