#pragma once
// The tool's info dialog: name and version.
#include <QDialog>

namespace radioconf {

class TInfoF : public QDialog {
  Q_OBJECT

 public:
  explicit TInfoF(QWidget* parent = nullptr);

 public slots:
  void OKBtClick() { accept(); }
};

}  // namespace radioconf
