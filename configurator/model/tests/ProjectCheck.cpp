// orv_project_check FILE...: loads each project source as the configuration
// program does and prints "whole <objects>" or "damaged" with the messages.
// Exit status 0 when every file loaded whole.
#include <cstdio>
#include <string>

#include "configurator/model/ProjectLoader.h"
#include "platform/testing/ScriptedPort.h"

int main(int argc, char** argv) {
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    platform::testing::ScriptedPort port;
    model::Project p;
    p.setPrompt(&port);
    const bool loaded = model::LoadProjectFile(p, argv[i]);
    if (loaded && port.shown().empty() && !p.LoadedDamaged) {
      std::printf("%s: whole %zu\n", argv[i], p.ObjList.size());
      continue;
    }
    status = 1;
    std::printf("%s: damaged\n", argv[i]);
    for (const std::string& t : port.utf8Texts()) std::printf("  %s\n", t.c_str());
  }
  return status;
}
