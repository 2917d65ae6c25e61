// The hardware window with its parts for this PC, offscreen: the "FHZ"
// page's list and input panel, the "BidCos" page over a scripted service
// manager, the engine panel and its hardware-off box.
#include "configurator/hardware/ui/HdwPcParts.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "configurator/hardware/core/tests/FakeCommLib.h"
#include "configurator/hardware/ui/THdwInterfacesF.h"
#include "platform/ProcessRegistry.h"
#include "platform/qt/testing/WindowFixture.h"

namespace hardware {
namespace {

using Texts = std::vector<std::string>;
using platform::qt::harness::processEvents;

// Runs the hardware window against a fake communication library, scripted services and a scripted
// port, and reads the results from the widgets and the project. A test first sets the project, the
// fake replies and the kind of central unit, then calls open, which builds the parts and the
// window on them. CentTypeName decides what is shown: with "PC" the BidCoS page and the programs'
// panel appear, with "CCU2" they do not. add and enter work the input panel the way a user does,
// from the buttons to the address field being left.
class PcParts : public platform::qt::harness::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    p.SystemList = "HM;FHZ;";
    p.setPrompt(&port);
    // The default is an engine on the central unit; tests for this PC overwrite it before open.
    p.Einst.CentTypeName = "CCU2";
    p.Einst.IPTaskR = "192.168.1.20";
    p.Einst.PortTaskR = 2110;
    p.Einst.PortOwn = 3101;
    services.services[kBidCosService].script = {platform::ServiceState::Stopped};
  }
  void TearDown() override {
    // The window was given a plain pointer to the parts, so it has to go before them.
    form.reset();
    parts.reset();
    WindowFixture::TearDown();
  }
  void open() {
    parts = std::make_unique<HdwPcParts>(p, port, lib, &services, &engine);
    form = std::make_unique<THdwInterfacesF>(p, port, lib, parts.get());
    form->setLocalAddresses([] { return std::vector<std::string>{"192.168.1.5"}; });
    // Set before the first lookup by c, which needs the window to search in.
    window = form.get();
    form->show();
    // Widgets on a page that is not in front count as invisible, so the isVisible checks of the
    // tests need the FHZ page to be current.
    c<QTabWidget>("PageControl")->setCurrentWidget(c<QWidget>("FHZPg"));
    processEvents();
  }
  void click(const char* name) { c<QPushButton>(name)->click(); }
  // "&Neu", name, kind, address typed and left, "&OK".
  void add(const QString& name, int kind, const QString& address) {
    click("FHZNewBt");
    enter(name, kind, address);
  }
  // Fills the panel that is already open. kind is an index into the three radio buttons and must
  // be 0 (LAN), 1 (COM port) or 2 (WLAN).
  void enter(const QString& name, int kind, const QString& address) {
    c<QLineEdit>("FHZNameEd")->setText(name);
    const char* kinds[3] = {"FHZTypeLanRB", "FHZTypePCRB", "FHZTypeWLANRB"};
    c<QRadioButton>(kinds[kind])->click();
    c<QLineEdit>("AddrEd")->setText(address);
    // setText does not send editingFinished, so it is sent by hand, as if the user had left the
    // field.
    emit c<QLineEdit>("AddrEd")->editingFinished();
    click("FHZOkBt");
  }
  QStringList entries() {
    QStringList out;
    QListWidget* lb = c<QListWidget>("FHZInterfLB");
    for (int i = 0; i < lb->count(); ++i) out << lb->item(i)->text();
    return out;
  }
  // A hidden page keeps its place and still counts, so the visible ones have to be picked out.
  QStringList shownPages() {
    QTabWidget* pages = c<QTabWidget>("PageControl");
    QStringList shown;
    for (int i = 0; i < pages->count(); ++i)
      if (pages->isTabVisible(i)) shown << pages->tabText(i);
    return shown;
  }

  model::Project p;
  testing::FakeCommLib lib;
  platform::FakeServiceManager services;
  EngineState engine;
  std::unique_ptr<HdwPcParts> parts;
  std::unique_ptr<THdwInterfacesF> form;
};

