#pragma once
// The test-only gallery: every element kind in its modes in one window.
#include <QWidget>

namespace visual::gallery {

QWidget* BuildGallery();

}  // namespace visual::gallery
