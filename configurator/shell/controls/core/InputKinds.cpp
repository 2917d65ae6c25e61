/*
 * Maps numbered input kinds to field setups, by ranges first and then by a table of exceptions,
 * and supplies the dialog's status and trimming helpers. inpArtOfInputKind translates into the
 * numbering that inputSetup takes.
 */
#include "configurator/shell/controls/core/InputKinds.h"

#include <cstdint>

namespace shell {

InputSetup inputSetup(int inpArt, int inpAnz) {
  // The cast keeps the sign of the low 16 bits: 0x10020 gives 32, but 0xFFFF gives -1, which
  // ExtInpRule takes as no limit.
  const int given = static_cast<std::int16_t>(inpAnz & 0xFFFF);
  InputSetup s;
  if (inpArt >= 1 && inpArt <= 9) {
    s.input = InputSetup::Text;
    return s;
  }
  if (inpArt == 90 || inpArt == 100) {
    s.input = InputSetup::List;
    return s;
  }
  if (inpArt == 200) {
    s.input = InputSetup::Spin;
    return s;
  }
  if (inpArt != 0 && (inpArt < 10 || inpArt > 89)) return s;
  s.input = InputSetup::Text;
  s.initField = true;
  struct Row {
    int kind, mode;
    bool fixed32;
  };
  static constexpr Row kRows[] = {{0, 0, false},  {10, 1, true},   {11, 3, true},   {17, 7, true},
                                  {20, 6, true},  {30, 9, false},  {31, 10, true},  {32, 2, false},
                                  {35, 5, false}, {39, 11, false}, {42, 12, false}, {45, 45, false}};
  // Without a table row the kind is its own mode, so 12 gives mode 12 with the caller's limit. A
  // row replaces both: 31 gives mode 10 and 32.
  s.mode = inpArt;
  s.maxLen = given;
  for (const Row& r : kRows) {
    if (r.kind != inpArt) continue;
    s.mode = r.mode;
    s.maxLen = r.fixed32 ? 32 : given;
  }
  return s;
}

int inpArtOfInputKind(int kind) {
  switch (kind) {
    case 0:
      return 10;
    case 1:
      return 11;
    case 2:
      return 31;
    case 3:
      return 32;
    case 5:
      return 35;
    case 7:
      return 17;
    case 9:
      return 39;
    case 12:
      return 42;
    case 45:
      return 45;
    case 88:
      return 0;
    default:
      return kind;
  }
}

std::string inputStatusText(int inpArt, int notice) {
  if (notice == 0) return {};
  // Each hex escape ends at the "l" or "r" after it, as neither is a hex digit.
  return inpArt == 31 ? "Ung\xFCltiges Zeichen f\xFCr Objektname" : "Ung\xFCltiges Zeichen eingegeben";
}

std::u16string trimRightInput(std::u16string text) {
  while (!text.empty() && text.back() <= u' ') text.pop_back();
  return text;
}

}  // namespace shell