TEST_F(PcParts, TheFhzListTakesThreeEntriesWithTheirKindsLabelsAndRules) {
  open();
  EXPECT_EQ(shownPages(), (QStringList{"Zentrale", "Gateways", "FHZ", "eigene IP"}));
  // isVisibleTo asks for the panel's own state within the window, whichever page is in front.
  EXPECT_FALSE(c<QGroupBox>("FHZIFPn")->isVisibleTo(form.get()));  // the engine runs on the central unit
  // With no current entry, edit and delete each report the same error and open nothing.
  click("FHZEditBt");
  click("FHZDeleteBt");
  EXPECT_EQ(port.errors(), (Texts{kNoEntrySelected, kNoEntrySelected}));
  port.clear();

  click("FHZNewBt");
  EXPECT_TRUE(c<QGroupBox>("InputFHZPn")->isVisible());
  EXPECT_EQ(c<QLabel>("AddrLb")->text(), "Seriennummer");
  EXPECT_FALSE(c<QWidget>("FHTPn")->isVisible());
  c<QRadioButton>("FHZTypePCRB")->click();
  EXPECT_EQ(c<QLabel>("AddrLb")->text(), "COM-Port (z.B. COM9)");
  EXPECT_TRUE(c<QWidget>("FHTPn")->isVisible());
  c<QRadioButton>("FHZTypeWLANRB")->click();
  EXPECT_EQ(c<QLabel>("AddrLb")->text(), "IP-Adresse");
  click("FHZCancelBt");
  EXPECT_FALSE(c<QGroupBox>("InputFHZPn")->isVisible());

  add("WLAN", 2, "10.0.0.7");
  add("USB", 1, "tty5");
  // The typed "tty5" is stored as "COM5": the number is kept and the prefix is replaced.
  EXPECT_EQ(p.FhzIfList[1].obj->HdwAddr, "COM5");
  click("FHZNewBt");
  EXPECT_FALSE(c<QRadioButton>("FHZTypePCRB")->isEnabled());  // one on a COM port at most
  // Names are compared without regard to case, so "usb" collides with the existing "USB".
  enter("usb", 0, "4711");
  EXPECT_EQ(port.errors(), (Texts{kEntryExists}));
  EXPECT_TRUE(c<QGroupBox>("InputFHZPn")->isVisible());  // nothing lost
  EXPECT_EQ(c<QLineEdit>("FHZNameEd")->text(), "usb");
  // enter and not add, because the refused entry left the panel open.
  enter("LAN", 0, "4711");
  // The FHZ 2000 entry goes first.
  EXPECT_EQ(entries(), (QStringList{"LAN", "USB", "WLAN"}));
  EXPECT_EQ(c<QListWidget>("FHZInterfLB")->currentItem()->text(), "LAN");
  // Three entries fill the list, so no further one can be started until one is deleted.
  EXPECT_FALSE(c<QPushButton>("FHZNewBt")->isEnabled());
  EXPECT_EQ(p.FhzLanIfCount, 1);
  // The entries on a COM port and over WLAN are counted together, apart from the LAN one.
  EXPECT_EQ(p.FhzOtherIfCount, 2);

  c<QListWidget>("FHZInterfLB")->setCurrentRow(2);
  click("FHZDeleteBt");
  EXPECT_EQ(entries(), (QStringList{"LAN", "USB"}));
  // Row 2 was the last one; after its deletion the selection moves up to the new last row, 1.
  EXPECT_EQ(c<QListWidget>("FHZInterfLB")->currentRow(), 1);
  EXPECT_TRUE(c<QPushButton>("FHZNewBt")->isEnabled());
  EXPECT_EQ(port.errors().size(), 1u);
  // Adding the interface on the COM port wrote no value to the device.
  EXPECT_TRUE(lib.callsOf("SetValue").empty());
}

TEST_F(PcParts, TheWindowsOkWaitsUntilTheInputPanelIsLeft) {
  open();
  // Focus changes are delivered only within the active window, and the rest of this test depends
  // on them.
  form->activateWindow();
  QApplication::setActiveWindow(form.get());
  processEvents();
  QPushButton* ok = c<QPushButton>("OKBt");
  for (const char* opener : {"FHZNewBt", "FHZEditBt"}) {
    SCOPED_TRACE(opener);
    // Editing needs a current entry; it is the one the first pass adds at its end.
    if (std::string(opener) == "FHZEditBt") c<QListWidget>("FHZInterfLB")->setCurrentRow(0);
    click(opener);
    processEvents();
    EXPECT_FALSE(ok->isEnabled());
    c<QLineEdit>("AddrEd")->setFocus();  // within the panel
    processEvents();
    EXPECT_FALSE(ok->isEnabled());
    c<QListWidget>("FHZInterfLB")->setFocus();  // left
    processEvents();
    EXPECT_TRUE(ok->isEnabled());
    // Leaving the panel by focus does not close it, so the entry can still be filled in and
    // stored.
    if (std::string(opener) == "FHZNewBt") enter("LAN", 0, "4711");
  }
  // The second pass left its panel open; it is closed first so that the next one starts afresh.
  click("FHZCancelBt");
  click("FHZNewBt");
  EXPECT_FALSE(ok->isEnabled());
  click("FHZCancelBt");  // the panel closed enables it as well
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_FALSE(c<QGroupBox>("InputFHZPn")->isVisible());
}

