#pragma once
// The text lines of FHZ 2000 units: "Si" sign-on, "fs" FS20, "fh" FHT, "hm"
// HMS, "ks" weather, "es" and "em" energy sensors. Each line gives events
// with their roads; the caller applies the engine gate and the target.
#include <cstdint>
#include <optional>
#include <string>

#include "links/fhz2000/FhtDecoder.h"
#include "links/fhz2000/FhzEvents.h"

namespace links::fhz {

class FhzLineParser {
 public:
  static constexpr std::int64_t kRepeatMs = 450;
  static constexpr std::size_t kMaxData = 62;

  // The unit name of a sign-on line ("Si" + data, upper-cased: its second
  // ","-field, or all of it), nothing for other lines.
  static std::optional<std::string> signOnName(const std::string& line);

  // Events of one line (kind and data); nothing for unknown kinds, short or
  // malformed lines and lines with more than 62 data characters.
  FhzEvents parse(const std::string& line, std::int64_t nowMs);

 private:
  void fs20(const std::string& data, const std::string& line, std::int64_t nowMs, FhzEvents& out);
  void fht(const std::string& data, std::int64_t nowMs, FhzEvents& out);
  void hms(const std::string& data, FhzEvents& out);
  void weather(const std::string& data, FhzEvents& out);
  void energySensor(const std::string& data, FhzEvents& out);
  void energyMonitor(const std::string& data, FhzEvents& out);

  std::string lastFs20_;
  std::int64_t lastFs20Ms_ = 0;
  FhtDecoder fhtDecoder_;
};

// FS20 value of a command byte: its low five bits, 0x18 read as 0.
int fs20Value(int command);

}  // namespace links::fhz
