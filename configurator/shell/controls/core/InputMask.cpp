#include "configurator/shell/controls/core/InputMask.h"

namespace shell {

QtMask qtInputMask(std::u16string_view design, bool upper) {
  // mask;literals kept;blank
  std::u16string_view maskPart = design;
  char16_t blank = u'_';
  std::size_t semi = design.find(u';');
  if (semi != std::u16string_view::npos) {
    maskPart = design.substr(0, semi);
    std::size_t second = design.find(u';', semi + 1);
    if (second != std::u16string_view::npos && second + 1 < design.size()) blank = design[second + 1];
  }
  QtMask out;
  out.blank = blank;
  if (upper) out.mask += u'>';
  for (std::size_t i = 0; i < maskPart.size(); ++i) {
    char16_t c = maskPart[i];
    switch (c) {
      case u'9':
        out.mask += u'0';
        break;
      case u'0':
        out.mask += u'9';
        break;
      case u'a':
        out.mask += u'n';
        break;
      case u'A':
        out.mask += u'N';
        break;
      case u'l':
        out.mask += u'a';
        break;
      case u'L':
        out.mask += u'A';
        break;
      case u'c':
        out.mask += u'x';
        break;
      case u'C':
        out.mask += u'X';
        break;
      case u'#':
        out.mask += u'#';
        break;
      case u'\\':
        if (i + 1 < maskPart.size()) {
          out.mask += u'\\';
          out.mask += maskPart[++i];
        }
        break;
      default:
        // Characters Qt reads as mask or case markers are escaped.
        if (std::u16string_view(u"09nNaAxXhHbBdD#><!\\[]{}").find(c) != std::u16string_view::npos)
          out.mask += u'\\';
        out.mask += c;
    }
  }
  out.mask += u';';
  out.mask += blank;
  return out;
}

std::u16string designText(std::u16string_view display, char16_t blank) {
  std::u16string out(display);
  for (char16_t& c : out)
    if (c == blank) c = u' ';
  return out;
}

std::u16string maskedText(std::u16string_view design, char16_t blank) {
  std::u16string out(design);
  for (char16_t& c : out)
    if (c == u' ') c = blank;
  return out;
}

}  // namespace shell
