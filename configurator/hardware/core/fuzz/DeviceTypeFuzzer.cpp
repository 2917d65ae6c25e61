// A device-type file read from disk and built in both modes and as a
// gateway light, on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "configurator/hardware/core/ModuleBuilder.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"

// The project is created on the first call and reused, which spares loading the built-in types for
// each input; its lists are therefore cleared at the end of every run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static model::Project* p = [] {
    auto* project = new model::Project;
    model::LoadBuiltInTypes(*project);
    // The process id keeps fuzzers running side by side from overwriting each other's file.
    project->ProgramFolder =
        (std::filesystem::temp_directory_path() / ("devtype_fuzz_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(project->ProgramFolder + "/Devices");
    return project;
  }();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the builder reads it.
  std::ofstream(p->ProgramFolder + "/Devices/fuzz.dev", std::ios::binary | std::ios::trunc) << bytes;
  {
    hardware::ModuleBuilder b(*p);
    b.CreateModuleFromDevFile(2, "fuzz.dev", -1, "F1");
    b.DeviceDataFromCent = "@F2=Name;&F2:1=Kanal;&F2:=x;";
    b.CreateModuleFromDevFile(2, "fuzz.dev", -1, "F2");
    b.CreateGatewayLightModule(500, "G:1", -1, "s", bytes, "Typ", "Licht");
  }
  model::ClearProjectLists(*p);
  return 0;
}
