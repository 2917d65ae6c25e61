#pragma once
// Look-ups the import makes for every channel, kept as hash tables while it
// runs: object and device names (without regard to case, as the lists
// compare them), the highest object order number and the devices by
// address. It follows the project's lists through their change reports.
// The tables live in blocks of pages of their own, so what they took is
// handed back whole when the import ends instead of staying as gaps between
// the records made meanwhile, and the part of the last block they leave
// empty is never touched (in a heap block the next import's records would
// fill it).
#include <functional>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "configurator/model/Project.h"
#include "platform/PageResource.h"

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
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class V>
  using Table = std::pmr::unordered_map<std::pmr::string, V, Hash, std::equal_to<>>;
  struct Tables {
    explicit Tables(std::pmr::memory_resource* r) : objects(r), devices(r), addresses(r) {}
    Table<int> objects, devices;  // folded name: entries
    Table<std::pmr::vector<int>> addresses;
  };

  void rebuild();
  void addObject(std::size_t i);
  void addDevice(std::size_t i);
  // The folded name in a buffer reused for every look-up.
  std::string_view folded(std::string_view s);

  model::Project& p_;
  bool stale_ = true;
  platform::PageResource pages_;
  std::pmr::monotonic_buffer_resource arena_;
  std::optional<Tables> tables_;
  std::string key_;
  int maxOrdNo_ = 0;
};

}  // namespace hardware
