#include "configurator/model/Project.h"

#include "configurator/model/Operations.h"

namespace model {

bool sameTextNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (platform::cp1252Upper(static_cast<unsigned char>(a[i])) !=
        platform::cp1252Upper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool isNameDelimiter(unsigned char c) {
  return c <= 47 || (c >= 58 && c <= 64) || (c >= 91 && c <= 94) || (c >= 123 && c <= 126);
}

namespace {

TFontInfo defaultFont(Colour colour = 0) {
  return TFontInfo{"MS Sans Serif", 8, colour, 1};
}

}  // namespace

Project::Project() {
  GatewayBoxFocused = false;
  for (DefaultLook& l : Looks) {
    l.NoHeadline = l.NoValue = l.Stretch = false;
    l.Width = 220;
    l.Height = 50;
  }
  look(LookKind::ObjectFrame).BarColor = 0xFF0000;
  look(LookKind::Gauge).BarColor = 0xFF0000;
  look(LookKind::Slider).BarColor = 0xFFFF00;
  DefaultLook& button = look(LookKind::Button);
  button.Width = 120;
  button.Height = 40;
  button.HasPanel = false;
  for (LookKind k : {LookKind::Text, LookKind::ObjectFrame, LookKind::Gauge, LookKind::Slider,
                     LookKind::Dimmer, LookKind::Blinds, LookKind::RoomThermostat}) {
    DefaultLook& l = look(k);
    l.Panel = TPanelInfo{clBtnFace, k == LookKind::ObjectFrame ? 2 : 1, 0, 1, 0, false};
    l.FontHead = defaultFont(k == LookKind::ObjectFrame ? 0xFF0000 : 0);
    l.FontVal = defaultFont(k == LookKind::ObjectFrame || k == LookKind::RoomThermostat ? 0xFFFFFF : 0);
    if (k == LookKind::Dimmer || k == LookKind::Blinds) l.BarColor = clBtnFace;
  }
  button.FontHead = defaultFont();
  look(LookKind::RoomThermostat).BarColor = 0xFF0000;
}

Project::~Project() {
  // FreeProjectData: modules first, so objects bound to devices go with them.
  while (!ModulList.empty()) DeleteModule(*this, ModulList[0].text);
  PresenceSimObj = nullptr;
}

}  // namespace model
