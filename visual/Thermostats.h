#pragma once
// TRoomContr, the room thermostat (device codes from 10000 on), and
// TFHTContr, the radiator thermostat: display panels over a record of the
// controller's values, which the owner fills before ShowValues.
#include <string>

#include "visual/ElementFonts.h"
#include "visual/Panel.h"
#include "visual/core/ValueTexts.h"

namespace visual {

struct ThermostatFields : ElementFonts {
  std::string ObjBez;
  Colour ValColor = clWhite;
  bool NoHeadline = false;
  bool NoValue = false;
  bool ShowHumidity = false;
  bool Selected = false;
  int ObjIdx = 0;
};

class TRoomContr : public TPanel, public ThermostatFields {
 public:
  explicit TRoomContr(QWidget* owner = nullptr);
  TRoomContrRec RoomContrRec;
  int DevCode = 0;
  NumberFormat Format;

  void Init(int curDevCode, int mode) { DevCode = curDevCode; }
  void SetTopText(const std::string& tz);
  void ShowValues() { update(); }
  // The three texts of the last paint.
  const RoomContrTexts& Texts() const { return texts_; }

 protected:
  void Paint(QPainter& p) override;

 private:
  RoomContrTexts texts_;
};

class TFHTContr : public TPanel, public ThermostatFields {
 public:
  explicit TFHTContr(QWidget* owner = nullptr);
  float ValueSollTemp = 0;
  TFHTRec FHTRec;
  float ValueIstTemp = 0;
  NumberFormat Format;

  void Init(int mode) {}
  void SetTopText(const std::string& tz);
  void ShowValues() { update(); }
  // What the last paint showed.
  bool ShowsSun() const { return sun_; }
  bool ShowsMoon() const { return moon_; }
  const std::string& ModeText() const { return modeText_; }
  const std::string& SetText() const { return setText_; }

 protected:
  void Paint(QPainter& p) override;

 private:
  bool sun_ = false, moon_ = false;
  std::string modeText_, setText_;
};

}  // namespace visual
