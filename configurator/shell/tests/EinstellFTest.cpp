/*
 * Builds a small project, opens the settings window on it and checks after each user action both
 * what the controls show and what the project holds. SetUp fills the project first, a test then
 * changes the mask, the callbacks in parts or the project data, and open() comes last, so the
 * window starts from that state. The port takes the place of the message boxes: a test queues its
 * answers before the click that asks, and reads the messages afterwards. The test of the special
 * objects makes its own dialog and does without open().
 */
#include "configurator/shell/EinstellF.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/SpecialMacrosF.h"
#include "configurator/shell/core/AccessRights.h"
#include "platform/qt/testing/WindowFixture.h"

namespace shell {
namespace {

using namespace platform::qt::harness;
using model::TPSObj;

// A lamp bound to a module's channel, a pump, a macro calling the pump
// with a macro time, and one view.
class EinstellFTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    p.setPrompt(&port);
    parts.port = &port;
    // The window gets the address, not the value, so a test sets mask and need not touch parts.
    parts.accessMask = &mask;
    lampe = model::AddNewObject(p, "Lampe", true, false);
    pumpe = model::AddNewObject(p, "Pumpe", true, false);
    makro = model::AddNewObject(p, "Abend", true, false);
    makro->ObjArt = 'M';
    // The statement and the macro time name their objects in plain text. Renaming or deleting an
    // object therefore has to change these strings too, which later tests check.
    makro->AnwList = {"-Pumpe:=1"};
    p.MakroTimeList = {"Montag;18:00;Abend"};
    auto m = std::make_unique<model::TPSModul>();
    m->ModulP = m.get();
    auto d = std::make_unique<model::TDevice>();
    d->DevNam = "Lampe";
    d->ObjP = lampe;
    // Lamp and device point at each other. The raw pointers stay valid after the moves below,
    // because moving a unique_ptr hands over ownership and leaves the object where it is.
    lampe->DeviceP = d.get();
    lampe->HdwTyp = 1;
    device = d.get();
    m->DeviceList.push_back(std::move(d));
    p.ModulList.add("Aktor", std::move(m));
    auto eg = std::make_unique<model::TViewInfo>();
    eg->Name = "EG";
    eg->BKColor = 0xFFFFFF;
    p.ViewList.add("EG", std::move(eg));
  }
  // Call this once per test: a second call destroys the first window and leaves earlier references
  // dangling. FormActivate is called directly, so its work is done before the test looks at the
  // controls.
  TEinstellF& open() {
    w = std::make_unique<TEinstellF>(p, parts);
    window = w.get();
    w->show();
    w->FormActivate();
    processEvents();
    return *w;
  }
  // A failed ASSERT leaves just this helper; the calling test is marked as failed but runs on.
  void selectObject(const char* name) { ASSERT_TRUE(clickItem(w->ObjLB, QString::fromLatin1(name))); }

  // Members are destroyed in reverse order, so the window in w goes before the project, the mask
  // and the parts it was opened with.
  model::Project p;
  std::int32_t mask = 0;
  SettingsParts parts;
  std::unique_ptr<TEinstellF> w;
  // The project owns these objects. A test must not use such a pointer after it has deleted the
  // object.
  TPSObj *lampe, *pumpe, *makro;
  model::TDevice* device;
};

TEST_F(EinstellFTest, ShowingLandsOnTheObjectsPageAndAPageChangeMarksTheProject) {
  TEinstellF& f = open();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Einstellungen"));
  QStringList tabs;
  for (int i = 0; i < f.PageControl1->count(); ++i) tabs << f.PageControl1->tabText(i);
  // The texts come back with their ampersands, which mark the shortcut letters.
  EXPECT_EQ(tabs, (QStringList{"&Ansichten", "O&bjekte", "&Makros", "All&gemein", "&Verzeichnisse",
                               "&Sicherheit", "&PC-Modus"}));
  EXPECT_EQ(f.PageControl1->currentWidget(), f.ObjectsPg);
  QStringList names;
  for (int i = 0; i < f.ObjLB->count(); ++i) names << f.ObjLB->item(i)->text();
  // The list is sorted by name: the objects were added as Lampe, Pumpe, Abend. The macro is listed
  // among them.
  EXPECT_EQ(names, (QStringList{"Abend", "Lampe", "Pumpe"}));
  expectSound(&f);
  // Windows not wired stay hidden; the special objects are the window's own.
  for (QWidget* hidden : {static_cast<QWidget*>(f.RelObjBtn), static_cast<QWidget*>(f.NewObjBtn),
                          static_cast<QWidget*>(f.LayOutBtn), static_cast<QWidget*>(f.StandardVisuBt),
                          static_cast<QWidget*>(f.MacroTimesBtn), static_cast<QWidget*>(f.AnzSACB)})
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  EXPECT_FALSE(f.SpecialMacrosBt->isHidden());

  // Unlocking and clearing the flag first makes sure that the checks below see a change and not a
  // value that was there before.
  f.objects().unlockDelete();
  p.ProjectChanged = false;
  f.PageControl1->setCurrentWidget(f.MacroPg);
  EXPECT_TRUE(p.ProjectChanged);
  // Showing the window again returns to the objects page and takes back the unlock.
  f.hide();
  f.show();
  EXPECT_EQ(f.PageControl1->currentWidget(), f.ObjectsPg);
  EXPECT_FALSE(f.objects().UnlockObjDelete);
}

