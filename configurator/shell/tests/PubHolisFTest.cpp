/*
 * Tests the public holiday window together with the hand-over that fills it from the project's
 * settings and writes them back. Each test calls edit(), which shows the window modally, runs the
 * test's steps inside its event loop and returns true for OK and false for Cancel. The steps
 * therefore have to end with one of these buttons, or the call would not return. Afterwards the
 * two texts in einst show what was taken over.
 */
#include "configurator/shell/PubHolisF.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTimer>

#include "platform/qt/testing/WindowFixture.h"

namespace shell {
namespace {

using namespace platform::qt::harness;

class PubHolisFTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    w = std::make_unique<TfmPubHolis>(port);
    window = w.get();
    einst.Feiertage = "NJ;SI;";
    // Deliberately out of order: the list shows the days sorted, while Cancel has to leave this
    // text exactly as it is.
    einst.FreieTage = "2027-01-02;2026-05-01;";
  }
  // Shows the window modally through the settings window's hand-over and
  // runs the steps once it is up.
  bool edit(const std::function<void()>& steps) {
    // Queued before the modal call and run by its event loop. The captured steps stay valid
    // because edit() is still waiting at that time.
    QTimer::singleShot(0, w.get(), [&] {
      processEvents();
      steps();
    });
    return editPublicHolidays(*w, einst);
  }
  QStringList listed() const {
    QStringList l;
    for (int i = 0; i < w->lbPubHolis->count(); ++i) l << w->lbPubHolis->item(i)->text();
    return l;
  }

  model::TEinstData einst;
  std::unique_ptr<TfmPubHolis> w;
};

TEST_F(PubHolisFTest, ShowingChecksTheProjectsCodesAndListsItsDaysSorted) {
  ASSERT_FALSE(edit([&] {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Feiertage"));
    EXPECT_TRUE(c<QCheckBox>("cbNeujahr")->isChecked());
    EXPECT_TRUE(c<QCheckBox>("cbSI")->isChecked());
    EXPECT_FALSE(c<QCheckBox>("cbHDK")->isChecked());
    EXPECT_EQ(listed(), (QStringList{"2026-05-01", "2027-01-02"}));
    EXPECT_FALSE(w->pnDate->isVisible());
    EXPECT_EQ(w->DatePickerVon->date(), QDate::currentDate());
    expectSound(w.get());
    w->pcPubHolis->setCurrentWidget(w->tsFreeDays);
    processEvents();
    expectSound(w.get());
    w->btCancel->click();
  }));
}

TEST_F(PubHolisFTest, AllBoxesAndARangeReachTheProjectOnOk) {
  ASSERT_TRUE(edit([&] {
    // With every box checked, the text written on OK shows all codes and their fixed order.
    for (QCheckBox* b : w->boxes) b->setChecked(true);
    w->pcPubHolis->setCurrentWidget(w->tsFreeDays);
    w->btCreateHolis->click();
    EXPECT_TRUE(w->pnDate->isVisible());
    w->DatePickerVon->setDate(QDate(2026, 12, 24));
    EXPECT_EQ(w->DatePickerBis->date(), QDate(2026, 12, 24));  // follows the start
    w->DatePickerBis->setDate(QDate(2026, 12, 26));
    w->btDateOK->click();
    EXPECT_FALSE(w->pnDate->isVisible());
    // A range is one entry and is sorted by its first day, so it falls between the two single
    // days.
    EXPECT_EQ(listed(), (QStringList{"2026-05-01", "2026-12-24 -> 2026-12-26", "2027-01-02"}));
    w->btOK->click();
  }));
  EXPECT_EQ(einst.Feiertage, "NJ;HDK;RM;KF;OM;M1;HF;PM;FL;J17;MH;RT;AH;DE;BB;HA;W1;W2;SI;");
  EXPECT_EQ(einst.FreieTage, "2026-05-01;2026-12-24 -> 2026-12-26;2027-01-02;");
}

TEST_F(PubHolisFTest, AStartAfterTheEndIsRefusedAndCancelKeepsBothTexts) {
  ASSERT_FALSE(edit([&] {
    for (QCheckBox* b : w->boxes) b->setChecked(false);
    w->pcPubHolis->setCurrentWidget(w->tsFreeDays);
    w->btCreateHolis->click();
    // Setting the start moves the end along, so the end is set afterwards to get a range that runs
    // backwards by one day.
    w->DatePickerVon->setDate(QDate(2026, 12, 27));
    w->DatePickerBis->setDate(QDate(2026, 12, 26));
    w->btDateOK->click();
    EXPECT_EQ(port.utf8Texts(),
              (std::vector<std::string>{"Bis-Datum ist kleiner Von-Datum. Bitte berichtigen."}));
    EXPECT_TRUE(w->pnDate->isVisible());
    w->btDateCancel->click();
    EXPECT_FALSE(w->pnDate->isVisible());
    w->btDelete->click();  // nothing selected
    // The refused range was the first error, deleting without a selection is the second.
    ASSERT_EQ(port.errors().size(), 2u);
    ASSERT_TRUE(clickItem(w->lbPubHolis, QStringLiteral("2026-05-01")));
    w->btDelete->click();
    EXPECT_EQ(listed(), (QStringList{"2027-01-02"}));
    w->btCancel->click();
  }));
  EXPECT_EQ(einst.Feiertage, "NJ;SI;");
  EXPECT_EQ(einst.FreieTage, "2027-01-02;2026-05-01;");
  // The next showing starts again from the project's texts.
  ASSERT_TRUE(edit([&] {
    // The day deleted before Cancel is back, so the deletion had changed only the list and not the
    // project.
    EXPECT_EQ(listed(), (QStringList{"2026-05-01", "2027-01-02"}));
    for (QCheckBox* b : w->boxes) b->setChecked(false);
    w->btOK->click();
  }));
  EXPECT_EQ(einst.Feiertage, "");
}

}  // namespace
}  // namespace shell
