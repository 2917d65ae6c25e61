// "@SUN": the place and the sun-time corrections.
#include "engine/core/program/KeyText.h"
#include "engine/core/program/ReaderContext.h"

namespace engine::program {

using keytext::keyValue;
using keytext::toDouble;
using keytext::toInt;

// Takes one key per line and ignores lines with other keys. The position and the corrections go
// into the engine configuration, while the earliest and latest limits go into the program's own
// settings.
void parseSunLine(ReaderContext& ctx, std::string_view line) {
  EngineConfig& c = ctx.config;
  ProgramSettings& s = ctx.tables.settings;
  // A text of more than 30 characters counts as 0.0 and is not parsed, so "LE=" followed by 31
  // digits replaces the default position with 0.0.
  auto degrees = [](std::string_view v) { return v.size() > 30 ? 0.0 : toDouble(v); };
  if (auto v = keyValue(line, "LE=", ';')) {
    c.sunPositionA = degrees(*v);
    return;
  }
  if (auto v = keyValue(line, "WI=", ';')) {
    c.sunPositionB = degrees(*v);
    return;
  }
  if (auto v = keyValue(line, "RK=", ';')) {
    c.sunriseCorrection = toInt(*v);
    return;
  }
  if (auto v = keyValue(line, "SK=", ';')) {
    c.sunsetCorrection = toInt(*v);
    return;
  }
  if (auto v = keyValue(line, "RF=", ';')) {
    s.sunriseEarliest = toInt(*v);
    return;
  }
  if (auto v = keyValue(line, "RS=", ';')) {
    s.sunriseLatest = toInt(*v);
    return;
  }
  if (auto v = keyValue(line, "SF=", ';')) {
    s.sunsetEarliest = toInt(*v);
    return;
  }
  if (auto v = keyValue(line, "SS=", ';')) {
    s.sunsetLatest = toInt(*v);
    return;
  }
}

}  // namespace engine::program
