#pragma once
// The client's element factory: the element control of one placement,
// built from the element choice, with its look, its kind settings and its
// events wired to the operating handlers.
#include <QWidget>

#include "visuclient/core/ElementChoice.h"
#include "visuclient/ui/ElementHandlers.h"

namespace visu {

struct ElementContext {
  QWidget* parent = nullptr;  // the scrolled area
  ElementHandlers* handlers = nullptr;
  bool deactivateHints = false;
  char decimalSep = ',';
};

// The element, placed and shown unless the object is invisible; none for
// a choice without element.
QWidget* CreateElementControl(const ElementContext& ctx, const TPSObj& obj, const TObjView& placement,
                              const ElementChoice& c);

}  // namespace visu
