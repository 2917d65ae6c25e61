// A test-only host of the switching-time dialog for the real-window test:
// one device object with two switching times, the dialog shown on its own.
#include <QApplication>
#include <memory>

#include "platform/qt/QtUserPort.h"
#include "visuclient/ui/ObjTimeTableF.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  visu::VisuModel model;
  auto obj = std::make_unique<visu::TPSObj>();
  obj->ObjIdxMain = 17;
  obj->ObjNam = "LICHT";
  obj->ValCode = 2;
  obj->TypInfo = "1Z:aus;2Z:ein;";
  model.AddObject(std::move(obj));
  platform::qt::QtUserPort port;
  visu::TObjTimeTableF dialog(model, port);
  port.setWindow(&dialog);
  dialog.AllData = "2;17;62&25200&0&ein;65&90002&0&aus;";
  if (!dialog.FormShow()) return 1;
  dialog.show();
  return app.exec();
}
