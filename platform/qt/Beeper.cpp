/*
 * Rings the application's bell for either kind; g_current is never null, since installing null
 * selects g_system again.
 */
#include "platform/qt/Beeper.h"

#include <QApplication>

namespace platform::qt {

namespace {
Beeper g_system;
Beeper* g_current = &g_system;
}  // namespace

void Beeper::beep(Beep) {
  QApplication::beep();
}

Beeper& Beeper::current() {
  return *g_current;
}

void Beeper::install(Beeper* beeper) {
  g_current = beeper ? beeper : &g_system;
}

}  // namespace platform::qt
