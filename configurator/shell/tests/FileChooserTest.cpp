// The shell's chooser on Qt's dialogs: what the user picks comes back in the
// project's forms, and a cancel changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFontDialog>
#include <QTimer>
#include <functional>

#include "configurator/shell/QtFileChooser.h"
#include "configurator/shell/tests/ModalDialog.h"

namespace shell {
namespace {

using shell::testing::onDialog;

TEST(QtChooser, ColourAndFontComeBackInTheStoredFormsAndCancelKeepsThem) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QtFileChooser chooser;

  std::uint32_t colour = 0x00FF0000;  // blue
  onDialog([](QDialog* d) {
    static_cast<QColorDialog*>(d)->setCurrentColor(QColor(255, 0, 0));
    d->accept();
  });
  ASSERT_TRUE(chooser.chooseColour(colour));
  EXPECT_EQ(colour, 0x000000FFu);  // red
  onDialog([](QDialog* d) { d->reject(); });
  EXPECT_FALSE(chooser.chooseColour(colour));
  EXPECT_EQ(colour, 0x000000FFu);

  FontChoice font{"DejaVu Sans", 10, 0, 0x00112233};
  onDialog([](QDialog* d) {
    auto* f = static_cast<QFontDialog*>(d);
    QFont chosen = f->currentFont();
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    chosen.setPointSize(14);
    f->setCurrentFont(chosen);
    d->accept();
  });
  ASSERT_TRUE(chooser.chooseFont(font));
  EXPECT_EQ(font.size, 14);
  EXPECT_EQ(font.style & (4 | 8), 4 | 8);  // the offscreen dialog may pick its own weight and slant
  EXPECT_EQ(font.colour, 0x00112233u);     // the dialog has no colour
  onDialog([](QDialog* d) { d->reject(); });
  EXPECT_FALSE(chooser.chooseFont(font));
  EXPECT_EQ(font.size, 14);
}

}  // namespace
}  // namespace shell
