// "Ein/Ausgabe-Modul" and "Multi-IO-Modul" over definition files written
// by the test, their channel dialogs recorded by a spy registry.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "configurator/hardware/core/ModuleAddressChange.h"
#include "configurator/hardware/core/tests/CatalogFixture.h"
#include "configurator/hardware/ui/IOModuleDialogs.h"
#include "configurator/hardware/ui/TIOModulF.h"
#include "configurator/hardware/ui/TMultiIOModulF.h"
#include "configurator/hardware/ui/tests/ActuatorFixture.h"
#include "platform/qt/QtText.h"

namespace hardware {
namespace {

using platform::qt::fromCp1252;
using platform::qt::harness::processEvents;
using Texts = std::vector<std::string>;

// Checks how the two dialogs list channels, switch a channel's kind, hand a channel to its own
// dialog and change the module's address. The definition lines are what a switch reads: it looks
// for the block of the wanted kind, <I> or <O> and for the multi-I/O module also <F>, and copies
// its values into the device and its object. The spy registry stands in for the channel dialogs;
// it notes what it was called with and renames the module, so that the tests see whether the
// calling dialog takes the new name over.
const char* kSwitchable =
    "6801;V;[<I>,U,2,0,x,0,0,0,0,,PRESS,0,2001,,0];[<O>,U,1,0,x,0,0,0,0,,STATE,0,2001,,0]";
// With no <O> block, a switch to actuator finds nothing to apply.
const char* kInputsOnly = "6802;V;[<I>,U,2,0,x,0,0,0,0,,PRESS,0,2001,,0]";
// Here the input block is numeric with the range 0 to 100, so a switch to sensor also has to turn
// the object into a number.
const char* kNumber =
    "6805;V;[<I>,N,2,2,(0/100),50,0,0,0,,VALUE,0,2001,Wert,0];[<O>,U,1,0,x,0,0,0,0,,STATE,0,2001,,0]";
// The block letters are those the channels carry in HdwDetail.
const char* kMulti =
    "6065;ALL;U;2;0;x;1;12;1;0;BUTTON;PRESS;0;2001;PUSHBUTTON;0;{<O>&U,1,0,x,2,1,2,0,SWITCH,STATE,1,2001,"
    "SWITCHSMALL,0};{<I>&U,2,0,x,5,20,5,0,SSWITCH,STATE,0,2001,,0};{<F>&N,2,0,(0/"
    "5000),50,61,50,0,,FREQUENCY,0,"
    "2001,Frequenz,0}";

// What a channel dialog was opened with.
struct Opened {
  ModuleDialog kind;
  // First and last channel position, both included; equal when the dialog is opened for one
  // channel.
  int min, max;
  std::string name;  // the module's name when it opened
  // Lets a test compare the whole recorded sequence at once, order included.
  bool operator==(const Opened&) const = default;
};

class IOModuleDialogs : public testing::ActuatorFixture {
 protected:
  void SetUp() override {
    ActuatorFixture::SetUp();
    p.ProgramFolder = folder.path() + "/";
    folder.list("DEV6000.KVR", {kSwitchable, kInputsOnly, kNumber, kMulti});
    for (ModuleDialog kind : {ModuleDialog::BinAktor, ModuleDialog::BinSensor, ModuleDialog::AnalogSensor})
      spy.add(kind, [this, kind](QWidget* owner, model::TPSModul& m, const DialogChoice& how) {
        // The window that opened the dialog has to be passed as its owner.
        EXPECT_EQ(owner, window);
        opened.push_back({kind, how.minChannel, how.maxChannel, m.Name});
        // Done after the name was recorded, so the first entry shows the name on opening and later
        // ones show the effect of the rename.
        m.Name = "Renamed";
      });
  }
  // The module with sensor channels (HdwTyp 2) at the addresses.
  model::TPSModul* ioModule(int id, const std::vector<std::string>& channels) {
    model::TPSModul* m = module(id, "IOM", channels);
    // The kind is kept twice, in the device and in its object; both start as sensor.
    for (auto& d : m->DeviceList) d->HdwTyp = d->ObjP->HdwTyp = 2;
    return m;
  }
  // Opening again through the same pointer destroys the dialog opened before.
  template <class Dialog>
  void open(std::unique_ptr<Dialog>& dialog, model::TPSModul* m) {
    dialog = std::make_unique<Dialog>(ctx);
    dialog->setDialogs(&spy);
    // Set together with Init on the same module, before the dialog is shown.
    dialog->ModulP = m;
    dialog->Init(m);
    dialog->show();
    window = dialog.get();
    processEvents();
  }
  Texts rows() {
    Texts t;
    auto* box = c<QListWidget>("ChannelBox");
    for (int i = 0; i < box->count(); ++i) t.push_back(platform::qt::toCp1252(box->item(i)->text()));
    return t;
  }
  Texts kinds() {
    Texts t;
    auto* cb = c<QComboBox>("DeviceTypeCB");
    for (int i = 0; i < cb->count(); ++i) t.push_back(platform::qt::toCp1252(cb->itemText(i)));
    return t;
  }
  std::string name(model::TPSModul* m, int i) { return obj(m, i).ObjNam; }
  model::TDevice& dev(model::TPSModul* m, int i) { return *m->DeviceList[static_cast<std::size_t>(i)]; }

