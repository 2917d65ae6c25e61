// RadioConf: editor of the BidCoS service's "bidcos.conf". No arguments.
#include <QApplication>

#include "platform/qt/UserPrompt.h"
#include "radioconf/RadioConfigF.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("RadioConfig"));
  platform::qt::MessageBoxPrompt prompt;
  radioconf::TRadioConfigF window(prompt);
  window.show();
  return app.exec();
}