TEST_F(EinstellFTest, DeviceBoundObjectNeedsTheUnlock) {
  TEinstellF& f = open();
  selectObject("Lampe");
  EXPECT_FALSE(f.DeleteObjBtn->isEnabled());
  EXPECT_TRUE(f.RenameObjBtn->isEnabled());
  // The key does not pass through the disabled button, so the same rule has to hold on this second
  // path, here with a message.
  QTest::keyClick(f.ObjLB, Qt::Key_Delete);
  EXPECT_EQ(port.errors(), std::vector<std::string>{kDeviceBoundObject});
  EXPECT_NE(p.ObjList.find("Lampe"), nullptr);
  // The double click unlocks deletion and enables the button at once for the object already
  // selected.
  QTest::mouseDClick(f.SpecPanel, Qt::LeftButton);
  EXPECT_TRUE(f.DeleteObjBtn->isEnabled());
  selectObject("Lampe");
  mouseClick(f.DeleteObjBtn);
  EXPECT_EQ(p.ObjList.find("Lampe"), nullptr);
  // The device survives its object, so its pointer back to the lamp must be cleared with the
  // deletion.
  EXPECT_EQ(device->ObjP, nullptr);
  // Of Abend, Lampe, Pumpe the middle row is gone; the selection moves up to row 0.
  EXPECT_EQ(f.ObjLB->count(), 2);
  EXPECT_EQ(f.ObjLB->currentItem()->text(), QStringLiteral("Abend"));
}

TEST_F(EinstellFTest, MacroLockLeavesObjectsAlone) {
  mask = kLockMakros;
  TEinstellF& f = open();
  // The pump has no device, so a disabled delete button here comes from the mask alone.
  selectObject("Pumpe");
  for (QPushButton* b : {f.NewObjBtn, f.ObjBearbBtn, f.RenameObjBtn, f.DeleteObjBtn, f.TypDefBtn,
                         f.NewMakroBtn, f.RenameMakroBtn, f.DelMakroBtn})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  QTest::mouseDClick(f.SpecPanel, Qt::LeftButton);
  EXPECT_FALSE(f.DeleteObjBtn->isEnabled());
  selectObject("Lampe");
  // Without the lock this key reports the device-bound object, as the test above shows. Under the
  // lock it does nothing and stays silent.
  QTest::keyClick(f.ObjLB, Qt::Key_Delete);
  f.PageControl1->setCurrentWidget(f.MacroPg);
  processEvents();
  ASSERT_TRUE(clickItem(f.MakroLB, QStringLiteral("Abend")));
  EXPECT_FALSE(f.DelMakroBtn->isEnabled());
  QTest::keyClick(f.MakroLB, Qt::Key_Delete);
  EXPECT_EQ(p.ObjList.size(), 3u);
  EXPECT_TRUE(port.shown().empty());
}

TEST_F(EinstellFTest, ObjectRenameRefillsBothLists) {
  TEinstellF& f = open();
  selectObject("Pumpe");
  // The answer is queued before the click, because the prompt is answered while the click is being
  // handled.
  port.type("Heizpumpe");
  mouseClick(f.RenameObjBtn);
  EXPECT_EQ(f.ObjLB->currentItem()->text(), QStringLiteral("Heizpumpe"));
  EXPECT_EQ(makro->AnwList[0], "-Heizpumpe:=1");
  QStringList macros;
  for (int i = 0; i < f.MakroLB->count(); ++i) macros << f.MakroLB->item(i)->text();
  // The macro list shows the pump as well, although just Abend was given ObjArt 'M' here, so
  // renaming an object must refill this list too.
  EXPECT_EQ(macros, (QStringList{"Abend", "Heizpumpe"}));
  // This differs from Abend only in its first letter's case and is still refused as a duplicate.
  port.type("abend");
  mouseClick(f.RenameObjBtn);
  EXPECT_EQ(port.errors(), std::vector<std::string>{model::kDuplicateObjectMessage});
}

