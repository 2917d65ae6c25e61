#include "configurator/hardware/core/Fs20Address.h"

#include "configurator/model/TextHelpers.h"
#include "format/FieldText.h"

namespace hardware {

std::string HexToFS20Code(std::string_view hex) {
  const auto value = static_cast<std::uint32_t>(format::BaseStrToInt(hex, 16));
  std::string code = model::PadLeftZero(format::IntToBaseStr(value, 4), 12);
  for (char& c : code) ++c;
  return code;
}

std::string FormatFS20Code(std::string_view code) {
  auto part = [&](std::size_t from, std::size_t n) {
    return from < code.size() ? std::string(code.substr(from, n)) : std::string();
  };
  return part(0, 4) + " " + part(4, 4) + " - " + part(8, 4);
}

std::string HexToFS20Display(std::string_view hex) {
  return FormatFS20Code(HexToFS20Code(hex));
}

}  // namespace hardware
