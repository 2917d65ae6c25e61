/*
 * Keeps a column of radio buttons in step with a list of texts. The buttons' own checked states
 * hold the choice, so reading the index means scanning for the checked button, and setItems reads
 * it before changing buttons and sets it again afterwards.
 */
#include "configurator/logic/RadioGroup.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace logic {

TRadioGroup::TRadioGroup(const char* name, const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), layout_(new QVBoxLayout(this)) {
  setObjectName(name);
  layout_->setContentsMargins(6, 4, 6, 4);
  layout_->setSpacing(2);
  setItems(items);
}

int TRadioGroup::itemIndex() const {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

void TRadioGroup::setItemIndex(int i) {
  for (std::size_t k = 0; k < buttons_.size(); ++k) {
    // Unchecking needs the buttons apart for a moment.
    buttons_[k]->setAutoExclusive(false);
    buttons_[k]->setChecked(static_cast<int>(k) == i);
    buttons_[k]->setAutoExclusive(true);
  }
}

void TRadioGroup::setItems(const QStringList& items) {
  const int chosen = itemIndex();
  while (buttons_.size() > static_cast<std::size_t>(items.size())) {
    delete buttons_.back();
    buttons_.pop_back();
  }
  for (int i = 0; i < items.size(); ++i) {
    if (static_cast<std::size_t>(i) < buttons_.size()) {
      buttons_[static_cast<std::size_t>(i)]->setText(items[i]);
      continue;
    }
    auto* b = new QRadioButton(items[i], this);
    b->setObjectName(objectName() + QString::number(i));
    layout_->addWidget(b);
    // The captured i stays right because buttons are added and removed only at the end.
    connect(b, &QRadioButton::clicked, this, [this, i] { emit clicked(i); });
    buttons_.push_back(b);
  }
  // With index 3 chosen and the list cut to two texts, 3 < 2 fails and no button stays checked.
  setItemIndex(chosen < count() ? chosen : -1);
}

QStringList TRadioGroup::items() const {
  QStringList list;
  for (const QRadioButton* b : buttons_) list << b->text();
  return list;
}

}  // namespace logic
