/*
 * Maps a module ID to the part buttons of its dialog and to the channel dialog and device indexes
 * behind each button. CombiLayoutFor decides what is shown and CombiRange what a button opens;
 * they hold separate data under the same IDs, so a change for one module has to be checked in
 * both. The weather, motion, siren and LED functions keep their ranges in code instead of the
 * table. Ranges are picked without looking at the device list, and ClampPartRange is the step that
 * fits one to the real device count. Only StoreIpPanel changes a model.
 */
#include "configurator/hardware/core/CompositeModules.h"

#include <algorithm>
#include <initializer_list>

namespace hardware {
namespace {

constexpr ModuleDialog A = ModuleDialog::BinAktor;
constexpr ModuleDialog B = ModuleDialog::BinSensor;
constexpr ModuleDialog N = ModuleDialog::AnalogSensor;

struct R {
  ModuleDialog dialog;
  int first, last;
};
// A missing part is marked by the dialog value, not by the -1 indexes, since -1 with a real dialog
// means all channels.
constexpr R kNone{ModuleDialog::None, -1, -1};

struct CombiRow {
  // The list does not own its numbers. It stays valid because the rows are built in place at
  // namespace scope; a row assembled inside a function would be left pointing at dead storage.
  std::initializer_list<std::uint32_t> ids;
  R aktor, switchSensors, analogSensors;
};

// The slots follow the buttons, not the dialog kinds, so a button may open another kind of dialog.
// Indexes are zero-based and inclusive: 6884 has its sensors on 0 to 7 and its outputs on 8 to 15,
// sixteen devices in all.
const CombiRow kCombiRanges[] = {
    {{1001}, kNone, {B, 0, 5}, {N, 6, 8}},
    {{6003, 6023, 6027, 6028}, {A, 0, 0}, {N, 1, 5}, kNone},
    {{6051}, {A, 2, 3}, {B, 0, 1}, kNone},
    {{6061}, {A, 12, 18}, {B, 0, 11}, kNone},
    {{6110, 6210}, {A, 2, 2}, {B, 0, 1}, kNone},
    {{6239}, {A, 1, 1}, {B, 0, 0}, kNone},
    {{6240}, {A, 2, 4}, {B, 0, 1}, kNone},
    {{6355}, {A, 0, 0}, kNone, {N, 1, 1}},
    {{6432, 6433}, {A, 2, 2}, {B, 0, 1}, kNone},
    {{6655}, {A, 1, 1}, {B, 0, 0}, kNone},
    {{6880}, kNone, {B, 0, 1}, {N, 2, 2}},
    {{6884}, {A, 8, 15}, {B, 0, 7}, kNone},
    {{8310}, {A, 8, 11}, {B, 0, 7}, kNone},
    {{8320}, {A, 1, 1}, {B, 0, 0}, kNone},
    {{8700}, {A, 6, 11}, {B, 0, 5}, kNone},
    {{8710}, {A, 4, 7}, {B, 0, 3}, kNone},
    {{8711}, {A, 1, 1}, {B, 0, 0}, kNone},
    {{8739}, {A, 3, 4}, kNone, {N, 0, 2}},
    {{8790}, {A, 3, 4}, {B, 4, 7}, {N, 0, 3}},
    {{9490}, {A, 1, 1}, {B, 0, 0}, kNone},
    {{9500}, {A, 1, 2}, {B, 0, 0}, kNone},
    {{20001}, {A, 0, 0}, {B, 1, 1}, kNone},
    {{20002}, {A, 0, 0}, {B, 1, 1}, {N, 2, 3}},
    {{20009}, {A, 0, 0}, kNone, {N, 1, 2}},
    {{20003, 20011}, {A, 0, 0}, {B, 1, 1}, {N, 2, 3}},
    {{20012}, {A, 0, 0}, {B, 1, 2}, kNone},
    {{20014}, {A, 0, 0}, kNone, {N, 1, 2}},
    {{20024, 20025}, kNone, {B, 0, 0}, {N, 1, 2}},
    {{20013}, {A, 0, 0}, {B, 1, 1}, {N, 2, 4}},
    {{20020}, {A, 0, 1}, {B, 2, 3}, {N, 4, 7}},
    {{20021}, {A, 0, 0}, {B, 1, 1}, {N, 2, 5}},
    {{20022}, {A, 0, 0}, {B, 1, 2}, {N, 3, 4}},
    {{20023}, {A, 0, 0}, {B, 1, 1}, {N, 2, 6}},
    {{20101}, {A, 0, 1}, kNone, {N, 2, 3}},
    {{20130}, {A, 0, 0}, {B, 1, 2}, {N, 3, 4}},
    {{20201}, {A, 0, 1}, {B, 2, 3}, {N, 2, 3}},
    {{20301, 20400}, kNone, {B, 0, 0}, {N, 1, 2}},
    {{20305, 20330}, kNone, {B, 0, 0}, {N, 1, 1}},
};

bool among(std::uint32_t id, std::initializer_list<std::uint32_t> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Turns kNone into an empty result, so that its -1 indexes cannot reach a caller as a request for
// all channels.
std::optional<PartRange> range(const R& r) {
  if (r.dialog == ModuleDialog::None) return std::nullopt;
  return PartRange{r.dialog, r.first, r.last};
}

}  // namespace

// With 4 devices, 0 to 5 becomes 0 to 3, while 6 to 8 gives none. An empty list gives none for
// every range with a first index of 0 or more.
std::optional<PartRange> ClampPartRange(const PartRange& r, std::size_t devices) {
  // The all-channels range has no end to cut and passes unchanged, even for an empty list.
  if (r.first < 0 && r.last < 0) return r;
  // The cap keeps the size within int before the signed comparisons below.
  const int count = static_cast<int>(std::min<std::size_t>(devices, 100000));
  if (r.first >= count) return std::nullopt;
  PartRange out = r;
  out.last = std::min(r.last, count - 1);
  return out;
}

// Starts from the default captions with all three buttons shown and no focus, and each branch
// changes only what differs. An ID without a branch, such as 6051, therefore keeps the defaults.
CombiLayout CombiLayoutFor(std::uint32_t id) {
  CombiLayout l;
  auto& a = l.aktor;
  auto& s = l.switchSensors;
  auto& n = l.analogSensors;
  using F = CombiButton;
  if (id == 1001) {
    n.caption = "Messwerte/Einstellungswerte";
    s.caption = "Stati/Taster";
    a.shown = false;
    l.ipPanel = true;
  } else if (among(id, {6003, 6023, 6027, 6028})) {
    // The second button stands for measured values here: its slot in kCombiRanges opens the analog
    // dialog on 1 to 5, so the third button is not needed.
    n.shown = false;
    a.caption = "Aktor";
    s.caption = "Messwerte";
  } else if (id == 6239) {
    n.shown = false;
    a.caption = "Garagentoraktor";
    s.caption = "Taster";
  } else if (id == 6240 || id == 6884) {
    n.shown = false;
    s.caption = "Taster";
  } else if (id == 6355) {
    s.shown = false;
  } else if (among(id, {6432, 6433})) {
    n.shown = false;
    s.caption = "Taster";
    a.caption = "Display";
  } else if (id == 6655) {
    n.shown = false;
    s.caption = "Regensensor";
    a.caption = "Heizung";
  } else if (id == 6880) {
    n.caption = "8 Bit Daten";
    s.caption = "Taster";
    a.shown = false;
  } else if (among(id, {8310, 8320, 8700, 8710, 8711})) {
    n.shown = false;
    s.caption = "Taster/Schalter";
    l.focus = F::Aktor;
  } else if (id == 8739) {
    s.shown = false;
    l.focus = F::Aktor;
  } else if (id == 8790) {
    s.caption = "Taster";
    l.focus = F::Aktor;
  } else if (id == 9490) {
    n.shown = false;
    s.caption = "Status";
    a.caption = "Aktionen";
    l.focus = F::SwitchSensors;
  } else if (id == 9500) {
    n.shown = false;
    s.caption = "Kommandos";
    l.focus = F::Aktor;
  } else if (among(id, {20001, 20012})) {
    n.shown = false;
    l.focus = F::Aktor;
  } else if (among(id, {20002, 20003, 20011, 20013, 20020, 20021, 20022, 20023, 20130, 20101, 20201})) {
    l.focus = F::Aktor;
  } else if (id == 20009 || id == 20014) {
    s.shown = false;
    l.focus = F::Aktor;
  } else if (among(id, {20024, 20025, 20301, 20305, 20330, 20400})) {
    a.shown = false;
    l.focus = F::SwitchSensors;
  }
  return l;
}

// The first row listing the ID decides. An unknown ID and a part set to kNone both give an empty
// result, so a caller cannot tell them apart.
std::optional<PartRange> CombiRange(std::uint32_t id, CombiButton button) {
  for (const CombiRow& row : kCombiRanges) {
    if (!among(id, row.ids)) continue;
    switch (button) {
      case CombiButton::Aktor:
        return range(row.aktor);
      case CombiButton::SwitchSensors:
        return range(row.switchSensors);
      case CombiButton::AnalogSensors:
        return range(row.analogSensors);
      case CombiButton::None:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

// The sensor range passes ClampPartRange whatever the device count; the rain detector sits on
// index 3 and so needs at least four devices.
std::optional<PartRange> WeatherRange(std::uint32_t id, WeatherButton button) {
  if (id != 6651 && id != 6653) return std::nullopt;
  return button == WeatherButton::Sensor ? PartRange{N, -1, -1} : PartRange{B, 3, 3};
}

// The wide IDs use indexes 0 to 2 for motion and 3 for brightness, the others 0 and 1. ID 6239
// also has a row in kCombiRanges with different ranges, so the answer depends on which function is
// asked.
std::optional<PartRange> MotionRange(std::uint32_t id, MotionButton button) {
  const bool wide = among(id, {6239, 6512, 6513});
  if (!wide && !among(id, {6510, 6511, 6514, 6515})) return std::nullopt;
  if (button == MotionButton::MotionSensor) return PartRange{B, 0, wide ? 2 : 0};
  return wide ? PartRange{N, 3, 3} : PartRange{N, 1, 1};
}

// Outputs come first here, on 0 and 1, followed by the inputs on 2 to 4.
std::optional<PartRange> SirenRange(std::uint32_t id, SirenButton button) {
  if (id != 6595) return std::nullopt;
  return button == SirenButton::Aktor ? PartRange{A, 0, 1} : PartRange{B, 2, 4};
}

// The keys come before the LEDs in the device list: 6320 has keys on 0 to 15 and LEDs on 16 to 31.
std::optional<PartRange> LedPanelRange(std::uint32_t id, LedPanelButton button) {
  const bool aktor = button == LedPanelButton::Aktor;
  if (id == 6025) return aktor ? PartRange{A, 2, 3} : PartRange{B, 0, 1};
  if (id == 6320) return aktor ? PartRange{A, 16, 31} : PartRange{B, 0, 15};
  return std::nullopt;
}

}  // namespace hardware

namespace hardware {
namespace {

// The port field's number; 2150 when it is none.
std::uint16_t portNumber(const std::string& text) {
  // At most five characters, all digits, means std::stoul can neither throw nor overflow. Signs
  // and blanks are refused too, so a number with a leading blank gives the default.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
    return kDefaultIpPort;
  const unsigned long n = std::stoul(text);
  // Five digits can still exceed a port: "70000" becomes 2150. "0" is kept as 0, which ShownIpPort
  // displays as 2150.
  return n > 65535 ? kDefaultIpPort : static_cast<std::uint16_t>(n);
}

}  // namespace

std::string ShownIpPort(std::uint16_t port) {
  return std::to_string(port == 0 ? kDefaultIpPort : port);
}

// The module's AdrS must be set before this call, because it is copied into the devices. The
// device list must hold no null entries.
void StoreIpPanel(model::TPSModul& m, const std::string& ipAddress, const std::string& port) {
  m.IPAdr = ipAddress;
  // An empty field or one of blanks only leaves the module's stored port as it was.
  const bool blank = port.find_first_not_of(' ') == std::string::npos;
  if (!blank) m.IPPort = portNumber(port);
  // Other modules stop here with only their own address and port updated; both the system and the
  // module ID must match before devices are touched.
  if (m.SysID != model::SysIP || m.ModID != 1001) return;
  for (auto& d : m.DeviceList) {
    d->AdrS = m.AdrS;
    d->AdrSOutput = ipAddress;
    d->IPPort = portNumber(port);
  }
}

}  // namespace hardware
