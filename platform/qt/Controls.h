#pragma once
// The one set of helpers with which the windows make their controls and lay
// them out. Every control carries a name (its objectName, by which tests
// find it; unique within its window and saying what it holds). Forms are
// laid out with Qt layouts: a size of the design is a minimum size, never
// a fixed one, and texts use the system font, so German texts and other
// fonts never clip.
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringListModel>
#include <initializer_list>

namespace platform::qt {

template <class T>
T* named(T* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

// The system font at a size of the design (a design's font name, such as
// "Tahoma" or "Arial", is not taken: Linux lacks it).
inline QFont systemFont(int pixelSize, bool bold = false) {
  QFont font = QApplication::font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// The design's size of a control or window as its minimum.
template <class T>
T* atLeast(T* control, int width, int height) {
  control->setMinimumSize(width, height);
  return control;
}

inline QLabel* label(const char* name, const QString& text, QWidget* buddy = nullptr) {
  auto* l = named(new QLabel(text), name);
  if (buddy) l->setBuddy(buddy);
  return l;
}

// A push button that does not take Enter for itself (dialogs set their
// default button explicitly).
inline QPushButton* button(const char* name, const QString& text) {
  auto* b = named(new QPushButton(text), name);
  b->setAutoDefault(false);
  return b;
}

inline QCheckBox* checkBox(const char* name, const QString& text) {
  return named(new QCheckBox(text), name);
}

inline QLineEdit* lineEdit(const char* name) {
  return named(new QLineEdit, name);
}

// Gives its drop-down the size of its entries from the drop-down's first
// polish on, before it is first laid out and shown: that size policy makes
// the box's list view at once, which a window need not wait for while it
// is made.
class AdjustToContentsOnPolish : public QObject {
 public:
  explicit AdjustToContentsOnPolish(QComboBox* box) : QObject(box) { box->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish && watched == parent()) {
      auto* box = static_cast<QComboBox*>(watched);
      box->removeEventFilter(this);
      box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      deleteLater();
    }
    return false;
  }
};

// A drop-down list (no free text) with its entries.
inline QComboBox* dropDown(const char* name, const QStringList& items) {
  auto* c = named(new QComboBox, name);
  c->addItems(items);
  new AdjustToContentsOnPolish(c);
  return c;
}

// A drop-down list whose entries are one list of texts: a long list is set
// at once, without an item object for each entry.
inline QComboBox* listDropDown(const char* name) {
  auto* c = dropDown(name, {});
  c->setModel(new QStringListModel(c));
  return c;
}

// The box's entries become these; the current entry is none.
inline void setListItems(QComboBox* box, const QStringList& items) {
  if (auto* model = qobject_cast<QStringListModel*>(box->model())) {
    model->setStringList(items);
    box->setCurrentIndex(-1);
  } else {
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
  }
}

inline QGroupBox* group(const char* name, const QString& title = {}) {
  return named(new QGroupBox(title), name);
}

// Label above field, as the designs stack them; the label is the field's
// buddy, so its mnemonic reaches the field.
inline QVBoxLayout* labelled(QLabel* caption, QWidget* field) {
  auto* box = new QVBoxLayout;
  box->setSpacing(2);
  caption->setBuddy(field);
  box->addWidget(caption);
  box->addWidget(field);
  return box;
}

// Layouts over widgets and nested layouts; nullptr entries become stretch.
struct Item {
  Item(QWidget* w) : widget(w) {}
  Item(QLayout* l) : layout(l) {}
  Item(std::nullptr_t) {}
  QWidget* widget = nullptr;
  QLayout* layout = nullptr;
};

inline void addItems(QBoxLayout* box, std::initializer_list<Item> items) {
  for (const Item& i : items) {
    if (i.widget)
      box->addWidget(i.widget);
    else if (i.layout)
      box->addLayout(i.layout);
    else
      box->addStretch(1);
  }
}

inline QVBoxLayout* column(std::initializer_list<Item> items) {
  auto* box = new QVBoxLayout;
  addItems(box, items);
  return box;
}

inline QHBoxLayout* row(std::initializer_list<Item> items) {
  auto* box = new QHBoxLayout;
  addItems(box, items);
  return box;
}

// A row of buttons in the platform's order, each with its role.
inline QDialogButtonBox* buttonRow(
    const char* name, std::initializer_list<std::pair<QPushButton*, QDialogButtonBox::ButtonRole>> buttons) {
  auto* box = named(new QDialogButtonBox, name);
  for (const auto& [b, role] : buttons) box->addButton(b, role);
  return box;
}

// Windows that still place their controls by the design's coordinates
// (until they move to layouts): name and geometry.
template <class T>
T* placed(T* control, const char* name, QRect geometry) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

inline QLabel* placedLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  return placed(new QLabel(text, parent), name, geometry);
}

inline QPushButton* placedButton(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  auto* b = placed(new QPushButton(text, parent), name, geometry);
  b->setAutoDefault(false);
  return b;
}

inline QCheckBox* placedCheckBox(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  return placed(new QCheckBox(text, parent), name, geometry);
}

}  // namespace platform::qt
