#pragma once
// Services by name and deleting a folder tree.
#include <chrono>
#include <string>

#include "platform/ServiceManager.h"

namespace model {

struct ServiceWait {
  std::chrono::milliseconds limit{6000};
  std::chrono::milliseconds poll{100};
};

// The state number (1 stopped ... 7 paused); -1 on any failure.
int GetServiceState(platform::ServiceManager& m, const std::string& name);
// The start was accepted and the service reached start pending or running
// within the limit; a failing query ends the wait with false.
bool StartServiceWait(platform::ServiceManager& m, const std::string& name, ServiceWait wait = {});
// The stop was accepted and the service reached stop pending or stopped.
bool StopServiceWait(platform::ServiceManager& m, const std::string& name, ServiceWait wait = {});
// Removes the folder with everything in it; false for an empty path, the
// root folder or when something is left.
bool DeleteDirTree(const std::string& path);

}  // namespace model
