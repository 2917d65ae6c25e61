#include "platform/qt/MeasuredControls.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <functional>
#include <memory>

#include "platform/qt/testing/WidgetTesting.h"

namespace platform::qt {
namespace {

// The same steps on a plain QComboBox and on a MeasuredComboBox: both give
// the same hints after every step, wherever QComboBox keeps a hint it
// measured before (entries changed after it, after the first showing, a
// new font or style).
struct HintCase {
  const char* name;
  std::function<void(QComboBox&, QStyle*)> steps;
};

const QStringList kEntries = {"Schalter", "Dimmer", "Jalousie",
                              QString::fromUtf8("Eingabe sperren f\xC3\xBCr Apps")};

void ask(QComboBox& box, std::vector<QSize>& seen) {
  seen.push_back(box.sizeHint());
  seen.push_back(box.minimumSizeHint());
}

TEST(MeasuredComboBox, GivesTheHintsOfAPlainComboBox) {
  harness::ensureApplication();
  std::unique_ptr<QStyle> other(QStyleFactory::create("Windows"));
  ASSERT_TRUE(other);
  std::vector<QSize>* seen = nullptr;
  const auto hints = [&](QComboBox& box) { ask(box, *seen); };
  const std::vector<HintCase> cases = {
      {"empty", [&](QComboBox& b, QStyle*) { hints(b); }},
      {"entries",
       [&](QComboBox& b, QStyle*) {
         b.addItems(kEntries);
         hints(b);
       }},
      {"a placeholder wider than the entries",
       [&](QComboBox& b, QStyle*) {
         b.setPlaceholderText(QString::fromUtf8("Neu: eine Gruppe w\xC3\xA4hlen"));
         b.addItems({"A", "B"});
         hints(b);
       }},
      {"editable",
       [&](QComboBox& b, QStyle*) {
         b.setEditable(true);
         b.addItems(kEntries);
         hints(b);
       }},
      {"entries added after the hint, before the first showing",
       [&](QComboBox& b, QStyle*) {
         b.addItem("A");
         hints(b);
         b.addItems(kEntries);
         hints(b);
         b.show();
         hints(b);
       }},
      {"entries changed after the first showing",
       [&](QComboBox& b, QStyle*) {
         b.addItems(kEntries);
         b.show();
         hints(b);
         b.addItem(QString::fromUtf8("Schieberegler mit Tasten und mehr"));
         hints(b);
         b.clear();
         hints(b);
         b.hide();
         b.show();
         hints(b);
       }},
      {"a new font",
       [&](QComboBox& b, QStyle*) {
         b.addItems(kEntries);
         hints(b);
         QFont f = b.font();
         f.setPixelSize(23);
         b.setFont(f);
         hints(b);
       }},
      {"editable after the hint",
       [&](QComboBox& b, QStyle*) {
         b.addItems(kEntries);
         hints(b);
         b.setEditable(true);
         hints(b);
         b.setEditable(false);
         hints(b);
       }},
      {"a new style",
       [&](QComboBox& b, QStyle* s) {
         b.addItems(kEntries);
         hints(b);
         b.setStyle(s);
         hints(b);
       }},
      {"an entry with an icon",
       [&](QComboBox& b, QStyle*) {
         QPixmap red(16, 16);
         red.fill(Qt::red);
         b.addItems(kEntries);
         b.addItem(QIcon(red), "Rot");
         hints(b);
       }},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<QSize> plain, measured;
    {
      QComboBox box;
      seen = &plain;
      c.steps(box, other.get());
    }
    // Twice: the second box measures from the widths kept by the first.
    for (int round = 0; round < 2; ++round) {
      MeasuredComboBox box;
      measured.clear();
      seen = &measured;
      c.steps(box, other.get());
      EXPECT_EQ(measured, plain) << "round " << round;
    }
  }
}

// The same for check boxes: the hint of a plain QCheckBox after every
// step, for a first box and for a second one that takes the kept hint.
TEST(MeasuredCheckBox, GivesTheHintsOfAPlainCheckBox) {
  harness::ensureApplication();
  std::unique_ptr<QStyle> other(QStyleFactory::create("Windows"));
  ASSERT_TRUE(other);
  struct Case {
    const char* name;
    std::function<void(QCheckBox&)> steps;
  };
  std::vector<QSize>* seen = nullptr;
  const auto hints = [&](QCheckBox& box) {
    seen->push_back(box.sizeHint());
    seen->push_back(box.minimumSizeHint());
  };
  const std::vector<Case> cases = {
      {"a text with a mnemonic",
       [&](QCheckBox& b) {
         b.setText("&Deaktivieren beim Start");
         hints(b);
       }},
      {"no text", [&](QCheckBox& b) { hints(b); }},
      {"a new text after the hint",
       [&](QCheckBox& b) {
         b.setText("nicht benutzen");
         hints(b);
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
         b.setStyleSheet("QCheckBox { padding: 9px; }");
         hints(b);
         b.setStyleSheet("QCheckBox { padding: 2px; }");
         hints(b);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<QSize> plain, measured;
    {
      QCheckBox box;
      seen = &plain;
      c.steps(box);
    }
    for (int round = 0; round < 2; ++round) {
      MeasuredCheckBox box;
      measured.clear();
      seen = &measured;
      c.steps(box);
      EXPECT_EQ(measured, plain) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace platform::qt
