#pragma once
// "Bild auswählen": one picture from the program's icon catalogue or from a
// picture file. Kept for the whole run; the catalogue is loaded once.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "configurator/model/Project.h"

class QLabel;
class QListWidget;
class QPushButton;
namespace visual {
class TImage;
}

namespace logic {

class TSelPictureF : public QDialog {
  Q_OBJECT

 public:
  explicit TSelPictureF(model::Project& project, QWidget* parent = nullptr);

  std::string Path;                   // the picture folder
  std::string PictureName;            // in and, after OK, out
  std::vector<std::string> TempList;  // resource names at the list's indexes
  // The file dialog (a seam for tests): the chosen file, empty on cancel.
  std::function<std::string(const std::string& folder, const std::string& name)> ChooseFile;

 public slots:
  void PictBoxLBClick();
  void FromFileBtnClick();
  // A chosen file taken as the picture; false (with the message) for a
  // file of another kind.
  bool TakeFile(const std::string& file);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  model::Project& project_;
  QListWidget* PictBoxLB;
  visual::TImage* StateImage;
  QLabel* FileLb;
};

}  // namespace logic
