// The operator's typed texts and the value that leaves for the engine, one
// table over every input kind. CTest runs it under the German locale and
// under the C locale: the conversion must not follow the process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "visuclient/core/OperatorInput.h"
#include "visuclient/model/ValueText.h"
#include "visuclient/model/ViewContents.h"

namespace {

class InputConversion : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // What a Qt program does at start: the process takes the user's locale.
    std::setlocale(LC_ALL, "");
    const char* all = std::getenv("LC_ALL");
    if (all != nullptr && std::strncmp(all, "de_DE", 5) == 0)
      ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the German locale is not installed";
  }

  visu::TPSObj& Parse(const std::string& item) {
    model.ClearObjects();
    EXPECT_TRUE(visu::ParseViewContents(model, "Flur=[" + item + "]]", 0, visu::kItemsOfView)) << item;
    return model.Object(0);
  }
  visu::VisuModel model;
};

// Engine answer items: a thermostat's real set point with one decimal, an
// integer, a state object, a text and a time object.
const std::string kReal = "1&Soll&Solltemperatur&N&1&0&10011&0&0&0;0&4&20,0";
const std::string kInteger = "2&Stufe&Stufe&N&0&0&0&0&0&0;0&3&20";
const std::string kList = "3&Licht&Licht&U&0&0&0&0&0&0;0&2&0&TI=[1Z:aus;2Z:halb;3Z:an;]";
const std::string kText = "4&Notiz&Notiz&S&0&0&0&0&0&0;0&5&'Hallo'";
const std::string kTime = "5&Wecker&Wecker&N&0&0&0&0&0&0;0&6&0,25";

TEST_F(InputConversion, TypedTextsAndTheValueThatLeaves) {
  struct Case {
    const std::string* item;
    const char* typed;
    const char* sent;  // the value text sent; nullptr: refused, nothing sent
  };
  const Case cases[] = {
      {&kReal, "21,5", "21,5"},
      {&kReal, "21.5", "21,5"},
      {&kReal, " 21,5 ", "21,5"},
      {&kReal, "22", "22,0"},
      {&kReal, "-3,5", "-3,5"},
      {&kReal, "19,96", "20,0"},
      {&kReal, "abc", nullptr},
      {&kReal, "", nullptr},
      {&kReal, "21,5,0", nullptr},
      {&kReal, "21,5 Grad", nullptr},
      {&kInteger, "21", "21"},
      {&kInteger, " 21 ", "21"},
      {&kInteger, "-4", "-4"},
      {&kInteger, "21,5", nullptr},
      {&kInteger, "21.5", nullptr},
      {&kInteger, "abc", nullptr},
      {&kInteger, "", nullptr},
      {&kList, "an", "an"},
      {&kList, "halb", "halb"},
      {&kList, "ann", nullptr},
      {&kText, "21,5", "21,5"},
      {&kText, "Hallo Welt", "Hallo Welt"},
      {&kText, "", ""},
  };
  for (const Case& c : cases) {
    const std::string label = *c.item + " typed \"" + c.typed + "\"";
    visu::TPSObj& obj = Parse(*c.item);
    const std::string before = visu::ObjValueToText(obj, model.Format);
    const std::string error = visu::ValueInputError(obj, c.typed, model.Format);
    const bool taken = visu::ApplyValueInput(obj, c.typed, model.Format);
    EXPECT_EQ(taken, c.sent != nullptr) << label;
    EXPECT_EQ(error.empty(), c.sent != nullptr) << label << ": " << error;
    EXPECT_EQ(visu::ObjValueToText(obj, model.Format), c.sent != nullptr ? c.sent : before) << label;
    EXPECT_EQ(obj.NewValue, c.sent != nullptr) << label;
  }
}

TEST_F(InputConversion, RefusalsSayWhatIsWanted) {
  EXPECT_EQ(visu::ValueInputError(Parse(kReal), "abc", model.Format), "Bitte eine Zahl eingeben, z. B. 21,5");
  EXPECT_EQ(visu::ValueInputError(Parse(kInteger), "21,5", model.Format), "Bitte eine ganze Zahl eingeben");
  EXPECT_EQ(visu::ValueInputError(Parse(kList), "ann", model.Format), "Unbekannter Zustand \"ann\"");
  // The grid reads by the slot's ExecType, with the same rules.
  EXPECT_EQ(visu::GridInputError(Parse(kInteger), "21,5", model.Format), "Bitte eine ganze Zahl eingeben");
  EXPECT_EQ(visu::GridInputError(Parse(kReal), "21.5", model.Format), "");
}

TEST_F(InputConversion, StartTextsInTheClientsFormat) {
  EXPECT_EQ(visu::StartValueInput(Parse(kReal), model.Format)->InpStr, "20,0");
  EXPECT_EQ(visu::StartValueInput(Parse(kReal), model.Format)->InpArt, visu::kInputReal);
  EXPECT_EQ(visu::StartValueInput(Parse(kInteger), model.Format)->InpArt, visu::kInputInteger);
  // A time object has no value input: nothing opens, nothing leaves.
  visu::TPSObj& time = Parse(kTime);
  EXPECT_FALSE(visu::StartValueInput(time, model.Format));
  EXPECT_FALSE(visu::ApplyValueInput(time, "07:30", model.Format));
  EXPECT_FALSE(time.NewValue);
}

}  // namespace
