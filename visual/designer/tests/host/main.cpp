// Test-only host for the real-window tests: opens the look dialog in its
// defaults mode ("look") or the list-view dialog on a small project ("list").
#include <QApplication>
#include <QTableWidget>
#include <cstring>
#include <memory>

#include "configurator/model/Project.h"
#include "visual/designer/DefaultVisuF.h"
#include "visual/designer/ListViewDefF.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  model::Project project;
  const bool list = argc > 1 && std::strcmp(argv[1], "list") == 0;
  if (!list) {
    designer::TDefaultVisuF look(&project);
    look.Mode = 1;
    look.show();
    return app.exec();
  }
  for (const char* name : {"Licht", "Pumpe"}) {
    auto o = std::make_unique<model::TPSObj>();
    o->ObjNam = name;
    o->ObjArt = 'U';
    project.ObjList.add(name, std::move(o));
  }
  model::TListViewInfo info;
  info.ColCount = 3;
  info.RowCount = 3;
  info.Headlines = "Name;Wert;Stand;";
  info.ObjectList = {"O;Licht;1;0;", "O;Pumpe;1;0;"};
  QTableWidget preview;  // the designer's grid, not shown here
  designer::TListViewDefF dialog(&project);
  dialog.Init(&info, &preview);
  dialog.show();
  return app.exec();
}
