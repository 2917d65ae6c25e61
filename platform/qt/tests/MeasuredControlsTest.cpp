/*
 * Compares the size hints of MeasuredComboBox and MeasuredCheckBox with those of the plain Qt
 * controls. Each case is a function that changes a control and calls Hints at the points of
 * interest; expectSame runs it on a plain control first and then on two measured ones, and the
 * recorded lists must be equal. Since the steps are the same code for both kinds, a new case needs
 * only a name and its steps, with no expected sizes, which would depend on font and style.
 */
#include "platform/qt/MeasuredControls.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/qt/testing/WidgetTesting.h"

namespace platform::qt {
namespace {

// The hints after every step of a case (the steps ask for them).
class Hints {
 public:
  // Each call records two sizes, the hint and then the minimum, so entries 2 and 3 of a failed
  // list belong to the second call in the steps.
  void operator()(QWidget& w) {
    seen_->push_back(w.sizeHint());
    seen_->push_back(w.minimumSizeHint());
  }
  // The same steps on a plain control and on two measured ones (the
  // second takes what the first measured): the same hints after each.
  template <class Plain, class Measured>
  void expectSame(const std::vector<std::pair<const char*, std::function<void(Plain&)>>>& cases) {
    for (const auto& [name, steps] : cases) {
      SCOPED_TRACE(name);
      std::vector<QSize> plain, measured;
      {
        // The plain control is gone before a measured one is made, so the two never exist side by
        // side.
        Plain box;
        seen_ = &plain;
        steps(box);
      }
      for (int round = 0; round < 2; ++round) {
        Measured box;
        // Cleared so that each round is compared by itself and not appended to the one before.
        measured.clear();
        seen_ = &measured;
        steps(box);
        EXPECT_EQ(measured, plain) << "round " << round;
      }
    }
  }

 private:
  // Points to a local list of expectSame and is set before each run of the steps, so hints may be
  // recorded only from within them.
  std::vector<QSize>* seen_ = nullptr;
};

const QStringList kEntries = {"Schalter", "Dimmer", "Jalousie",
                              QString::fromUtf8("Eingabe sperren f\xC3\xBCr Apps")};

// Wherever QComboBox keeps a hint it measured before (entries changed
// after it, after the first showing, a new font or style) or drops it.
TEST(MeasuredComboBox, GivesTheHintsOfAPlainComboBox) {
  harness::ensureApplication();
  // setStyle does not take ownership, so the style is declared before the controls and outlives
  // them. create returns null for an unknown style name, hence the check.
  std::unique_ptr<QStyle> other(QStyleFactory::create("Windows"));
  ASSERT_TRUE(other);
  Hints hints;
  hints.expectSame<QComboBox, MeasuredComboBox>({
      {"empty", [&](QComboBox& b) { hints(b); }},
      {"entries",
       [&](QComboBox& b) {
         b.addItems(kEntries);
         hints(b);
       }},
      {"a placeholder wider than the entries",
       [&](QComboBox& b) {
         // The entries are single letters, so a measure that looked at the entries alone would
         // come out too narrow.
         b.setPlaceholderText(QString::fromUtf8("Neu: eine Gruppe w\xC3\xA4hlen"));
         b.addItems({"A", "B"});
         hints(b);
       }},
      {"editable",
       [&](QComboBox& b) {
         b.setEditable(true);
         b.addItems(kEntries);
         hints(b);
       }},
      {"entries added after the hint, before the first showing",
       [&](QComboBox& b) {
         b.addItem("A");
         hints(b);
         b.addItems(kEntries);
         hints(b);
         // By default a combo box adjusts to its contents on its first showing, so the hint is
         // asked for on both sides of it.
         b.show();
         hints(b);
       }},
      {"entries changed after the first showing",
       [&](QComboBox& b) {
         b.addItems(kEntries);
         b.show();
         hints(b);
         b.addItem(QString::fromUtf8("Schieberegler mit Tasten und mehr"));
         hints(b);
         b.clear();
         hints(b);
         // This makes a second showing, which the adjustment on the first one does not cover; the
         // emptied list must still give the plain box's hint.
         b.hide();
         b.show();
         hints(b);
       }},
      {"a new font",
       [&](QComboBox& b) {
         b.addItems(kEntries);
         hints(b);
         QFont f = b.font();
         // Asking before and after the change makes a hint kept from the old font show up as a
         // difference.
         f.setPixelSize(23);
         b.setFont(f);
         hints(b);
       }},
      {"editable after the hint",
       [&](QComboBox& b) {
         b.addItems(kEntries);
         hints(b);
         // Switched on and back off, so a hint kept across either change is noticed.
         b.setEditable(true);
         hints(b);
         b.setEditable(false);
         hints(b);
       }},
      {"a new style",
       [&](QComboBox& b) {
         b.addItems(kEntries);
         hints(b);
         b.setStyle(other.get());
         hints(b);
       }},
      {"an entry with an icon",
       [&](QComboBox& b) {
         QPixmap red(16, 16);
         red.fill(Qt::red);
         b.addItems(kEntries);
         // The icon belongs to one entry only, yet it counts for the width of the whole box.
         b.addItem(QIcon(red), "Rot");
         hints(b);
       }},
  });
}

// A check box's hint follows its text, font, style, icon and style sheet.
TEST(MeasuredCheckBox, GivesTheHintsOfAPlainCheckBox) {
  harness::ensureApplication();
  std::unique_ptr<QStyle> other(QStyleFactory::create("Windows"));
  ASSERT_TRUE(other);
  Hints hints;
  hints.expectSame<QCheckBox, MeasuredCheckBox>({
      {"a text with a mnemonic",
       [&](QCheckBox& b) {
         // The '&' is not drawn, so counting it as a character would give a hint that is too wide.
         b.setText("&Deaktivieren beim Start");
         hints(b);
       }},
      {"no text", [&](QCheckBox& b) { hints(b); }},
      {"a new text after the hint",
       [&](QCheckBox& b) {
         b.setText("nicht benutzen");
         hints(b);
         // The second text is longer and has its mnemonic inside a word; the hint of the first
         // must not survive it.
         b.setText(QString::fromUtf8("Ausf\xC3\xBChren bei \xC3\x84n&derung"));
         hints(b);
       }},
      {"a new font after the hint",
       [&](QCheckBox& b) {
         b.setText("Historydaten schreiben");
         hints(b);
         QFont f = b.font();
         f.setPixelSize(23);
         b.setFont(f);
         hints(b);
       }},
      {"a new style after the hint",
       [&](QCheckBox& b) {
         b.setText("Historydaten schreiben");
         hints(b);
         b.setStyle(other.get());
         hints(b);
       }},
      {"an icon",
       [&](QCheckBox& b) {
         QPixmap red(24, 24);
         red.fill(Qt::red);
         b.setText("Historydaten schreiben");
         b.setIcon(QIcon(red));
         hints(b);
       }},
      {"style sheets",
       [&](QCheckBox& b) {
         b.setText("Historydaten schreiben");
         // The two sheets differ only in the padding. Text, font and icon stay the same, so a size
         // looked up by those alone would return the 9px hint for the 2px sheet.
         b.setStyleSheet("QCheckBox { padding: 9px; }");
         hints(b);
         b.setStyleSheet("QCheckBox { padding: 2px; }");
         hints(b);
       }},
  });
}

}  // namespace
}  // namespace platform::qt