  testing::ProgramFolder folder;
  ModuleDialogs spy;
  std::vector<Opened> opened;
  std::unique_ptr<TIOModulF> io;
  std::unique_ptr<TMultiIOModulF> multi;
};

TEST_F(IOModuleDialogs, IOModuleListsItsChannelsWithTheirKinds) {
  model::TPSModul* m = ioModule(6801, {"1", "2"});
  // Only the object's copy is changed while the device's stays 2; the list then shows "Aktor", so
  // it goes by the object.
  obj(m, 1).HdwTyp = 1;
  open(io, m);
  expectSound(io.get());
  EXPECT_EQ(io->windowTitle(), "Ein/Ausgabe-Modul");
  EXPECT_EQ(c<QLabel>("HintLb")->text(),
            fromCp1252("Bitte beachten:  Bei \xC4nderungen muss die Belegung der "
                       "Kan\xE4le auch in der Modulkonfiguration (WEB-UI) angepasst "
                       "werden!"));
  EXPECT_EQ(c<QLineEdit>("ModNamEd")->text(), fromCp1252(m->Name));
  EXPECT_EQ(rows(), (Texts{name(m, 0) + " - Sensor", name(m, 1) + " - Aktor"}));
  EXPECT_EQ(c<QListWidget>("ChannelBox")->currentRow(), 0);
  EXPECT_TRUE(c<QRadioButton>("SensorRB")->isChecked());
  c<QListWidget>("ChannelBox")->setCurrentRow(1);
  EXPECT_TRUE(c<QRadioButton>("AktorRB")->isChecked());
}

TEST_F(IOModuleDialogs, SwitchWithoutTheBlockShowsTheLineAndKeepsTheSensor) {
  model::TPSModul* m = ioModule(6802, {"1"});
  p.ProjectChanged = false;
  open(io, m);
  c<QRadioButton>("AktorRB")->click();
  // The message carries the complete definition line in which the block was not found.
  EXPECT_EQ(port.errors(), Texts{std::string("Error reading device data: ") + kInputsOnly});
  EXPECT_EQ(obj(m, 0).HdwTyp, 2);
  EXPECT_EQ(rows(), Texts{name(m, 0) + " - Sensor"});
  // The refused choice is taken back, so the buttons show the kind the channel still has.
  EXPECT_TRUE(c<QRadioButton>("SensorRB")->isChecked());
  EXPECT_FALSE(p.ProjectChanged);
}

TEST_F(IOModuleDialogs, SwitchTakesOverTheBlockOfTheChosenKind) {
  model::TPSModul* m = ioModule(6801, {"1", "2"});
  p.ProjectChanged = false;
  open(io, m);
  c<QListWidget>("ChannelBox")->setCurrentRow(1);
  c<QRadioButton>("AktorRB")->click();
  EXPECT_TRUE(port.errors().empty());
  EXPECT_EQ(dev(m, 1).HdwTyp, 1);
  EXPECT_EQ(obj(m, 1).HdwTyp, 1);
  // From the <O> block of 6801; the input block would have given PRESS.
  EXPECT_EQ(dev(m, 1).ValueType, "STATE");
  EXPECT_EQ(dev(m, 1).BusTyp, 2001);
  EXPECT_EQ(rows(), (Texts{name(m, 0) + " - Sensor", name(m, 1) + " - Aktor"}));
  EXPECT_EQ(c<QListWidget>("ChannelBox")->currentRow(), 1);
  EXPECT_TRUE(p.ProjectChanged);

  model::TPSModul* n = ioModule(6805, {"1"});
  // Starts as an actuator, so that the click on the sensor button is a real change.
  obj(n, 0).HdwTyp = 1;
  open(io, n);
  c<QRadioButton>("SensorRB")->click();
  EXPECT_EQ(obj(n, 0).ObjTyp, "Zahl");
  // The limits come from the (0/100) in the block.
  EXPECT_EQ(obj(n, 0).minVal, 0.0);
  EXPECT_EQ(obj(n, 0).maxVal, 100.0);
  EXPECT_EQ(obj(n, 0).StartVal, "0.00");
  EXPECT_EQ(rows(), Texts{name(n, 0) + " - Sensor"});
}

TEST_F(IOModuleDialogs, EditOpensTheChannelsDialogOnItAlone) {
  model::TPSModul* m = ioModule(6801, {"1", "2", "3"});
  obj(m, 2).HdwTyp = 1;
  open(io, m);
  // The typed name goes into the module before a channel dialog opens, so the spy sees "Typed"
  // first. Its rename then comes back into the field, and the next two openings start from
  // "Renamed".
  c<QLineEdit>("ModNamEd")->setText("Typed");
  c<QPushButton>("EditBt")->click();
  c<QListWidget>("ChannelBox")->setCurrentRow(2);
  c<QPushButton>("EditBt")->click();
  // The double click names row 1 itself although row 2 is current, and makes it the current row.
  io->ChannelBoxDblClick(1);
  EXPECT_EQ(opened, (std::vector<Opened>{{ModuleDialog::BinSensor, 0, 0, "Typed"},
                                         {ModuleDialog::BinAktor, 2, 2, "Renamed"},
                                         {ModuleDialog::BinSensor, 1, 1, "Renamed"}}));
  EXPECT_EQ(c<QLineEdit>("ModNamEd")->text(), "Renamed");
  EXPECT_EQ(c<QListWidget>("ChannelBox")->currentRow(), 1);

  // A kind with no dialog registered opens nothing.
  ModuleDialogs none;
  io->setDialogs(&none);
  c<QPushButton>("EditBt")->click();
  EXPECT_EQ(opened.size(), 3u);
  expectSound(io.get());
}

TEST_F(IOModuleDialogs, AddressChangeKeepsChannelsAndRefusesABlankEntry) {
  model::TPSModul* m = ioModule(6801, {"12", "1"});
  // An address without a channel part, to show how one is formed on a change.
  dev(m, 1).AdrS = "IOM";
  for (const char* blank : {"", "  "}) {
    port.answer(true);
    // The yes is for the question before the change, the text for the new address.
    port.type(blank);
    open(io, m);
    c<QPushButton>("ChangeAddrBt")->click();
    EXPECT_EQ(port.errors().back(), kInvalidAddress);
    EXPECT_EQ(m->AdrS, "IOM");
    EXPECT_EQ(dev(m, 0).AdrS, "IOM:12");
  }
  port.answer(true);
  port.type("NEU");
  c<QPushButton>("ChangeAddrBt")->click();
  EXPECT_EQ(m->AdrS, "NEU");
  EXPECT_EQ(m->SerNo, "NEU");
  // An existing channel number is kept, here 12 at position 0. The device without one gets its
  // position counted from 1, so index 1 becomes NEU:2.
  EXPECT_EQ(dev(m, 0).AdrS, "NEU:12");
  EXPECT_EQ(dev(m, 1).AdrS, "NEU:2");
}

TEST_F(IOModuleDialogs, LeftNameFieldIsCleanedAndOKStoresIt) {
  model::TPSModul* m = ioModule(6801, {"1"});
  open(io, m);
  // Leaving the name field cleans its text; OK stores it.
  io->activateWindow();
  c<QLineEdit>("ModNamEd")->setFocus();
  c<QLineEdit>("ModNamEd")->setText(QStringLiteral("  Neuer \"Name\" & Co "));
  // Taking the focus away is what starts the cleaning.
  c<QListWidget>("ChannelBox")->setFocus();
  processEvents();
  // Outer blanks go, each quotation mark becomes an acute accent and the ampersand a blank. With
  // the blanks on either side of it that leaves three in a row before "Co".
  EXPECT_EQ(c<QLineEdit>("ModNamEd")->text(), fromCp1252("Neuer \xB4Name\xB4   Co"));
  c<QPushButton>("OKBt")->click();
  EXPECT_EQ(m->Name, "Neuer \xB4Name\xB4   Co");
  EXPECT_FALSE(io->isVisible());
}

// The multi-I/O module 6065 with four channels: an output, a
// frequency-capable input, an analog input and a digital input.
class MultiIODialog : public IOModuleDialogs {
 protected:
  model::TPSModul* multiModule(int id) {
    model::TPSModul* m = ioModule(id, {"1", "2", "3", "4"});
    const char* details = "OFVI";
    // The letters are the kinds a channel can be switched to: "OKI" offers Digitalausgang, Ausgang
    // Freq. and Digitaleingang, "IF" offers Digitaleingang and Eingang Frequenz.
    const char* poss[] = {"OKI", "IF", "IFV", "I"};
    for (int i = 0; i < 4; ++i) {
      dev(m, i).HdwDetail = details[i];
      dev(m, i).HdwPoss = poss[i];
      // The devices keep 6065 even when the module gets another id, so a difference in the dialog
      // comes from the module.
      dev(m, i).DevID = 6065;
    }
    dev(m, 0).HdwTyp = 1;
    return m;
  }
};

TEST_F(MultiIODialog, ListsTheChannelsWithTheirKinds) {
  model::TPSModul* m = multiModule(6065);
  p.ProjectChanged = false;
  open(multi, m);
  // Opening the dialog already marks the project as changed, before anything is edited.
  EXPECT_TRUE(p.ProjectChanged);
  expectSound(multi.get());
  EXPECT_EQ(multi->windowTitle(), "Multi-IO-Modul");
  EXPECT_EQ(rows(), (Texts{name(m, 0) + " - Digitalausgang", name(m, 1) + " - Eingang Frequenz",
                           name(m, 2) + " - Analogeingang", name(m, 3) + " - Digitaleingang"}));
  EXPECT_EQ(kinds(), (Texts{"Digitalausgang", "Ausgang Freq.", "Digitaleingang"}));
  c<QListWidget>("ChannelBox")->setCurrentRow(1);
  EXPECT_EQ(kinds(), (Texts{"Digitaleingang", "Eingang Frequenz"}));
  EXPECT_EQ(c<QComboBox>("DeviceTypeCB")->currentText(), "Eingang Frequenz");
  // On opening, each device is given its position in the list.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dev(m, i).TempDevListIdx, i);
}

TEST_F(MultiIODialog, OtherModuleShowsAnEmptyList) {
  // The module has the same four channels; its id alone keeps them out of the list, and the
  // buttons then open nothing.
  model::TPSModul* m = multiModule(6066);
  open(multi, m);
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(kinds().empty());
  c<QPushButton>("EditBt")->click();
  c<QPushButton>("BinActuatorBt")->click();
  EXPECT_TRUE(opened.empty());
}

TEST_F(MultiIODialog, ChosenKindReappliesTheDefinition) {
  model::TPSModul* m = multiModule(6065);
  open(multi, m);
  c<QListWidget>("ChannelBox")->setCurrentRow(3);
  dev(m, 3).HdwPoss = "IF";
  // The row is already current, so the click handler is called directly to fill the kinds again
  // from the widened "IF".
  multi->ChannelBoxClick();
  auto* cb = c<QComboBox>("DeviceTypeCB");
  cb->setCurrentIndex(cb->findText("Eingang Frequenz"));
  multi->DeviceTypeCBChange();
  EXPECT_EQ(dev(m, 3).HdwDetail, 'F');
  // Taken from the <F> block, which also turns the object into a number.
  EXPECT_EQ(dev(m, 3).ValueType, "FREQUENCY");
  EXPECT_EQ(obj(m, 3).ObjArt, 'N');
  EXPECT_EQ(rows()[3], name(m, 3) + " - Eingang Frequenz");
  EXPECT_EQ(c<QListWidget>("ChannelBox")->currentRow(), 3);
  EXPECT_EQ(cb->currentText(), "Eingang Frequenz");
}

TEST_F(MultiIODialog, EditOpensTheDialogOfTheKind) {
  model::TPSModul* m = multiModule(6065);
  open(multi, m);
  auto* box = c<QListWidget>("ChannelBox");
  c<QLineEdit>("ModNamEd")->setText("Typed");
  for (int row : {0, 1, 2, 3}) {
    box->setCurrentRow(row);
    c<QPushButton>("EditBt")->click();
  }
  c<QPushButton>("BinActuatorBt")->click();
  EXPECT_EQ(opened, (std::vector<Opened>{{ModuleDialog::BinAktor, 0, 0, "Typed"},
                                         {ModuleDialog::AnalogSensor, 1, 1, "Renamed"},
                                         {ModuleDialog::AnalogSensor, 2, 2, "Renamed"},
                                         {ModuleDialog::BinSensor, 3, 3, "Renamed"},
                                         {ModuleDialog::BinAktor, 0, 13, "Renamed"}}));
  EXPECT_EQ(c<QLineEdit>("ModNamEd")->text(), "Renamed");

  // A letter of no kind opens nothing; "Binärsensoren" only takes the name over.
  opened.clear();
  dev(m, 3).HdwDetail = 'X';
  c<QLineEdit>("ModNamEd")->setText("Again");
  c<QPushButton>("EditBt")->click();
  c<QPushButton>("BinSensorsBt")->click();
  EXPECT_TRUE(opened.empty());
  // The typed name is stored even though no dialog opened.
  EXPECT_EQ(m->Name, "Again");
}

TEST_F(MultiIODialog, AddressChangeCountsThePosition) {
  model::TPSModul* m = multiModule(6065);
  // Without a channel part the position counts: index 2 becomes NEU:3.
  dev(m, 2).AdrS = "IOM";
  open(multi, m);
  port.answer(true);
  port.type("   ");
  c<QPushButton>("ChangeAddrBt")->click();
  EXPECT_EQ(port.errors(), Texts{kInvalidAddress});
  // The refused blank entry left the old addresses in place.
  EXPECT_EQ(dev(m, 0).AdrS, "IOM:1");
  port.answer(true);
  port.type("NEU");
  c<QPushButton>("ChangeAddrBt")->click();
  EXPECT_EQ(dev(m, 0).AdrS, "NEU:1");
  EXPECT_EQ(dev(m, 2).AdrS, "NEU:3");
  c<QLineEdit>("ModNamEd")->setText("Multi");
  c<QPushButton>("OKBt")->click();
  EXPECT_EQ(m->Name, "Multi");
}

TEST(IOModuleRegistry, BothDialogsAreRegistered) {
  // Declared before the context and the registry, so that both are destroyed while the project and
  // the port still exist.
  model::Project p;
  platform::testing::ScriptedPort port;
  ModuleDialogContext ctx(p, port);
  ModuleDialogs dialogs;
  RegisterIOModuleDialogs(dialogs, ctx);
  EXPECT_TRUE(dialogs.has(ModuleDialog::IOModul));
  EXPECT_TRUE(dialogs.has(ModuleDialog::MultiIOModul));
  // Only these two are registered here; the channel dialogs have to be added to the registry
  // separately.
  EXPECT_FALSE(dialogs.has(ModuleDialog::BinSensor));
}

}  // namespace
}  // namespace hardware
