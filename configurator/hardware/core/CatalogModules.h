#pragma once
// Taking a type of the module-type catalogue over as a new module of the
// project: by its device-type file, or by its table entry with the devices
// of its definition line.
#include <string>

#include "configurator/hardware/core/ModuleBuilder.h"
#include "configurator/model/Project.h"

namespace hardware {

inline constexpr const char* kManualHomeMaticWarning =
    "Die manuelle Modulauswahl ist nur sinnvoll f\xFCr spezielle F\xE4lle zum Einpflegen von Modulen die "
    "noch "
    "nicht angelernt wurden. Sie m\xFCssen dann sp\xE4ter nach Anlernen des Moduls manuell eine Adresse "
    "eingeben.\rIm Normalfall erfolgt das Anlegen von Modulen \xFC"
    "ber die Importfunktion. Wollen Sie trotzdem fortfahren?";

// Module IDs whose devices come from their definition line.
bool MakesDevicesFromDefinitionLine(std::uint32_t modId);

// warningShown: the HomeMatic warning was asked in this window's life (set
// when it is asked). gateway: the text of the window's gateway box. true
// when a module was added.
bool AddCatalogModule(model::Project& p, ModuleBuilder& builder, const model::TModulType& type,
                      bool& warningShown, const std::string& gateway);

}  // namespace hardware