// Where two visible siblings overlap, a child reaches out of its parent or
// a word-wrapped text is cut: "parent: child ..." per finding, from the
// window down.
QStringList overlaps(QWidget* top) {
  QStringList found;
  // Widgets without an object name appear under their class name, so that a finding can still be
  // placed.
  const auto name = [](QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  };
  // A std::function, because the lambda calls itself for each child.
  const std::function<void(QWidget*)> walk = [&](QWidget* parent) {
    QList<QWidget*> shown;
    // Direct children only: their geometry is relative to the same parent and can be compared.
    // Windows of their own are left out, as their geometry is relative to the screen.
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->isVisible() && !w->isWindow()) shown << w;
    for (int i = 0; i < shown.size(); ++i) {
      if (!parent->rect().contains(shown[i]->geometry()))
        found << name(parent) + ": " + name(shown[i]) + " outside";
      if (auto* l = qobject_cast<QLabel*>(shown[i]);
          l && l->wordWrap() && l->height() < l->heightForWidth(l->width()))
        found << name(parent) + ": " + name(shown[i]) + " cut";
      // Starting at i + 1 reports each pair once. Edges that only touch do not count: a row at y 0
      // with height 20 ends at pixel 19, and the next one at y 20 shares none with it.
      for (int j = i + 1; j < shown.size(); ++j)
        if (shown[i]->geometry().intersects(shown[j]->geometry()))
          found << name(parent) + ": " + name(shown[i]) + " over " + name(shown[j]);
      walk(shown[i]);
    }
  };
  walk(top);
  return found;
}

// The input panel opened beside the programs' panel (the engine on this
// PC) at the window's first size: nothing overlaps, nothing is cut, the
// window's buttons stay whole.
TEST_F(PcParts, TheInputPanelFitsWithoutOverlapsAndLeavesTheButtonsWhole) {
  p.Einst.CentTypeName = "PC";
  open();
  // Hidden widgets are skipped by overlaps, so without this check an invisible panel would let the
  // test pass for nothing.
  ASSERT_TRUE(c<QWidget>("FHZIFPn")->isVisible());
  EXPECT_EQ(overlaps(form.get()), QStringList{});
  click("FHZNewBt");
  processEvents();
  ASSERT_TRUE(c<QGroupBox>("InputFHZPn")->isVisible());
  // This kind also shows the FHT code, so the panel needs more room than for the other two.
  c<QRadioButton>("FHZTypePCRB")->click();  // with the FHT code
  processEvents();
  EXPECT_EQ(overlaps(form.get()), QStringList{});
  for (const char* button : {"OKBt", "HelpBt", "FHZOkBt", "FHZCancelBt"}) {
    QPushButton* b = c<QPushButton>(button);
    if (!b->isVisible()) continue;
    // The button's geometry is relative to its own parent; it is mapped to the window before the
    // two are compared.
    const QRect inWindow(b->mapTo(form.get(), QPoint(0, 0)), b->size());
    EXPECT_TRUE(form->rect().contains(inWindow)) << button;
    // Being inside the window is not enough: a layout short of space can also squeeze a button
    // below the size its text needs.
    EXPECT_GE(b->height(), b->sizeHint().height()) << button;
    EXPECT_GE(b->width(), b->minimumSizeHint().width()) << button;
  }
}

