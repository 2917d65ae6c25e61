#pragma once
// Interface records ("HIC=", "HIF=") and module records ("@MOD=").
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

inline constexpr std::size_t kHostAddressMax = 31;

struct InterfaceRecord {
  std::string name;
  std::int32_t ifType = 0;
  std::string hostAddress;  // at most 31 characters
  std::optional<std::string> deviceText;
  std::int32_t port = 0;
  std::int32_t sysId = 0;
  // Registration: set by the main loop, the execution thread's end and the
  // "interfacestart" method.
  std::atomic<std::int32_t> regState{0};
  std::atomic<std::uint8_t> initOk2000{0};
  std::atomic<std::uint8_t> initOk2001{0};
  std::atomic<std::uint8_t> initOk2010{0};
};

struct TModule {
  std::string name;
  std::string kindName;   // at most 32 characters
  std::string ipAddress;  // at most 16 characters
  std::string ipPort;     // at most 5 characters
  std::int32_t sysId = 0;
  std::int32_t moduleId = 0;  // 1001: told the engine's state
  std::int32_t channelCount = 0;
  std::vector<std::int32_t> channelObjects;
};

}  // namespace engine
