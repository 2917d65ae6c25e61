#pragma once
// The value texts of the elements. Texts are Windows-1252 bytes.
#include <string>
#include <string_view>

namespace visual {

// The separators of the user's number, date and time format (German).
struct NumberFormat {
  char decimalSep = ',';
  char thousandSep = '.';
  char dateSep = '.';
  char timeSep = ':';
};

// A number rounded to three significant digits, shown with one decimal
// and thousands separators ("21,5", "1.230,0").
std::string FormatNumber31(double value, const NumberFormat& nf = {});

// Text frame: "-99999999,0" becomes "---"; every "<<" and character 7
// becomes a carriage return.
std::string PanelBottomText(std::string_view text);

// Slider, dimmer and colour light: "-99.0" shows "------ ".
std::string TrackValueText(std::string_view text);
// The value with width and decimals, leading blanks up to the width.
std::string FormatWidth(double value, int width, int decimals);
// The value text of a track element: FormatWidth with the user's decimal
// separator, or "------ " for the no-value marker -99.
std::string TrackNumberText(double value, int width, int decimals, char decimalSep);

// Bar gauge: by kind ' ' (none), 'W' (decimals, '.' as decimalSep), 'P'
// (percent of maxValue) or any other (whole number); with one blank on
// each side; "----" for a value below -9999999. Empty for kind ' '.
std::string GaugeValueText(char kind, double value, int decimals, char decimalSep, int maxValue);
inline constexpr double kNoGaugeValue = -9999999.0;

// Blinds: level " %", and with slats "     Lam:" slats " %".
std::string BlindsLevelText(int level, int levelSlats);

// Room thermostat: the set, measured and third (humidity or valve) texts.
struct TRoomContrRec {
  double SetPoint = 0, ActTemperature = 0, ComfTemperature = 0, LowTemperature = 0, WindowTemperature = 0;
  int ActHumidity = 0;
  int Mode = 0;
  int VentilPos = -1;
};
struct RoomContrTexts {
  std::string set, measured, third;
};
RoomContrTexts RoomContrValueTexts(int devCode, const TRoomContrRec& rec, const NumberFormat& nf = {});
inline constexpr int kDevCodeRoomOnOff = 10060;
inline constexpr int kDevCodeRoomSetOnly = 10065;

// Radiator thermostat.
struct TFHTRec {
  double SetPoint = 0, KomfTemp = 0, AbsTemp = 0, CurTemp = 0, FenstTemp = 0;
  int Modus = 0;
  unsigned char FenstStat = 0;
  int Koffer = 0;
  int Woche[28] = {};
};
// "Off" (5.5), "On" (30.5), "---.--" (0) or the number; at most 6 characters.
std::string FHTSetText(double setPoint, const NumberFormat& nf = {});
// Modus 0 "Auto", other values below 2 "Manu"; empty from 2 on.
std::string FHTModeText(int modus);
// The end of modes 2 (date) and 3 (time); empty for other modes.
std::string FHTEndText(int modus, int koffer, const NumberFormat& nf = {});
std::string FHTMeasuredText(double curTemp, const NumberFormat& nf = {});

}  // namespace visual