TEST_F(PcParts, EditingASerialInterfaceReadsAndSetsItsFhtCodeAndRenamesReachTheChannels) {
  // The values arrive as a pair, of which the second number is used: 42 becomes the FHT code and
  // 4660 the serial number.
  lib.valueTexts = {{"FHTCODE", "[1,42]"}, {"SERIALNO", "[1,4660]"}};
  auto usb = std::make_unique<model::THdwInterface>();
  usb->Name = "USB";
  usb->IType = model::FhzKindPC;
  usb->HdwAddr = "COM5";
  usb->SysID = 2000;
  p.FhzIfList.add("USB", std::move(usb));
  auto m = std::make_unique<model::TPSModul>();
  m->SysID = 2000;
  auto d = std::make_unique<model::TDevice>();
  d->HdwTyp = 1;
  // The channel refers to its interface by name, which is why a rename has to reach it.
  d->HdwInterf = "USB";
  d->AdrS = "COM5:123401";
  // Kept for the checks at the end; the module owns the device from the next line on and the
  // project owns the module.
  model::TDevice* channel = d.get();
  m->DeviceList.push_back(std::move(d));
  p.ModulList.add("Licht", std::move(m));
  open();
  c<QListWidget>("FHZInterfLB")->setCurrentRow(0);
  click("FHZEditBt");
  EXPECT_EQ(c<QSpinBox>("FHTCodeEd")->value(), 42);
  EXPECT_EQ(p.FhzIfList[0].obj->SerNo, "4660");
  EXPECT_TRUE(c<QRadioButton>("FHZTypePCRB")->isChecked());
  // Unlike for a new entry, the COM port kind stays available here, because the one entry allowed
  // to have it is the one being edited.
  EXPECT_TRUE(c<QRadioButton>("FHZTypePCRB")->isEnabled());
  c<QSpinBox>("FHTCodeEd")->setValue(43);
  enter("FHZ-USB", 1, "COM5");
  // The call goes to the engine's host from IPTaskR, and only the code that was changed from 42 to
  // 43 is written.
  EXPECT_EQ(lib.callsOf("SetValue"), (Texts{"COM5 FHTCODE 43 2 192.168.1.20 12001"}));
  EXPECT_EQ(lib.callsOf("GetValue"),
            (Texts{"COM5 FHTCODE 192.168.1.20 12001", "COM5 SERIALNO 192.168.1.20 12001"}));
  // The channels are checked after the window has closed; by then the new name has to be in them.
  form->close();
  EXPECT_EQ(channel->HdwInterf, "FHZ-USB");
  // Only the interface's name changed; its port is still COM5, so the channel's address keeps its
  // prefix.
  EXPECT_EQ(channel->AdrS, "COM5:123401");
  EXPECT_TRUE(port.texts().empty());
}

TEST_F(PcParts, TheBidCosPageFollowsTheServiceOnThisPC) {
  p.Einst.CentTypeName = "PC";
  open();
  EXPECT_EQ(shownPages(), (QStringList{"Zentrale", "BidCoS", "Gateways", "FHZ", "eigene IP"}));
  expectSound(form.get());
  EXPECT_TRUE(c<QGroupBox>("FHZIFPn")->isVisibleTo(form.get()));
  EXPECT_EQ(c<QLabel>("FHZ2000StatePn")->text(), "nicht aktiv");
  EXPECT_EQ(c<QLabel>("BicCosServicePn")->text(), "nicht aktiv");
  EXPECT_TRUE(c<QLabel>("BicCosServicePn")->styleSheet().contains("red"));
  EXPECT_FALSE(c<QPushButton>("StopBidCosBt")->isEnabled());
  auto& s = services.services[kBidCosService];
  // The service reports these states one after the other. next goes back to 0 because opening the
  // page has already read from the old script; the start then has to wait through StartPending
  // until Running.
  s.script = {platform::ServiceState::StartPending, platform::ServiceState::Running};
  s.next = 0;
  click("StartBidCosBt");
  EXPECT_EQ(c<QLabel>("BicCosServicePn")->text(), "aktiv");
  EXPECT_TRUE(c<QLabel>("BicCosServicePn")->styleSheet().contains("lime"));
  EXPECT_FALSE(c<QPushButton>("StartBidCosBt")->isEnabled());
  EXPECT_TRUE(c<QPushButton>("StopBidCosBt")->isEnabled());
  // The refused stop leaves the service running, so the page goes on showing "aktiv" and adds a
  // warning.
  s.refuseStop = true;
  click("StopBidCosBt");
  EXPECT_EQ(c<QLabel>("BicCosServicePn")->text(), "aktiv");
  EXPECT_EQ(port.warnings(), (Texts{"Fehler beim Beenden des BidCoS-Services"}));
  c<QCheckBox>("DeactivateBidCosCB")->click();
  EXPECT_TRUE(p.Einst.DeactivateBidCos);
}

