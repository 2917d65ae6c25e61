#pragma once
// Saving the project source with its backups, the compile copy, direct
// writes for automatic backups, quick saves and automatic backups.
#include <ctime>
#include <string>
#include <string_view>

#include "configurator/model/Project.h"

namespace model {

inline constexpr const char* kCompileCopyName = "Act_File.$$$";

enum class SaveMode { Save = 0, CompileCopy = 1, Direct = 3 };

// The name without its extension: the text before the last "." of the
// file part; a name without extension stays whole.
std::string WithoutExtension(std::string_view fileName);

bool SaveProjectFile(Project& p, std::string_view fileName, SaveMode mode,
                     std::time_t now = std::time(nullptr));

// Saves under the name chosen in the save dialog, which then becomes the
// current file and project name. false, with the names unchanged, when the
// user declines to overwrite an existing file or the save fails.
bool SaveProjectAs(Project& p, const std::string& chosen);
// The file chosen in the open dialog becomes the current one.
void OpenProjectChoice(Project& p, const std::string& chosen);

// Removes what saves cut off by a crash left in folder: the temporary files
// beside the compile copy, the project files, their backups and the global
// data file. The number removed.
int RemoveLeftoverSaveFiles(const std::string& folder);

std::string QuickSaveFileName(const Project& p, std::time_t now);
// Saves a copy under the quick-save name; the change mark stays.
bool QuickSave(Project& p, std::time_t now = std::time(nullptr));

std::string AutoSaveFileName(const Project& p, int slot);
void AutoSaveProject(Project& p);

}  // namespace model
