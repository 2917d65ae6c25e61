#pragma once
// The info box: program name, version and release.
#include <QDialog>

namespace centralctl {

class TInfoF : public QDialog {
  Q_OBJECT

 public:
  explicit TInfoF(QWidget* parent = nullptr);

 public slots:
  void BitBtn1Click() { accept(); }
};

}  // namespace centralctl
