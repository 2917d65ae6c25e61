#pragma once
// Values of the "@CONFIG" and "@INIT" sections of a program file. Written by
// the program-file reader on the main thread while no execution run is
// active; read by every thread during a run.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace engine {

struct MailSettings {
  std::string server;
  std::int32_t port = 0;
  std::int32_t security = 0;
  bool authenticate = false;
  std::string login;
  std::string password;
  std::string sender;
};

struct EngineConfig {
  std::string centralAddress;                                  // "HDWIP=" field 1, up to 31 characters
  std::string ownAddress;                                      // "HDWIP=" field 2, up to 31 characters
  std::int32_t ownPort = 2110;                                 // "HDWIP=" field 3
  std::string historyServerAddress = "127.0.0.1";              // "SQLADDR="
  bool sqlHistoryOn = false;                                   // "SQLHIST="
  bool saveValuesOn = false;                                   // "SAVEVAL="
  std::int32_t noHardwareRequest = 0;                          // "NOHDWREQ="
  std::int32_t limitStart = 0;                                 // "LIMSTART=", seconds
  std::string historyFolder;                                   // "PFHIST=", up to 254 characters
  std::string writeFolder;                                     // "PFWRITE=", up to 254 characters
  std::string publicHolidays;                                  // "PUBHOLIS="
  std::string freeDays;                                        // "FREEDAYS="
  std::string alarmMailAddress;                                // "ALARMMAILADDR="
  std::string alarmObjectName;                                 // "ALARMOBJ="
  std::string groups;                                          // "GROUPS="
  double coolingMaximum = 0.0;                                 // "CCMAXT="
  double coolingMinimum = 0.0;                                 // "CCMINT="
  std::int32_t manualModeSeconds = 0;                          // "CCMANTD=" minutes x 60
  std::array<std::pair<double, double>, 7> heatingProfiles{};  // "HEATPR="
  std::string versionText;                                     // "VER="
  MailSettings mail;
  double sunPositionA = 10.0;  // "@SUN"
  double sunPositionB = 50.0;
  std::int32_t sunriseCorrection = 0;
  std::int32_t sunsetCorrection = 0;
};

}  // namespace engine