TEST_F(PcParts, TheEnginePanelLocksTheHardwareSwitchAndWarnsOnce) {
  p.Einst.CentTypeName = "PC";
  open();
  QCheckBox* off = c<QCheckBox>("DisableHardwareCB");
  EXPECT_EQ(c<QLabel>("PCTaskrunnerActivePn")->text(), "nicht aktiv");
  QTest::mouseClick(off, Qt::LeftButton);
  processEvents();
  EXPECT_TRUE(p.Einst.HardwareDisabled);
  EXPECT_EQ(port.warnings(), (Texts{kHardwareOffWarning}));
  // The first click switches the hardware on again, the second off; although it is switched off
  // twice in all, the warning count stays at 1.
  QTest::mouseClick(off, Qt::LeftButton);
  QTest::mouseClick(off, Qt::LeftButton);
  processEvents();
  EXPECT_TRUE(p.Einst.HardwareDisabled);
  EXPECT_EQ(port.warnings().size(), 1u);  // once per window

  parts->SetPCTRActive("3.90 - 210608", true);
  EXPECT_EQ(c<QLabel>("PCTaskrunnerActivePn")->text(), "aktiv");
  EXPECT_EQ(c<QLabel>("PCTRVersionLb")->text(), "3.90 - 210608");
  EXPECT_TRUE(parts->TaskrunnerActiveOnPC);
  // While the engine runs on this PC the switch is locked; it is released when the engine is
  // reported gone.
  EXPECT_FALSE(off->isEnabled());
  // The empty version does not overwrite the one last shown.
  parts->SetPCTRActive("", false);
  EXPECT_EQ(c<QLabel>("PCTaskrunnerActivePn")->text(), "nicht aktiv");
  EXPECT_EQ(c<QLabel>("PCTRVersionLb")->text(), "3.90 - 210608");  // kept
  EXPECT_FALSE(parts->TaskrunnerActiveOnPC);
  EXPECT_TRUE(off->isEnabled());
}

TEST_F(PcParts, TheFhz2000StateFollowsTheSignedOnUnitsEveryFiveSeconds) {
  p.Einst.CentTypeName = "PC";
  p.ProgramFolder = dataHome();
  FhzListEditor list(p);
  // The index -1 adds a new entry. Two LAN interfaces are needed so that one signed on is not yet
  // all of them.
  list.confirm({"LAN1", "SER1", FhzInputLan}, -1);
  list.confirm({"LAN2", "SER2", FhzInputLan}, -1);
  // This process stands in for the running program.
  const std::string title = dataHome() + "/Fhz2000Link";
  // The title is formed from the program folder set above; with another folder the page would not
  // find the program running.
  ASSERT_TRUE(platform::registerProcess(title));
  // The number the library answers is the count of signed-on units: 1 of 2, so the timer has to go
  // on asking.
  lib.defaults["Command"] = 1;
  open();
  QLabel* state = c<QLabel>("FHZ2000StatePn");
  auto* timer = parts->findChild<QTimer*>("CheckFHZ2000Timer");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(state->text(), "verbunden (1)");
  EXPECT_TRUE(state->styleSheet().contains("lime"));
  EXPECT_FALSE(c<QPushButton>("StartFHZ2000Bt")->isEnabled());
  EXPECT_TRUE(c<QPushButton>("StopFHZ2000Bt")->isEnabled());
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 5000);
  lib.defaults["Command"] = 2;
  // Fires the timer directly instead of waiting five seconds.
  ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
  EXPECT_EQ(state->text(), "verbunden (2)");
  EXPECT_FALSE(timer->isActive());                                         // every LAN interface signed on
  EXPECT_EQ(lib.callsOf("Command").back(), "IFCOUNT 192.168.1.20 12000");  // the engine's host

  // The hidden controls, by double-click.
  EXPECT_FALSE(c<QPushButton>("TestFHZ2000Bt")->isVisible());
  QTest::mouseDClick(state, Qt::LeftButton);
  EXPECT_TRUE(c<QPushButton>("TestFHZ2000Bt")->isVisible());
  QTest::mouseDClick(c<QLabel>("FHZPgLb"), Qt::LeftButton);
  EXPECT_TRUE(c<QLineEdit>("edFHZ2000IP")->isVisible());
  click("FHZCheckBt");
  EXPECT_EQ(port.texts(), (Texts{"2 FHZ2000-Schnittstellen sind an der externen Zentrale angemeldet"}));
  platform::unregisterProcess(title);

  // Gone: "nicht aktiv", and a start that fails says so.
  lib.defaults["Command"] = 0;
  // The button asks for the state again at once; the timer has stopped by now and would not notice
  // that the program is gone.
  click("TestFHZ2000Bt");
  EXPECT_EQ(state->text(), "nicht aktiv");
  EXPECT_TRUE(c<QPushButton>("StartFHZ2000Bt")->isEnabled());
  click("StartFHZ2000Bt");
  EXPECT_EQ(port.errors(), (Texts{kFhzStartError}));
}

}  // namespace
}  // namespace hardware
