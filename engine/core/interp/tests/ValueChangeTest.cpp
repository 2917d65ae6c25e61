// Stores through the value change: conversions, change list, triggers,
// switch-off timers and history lines.
#include <gtest/gtest.h>

#include "engine/core/interp/PeriodicWork.h"
#include "engine/core/interp/ValueChange.h"
#include "engine/core/interp/tests/InterpFixture.h"

namespace engine::interp::testing {
namespace {

// Stores values through setObjectValue on objects and variables of a House fixture and checks what
// each store leaves behind: the converted value, entries in the change and run lists, the output
// flag, the switch-off timer and the history lines. Every test builds its own House, so nothing
// carries over from one test to the next. Program stores pass 1 as the last argument and device
// stores pass 2. Time passes through h.advance, and a timer that has run out takes effect in the
// runPeriodicStep that follows.
struct StoreCase {
  ValueRecord holder;
  ValueRecord stored;
  ValueRecord expected;
};

TEST(ValueChange, ConvertsIntoTheHolderType) {
  // Each row gives the holder's start value, the stored value and the result. The holder keeps its
  // type and the value adapts: 0.7 becomes false and -2.9 becomes -2, as fractions are cut and not
  // rounded. A time read as a real keeps the seconds of the day (86400 + 43200 gives 43200), while
  // a date counts whole days (3 * 86400 gives 3). Text "07:30" is 7 * 3600 + 30 * 60 = 27000
  // seconds. Rows marked "kept" have no conversion, so their start value differs from zero or
  // false to show that it survives.
  const std::vector<StoreCase> cases = {
      {ValueRecord::boolean(false), ValueRecord::integer(7), ValueRecord::boolean(true)},
      {ValueRecord::boolean(false), ValueRecord::realValue(0.7), ValueRecord::boolean(false)},
      {ValueRecord::boolean(false), ValueRecord::textValue("WAHR"), ValueRecord::boolean(true)},
      {ValueRecord::boolean(true), ValueRecord::time(5), ValueRecord::boolean(true)},  // kept
      {ValueRecord::integer(0), ValueRecord::realValue(-2.9), ValueRecord::integer(-2)},
      {ValueRecord::integer(0), ValueRecord::textValue("42abc"), ValueRecord::integer(42)},
      {ValueRecord::integer(0), ValueRecord::time(3600), ValueRecord::integer(3600)},
      {ValueRecord::realValue(0), ValueRecord::boolean(true), ValueRecord::realValue(1.0)},
      {ValueRecord::realValue(0), ValueRecord::textValue("21,5"), ValueRecord::realValue(21.5)},
      {ValueRecord::realValue(0), ValueRecord::time(86400 + 43200), ValueRecord::realValue(43200.0)},
      {ValueRecord::realValue(0), ValueRecord::date(86400 * 3), ValueRecord::realValue(3.0)},
      {ValueRecord::textValue(""), ValueRecord::boolean(false), ValueRecord::textValue("FALSCH")},
      {ValueRecord::textValue(""), ValueRecord::integer(-5), ValueRecord::textValue("-5")},
      {ValueRecord::textValue(""), ValueRecord::time(3723), ValueRecord::textValue("01:02:03")},
      {ValueRecord::time(0), ValueRecord::textValue("07:30"), ValueRecord::time(27000)},
      {ValueRecord::time(9), ValueRecord::boolean(true), ValueRecord::time(9)},  // kept
      {ValueRecord::date(0), ValueRecord::realValue(2.5), ValueRecord::date(2 * 86400)},
      {ValueRecord::dateTime(0), ValueRecord::integer(99), ValueRecord::dateTime(99)},
  };
  for (const StoreCase& c : cases) {
    // A new House for each row keeps the variable from starting with the result of the row before.
    House h;
    const std::int32_t v = h.addVariable("V", c.holder);
    setObjectValue(h.interp(), h.var(v), c.stored, kSourceProgram, false, 1);
    // Each pair of holder type and stored type occurs once in the table, so the two type numbers
    // in the message are enough to find the failing row.
    EXPECT_EQ(h.var(v).value, c.expected)
        << "holder type " << int(c.holder.type) << " from " << int(c.stored.type);
  }
}

TEST(ValueChange, ListValueOfAnObjectIsHeldInItsRange) {
  House h;
  const std::int32_t lamp = h.addObject("LAMPE", ValueRecord::list(0));
  // maxValue counts the states and is not the highest value: with 3 the valid numbers are 0 to 2,
  // so 7 is held at 2 and -1 at 0.
  h.obj(lamp).maxValue = 3;
  // The labels are numbered from 1 but the values from 0. "ein" matches the second label,
  // "2Z:Ein", regardless of case and is therefore stored as 1.
  h.obj(lamp).typeInfo = "1Z:Aus;2Z:Ein;3Z:Halb;";
  Interpreter& it = h.interp();
  setObjectValue(it, h.valueOf(lamp), ValueRecord::integer(7), kSourceProgram, false, 1);
  EXPECT_EQ(h.valueOf(lamp).value.number, 2);
  setObjectValue(it, h.valueOf(lamp), ValueRecord::integer(-1), kSourceProgram, false, 1);
  EXPECT_EQ(h.valueOf(lamp).value.number, 0);
  setObjectValue(it, h.valueOf(lamp), ValueRecord::textValue("ein"), kSourceProgram, false, 1);
  EXPECT_EQ(h.valueOf(lamp).value.number, 1);
}

TEST(ValueChange, OnlyARealChangeQueuesTheObjectUnlessForcedOrSendAssign) {
  House h;
  const std::int32_t a = h.addObject("A", ValueRecord::integer(0));
  Interpreter& it = h.interp();
  // Resets the list together with the object's own marks, so that the next check sees the effect
  // of one store alone.
  const auto clearChangeList = [&] {
    h.state.changeList.takeAll();
    h.obj(a).onChangeList = 0;
    h.obj(a).valueChanged = 0;
  };
  setObjectValue(it, h.valueOf(a), ValueRecord::integer(5), kSourceProgram, false, 1);
  EXPECT_EQ(h.state.changeList.size(), 1u);
  EXPECT_EQ(h.obj(a).valueChanged, 1);
  clearChangeList();
  // The object already holds 5, so this store changes nothing and must leave both the list and the
  // mark untouched.
  setObjectValue(it, h.valueOf(a), ValueRecord::integer(5), kSourceProgram, false, 1);
  EXPECT_EQ(h.state.changeList.size(), 0u);
  EXPECT_EQ(h.obj(a).valueChanged, 0);
  // The fifth argument forces the entry although 5 replaces 5.
  setObjectValue(it, h.valueOf(a), ValueRecord::integer(5), kSourceProgram, true, 1);
  EXPECT_EQ(h.state.changeList.size(), 1u);
  clearChangeList();
  // With sendAssign set, an unforced store of the same value is queued as well.
  h.obj(a).sendAssign = 1;
  setObjectValue(it, h.valueOf(a), ValueRecord::integer(5), kSourceProgram, false, 1);
  EXPECT_EQ(h.state.changeList.size(), 1u);
  EXPECT_EQ(h.obj(a).lastChangeSource, 1);
}

TEST(ValueChange, TriggerMacrosFollowTheEventMask) {
  House h;
  const std::int32_t sensor = h.addObject("SENSOR", ValueRecord::boolean(false));
  const std::int32_t other = h.addObject("OTHER", ValueRecord::boolean(false));
  h.obj(sensor).eventMask = 1;  // device changes start the macro
  h.obj(other).eventMask = 2;   // every change does, except its own statements
  Interpreter& it = h.interp();
  // The value does change here, but mask 1 ignores a change that comes from the program.
  setObjectValue(it, h.valueOf(sensor), ValueRecord::boolean(true), kSourceProgram, false, 1);
  EXPECT_EQ(h.obj(sensor).inRunList, 0);
  // Going back to false makes this a change again, now from the device, and the macro is queued.
  setObjectValue(it, h.valueOf(sensor), ValueRecord::boolean(false), kSourceDevice, false, 2);
  EXPECT_EQ(h.obj(sensor).inRunList, 1);

  // current names the object whose statements are being run. While it is the changed object
  // itself, mask 2 does not start the macro, which keeps a macro from starting itself again
  // through its own stores.
  it.current = &h.obj(other);
  setObjectValue(it, h.valueOf(other), ValueRecord::boolean(true), kSourceProgram, false, 1);
  EXPECT_EQ(h.obj(other).inRunList, 0);
  it.current = &h.obj(sensor);
  setObjectValue(it, h.valueOf(other), ValueRecord::boolean(false), kSourceProgram, false, 1);
  EXPECT_EQ(h.obj(other).inRunList, 1);
  it.current = nullptr;
  // The entries come out in the order of their stores, sensor first. The other object is there
  // once, because its own statement added nothing.
  const auto queued = h.state.runList.takeAll();
  EXPECT_EQ(queued, (std::vector<std::int32_t>{sensor, other}));
}

TEST(ValueChange, AutomaticSwitchOffTimerStartsOnAStoreAndEndsSilently) {
  House h;
  const std::int32_t lamp = h.addObject("FLURLICHT", ValueRecord::list(0));
  const std::int32_t changed = h.addVariable("FLURLICHT.IC", ValueRecord::dateTime(0), lamp);
  // Links the variable that receives the local time of the store, checked below before the clock
  // moves.
  h.obj(lamp).changeTimeVar = &h.var(changed);
  h.obj(lamp).maxValue = 2;
  // The switch-off delay in seconds: the lamp is still on after 29 and off after 30.
  h.obj(lamp).allValue = 30;
  Interpreter& it = h.interp();
  setObjectValue(it, h.valueOf(lamp), ValueRecord::list(1), kSourceDevice, false, 2);
  EXPECT_EQ(h.obj(lamp).switchState, 1);
  EXPECT_EQ(h.var(changed).value.number, it.localNow());
  h.advance(29);
  runPeriodicStep(it);
  EXPECT_EQ(h.valueOf(lamp).value.number, 1);
  h.advance(1);
  runPeriodicStep(it);
  EXPECT_EQ(h.valueOf(lamp).value.number, 0);
  EXPECT_EQ(h.obj(lamp).switchState, 0);

  // Every further store starts the timer again: the light stays on for 30
  // seconds after the last one.
  setObjectValue(it, h.valueOf(lamp), ValueRecord::list(1), kSourceDevice, false, 2);
  h.advance(20);
  // The lamp is already at 1, so it is the store and not a change that restarts the timer. The
  // check 29 seconds later lies 49 seconds after the first store, when the first timer would long
  // have ended.
  setObjectValue(it, h.valueOf(lamp), ValueRecord::list(1), kSourceProgram, false, 1);
  h.advance(29);
  runPeriodicStep(it);
  EXPECT_EQ(h.valueOf(lamp).value.number, 1);
  h.advance(1);
  runPeriodicStep(it);
  EXPECT_EQ(h.valueOf(lamp).value.number, 0);
}

TEST(ValueChange, SendFlagForCommandedObjectsNotForTheirOwnDeviceReports) {
  House h;
  const std::int32_t lamp = h.addObject("LAMPE", ValueRecord::boolean(false));
  const std::int32_t plain = h.addObject("ZAHL", ValueRecord::integer(0));
  h.obj(lamp).device = std::make_unique<DeviceRecord>();
  h.obj(lamp).hdwTyp = 1;
  Interpreter& it = h.interp();
  // The device reports its own new state, so sending it back would be pointless and the flag stays
  // 0.
  setObjectValue(it, h.valueOf(lamp), ValueRecord::boolean(true), kSourceDevice, false, 2);
  EXPECT_EQ(h.obj(lamp).outputPending, 0);
  setObjectValue(it, h.valueOf(lamp), ValueRecord::boolean(false), kSourceProgram, false, 1);
  EXPECT_EQ(h.obj(lamp).outputPending, 1);
  setObjectValue(it, h.valueOf(plain), ValueRecord::integer(3), kSourceProgram, false, 1);
  EXPECT_EQ(h.obj(plain).outputPending, 0);  // no device
  // The lamp changed twice but is listed once, at the place of its first change.
  EXPECT_EQ(h.state.changeList.takeAll(), (std::vector<std::int32_t>{lamp, plain}));
}

TEST(ValueChange, HistoryLinesOfListAndRealObjects) {
  House h;
  h.enableFiles();
  h.state.historyMode.store(1);
  const std::int32_t lamp = h.addObject("LAMPE", ValueRecord::list(0));
  h.obj(lamp).typeInfo = "1Z:Aus;2Z:Ein;";
  h.obj(lamp).maxValue = 2;
  const std::int32_t temp = h.addObject("TEMP", ValueRecord::realValue(0.0), 'R');
  const std::int32_t macro = h.addObject("ABLAUF", ValueRecord::integer(0), 'M');
  // All three objects get both switches, so the missing line for the macro is not caused by a
  // switch that is off.
  for (std::int32_t o : {lamp, temp, macro}) {
    h.obj(o).history = 1;
    h.valueOf(o).varFlags = 1;
  }
  Interpreter& it = h.interp();
  setObjectValue(it, h.valueOf(lamp), ValueRecord::list(1), kSourceProgram, false, 1);
  // 20.15 gets no line, but 20.25 does, although it is only 0.10 above the value before it. The
  // distance that counts is the one to the last written value: 0.15 from 20.00 is too little, 0.25
  // is enough.
  for (double v : {20.0, 20.15, 20.25})
    setObjectValue(it, h.valueOf(temp), ValueRecord::realValue(v), kSourceDevice, false, 2);
  setObjectValue(it, h.valueOf(macro), ValueRecord::integer(3), kSourceProgram, false, 1);
  setObjectValue(it, h.valueOf(lamp), ValueRecord::list(1), kSourceProgram, false, 1);  // no change
  // A list object is written with its label and then its number in round brackets, a real with two
  // decimals and a comma. The store of 3 into the macro and the repeated 1 for the lamp leave no
  // line.
  EXPECT_EQ(h.historyText(),
            "17.06.2024/10:00:00;LAMPE;Ein;(1);[1]\n"
            "17.06.2024/10:00:00;TEMP;20,00;[2]\n"
            "17.06.2024/10:00:00;TEMP;20,25;[2]\n");
}

TEST(ValueChange, NoHistoryWithoutTheHolderFlagOrTheObjectSwitch) {
  House h;
  h.enableFiles();
  h.state.historyMode.store(1);
  const std::int32_t a = h.addObject("A", ValueRecord::integer(0));
  const std::int32_t b = h.addObject("B", ValueRecord::integer(0));
  // Each object has just one of the two switches, and both values really change from 0 to 5, so an
  // empty history shows that one switch alone is not enough.
  h.obj(a).history = 1;       // holder flag missing
  h.valueOf(b).varFlags = 1;  // object switch missing, no history-level object
  Interpreter& it = h.interp();
  setObjectValue(it, h.valueOf(a), ValueRecord::integer(5), kSourceProgram, false, 1);
  setObjectValue(it, h.valueOf(b), ValueRecord::integer(5), kSourceProgram, false, 1);
  EXPECT_EQ(h.historyText(), "");
}

}  // namespace
}  // namespace engine::interp::testing
