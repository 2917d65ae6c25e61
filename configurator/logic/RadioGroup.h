#pragma once
// A titled group of radio buttons chosen by index, -1 for none; clicked
// reports the user's choice only.
#include <QGroupBox>
#include <QStringList>
#include <vector>

class QRadioButton;
class QVBoxLayout;

namespace logic {

class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  TRadioGroup(const char* name, const QString& title, const QStringList& items, QWidget* parent = nullptr);
  int count() const { return static_cast<int>(buttons_.size()); }
  QRadioButton* button(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }
  int itemIndex() const;
  void setItemIndex(int i);
  // The entries; the chosen index stays when it still exists.
  void setItems(const QStringList& items);
  QStringList items() const;

 signals:
  void clicked(int index);

 private:
  QVBoxLayout* layout_;
  std::vector<QRadioButton*> buttons_;
};

}  // namespace logic
