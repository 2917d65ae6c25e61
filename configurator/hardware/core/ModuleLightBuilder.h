#pragma once
// The light imports' builder of the module manager: the device-type JSON
// scanner, and the module builder's Hue and Lightify modules.
#include <string>

#include "configurator/hardware/core/LightGateways.h"
#include "configurator/hardware/core/ModuleBuilder.h"

namespace hardware {

class ModuleLightBuilder : public LightModuleBuilder {
 public:
  explicit ModuleLightBuilder(ModuleBuilder& b) : b_(b) {}
  // Empty for a key that is missing (a light number not in the list),
  // kJsonStructureError only for a text that cannot be read.
  std::string JsonPathValue(const std::string& json, const std::string& path) override;
  void AddHueLight(const std::string& address, const std::string& light, int idx,
                   const std::string& deviceType) override;
  void AddLightifyLight(const std::string& address, const std::string& name, int idx,
                        const std::string& deviceType, const std::string& kindText) override;

 private:
  ModuleBuilder& b_;
};

}  // namespace hardware
