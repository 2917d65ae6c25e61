/*
 * Answers both size hints from measure(), unless the box's policy, minimum length or icons call
 * for QComboBox's own. Text widths come from a cache shared between boxes, while each box keeps
 * its two finished hints, an invalid QSize meaning not yet computed. showEvent and changeEvent
 * reset them.
 */
#include "platform/qt/MeasuredComboBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>

namespace platform::qt {

namespace {

// The widths of the texts measured so far, per font and resolution.
int textWidth(const QString& fontKey, const QFontMetrics& fm, const QString& text) {
  static QHash<QString, QHash<QString, int>> widths;
  QHash<QString, int>& known = widths[fontKey];
  if (auto it = known.constFind(text); it != known.constEnd()) return *it;
  // A full table is emptied whole: the 4097th distinct text of a font drops the 4096 before it,
  // which are measured again when next asked for.
  if (known.size() >= 4096) known.clear();
  const int w = fm.boundingRect(text).width();
  known.insert(text, w);
  return w;
}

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
  // The resolution belongs in the key because one font can give different pixel widths at another
  // DPI.
  const QString fontKey = font().key() + u'@' + QString::number(logicalDpiY());
  QSize sh;
  if (count() == 0)
    sh.setWidth(7 * fm.horizontalAdvance(u'x'));
  else
    for (int i = 0; i < count(); ++i) sh.setWidth(std::max(sh.width(), textWidth(fontKey, fm, itemText(i))));
  if (!placeholderText().isEmpty())
    sh.setWidth(std::max(sh.width(), textWidth(fontKey, fm, placeholderText())));
  // A font height of 15.2 gives 16 + 2 = 18; one of 11 is raised to 14 and gives 16.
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
  // Entries may have changed since an early hint, so the first showing has them measured again;
  // later showings keep the hint.
  if (!shownOnce_ && sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow) hint_ = QSize();
  shownOnce_ = true;
  QComboBox::showEvent(event);
}

void MeasuredComboBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::StyleChange) {
    hint_ = QSize();
    minimumHint_ = QSize();
  } else if (event->type() == QEvent::FontChange) {
    // Unlike a style change, a font change leaves minimumHint_ as it is.
    hint_ = QSize();
  }
  QComboBox::changeEvent(event);
}

}  // namespace platform::qt
