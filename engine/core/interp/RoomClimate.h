#pragma once
// Room climate: the heating and cooling actuators of a room by its measured
// temperature, the forwarding of a room's set point to its thermostats and
// the end of the manual mode.
#include <cstdint>

#include "engine/core/interp/Interpreter.h"

namespace engine::interp {

// Origin of the thermostat stores that follow a room's set point.
inline constexpr int kOriginSetPointFollow = 6;

// The set point a thermostat of the device code gets for "off".
double offSetPoint(std::int32_t devCode);
bool isRoomCode(std::int32_t devCode);  // 10001 to 10019

// A value as real; text reads as 0.
double realOf(const ValueRecord& v);
// The real value of a variable index; 0.0 when there is none.
double variableReal(const Interpreter& it, std::int32_t index);

// Switches the room's heating and cooling actuators ("EH=": heating
// actuator, heating profile, cooling actuator, cooling profile) for the
// measured value; previous is the measured value before it (0 when none).
void roomTemperatureControl(Interpreter& it, ObjectRecord& o, RoomClimateRecord& room, double measured,
                            double previous);
// The same for an FHT thermostat, with the fixed band 0.2 below and 0.1
// above the set point.
void roomTemperatureControl2(Interpreter& it, ObjectRecord& o, ClimateDeviceRecord& fht, double measured,
                             double previous);

// Stores a new set point into the room object (setPoint below 0: none) and
// sends the room's set point, or the lower second set point (below 0:
// none), to the thermostats of its "&SI" entries; with control the room
// control runs afterwards. Only objects with "&SI" entries are touched.
void setRoomThermostats(Interpreter& it, int source, ObjectRecord& room, double setPoint, double second,
                        double measured, bool force, bool control, int origin);

// The room control that follows a new set point from a time table or a
// statement.
void followRoomSetPoint(Interpreter& it, ObjectRecord& o, int origin);

// Rooms whose manual set point has outlived "CCMANTD=" return to the
// saved set point and mode.
void endManualModes(Interpreter& it);

}  // namespace engine::interp
