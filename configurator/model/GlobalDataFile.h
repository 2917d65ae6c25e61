#pragma once
// The global data file (user-defined types, default looks, gateways and
// FHZ interfaces) and the line forms it shares with the project source's
// global project data.
#include <string>
#include <vector>

#include "configurator/model/Project.h"
#include "format/ScrambledHeader.h"

namespace model {

inline constexpr const char* kProductName = "k-varenta";

std::string GlobalDataFileName(const Project& p);

// "TypDef=" / "TypDefB=" lines of the user-defined types.
std::vector<std::string> TypeDefLines(const Project& p);
// Default-look lines "OUTPP=" ... "BUTTF=" in the file's order.
std::vector<std::string> DefaultLookLines(const Project& p);
std::string GatewayLine(const THdwInterface& h);                           // "HIF=" ...
std::string FhzLine(const std::string& listName, const THdwInterface& h);  // "FHZ=" ...

// Line handlers of the sections (keys by MatchKeyLine); false when the line
// holds no key of the section.
bool ReadTypeDefLine(Project& p, std::string line);
bool ReadDefaultLookLine(Project& p, std::string line);
bool ReadGatewayLine(Project& p, std::string line);
bool ReadFhzLine(Project& p, std::string line);

// Sections of the global data, in the file ("@" lines) and in the project
// source ("#" lines).
enum class GlobalSubSection { None, Types, Defaults, Gateways, Fhz };
// A section line (beginning with mark) may change the section; then the
// line goes to the section's handler.
void ReadGlobalSectionLine(Project& p, const std::string& line, char mark, GlobalSubSection& section);

// The file as bytes with a random key.
std::string BuildGlobalDataFile(const Project& p, format::HeaderRandom& random);
// SaveGlobalDataFile: written atomically; false (and the message) when the
// file cannot be written. A file not read whole (GlobalDataNotWhole) is
// replaced only when the user agrees, and kept as KeptGlobalDataFileName.
bool SaveGlobalDataFile(Project& p);
std::string KeptGlobalDataFileName(const Project& p);
// LoadGlobalDataFile on bytes and on the file; a missing file changes
// nothing. Bytes that are no whole global data file (empty, no text, cut
// off, a bad header, a scrambled file with sections missing) are not read
// at all: false, with the reason in *damage; the file's load then shows a
// message naming it. A plain file is read line by line whatever it lacks.
bool ReadGlobalData(Project& p, std::string_view bytes, std::string* damage = nullptr);
void LoadGlobalDataFile(Project& p);

}  // namespace model
