#pragma once
// The analog sensor dialogs' rules without widgets: the value ranges of a
// channel object (its statement list's range sections) and their order,
// the unit of a value type, and the FHZ sensors' addresses (weather
// stations "WS" + prefix + number, HMS addresses kept in hex and shown in
// decimal) and the values stored on OK.
#include <string>
#include <vector>

#include "configurator/model/Project.h"

namespace hardware {

struct ValueRange {
  std::string from, to;  // at most 8 characters each
};
// The range headers of the statement list, in list order: a line whose
// third character is the section mark and whose fourth and fifth are "S"
// and "A"; the values of "VW:" and "BW:".
std::vector<ValueRange> ReadValueRanges(const std::vector<std::string>& anwList);
// The grid's sort: neighbours swap while both from values read as numbers
// and the lower one is smaller; rows with other texts stay where they are.
void SortValueRanges(std::vector<ValueRange>& ranges);

// The unit shown for a value type ("" for none); fhz: the FHZ member's
// table (energy and gas meters too).
std::string ValueUnit(const std::string& valueType, bool fhz);

// FHZ weather modules 2901-2950: the address of every channel from the box
// text ("1" when empty): "WS" + "7" (2910), "1" (2920, 2930) or nothing.
bool IsWeatherModule(int moduleId);
std::string WeatherAddress(int moduleId, const std::string& boxText);
// HMS modules 2700-2719 keep their address in hex and show it in decimal;
// a typed text that is no integer leaves the stored address.
bool IsHmsHexModule(int moduleId);
std::string ShownFhzAddress(int moduleId, const std::string& stored);
std::string StoredFhzAddress(int moduleId, const std::string& typed, const std::string& stored);
// "0" in front of a one-character address of the ES/EM modules 2750-2769.
std::string PaddedEsAddress(int moduleId, const std::string& typed);

// The shown object's AllVal on OK: 2755 1000, 2765 the counter constant,
// 2761 and 2766 100; false for other ids.
bool AllValOnOK(int moduleId, int counterConstant, double& allVal);
// Module 2765: an AllVal of 0 shows as the counter constant 75.
int CounterConstant(double allVal);
// A rain counter device keeps its millilitres per count in IData[0].
void StoreRainMillilitres(model::TDevice& dev, int millilitres);

}  // namespace hardware
