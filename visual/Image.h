#pragma once
// The picture control: a picture drawn centred, unstretched when it fits
// and stretched with its proportions when it does not (Proportional), or
// stretched to the control (Stretch); transparent parts show the parent.
#include <QImage>
#include <QWidget>
#include <functional>

namespace visual {

class TImage : public QWidget {
 public:
  explicit TImage(QWidget* owner = nullptr);

  QImage Picture;
  bool Center = true;
  bool Proportional = true;
  bool Stretch = false;
  bool Transparent = true;
  std::function<void()> OnClick;
  std::function<void()> OnMouseUp;

  void SetPicture(const QImage& picture);
  // Where the picture is drawn within the control.
  QRect PictureRect() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// TPSImage: a picture element with its object index and a picture kept
// for its owner.
class TPSImage : public TImage {
 public:
  using TImage::TImage;
  int ObjIdx = 0;
  QImage MemPicture;
};

}  // namespace visual
