/*
 * Builds the channel lists of two module types and changes the kind of a channel. For the
 * input/output module a switch reads the device's definition line, finds the block of the wanted
 * kind and copies its fields into the device and its object. For the multi-I/O module the kind is
 * a letter in HdwDetail, and the model applies the definition for it. The device is left alone
 * until a matching block has been found, so a refused switch costs no settings.
 */
#include "configurator/hardware/core/IOModuleChannels.h"

#include "configurator/hardware/core/DefinitionLines.h"
#include "configurator/model/DeviceFiles.h"
#include "configurator/model/Fields.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/model/TypeTables.h"

namespace hardware {
namespace {

std::string objectName(const model::TDevice& d) {
  return d.ObjP ? d.ObjP->ObjNam : std::string();
}

}  // namespace

bool IsActuatorChannel(const model::TDevice& device) {
  return device.ObjP && device.ObjP->HdwTyp == 1;
}

std::vector<std::string> IOChannelTexts(const model::TPSModul& module) {
  std::vector<std::string> texts;
  for (const auto& d : module.DeviceList)
    texts.push_back(objectName(*d) + " - " + (IsActuatorChannel(*d) ? "Aktor" : "Sensor"));
  return texts;
}

void TakeOverIOChannelFields(model::Project& p, model::TDevice& d, const std::string& f) {
  // Most targets live in the object, so a device without one is left wholly unchanged.
  if (!d.ObjP) return;
  model::TPSObj& o = *d.ObjP;
  auto field = [&](int n) { return model::GetSemiField(n, f); };
  auto number = [&](int n, auto&&... targets) {
    // One parsed number goes to all the targets given; text that is no number leaves them as they
    // were.
    if (auto x = model::ParseInt(field(n))) ((targets = *x), ...);
  };
  if (std::string art = field(3); !art.empty()) o.ObjArt = art[0];
  number(4, d.HdwTyp, o.HdwTyp);
  // Uses the HdwTyp written just above, and applies only when field 4 itself supplied a number,
  // not when an old 2 was kept.
  if (model::ParseInt(field(4)) && o.HdwTyp == 2) o.ExecEvent = 5;
  number(5, o.Format);
  number(7, o.HdwKind);
  number(8, d.DevCode, o.DevCode);
  number(9, o.ValCode);
  number(10, d.FormatData);
  d.TypeCode = field(11);
  d.ValueType = field(12);
  number(13, o.HdwConfirm);
  number(14, d.BusTyp);
  if (d.ModulP) d.SysID = d.ModulP->SysID;

  const std::string range = field(6), key = field(15);
  if (!range.empty() && range[0] == '(') {
    // Strips the outer brackets: "(0/100)" becomes "0/100", giving minVal 0 and maxVal 100. A lone
    // "(" gives an empty text, so both limits stay as they are.
    std::string inner = range.size() >= 2 ? range.substr(1, range.size() - 2) : std::string();
    std::size_t slash = inner.find('/');
    if (slash != std::string::npos) {
      if (auto lo = model::ParseFloatLocale(inner.substr(0, slash))) {
        o.minVal = *lo;
        auto hi = model::ParseFloatLocale(inner.substr(slash + 1, 32));
        // An upper limit that is no number falls back to 100, whereas an unreadable lower limit
        // sets minVal to 0 and leaves maxVal alone.
        o.maxVal = hi ? *hi : 100.0;
      } else {
        o.minVal = 0;
      }
    }
    if (!key.empty()) d.ValueName = key;
    o.ObjTyp = "Zahl";
    // Depends on o.Format, so field 5 has to be taken over before this.
    o.StartVal = model::StartValueForFormat(o.Format);
  } else {
    // Without a key in field 15 the type is looked up through d.TypeCode, which must already hold
    // field 11 of the new block.
    o.TypInfoB = !key.empty() ? model::StateBitmapInfoByKey(p, key)
                              : model::GetTypeBitmapInfo(
                                    p, model::GetSemiField(1, model::TypStrByTypeCode(p, d.TypeCode)));
    // When no type information is found, TypInfo and ObjTyp keep their previous values.
    if (!o.TypInfoB.empty()) {
      o.TypInfo = model::BuildTypeInfoStr(p, model::GetSemiField(1, o.TypInfoB));
      o.ObjTyp = model::GetSemiField(1, o.TypInfo);
    }
    if (o.HdwTyp == 2 && d.ValueType == "PRESS") o.AllVal = 3.0;
  }
}

KindSwitch SwitchIOChannelKindByLine(model::Project& p, model::TDevice& device, const std::string& line,
                                     bool actuator) {
  if (line.empty()) return KindSwitch::NoLine;
  if (model::GetSemiField(2, line).find('V') == std::string::npos) return KindSwitch::NotSwitchable;
  // The prefix supplies fields 1 and 2 of the segment, so that the block's own fields are counted
  // from 3 as TakeOverIOChannelFields expects.
  ChannelSegment seg =
      FindSegment(line, line, actuator ? "O" : "I", model::GetSemiField(1, line) + ";x;", false);
  if (!seg.found) return KindSwitch::NoBlock;
  TakeOverIOChannelFields(p, device, seg.line);
  return KindSwitch::Switched;
}

KindSwitchResult SwitchIOChannelKind(model::Project& p, model::TDevice& device, bool actuator) {
  KindSwitchResult r;
  // The line is read before the switch, since a successful switch may replace device.SysID, which
  // selects the file. It is returned along with the result even when the switch is refused.
  r.line = model::FindDeviceFileLine(p, model::DeviceFileName(device.SysID), std::to_string(device.DevID));
  r.result = SwitchIOChannelKindByLine(p, device, r.line, actuator);
  return r;
}

const std::vector<MultiIOKind>& MultiIOKinds() {
  static const std::vector<MultiIOKind> kinds = {{'O', "Digitalausgang"},
                                                 {'K', "Ausgang Freq."},
                                                 {'I', "Digitaleingang"},
                                                 {'F', "Eingang Frequenz"},
                                                 {'V', "Analogeingang"}};
  return kinds;
}

std::string MultiIOKindText(char letter) {
  for (const MultiIOKind& k : MultiIOKinds())
    if (k.letter == letter) return k.text;
  return {};
}

std::string MultiIOChannelText(const model::TDevice& d) {
  char shown;
  // The direction in HdwTyp outranks the letter: an output whose HdwDetail is "F" is still shown
  // as "Digitalausgang", and an input with an unexpected letter as "Digitaleingang".
  if (d.HdwTyp == 1)
    shown = d.HdwDetail == 'K' ? 'K' : 'O';
  else
    shown = d.HdwDetail == 'V' || d.HdwDetail == 'F' ? d.HdwDetail : 'I';
  return objectName(d) + " - " + MultiIOKindText(shown);
}

std::vector<MultiIOEntry> MultiIOChannels(model::TPSModul& module) {
  std::vector<MultiIOEntry> entries;
  if (module.ModID != 6065) return entries;
  for (std::size_t i = 0; i < module.DeviceList.size(); ++i) {
    model::TDevice& d = *module.DeviceList[i];
    // Records the position in DeviceList, which equals the position in the returned entries. The
    // entries point into the module and must not outlive its devices.
    d.TempDevListIdx = static_cast<int>(i);
    entries.push_back({MultiIOChannelText(d), &d});
  }
  return entries;
}

std::vector<MultiIOKind> MultiIOChoices(const model::TDevice& device) {
  std::vector<MultiIOKind> choices;
  for (const MultiIOKind& k : MultiIOKinds())
    if (device.HdwPoss.find(k.letter) != std::string::npos) choices.push_back(k);
  return choices;
}

ModuleDialog MultiIOChannelDialog(char letter) {
  switch (letter) {
    case 'I':
      return ModuleDialog::BinSensor;
    case 'F':
    case 'V':
      return ModuleDialog::AnalogSensor;
    case 'O':
    case 'K':
      return ModuleDialog::BinAktor;
    default:
      return ModuleDialog::None;
  }
}

bool SetMultiIOKind(model::Project& p, model::TDevice& device, char letter) {
  // The letter has to be set first because the definition is applied for the kind the device then
  // has. It stays set even if false is returned, and it is not checked against HdwPoss here.
  device.HdwDetail = letter;
  return model::ApplyDeviceFileDef(p, device);
}

}  // namespace hardware
