// Shows every element kind in its modes, for the real-window test.
#include <QApplication>

#include "visual/tests/gallery/Gallery.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget* window = visual::gallery::BuildGallery();
  window->show();
  return app.exec();
}
