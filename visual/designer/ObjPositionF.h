#pragma once
// TObjPositionF, "Position und Grösse": the exact position and size of one
// element, and for a picture whether it is stretched. No behaviour of its
// own: the designer fills and reads it.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace designer {

class TObjPositionF : public QDialog {
  Q_OBJECT

 public:
  explicit TObjPositionF(QWidget* owner = nullptr);

  QLabel* ObjNameLb;
  QSpinBox* XPosSE;
  QSpinBox* YPosSE;
  QSpinBox* WidthSE;
  QSpinBox* HeightSE;
  QCheckBox* StretchCB;
  QPushButton* OKBt;
};

}  // namespace designer
