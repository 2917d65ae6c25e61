#pragma once
// The Gateways page: new, edited and deleted entries of HdwIfList, renames
// carried into the modules, the hidden "Setze in Devices ohne Interface"
// and the connection test by system.
#include <string>

#include "configurator/hardware/core/CommLib.h"
#include "configurator/hardware/core/LightGateways.h"
#include "configurator/hardware/core/ModuleManager.h"
#include "configurator/model/Project.h"
#include "platform/UserPort.h"

namespace hardware {

inline constexpr const char* kInvalidName = "Ung\xFCltiger Name";
inline constexpr const char* kEntryExists = "Dieser Eintrag existiert schon";

// The first Hue hint, and the second one once a key is stored.
std::string HueHint(bool keyStored);

struct GatewayFields {
  std::string name, descr, ip, kindText, port;
};

enum class EditMode { None = 0, New = 1, Edit = 2 };
enum class EditResult { Done, BadName, Duplicate, BadPort };

// "&OK" of the edit panel; messages shown. selected: the edited entry's
// index (EditMode::Edit).
EditResult ConfirmGatewayEdit(model::Project& p, platform::UserPort& port, const GatewayFields& fields,
                              EditMode mode, int selected);
// Modules naming oldName, and their channels with an address, get newName;
// for Hue and Lightify gateways the light addresses follow.
void RenameGatewayInModules(model::Project& p, const std::string& oldName, const std::string& newName,
                            int iType);
int ModulesUsingGateway(const model::Project& p, const std::string& name);
// "&Löschen": asks first while modules use the gateway; true when deleted.
bool DeleteGateway(model::Project& p, platform::UserPort& port, int idx);
// The gateway into every module that has none (and its channels).
void SetGatewayToModulesWithout(model::Project& p, int idx);
// "&Verbindung testen" for the entry idx, by its system.
void TestGateway(model::Project& p, platform::UserPort& port, CommLib& lib, GatewayClient& client, int idx);

}  // namespace hardware
