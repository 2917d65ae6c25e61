#pragma once
// Readers of the catalogue's data files: module list files (one module type
// a line), index files (one device-type file a line) and the device-type
// files they name. Faults go to the collected messages of the build.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/hardware/core/CatalogMessages.h"
#include "configurator/model/Records.h"

namespace hardware {

inline constexpr std::size_t kMaxFieldLength = 1023;
// Larger files are refused as damaged.
inline constexpr std::size_t kMaxCatalogFileBytes = 16u << 20;

std::string FileNotFoundText(std::string_view fileName);
// The warning for a device-type file named by an index file but missing.
std::string MissingDeviceFileText(std::string_view fileName);

// One content line read into rec (Idx1 and the fields of the line). false
// when the line is dropped. Field faults go to messages with the row.
bool ParseModuleListLine(std::string_view line, int row, model::TModuleRec& rec, CatalogMessages& messages);

// The content of a module list file appended to table. A missing file, a
// wrong header or a damaged file add nothing and leave a message.
void LoadModuleListBytes(std::string_view bytes, std::string_view fileName,
                         std::vector<model::TModuleRec>& table, CatalogMessages& messages);
// folder + "/" + fileName.
void LoadModuleListFile(const std::string& folder, std::string_view fileName,
                        std::vector<model::TModuleRec>& table, CatalogMessages& messages);

// The types one index file or device-type file contributes; the caller
// keeps them and lists them.
using ModulTypes = std::vector<std::unique_ptr<model::TModulType>>;

// The JSON text of a device-type file: plain, or scrambled behind an
// "@KVR317 -" header; "//" lines dropped, the others trimmed and joined.
// false when the file cannot be used.
bool JoinDeviceTypeText(std::string_view bytes, std::string& json);

// Device-type file contents read into the type (false: the file cannot be
// used, nothing to add, no message).
bool ReadDeviceTypeBytes(std::string_view bytes, std::string_view typeOverride,
                         std::string_view descrOverride, std::string_view fileName, model::TModulType& type);
// programFolder + "/Devices/" + fileName; appends the type to out.
void AddDeviceTypeFileEntry(const std::string& programFolder, std::string_view typeOverride,
                            std::string_view descrOverride, std::string_view fileName, ModulTypes& out,
                            CatalogMessages& messages);
void LoadModuleIndexBytes(std::string_view bytes, const std::string& programFolder, ModulTypes& out,
                          CatalogMessages& messages);
void LoadModuleIndexFile(const std::string& path, const std::string& programFolder, ModulTypes& out,
                         CatalogMessages& messages);

}  // namespace hardware
