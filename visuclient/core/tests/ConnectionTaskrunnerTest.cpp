// The connection against the real Taskrunner running a compiled house.
#include <gtest/gtest.h>

#include "format/UserPassword.h"
#include "visuclient/core/tests/TaskrunnerConnection.h"

namespace visutest {
namespace {

TEST_F(TaskrunnerConnection, ListsTheHousesViewsAndSignsOffAtTheEnd) {
  startEngine();
  // StartIP has to be set before FormShow, which is the only call here that leads to the
  // connection.
  conn->StartIP = "127.0.0.1:" + std::to_string(settings.Config.IPPortCent);
  conn->FormShow();
  EXPECT_EQ(host.status(), "Verbunden");
  // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
  // and the "c" of "che" is one.
  EXPECT_EQ(host.list, (std::vector<std::string>{"Wohnzimmer",
                                                 "K\xFC"
                                                 "che"}));
  EXPECT_EQ(conn->PgmName, "Ansichten");
  EXPECT_EQ(conn->PgmDate, "17.12.2026 / 06:00:00");
  EXPECT_TRUE(port.shown().empty()) << port.texts().front();
  // Kept in a local because the engine is asked about the same slot again after ProgramEnd.
  const int slot = conn->MyViewHandle;
  ASSERT_GE(slot, 0);
  EXPECT_EQ(slotState(slot), 1) << "the engine knows the slot by the address the client sent";

  // With ALLOBJVIEW the all-objects view follows the views; it loads.
  settings.Config.ShowAllObjects = true;
  ASSERT_TRUE(conn->LoadViewList());
  EXPECT_EQ(host.list, (std::vector<std::string>{"Wohnzimmer",
                                                 "K\xFC"
                                                 "che",
                                                 "Alle Objekte"}));
  // The index -99 stands for the all-objects view, outside the normal numbering from 0.
  EXPECT_TRUE(conn->LoadView(-99));
  EXPECT_GT(model.ObjectCount(), 3);

  conn->ProgramEnd();
  EXPECT_EQ(slotState(slot), 3) << "signed off";
}

TEST_F(TaskrunnerConnection, TheLoggedOnUserSeesOnlyTheirViews) {
  // Two users are set up: anna, at index 0, with the view Wohnzimmer, and bob with no view at all.
  startEngine("USRCNT=2\r\nUser=anna;" + format::scrambleUserPassword("geheim", 'A') +
              ";Wohnzimmer:1&\r\nUser=bob;" + format::scrambleUserPassword("pw", 'B') + ";\r\n");
  conn->FirstShow = false;
  // The tries differ only in the case of the first letter. The first gives the single error
  // expected below and the second signs on, so passwords are compared with case.
  host.logins = {{"anna", "Geheim"}, {"anna", "geheim"}};
  conn->ConnectToCentral();
  EXPECT_EQ(port.errors(), std::vector<std::string>{"Benutzer oder Kennwort falsch"});
  EXPECT_EQ(conn->CurUsrIdx, 0);
  EXPECT_EQ(host.list, (std::vector<std::string>{"Wohnzimmer"}));
  EXPECT_TRUE(model.View(0).InputOK);

  // The engine takes input from the bound user on her view.
  ASSERT_TRUE(conn->LoadView(0));
  visu::TPSObj* lamp = nullptr;
  for (int i = 0; i < model.ObjectCount(); ++i)
    if (model.Object(i).ObjNam == "STEHLAMPE") lamp = &model.Object(i);
  ASSERT_NE(lamp, nullptr);
  // The engine is addressed by the lamp's ObjIdxMain, not by its position i in the model, which is
  // why the object is looked up by name first.
  EXPECT_EQ(link->setObjValue(conn->MyViewHandle + 11, lamp->ObjIdxMain, "2", "127.0.0.1",
                              settings.Config.IPPortCent),
            1);
  conn->ProgramEnd();
}

}  // namespace
}  // namespace visutest
