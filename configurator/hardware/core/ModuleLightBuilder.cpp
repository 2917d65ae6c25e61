/*
 * Adapts the light imports' builder interface to the module builder and the free JSON path
 * scanner, passing each call on unchanged.
 */
#include "configurator/hardware/core/ModuleLightBuilder.h"

#include "configurator/hardware/core/JsonScan.h"

namespace hardware {

std::string ModuleLightBuilder::JsonPathValue(const std::string& json, const std::string& path) {
  // The qualification is needed: inside the class the plain name finds this member, which would
  // call itself without end.
  return hardware::JsonPathValue(json, path);
}

void ModuleLightBuilder::AddHueLight(const std::string& address, const std::string& light, int idx,
                                     const std::string& deviceType) {
  b_.AddHueLight(address, light, idx, deviceType);
}

void ModuleLightBuilder::AddLightifyLight(const std::string& address, const std::string& name, int idx,
                                          const std::string& deviceType, const std::string& kindText) {
  b_.AddLightifyLight(address, name, idx, deviceType, kindText);
}

}  // namespace hardware
