#pragma once
// The engine's settings of its outgoing network work, in the settings key
// "Taskrunner\NET" (a file of mode 0600, as it holds the mail password):
//   SMSGATEWAY    scheme and host of the SMS service
//   CAFILE        PEM file trusted beside the system store for TLS
//   MAILLOGIN     log-in of mail when the program file's is missing or too long
//   MAILPASSWORD  its password
#include <string>

namespace engine {

struct NetworkSettings {
  std::string smsGateway;
  std::string caFile;
  std::string mailLogin;
  std::string mailPassword;
};

NetworkSettings readNetworkSettings();

}  // namespace engine
