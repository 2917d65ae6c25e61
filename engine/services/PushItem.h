#pragma once
// One push to a visualisation client.
#include <cstdint>
#include <string>

namespace engine::services {

// One push: the index and text of "setvisuval"; value pushes also go to
// slots of other types as "objevent" [object name, text].
struct PushItem {
  std::int32_t index = 0;
  std::string text;
  bool value = false;
  std::string objectName;
  std::uint8_t changeSource = 0;
};

}  // namespace engine::services
