/*
 * Maintains the gateway list and keeps the modules in step with it. Modules and channels refer to
 * a gateway by its name, not by index or pointer, so a rename has to be carried through all of
 * them, and usage is counted by comparing names. Confirming an edit validates first and writes
 * afterwards. The index functions check their range before touching the list, and the connection
 * test picks its method by the gateway's system.
 */
#include "configurator/hardware/core/GatewayList.h"

#include "configurator/hardware/core/ConnectionSettings.h"
#include "configurator/hardware/core/HardwareCodes.h"
#include "configurator/model/TextHelpers.h"

namespace hardware {

using model::THdwInterface;

std::string HueHint(bool keyStored) {
  if (keyStored)
    return "Es existiert schon eine eine Anmeldung an der Hue Bridge. Um die Anmeldung zu erneuern den Knopf "
           "an "
           "der Hue Bridge und dann den Knopf \"Anmelden\"dr\xFC"
           "cken.";
  return "Zum Anmelden den Knopf an der Hue Bridge dr\xFC"
         "cken, dann den Knopf \"Anmelden\"";
}

EditResult ConfirmGatewayEdit(model::Project& p, platform::UserPort& port, const GatewayFields& fields,
                              EditMode mode, int selected) {
  const std::string name = model::TrimBlanks(fields.name);
  if (name.empty()) {
    port.error(kInvalidName);
    return EditResult::BadName;
  }
  const int existing = p.HdwIfList.indexOf(name);
  // A new entry may match no existing name; an edited one may match itself, so that it can be
  // saved under an unchanged name.
  if (existing >= 0 && (mode == EditMode::New || existing != selected)) {
    port.error(kEntryExists);
    return EditResult::Duplicate;
  }
  const std::optional<int> portNumber = ParseInteger(fields.port);
  const bool portOk = portNumber && *portNumber >= 0 && *portNumber <= 65535;
  if (mode == EditMode::New) {
    auto gw = std::make_unique<THdwInterface>();
    const GatewayCodes codes = GatewayKindCodes(fields.kindText, port);
    gw->IType = codes.IType;
    gw->SysID = codes.SysID;
    gw->Name = name;
    gw->Descr = fields.descr;
    gw->IPAdr = model::TrimBlanks(fields.ip);
    // A new entry with an unusable port, such as 70000 or text, takes the default engine port,
    // whereas an edit is refused below.
    gw->IPPort = static_cast<std::uint16_t>(portOk ? *portNumber : kDefaultEnginePort);
    p.HdwIfList.add(name, std::move(gw));
    return EditResult::Done;
  }
  // An edit without a valid selection changes nothing and still returns Done.
  if (selected < 0 || selected >= static_cast<int>(p.HdwIfList.size())) return EditResult::Done;
  // Tested before the first field is written, so a refused edit leaves the stored entry whole.
  if (!portOk) {
    port.error(kInvalidPort);
    return EditResult::BadPort;
  }
  auto& entry = p.HdwIfList[static_cast<std::size_t>(selected)];
  THdwInterface& gw = *entry.obj;
  // A kind the list does not offer shows no selection: the stored one stays.
  if (!fields.kindText.empty()) {
    const GatewayCodes codes = GatewayKindCodes(fields.kindText, port);
    gw.IType = codes.IType;
    gw.SysID = codes.SysID;
  }
  // Must run before gw.Name is assigned: the old name is passed by reference to that very field,
  // and the modules are searched for it. The kind passed along is the one just chosen, so it
  // decides whether light addresses are rewritten.
  if (name != gw.Name) RenameGatewayInModules(p, gw.Name, name, gw.IType);
  gw.Name = name;
  // The name is held twice, as the text of the list entry and in the object, and both have to
  // change together.
  p.HdwIfList.setText(static_cast<std::size_t>(selected), name);
  gw.Descr = fields.descr;
  gw.IPAdr = model::TrimBlanks(fields.ip);
  gw.IPPort = static_cast<std::uint16_t>(*portNumber);
  return EditResult::Done;
}

void RenameGatewayInModules(model::Project& p, const std::string& oldName, const std::string& newName,
                            int iType) {
  const bool lights = iType == model::ITypeHue || iType == model::ITypeLightify;
  for (const auto& entry : p.ModulList) {
    model::TPSModul& m = *entry.obj;
    if (m.HdwInterf != oldName) continue;
    m.HdwInterf = newName;
    // The smaller of the two counts keeps the loop inside DeviceList when CntDev is larger than
    // the list.
    const std::size_t count = std::min<std::size_t>(m.CntDev, m.DeviceList.size());
    for (std::size_t i = 0; i < count; ++i) {
      model::TDevice& d = *m.DeviceList[i];
      if (d.AdrS.empty()) continue;
      d.HdwInterf = newName;
      if (lights) {
        const std::size_t colon = d.AdrS.find(':');
        // Keeps only what stands between the first and second colon. On a rename from Hue1 to
        // Flur, Hue1:5:2 gives 5:2, then 5, and the address becomes Flur:5; without a colon the
        // number is empty.
        std::string number = colon == std::string::npos ? std::string() : d.AdrS.substr(colon + 1);
        number = number.substr(0, number.find(':'));
        d.AdrS = newName + ":" + number;
      }
    }
    // The module's own address changes only where it begins with the old name and a colon, so
    // renaming Hue1 does not touch Hue10:5. All text after the name is kept.
    if (lights && m.AdrS.rfind(oldName + ":", 0) == 0) m.AdrS = newName + m.AdrS.substr(oldName.size());
  }
}

int ModulesUsingGateway(const model::Project& p, const std::string& name) {
  int n = 0;
  for (const auto& entry : p.ModulList) n += entry.obj->HdwInterf == name ? 1 : 0;
  return n;
}

bool DeleteGateway(model::Project& p, platform::UserPort& port, int idx) {
  if (idx < 0 || idx >= static_cast<int>(p.HdwIfList.size())) {
    port.error(kNoEntrySelected);
    return false;
  }
  const std::string name = p.HdwIfList[static_cast<std::size_t>(idx)].obj->Name;
  const int used = ModulesUsingGateway(p, name);
  // The question appears only while modules use the gateway; a no leaves everything unchanged.
  if (used > 0 && !port.askYesNo("Das Gateway " + name + " wird von " + std::to_string(used) +
                                 " Modulen verwendet, soll es trotzdem gel\xF6scht werden?"))
    return false;
  // Only the list entry goes. Modules that named the gateway keep that name and are therefore not
  // picked up by SetGatewayToModulesWithout, which looks for an empty one.
  p.HdwIfList.removeAt(static_cast<std::size_t>(idx));
  return true;
}

void SetGatewayToModulesWithout(model::Project& p, int idx) {
  if (idx < 0 || idx >= static_cast<int>(p.HdwIfList.size())) return;
  const THdwInterface& gw = *p.HdwIfList[static_cast<std::size_t>(idx)].obj;
  for (const auto& entry : p.ModulList) {
    model::TPSModul& m = *entry.obj;
    if (!m.HdwInterf.empty()) continue;
    m.HdwInterf = gw.Name;
    m.IPAdr = gw.IPAdr;
    m.IPPort = gw.IPPort;
    // Unlike the rename, this reaches every channel, including those without an address. Channels
    // take the name and port, while the IP address is set on the module alone.
    for (const auto& d : m.DeviceList) {
      d->HdwInterf = m.HdwInterf;
      d->IPPort = m.IPPort;
    }
  }
}

void TestGateway(model::Project& p, platform::UserPort& port, CommLib& lib, GatewayClient& client, int idx) {
  if (idx < 0 || idx >= static_cast<int>(p.HdwIfList.size())) return;
  const THdwInterface& gw = *p.HdwIfList[static_cast<std::size_t>(idx)].obj;
  const std::string ok =
      "Verbindungspr\xFC"
      "fung ok " +
      gw.Name;
  const std::string failed = std::string("Fehler beim Verbindungsaufbau mit dem Gateway ") + gw.Name;
  // A gateway of any other system falls through without a test or a message.
  switch (gw.SysID) {
    case model::SysEnOcean: {
      const int own = p.Einst.PortOwn == 0 ? kDefaultOwnPort : p.Einst.PortOwn;
      // The local server is started before the gateway is asked. If that fails, the test ends here
      // without showing a result.
      if (lib.StartXMLServer(own) <= 0) return;
      if (lib.Command("ALIVE", gw.IPAdr, gw.IPPort) > 0)
        port.information(ok);
      else
        port.error(failed);
      return;
    }
    case model::SysHomeMatic: {
      // 0, or the length a longer list needs: the central answered.
      ListText list;
      if (lib.DeviceList(list, 256000, 0, gw.IPAdr, model::BusBidCoSRF) >= 0)
        port.information(ok);
      else
        port.error(failed);
      return;
    }
    case model::SysPhilipsHue:
      TestHueBridge(client, port, gw);
      return;
    case model::SysLightify:
      TestLightifyGateway(client, port, gw);
      return;
  }
}

}  // namespace hardware
