// RadioConf: editor of the BidCoS service's "bidcos.conf". No arguments.
#include <QApplication>

#include "platform/qt/QtUserPort.h"
#include "radioconf/RadioConfigF.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("RadioConfig"));
  platform::qt::QtUserPort port;
  radioconf::TRadioConfigF window(port);
  port.setWindow(&window);
  window.show();
  return app.exec();
}
