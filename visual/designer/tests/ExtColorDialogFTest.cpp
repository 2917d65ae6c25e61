/*
 * Checks how TExtColorDialogF keeps AktColor, the swatch DemoPn and the box ColorSelCB in step,
 * whether the colour comes from a named entry, a typed number or the standard dialog. PickColour
 * stands in for that dialog, an empty optional meaning cancelled.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "configurator/shell/controls/tests/FormFixture.h"
#include "visual/designer/ExtColorDialogF.h"

namespace designer {
namespace {

using platform::qt::harness::processEvents;

using ExtColorDialogFTest = shell::testing::FormFixture<TExtColorDialogF>;

TEST_F(ExtColorDialogFTest, SwatchSystemColoursAndTypedNumbers) {
  form->AktColor = 0x123456;
  form->show();
  processEvents();
  EXPECT_EQ(form->windowTitle(), "Farbauswahl");
  expectSound(form.get());
  auto* demo = c<visual::TPanel>("DemoPn");
  EXPECT_EQ(demo->Color, 0x123456);
  auto* box = c<QComboBox>("ColorSelCB");
  EXPECT_EQ(box->count(), 7);
  box->setCurrentText("Infohintergrund");
  form->ColorSelCBChange();
  EXPECT_EQ(form->AktColor, static_cast<model::Colour>(0xFF000018));
  EXPECT_EQ(demo->Color, form->AktColor);
  box->lineEdit()->setText("255");
  emit box->lineEdit()->editingFinished();
  EXPECT_EQ(form->AktColor, 255);
  box->setCurrentText("kein Wert");
  form->ColorSelCBChange();
  // The entry for no value leaves the last colour, 255, in place.
  EXPECT_EQ(form->AktColor, 255);
}

TEST_F(ExtColorDialogFTest, StandardDialogCancelledKeepsTheColour) {
  form->AktColor = 0x00FF00;
  form->show();
  form->PickColour = [](const QColor&) { return std::optional<QColor>(); };
  form->DemoPnClick();
  EXPECT_EQ(form->AktColor, 0x00FF00);
  c<QComboBox>("ColorSelCB")->setCurrentIndex(0);
  form->PickColour = [](const QColor& start) {
    EXPECT_EQ(start, QColor(0, 255, 0));
    return std::optional<QColor>(QColor(1, 2, 3));
  };
  form->DemoPnClick();
  // Colours hold red in the lowest byte, so red 1, green 2, blue 3 becomes 0x030201.
  EXPECT_EQ(form->AktColor, 0x030201);
  // A freely picked colour matches no entry, so the selection is cleared.
  EXPECT_EQ(c<QComboBox>("ColorSelCB")->currentIndex(), -1);
  EXPECT_EQ(c<visual::TPanel>("DemoPn")->Color, 0x030201);
}

}  // namespace
}  // namespace designer
