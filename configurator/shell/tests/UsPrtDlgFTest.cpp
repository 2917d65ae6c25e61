/*
 * Drives the print dialog on a small in-memory project and checks its output by printing to a PDF
 * file and reading that back as text. SetUp fills the project before the dialog is built on it,
 * and two tests then go through printed() and search the result for report lines. The conversions
 * run pdftotext and pdftoppm through the shell, so both tools must be installed.
 */
#include "configurator/shell/UsPrtDlgF.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "configurator/model/Operations.h"
#include "platform/qt/testing/WindowFixture.h"

namespace shell {
namespace {

using namespace platform::qt::harness;

// The project "Haus": a permanent lamp on channel 1 of an FS20 actuator
// with two channels, and a pump without statements.
class UsPrtDlgFTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    p.CurrentProjectName = "Haus";
    model::TPSObj* lampe = model::AddNewObject(p, "Lampe", true, false);
    lampe->ObjTyp = "Licht";
    lampe->ExecTime = 1;
    lampe->AnwList = {"-Lampe:=1"};
    model::AddNewObject(p, "Pumpe", true, false);
    auto m = std::make_unique<model::TPSModul>();
    m->Name = "Aktor";
    m->ModTyp = "FS20 ST";
    m->SysID = 2000;
    m->ModID = 2001;
    m->ModulP = m.get();
    for (const char* adr : {"1B2C3D", "1B2C3E"}) {
      auto d = std::make_unique<model::TDevice>();
      d->DevNam = std::string("K") + adr;
      d->AdrS = adr;
      d->ModulP = m.get();
      m->DeviceList.push_back(std::move(d));
    }
    // The link is set in both directions: the object report names the device, the module report
    // names the object. The raw pointers stay valid after the move below, since moving a
    // unique_ptr leaves the module where it is.
    m->DeviceList[0]->ObjP = lampe;
    lampe->DeviceP = m->DeviceList[0].get();
    p.ModulList.add("Aktor", std::move(m));
    w = std::make_unique<TUsPrtDlgF>(p, port, nullptr);
    window = w.get();
    w->show();
    processEvents();
  }
  // Prints to a PDF file and returns its text.
  std::string printed(const std::string& name) {
    pdf = home_ + "/" + name + ".pdf";
    w->printer().setOutputFormat(QPrinter::PdfFormat);
    w->printer().setOutputFileName(QString::fromStdString(pdf));
    w->PrintBtn->click();
    const std::string txt = home_ + "/" + name + ".txt";
    // A failed conversion gives an empty text, so the searches for expected lines fail instead of
    // reading an old result. The single quotes keep paths with spaces in one piece.
    if (std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()) != 0) return {};
    std::ifstream in(txt);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Declared before the dialog, so the project outlives it when the members are destroyed in
  // reverse order.
  model::Project p;
  std::unique_ptr<TUsPrtDlgF> w;
  std::string pdf;
};

TEST_F(UsPrtDlgFTest, OpeningListsBothPagesSortedWithTheFirstEntriesMarked) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Drucken"));
  ASSERT_EQ(w->ObjListBox->count(), 2);
  EXPECT_EQ(w->ObjListBox->item(0)->text(), QStringLiteral("Lampe"));
  EXPECT_EQ(w->choice().entries, (std::vector<std::string>{"Lampe"}));
  EXPECT_TRUE(w->PrtAktEintrCB->isChecked() && w->PrtObjDefCB->isChecked() && w->PrtMakroCB->isChecked());
  EXPECT_FALSE(w->PrtRoomCB->isChecked() || w->PrtNoteCB->isChecked());
  // On the modules page the hardware info cannot be unchecked.
  w->PrtHdwCB->setChecked(false);
  // The box was unchecked on the objects page just before, so this switch has to check it again as
  // well as lock it.
  w->PageControl->setCurrentWidget(w->Modulpage);
  EXPECT_TRUE(w->PrtHdwCB->isChecked());
  EXPECT_FALSE(w->PrtHdwCB->isEnabled());
  w->PageControl->setCurrentWidget(w->ObjPage);
  EXPECT_TRUE(w->PrtHdwCB->isEnabled());
  expectSound(w.get());
}

TEST_F(UsPrtDlgFTest, TheObjectListPrintsToAPdfFile) {
  const std::string text = printed("objekte");
  for (const char* line :
       {"Projekt: Haus", "Liste Objekte", "(nur ausgewählte Einträge)", "nicht zeitgesteuert aktiviert",
        "läuft permanent", "Lampe:=1", "Verbunden mit Anschluss K1B2C3D des Moduls Aktor"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  // Only the first entry is marked on opening, so the pump must not be printed.
  EXPECT_EQ(text.find("Pumpe"), std::string::npos);
  EXPECT_TRUE(port.shown().empty());
  // Page 1 kept for review.
  std::filesystem::create_directories(ORV_SCREENSHOT_DIR);
  // The name has no extension because pdftoppm adds ".png" itself, and with -singlefile it adds no
  // page number.
  const std::string png = std::string(ORV_SCREENSHOT_DIR) + "/printout_page1";
  EXPECT_EQ(std::system(("pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'").c_str()),
            0);
}

// Each address byte is written as four two-bit digits, each raised by one. 1B is 0 1 2 3 and
// prints as 1234, 2C is 0 2 3 0 and prints as 1341, 3D is 0 3 3 1 and prints as 1442. The second
// channel differs in its last byte only: 3E gives 1443.
TEST_F(UsPrtDlgFTest, ModulesPrintTheirFs20AddressesInTheFourDigitForm) {
  w->PageControl->setCurrentWidget(w->Modulpage);
  const std::string text = printed("module");
  for (const char* line :
       {"Liste Module", "Adresse 1234 1341 - 1442", "Taste/Kanal 1", "K1B2C3D Adresse: 1234 1341 - 1442",
        "K1B2C3E Adresse: 1234 1341 - 1443", "Objekt: Lampe"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_EQ(text.find("Verbunden mit"), std::string::npos);
}

TEST_F(UsPrtDlgFTest, AJobThatCannotStartSaysSo) {
  w->printer().setOutputFormat(QPrinter::PdfFormat);
  // The folder "fehlt" is not created, so the printer cannot open its output file.
  w->printer().setOutputFileName(QString::fromStdString(home_ + "/fehlt/x.pdf"));
  EXPECT_FALSE(w->print());
  EXPECT_EQ(port.utf8Texts(), (std::vector<std::string>{"Der Druckauftrag konnte nicht gestartet werden."}));
}

}  // namespace
}  // namespace shell