TEST_F(EinstellFTest, ViewsReachViewListWhenThePageIsLeft) {
  std::vector<std::string> designed;
  // Each call is recorded as name@index/number of stored views. The last number shows whether
  // ViewList was already up to date when the designer was called.
  parts.designer = [&](const std::string& name, int index) {
    designed.push_back(name + "@" + std::to_string(index) + "/" + std::to_string(p.ViewList.size()));
  };
  parts.screenSize = [](int& width, int& height) {
    width = 1280;
    height = 1024;
  };
  TEinstellF& f = open();
  EXPECT_EQ(p.ViewList.size(), 1u);
  f.PageControl1->setCurrentWidget(f.ViewsPg);
  processEvents();
  // The button is visible because parts.designer is set; without it the first test finds it
  // hidden.
  EXPECT_FALSE(f.LayOutBtn->isHidden());
  EXPECT_EQ(f.AnsichtLB->currentRow(), 0);  // the activation selected the first
  EXPECT_TRUE(f.ColorPnl->isVisibleTo(&f));
  port.type("Keller");
  mouseClick(f.NewAnsBtn);
  ASSERT_EQ(f.AnsichtLB->count(), 2);
  // The new view is in the list box but not yet in the project; leaving the page stores it.
  EXPECT_EQ(p.ViewList.size(), 1u);
  f.PageControl1->setCurrentWidget(f.ObjectsPg);
  ASSERT_EQ(p.ViewList.size(), 2u);
  const model::TViewInfo& keller = *p.ViewList[1].obj;
  // A new view is 200 smaller than the screen each way: 1280 - 200 = 1080 and 1024 - 200 = 824.
  EXPECT_EQ(keller.Width, 1080);
  EXPECT_EQ(keller.Height, 824);
  f.PageControl1->setCurrentWidget(f.ViewsPg);
  processEvents();
  ASSERT_TRUE(clickItem(f.AnsichtLB, QStringLiteral("Keller")));
  // An item view takes mouse events through its viewport, so the click goes there, at the middle
  // of row 1.
  QTest::mouseDClick(f.AnsichtLB->viewport(), Qt::LeftButton, {},
                     f.AnsichtLB->visualItemRect(f.AnsichtLB->item(1)).center());
  EXPECT_EQ(designed, std::vector<std::string>{"Keller@1/2"});

  // Deleting every view: the Delete key then says so without asking.
  for (int i = 0; i < 2; ++i) {
    // Each deletion asks first, so one answer is queued per round. Row 0 exists both times, as the
    // list shrinks from 2 to 1 to 0.
    port.answer(true);
    f.AnsichtLB->setCurrentRow(0);
    QTest::keyClick(f.AnsichtLB, Qt::Key_Delete);
  }
  EXPECT_EQ(f.AnsichtLB->count(), 0);
  EXPECT_FALSE(f.RenameBtn->isEnabled());
  port.clear();
  QTest::keyClick(f.AnsichtLB, Qt::Key_Delete);
  mouseClick(f.LayOutBtn);
  // One text for two actions: the layout click adds no message and opens no designer.
  EXPECT_EQ(port.texts(), std::vector<std::string>{kNoViewSelected});
  EXPECT_EQ(designed.size(), 1u);
  // Deactivating the window stores the views page just as leaving it does, here with no views
  // left.
  f.FormDeactivate();
  EXPECT_TRUE(p.ViewList.empty());
}

TEST_F(EinstellFTest, MacroDeleteKeyRemovesTheMacroAndItsTimes) {
  makro->AnwList.clear();
  TEinstellF& f = open();
  f.PageControl1->setCurrentWidget(f.MacroPg);
  processEvents();
  // Unlike the views page, this page selects nothing on entry, so the macro must be clicked before
  // the key is pressed.
  EXPECT_EQ(f.MakroLB->currentRow(), -1);
  ASSERT_TRUE(clickItem(f.MakroLB, QStringLiteral("Abend")));
  QTest::keyClick(f.MakroLB, Qt::Key_Delete);
  EXPECT_EQ(p.ObjList.find("Abend"), nullptr);
  // The entry "Montag;18:00;Abend" names the macro and goes with it.
  EXPECT_TRUE(p.MakroTimeList.empty());
  EXPECT_EQ(f.ObjLB->count(), 2);
}

TEST_F(EinstellFTest, SpecialObjectsDialogStoresItsChoices) {
  TPSObj* text = model::AddNewObject(p, "Meldung", true, false);
  text->ObjArt = 'S';
  // Set before the dialog is made, so that it opens with this choice.
  p.ProjectData.LowBatMacro = "Meldung";
  TSpecialMacrosF d(p);
  // The lookup helpers of the fixture work on window, so it has to point at this dialog.
  window = &d;
  d.show();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Spezielle Objekte"));
  expectSound(&d);
  auto* lowBat = c<QComboBox>("LowBatCB");
  EXPECT_EQ(lowBat->currentText(), QStringLiteral("Meldung"));
  ASSERT_TRUE(choose(c<QComboBox>("SabotageCB"), QStringLiteral("Meldung")));
  // Index 0 is the empty entry; OK then stores an empty name, which clears the earlier choice.
  lowBat->setCurrentIndex(0);
  mouseClick(d.OkBt);
  EXPECT_EQ(p.ProjectData.SabotageMacro, "Meldung");
  EXPECT_EQ(p.ProjectData.LowBatMacro, "");
}

}  // namespace
}  // namespace shell
