#pragma once
// Look-ups the import makes for every channel, kept as hash tables while it
// runs: object and device names (without regard to case, as the lists
// compare them), the highest object order number and the devices by
// address. It follows the project's lists through their change reports.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "configurator/model/Project.h"

namespace hardware {

class ProjectIndex : public model::ProjectListener {
 public:
  explicit ProjectIndex(model::Project& p);
  ~ProjectIndex() override;
  ProjectIndex(const ProjectIndex&) = delete;
  ProjectIndex& operator=(const ProjectIndex&) = delete;

  bool objectTaken(std::string_view name);
  // An object or a device has the name.
  bool nameTaken(std::string_view name);
  int nextObjOrdNo();
  // As FindDevByAddress: the first entry of DevList from start on.
  int findDev(int start, std::string_view address);

  void added(model::ProjectList list, std::size_t first, std::size_t count) override;
  void removing(model::ProjectList list, std::size_t first, std::size_t count) override;
  void changed(model::ProjectList list, std::size_t index) override;
  void reset() override { stale_ = true; }

 private:
  void rebuild();
  void addObject(std::size_t i);
  void addDevice(std::size_t i);

  model::Project& p_;
  bool stale_ = true;
  std::unordered_map<std::string, int> objects_, devices_;  // folded name: entries
  std::unordered_map<std::string, std::vector<int>> addresses_;
  int maxOrdNo_ = 0;
};

}  // namespace hardware
