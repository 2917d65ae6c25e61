#pragma once
// The number field: German number form ("12,5", "-3", "1,5E3"), never the
// process locale.
#include <string>

#include "configurator/shell/controls/core/EditResult.h"

namespace shell {

// Whether text reads as a number: blanks around it, a sign, digits with at
// most one "," (digits on either side may be missing, but not on both) and
// an exponent "E" with its digits. No "." and no thousands separator.
bool isGermanNumber(std::u16string_view text);

// Each change: a lone "-" stays; otherwise the last character goes until
// the text reads as a number or is empty; a cut text that is not empty
// puts the cursor at its end. No beep, no notice.
EditResult floatInpChange(std::u16string text);

}  // namespace shell
