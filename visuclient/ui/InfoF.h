#pragma once
// The about box: program name, version, release and the maker's page.
#include <QDialog>

namespace visu {

inline constexpr const char* kMakerPage = "http://www.velmorandi.de";

class TInfoF : public QDialog {
  Q_OBJECT

 public:
  explicit TInfoF(QWidget* parent = nullptr);

 public slots:
  void OKBtClick() { accept(); }
};

}  // namespace visu
