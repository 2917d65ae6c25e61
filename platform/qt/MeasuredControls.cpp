#include "platform/qt/MeasuredControls.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QHashFunctions>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>

namespace platform::qt {

namespace {

constexpr qsizetype kKeptPerFont = 4096;

// What a text's measure depends on besides the text: the font, the
// resolution and the style.
struct FontKey {
  QFont font;
  int dpi = 0;
  const QMetaObject* style = nullptr;
  QString styleName;
  bool operator==(const FontKey&) const = default;
};

size_t qHash(const FontKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.font, k.dpi, k.style, k.styleName);
}

FontKey fontKey(const QWidget& w) {
  return {w.font(), w.logicalDpiY(), w.style()->metaObject(), w.style()->name()};
}

// What was measured so far, per font key and text.
template <class T>
class Measures {
 public:
  // The measures of one font key.
  QHash<QString, T>& of(const FontKey& key) { return kept_[key]; }

  template <class Measure>
  static T get(QHash<QString, T>& known, const QString& text, Measure measure) {
    if (auto it = known.constFind(text); it != known.constEnd()) return *it;
    if (known.size() >= kKeptPerFont) known.clear();
    const T value = measure();
    known.insert(text, value);
    return value;
  }

 private:
  QHash<FontKey, QHash<QString, T>> kept_;
};

}  // namespace

bool MeasuredComboBox::measurable() const {
  return sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow && minimumContentsLength() == 0;
}

bool MeasuredComboBox::hasIcons() const {
  for (int i = 0; i < count(); ++i)
    if (!itemIcon(i).isNull()) return true;
  return false;
}

// As QComboBox computes its hints: the widest entry (or seven "x" for an
// empty box), the placeholder, the font's height, then the style's frame.
QSize MeasuredComboBox::measure() const {
  const QFontMetrics fm = fontMetrics();
  static Measures<int> widths;
  QHash<QString, int>& known = widths.of(fontKey(*this));
  const auto width = [&](const QString& text) {
    return Measures<int>::get(known, text, [&] { return fm.boundingRect(text).width(); });
  };
  QSize sh;
  if (count() == 0)
    sh.setWidth(7 * fm.horizontalAdvance(u'x'));
  else
    for (int i = 0; i < count(); ++i) sh.setWidth(std::max(sh.width(), width(itemText(i))));
  if (!placeholderText().isEmpty()) sh.setWidth(std::max(sh.width(), width(placeholderText())));
  sh.setHeight(std::max(static_cast<int>(std::ceil(QFontMetricsF(fm).height())), 14) + 2);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, sh, this);
}

QSize MeasuredComboBox::sizeHint() const {
  if (!measurable()) return QComboBox::sizeHint();
  if (!hint_.isValid()) hint_ = hasIcons() ? QComboBox::sizeHint() : measure();
  return hint_;
}

QSize MeasuredComboBox::minimumSizeHint() const {
  if (!measurable()) return QComboBox::minimumSizeHint();
  if (!minimumHint_.isValid()) minimumHint_ = hasIcons() ? QComboBox::minimumSizeHint() : measure();
  return minimumHint_;
}

void MeasuredComboBox::showEvent(QShowEvent* event) {
  if (!shownOnce_ && sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow) hint_ = QSize();
  shownOnce_ = true;
  QComboBox::showEvent(event);
}

void MeasuredComboBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::StyleChange) {
    hint_ = QSize();
    minimumHint_ = QSize();
  } else if (event->type() == QEvent::FontChange) {
    hint_ = QSize();
  }
  QComboBox::changeEvent(event);
}

// QCheckBox measures its text for every new box (and after each change of
// text, font or style); its hint depends on nothing else without an icon
// or a style sheet.
QSize MeasuredCheckBox::sizeHint() const {
  if (!icon().isNull() || testAttribute(Qt::WA_StyleSheet)) return QCheckBox::sizeHint();
  ensurePolished();
  static Measures<QSize> hints;
  return Measures<QSize>::get(hints.of(fontKey(*this)), text(), [this] { return QCheckBox::sizeHint(); });
}

}  // namespace platform::qt
