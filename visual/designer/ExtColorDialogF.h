#pragma once
// "Farbauswahl": a colour from the standard colour dialog, a system colour
// by name or a typed colour number. The caller sets AktColor, shows the
// dialog and reads AktColor after OK.
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <functional>
#include <optional>

#include "configurator/model/Records.h"
#include "visual/Panel.h"

namespace designer {

class TExtColorDialogF : public QDialog {
  Q_OBJECT

 public:
  explicit TExtColorDialogF(QWidget* owner = nullptr);
  ~TExtColorDialogF() override;

  model::Colour AktColor = model::clBtnFace;

  visual::TPanel* DemoPn;
  QComboBox* ColorSelCB;
  QPushButton* OKBt;
  QPushButton* CancelBt;

  // The standard colour dialog; none when it is cancelled (tests replace it).
  std::function<std::optional<QColor>(const QColor&)> PickColour;

  // Runs the dialog modally for a colour; none when it is cancelled.
  static std::optional<model::Colour> Choose(QWidget* owner, model::Colour colour);

 public slots:
  void DemoPnClick();
  void ColorSelCBChange();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showColour();
};

}  // namespace designer
