#pragma once
// One device value on its way to the engine or to a configuration target.
#include <cstdint>
#include <string>

namespace links {

struct LinkEvent {
  std::string target;   // "xmlrpc://host:port" or "host:port"
  std::string address;  // device address, or the device id
  std::string key;      // value key
  char type = 'I';      // 'I', 'F', 'S'; any other sends the integer 0
  std::int32_t intValue = 0;
  double realValue = 0.0;
  std::string textValue;

  static LinkEvent integer(std::string address, std::string key, std::int32_t value);
  static LinkEvent real(std::string address, std::string key, double value);
  static LinkEvent text(std::string address, std::string key, std::string value);
};

}  // namespace links
