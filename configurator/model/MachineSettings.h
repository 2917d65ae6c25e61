#pragma once
// The machine's settings of the configuration program in the settings
// store: program settings, location, mail, editor font, the connection to
// the engine and the values handed to the control program.
#include <string>

#include "configurator/model/Project.h"

namespace model {

inline constexpr const char* kReleaseText = "4.1 / 210616";
inline constexpr const char* kEmptyTimeMask = "  :  :  ";

// The projects folder when no setting names one: "SPG" in the user's data
// folder ($XDG_DATA_HOME/Velmorandi/Orvantium/SPG), made when missing; the
// program folder is not the user's to write.
std::string DefaultProjectsFolder();
// The setting's folder, else the default.
std::string ProjectsFolder(const std::string& setting);

void ReadSettingsFromRegistry(Project& p);
void SaveSettingsToRegistry(Project& p);
void ReadConnectionRegistry(Project& p);
void WriteConnectionRegistry(Project& p);
void WriteTransferFileRegistry(Project& p);

}  // namespace model
