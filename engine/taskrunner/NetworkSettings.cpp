/*
 * Opens the secret settings key anew on each call and copies four strings out of it, so the
 * returned struct is a snapshot.
 */
#include "engine/taskrunner/NetworkSettings.h"

#include "platform/SettingsStore.h"

namespace engine {

NetworkSettings readNetworkSettings() {
  const platform::SettingsStore store("Taskrunner\\NET", platform::SettingsStore::Access::Secret);
  NetworkSettings s;
  s.smsGateway = store.readString("SMSGATEWAY", "");
  s.caFile = store.readString("CAFILE", "");
  s.mailLogin = store.readString("MAILLOGIN", "");
  s.mailPassword = store.readString("MAILPASSWORD", "");
  return s;
}

}  // namespace engine
