#pragma once
// The machine's settings of the configuration program in the settings
// store: program settings, location, mail, editor font, the connection to
// the engine and the values handed to the control program.
#include "configurator/model/Project.h"

namespace model {

inline constexpr const char* kReleaseText = "4.1 / 210616";
inline constexpr const char* kEmptyTimeMask = "  :  :  ";

void ReadSettingsFromRegistry(Project& p);
void SaveSettingsToRegistry(Project& p);
void ReadConnectionRegistry(Project& p);
void WriteConnectionRegistry(Project& p);
void WriteTransferFileRegistry(Project& p);

}  // namespace model
