/*
 * Puts a picture reference into a picture control, and a text cut to fit into a label.
 */
#include "configurator/logic/PictureSupport.h"

#include <QFontMetrics>

#include "configurator/logic/DialogSupport.h"
#include "visual/Pictures.h"

namespace logic {

bool ShowReference(visual::TImage* image, std::string_view reference, std::string_view folder) {
  image->SetPicture(QImage());
  QImage picture = visual::StatePictureImage(reference, folder, visual::clBlue, true);
  if (picture.isNull()) return false;
  image->Transparent = true;
  image->SetPicture(picture);
  return true;
}

void SetElided(QLabel* label, const std::string& text, bool path) {
  const QString full = q(text);
  label->setToolTip(full);
  // The floor of 40 pixels leaves room for some text while the label is still narrower; the
  // tooltip keeps the full text.
  label->setText(
      QFontMetrics(label->font())
          .elidedText(full, path ? Qt::ElideMiddle : Qt::ElideRight, std::max(label->width(), 40)));
}

}  // namespace logic
