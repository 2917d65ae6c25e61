/*
 * Turns device values into the texts that elements show. Fractional numbers go through one
 * locale-independent fixed-notation helper, and rounding, separators, units and blanks are applied
 * around it. No state is shared, so each result depends on the arguments alone. Marker values for
 * a missing reading become dashes, and they are tested before or apart from the number formatting.
 */
#include "visual/core/ValueTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace visual {

namespace {

std::string trimLeft(std::string_view t) {
  // A text of blanks alone gives npos, which substr would answer with an exception.
  std::size_t b = t.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(t.substr(b));
}

std::string twoDigits(long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02ld", v);
  return buf;
}

std::string cut6(std::string t) {
  if (t.size() > 6) t.resize(6);
  return t;
}

// Fixed notation with "." whatever the process locale.
std::string fixed(double value, int width, int decimals) {
  decimals = std::clamp(decimals, 0, 340);
  // The largest double has 309 digits before the point, so 400 plus the decimals also leaves room
  // for the sign and the point.
  std::string out(400 + static_cast<std::size_t>(decimals), '\0');
  auto [end, ec] =
      std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed, decimals);
  out.resize(ec == std::errc() ? static_cast<std::size_t>(end - out.data()) : 0);
  // The cast matters: compared as size_t, a negative width would be huge and pad without end.
  if (static_cast<int>(out.size()) < width) out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
  return out;
}

// The degree sign is one Windows-1252 byte. The literal is split because C is a hex digit and
// would be read into the escape.
const char kDegreesC[] =
    " \xB0"
    "C";

}  // namespace

std::string FormatNumber31(double value, const NumberFormat& nf) {
  double r = value;
  if (value != 0 && std::isfinite(value)) {
    // For 1234, mag is 3 and f is 0.1: 123.4 rounds to 123 and comes back as 1230. Zero has no
    // logarithm, so it skips this step.
    double mag = std::floor(std::log10(std::fabs(value)));
    double f = std::pow(10.0, 2 - mag);
    r = std::round(value * f) / f;
  }
  std::string num = fixed(std::fabs(r), 0, 1);
  std::size_t dot = num.find('.');
  if (dot == std::string::npos) return num;  // inf, nan
  std::string ip = num.substr(0, dot), grouped;
  for (std::size_t i = 0; i < ip.size(); ++i) {
    // A separator goes before a digit when a multiple of three digits is left, and i > 0 keeps it
    // off the front.
    if (i > 0 && (ip.size() - i) % 3 == 0) grouped += nf.thousandSep;
    grouped += ip[i];
  }
  // The sign follows the shown digits, so -0.04 gives 0,0 without a minus.
  bool negative = r < 0 && (ip != "0" || num.substr(dot + 1) != "0");
  return (negative ? "-" : "") + grouped + nf.decimalSep + num.substr(dot + 1);
}

std::string PanelBottomText(std::string_view text) {
  if (text == "-99999999,0") return "---";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<' && i + 1 < text.size() && text[i + 1] == '<') {
      out += '\r';
      ++i;
    } else if (text[i] == 7) {
      out += '\r';
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string TrackValueText(std::string_view text) {
  return text == "-99.0" ? std::string("------ ") : std::string(text);
}

std::string FormatWidth(double value, int width, int decimals) {
  return fixed(value, width, decimals);
}

std::string TrackNumberText(double value, int width, int decimals, char decimalSep) {
  // The marker is spelled with a point, so it must be compared before the separator is replaced.
  // It matches only with one decimal and a width of at most 5, as a wider field puts blanks in
  // front.
  std::string text = TrackValueText(FormatWidth(value, width, decimals));
  for (char& c : text)
    if (c == '.') c = decimalSep;
  return text;
}

std::string GaugeValueText(char kind, double value, int decimals, char decimalSep, int maxValue) {
  if (kind == ' ') return {};
  std::string text;
  double shown = value;
  if (kind == 'W') {
    text = fixed(value, 0, decimals);
    for (char& c : text)
      if (c == '.') c = decimalSep;
  } else if (kind == 'P') {
    // No maximum to count a percentage of: no value.
    shown = maxValue == 0 ? kNoGaugeValue - 1 : 100.0 * value / maxValue;
    // Halves go to the even neighbour in the default rounding mode: 1 of 8 is 12.5 percent and
    // shows as 12 %.
    if (shown >= kNoGaugeValue) text = fixed(std::nearbyint(shown), 0, 0) + " %";
  } else {
    text = fixed(std::nearbyint(value), 0, 0);
  }
  if (shown < kNoGaugeValue) return "----";
  return " " + trimLeft(text) + " ";
}

std::string BlindsLevelText(int level, int levelSlats) {
  std::string t = std::to_string(level) + " %";
  if (levelSlats >= 0) t += "     Lam:" + std::to_string(levelSlats) + " %";
  return t;
}

RoomContrTexts RoomContrValueTexts(int devCode, const TRoomContrRec& rec, const NumberFormat& nf) {
  RoomContrTexts t;
  if (devCode >= 10000 && devCode <= 10049) {
    // The bounds themselves are still numbers: 6 and 30 are shown in degrees.
    if (rec.SetPoint < 6)
      t.set = "Off";
    else if (rec.SetPoint > 30)
      t.set = "On";
    else
      t.set = FormatNumber31(rec.SetPoint, nf) + kDegreesC;
    t.measured =
        rec.ActTemperature <= 0 ? std::string("------") : FormatNumber31(rec.ActTemperature, nf) + kDegreesC;
    if (devCode == 10010 || devCode == 10011 || devCode == 10012 || devCode == 10014)
      t.third = rec.ActHumidity >= 1 && rec.ActHumidity <= 99 ? std::to_string(rec.ActHumidity) + " %"
                                                              : std::string("------");
    else if (devCode == 10016 || devCode == 10017)
      t.third = rec.VentilPos < 0 ? std::string("------") : "V " + twoDigits(rec.VentilPos);
  } else if (devCode == kDevCodeRoomOnOff) {
    t.set = rec.SetPoint < 20 ? "aus" : "an";
  } else if (devCode == kDevCodeRoomSetOnly) {
    t.set = FormatNumber31(rec.SetPoint, nf) + kDegreesC;
  }
  return t;
}

std::string FHTSetText(double setPoint, const NumberFormat& nf) {
  // 5.5 and 30.5 are exact in binary, so comparing with == is reliable for these constants.
  if (setPoint == 5.5) return "Off";
  if (setPoint == 30.5) return "On";
  if (setPoint == 0) return "---.--";
  return cut6(FormatNumber31(setPoint, nf));
}

std::string FHTModeText(int modus) {
  if (modus >= 2) return {};
  return modus == 0 ? "Auto" : "Manu";
}

std::string FHTEndText(int modus, int koffer, const NumberFormat& nf) {
  if (modus == 2) return cut6(twoDigits((koffer >> 8) & 0xFF) + nf.dateSep + twoDigits(koffer & 0xFF));
  // 1536 is 6 x 256: whole multiples give the hours and each further 256 adds ten minutes. 34560
  // is 22 x 1536 + 3 x 256, so 22:30.
  if (modus == 3) return cut6(twoDigits(koffer / 1536) + nf.timeSep + twoDigits(((koffer / 256) % 6) * 10));
  return {};
}

std::string FHTMeasuredText(double curTemp, const NumberFormat& nf) {
  return cut6(FormatNumber31(curTemp, nf));
}

}  // namespace visual
