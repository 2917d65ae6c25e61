#pragma once
// What the picture windows share: a state picture reference shown in a
// picture control, and a label's text shortened to the label's width.
#include <QLabel>
#include <string>
#include <string_view>

#include "visual/Image.h"

namespace logic {

// Clears the control, then shows the reference (files without a folder
// from folder); false when nothing could be shown.
bool ShowReference(visual::TImage* image, std::string_view reference, std::string_view folder);
// The text shortened with an ellipsis (in the middle for paths).
void SetElided(QLabel* label, const std::string& text, bool path);

}  // namespace logic
