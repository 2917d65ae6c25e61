// Test-only host for the real-window tests: opens the look dialog in its
// defaults mode ("look"), the list-view dialog on a small project ("list")
// or the view designer on the test flat's "Wohnzimmer" with grid 10
// ("layout" report-file: after every mouse release the bounds of the
// view's elements go into the report file).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>
#include <cstring>
#include <memory>

#include "visual/Pictures.h"
#include "visual/designer/LayoutF.h"
#include "visual/designer/tests/LayoutFixture.h"

#include "configurator/model/Project.h"
#include "visual/designer/DefaultVisuF.h"
#include "visual/designer/ListViewDefF.h"

namespace {

// Writes the bounds of the designer's elements after each release.
class Reporter : public QObject {
 public:
  Reporter(designer::TLayoutF& form, QString file) : form_(form), file_(std::move(file)) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease) QTimer::singleShot(0, this, [this] { write(); });
    return false;
  }

 private:
  void write() {
    QFile f(file_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    for (model::TPSObj* o : form_.ViewObjects())
      if (QWidget* e = form_.Element(*o))
        f.write(QStringLiteral("%1 %2 %3\n")
                    .arg(QString::fromStdString(o->ObjNam))
                    .arg(e->x())
                    .arg(e->y())
                    .toUtf8());
  }
  designer::TLayoutF& form_;
  QString file_;
};

int runLayout(model::Project& project, const char* report) {
  const std::string pictures = QDir::homePath().toStdString() + "/pictures";
  QDir().mkpath(QString::fromStdString(pictures));
  designer::testing::WriteFlatPictures(pictures);
  visual::SetPictureFolder(pictures);
  designer::testing::LoadFlat(project, pictures);
  project.Einst.GridSize = 10;
  project.Einst.VisuScreenX = 640;
  project.Einst.VisuScreenY = 400;
  designer::testing::RecordingHost host;
  designer::TLayoutF form(project, host);
  form.ANam = "Wohnzimmer";
  form.Init(project.ViewList.indexOf("Wohnzimmer"));
  form.setGeometry(40, 40, 700, 520);
  Reporter reporter(form, QString::fromLocal8Bit(report));
  qApp->installEventFilter(&reporter);
  form.show();
  return qApp->exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  model::Project project;
  if (argc > 2 && std::strcmp(argv[1], "layout") == 0) return runLayout(project, argv[2]);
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
