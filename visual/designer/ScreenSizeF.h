#pragma once
// TScreenSizeF, "Bildschirmgrösse Visualisierung": the visualisation's
// screen size in two spin edits, with a list of common sizes. OK stores it
// into the program settings.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "configurator/model/Records.h"

namespace designer {

class TScreenSizeF : public QDialog {
  Q_OBJECT

 public:
  explicit TScreenSizeF(model::TEinstData& einst, QWidget* owner = nullptr);

  QLabel* Label1;
  QSpinBox* xvalSE;
  QLabel* Label3;
  QSpinBox* yvalSE;
  QLabel* Label2;
  QComboBox* ScreenSizeCB;
  QPushButton* OKBt;

 public slots:
  void ScreenSizeCBSelect(int index);
  void OKBtClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  model::TEinstData& einst_;
};

}  // namespace designer
