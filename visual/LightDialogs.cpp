/*
 * Keeps one hook pointer for the whole program; a later install replaces the earlier one.
 */
#include "visual/LightDialogs.h"

namespace visual {

namespace {

LightDialogHook*& hook() {
  static LightDialogHook* h = nullptr;
  return h;
}

}  // namespace

LightDialogHook* InstalledLightDialogHook() {
  return hook();
}
void InstallLightDialogHook(LightDialogHook* h) {
  hook() = h;
}

}  // namespace visual
