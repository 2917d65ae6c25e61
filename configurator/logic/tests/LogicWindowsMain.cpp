// Test launcher: loads a project file and opens one window of the logic
// editor on it. Arguments: the project file and the window's class name.
#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "configurator/logic/AnwSimF.h"
#include "configurator/logic/Astro1F.h"
#include "configurator/logic/EMailCfgF.h"
#include "configurator/logic/EditMakroF.h"
#include "configurator/logic/EditorF.h"
#include "configurator/logic/GetBitmapF.h"
#include "configurator/logic/HardwarePanel.h"
#include "configurator/logic/MakroSelectFileF.h"
#include "configurator/logic/MakroTimesF.h"
#include "configurator/logic/MakroWaitF.h"
#include "configurator/logic/ObjActionF.h"
#include "configurator/logic/ObjDefF.h"
#include "configurator/logic/SelPictureF.h"
#include "configurator/logic/SelectMakroF.h"
#include "configurator/logic/SendEmailF.h"
#include "configurator/logic/TimeTablePage.h"
#include "configurator/logic/TypDefF.h"
#include "configurator/logic/VisuPage.h"
#include "configurator/logic/WennBedF.h"
#include "configurator/logic/core/DisplayTypes.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/TypeTables.h"
#include "platform/qt/QtUserPort.h"

// Returns 2 for a wrong argument count, for an unknown window name and when the object a window
// needs is absent; otherwise it returns the result of the event loop. Branches that take the first
// object test for an empty ObjList in their condition, so with an empty project they fall through
// to the "no window" message.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: LogicWindows <project file> <window class>\n");
    return 2;
  }
  // Declared before the project, which is given a pointer to it below, so the port is destroyed
  // after the project.
  platform::qt::QtUserPort port;
  model::Project project;
  project.setPrompt(&port);
  model::LoadBuiltInTypes(project);
  model::LoadProjectFile(project, argv[1]);
  const std::string window = argv[2];
  std::unique_ptr<QDialog> dialog;
  logic::TSelPictureF pictures(project);
  if (window == "TWennBedF") {
    auto d = std::make_unique<logic::TWennBedF>(project, port);
    d->Init("");
    dialog = std::move(d);
  } else if (window == "TObjActionF" && !project.ObjList.empty()) {
    auto d = std::make_unique<logic::TObjActionF>(project, port);
    model::PPSObj obj = project.ObjList[0].obj;
    // The first object is used whatever its kind. The last argument is the old statement; empty
    // means the window opens without one.
    d->Init(nullptr, obj, obj->ObjNam, "");
    dialog = std::move(d);
  } else if (window == "TMakroWaitF") {
    auto d = std::make_unique<logic::TMakroWaitF>();
    d->Init("");
    dialog = std::move(d);
  } else if (window == "TSendEmailF") {
    auto d = std::make_unique<logic::TSendEmailF>(port);
    d->Init("");
    dialog = std::move(d);
  } else if (window == "TSelectMakroF") {
    auto d = std::make_unique<logic::TSelectMakroF>(project);
    d->Init(1, "", "");
    dialog = std::move(d);
  } else if (window == "TMakroSelectFileF") {
    auto d = std::make_unique<logic::TMakroSelectFileF>(port, project.Einst.SysLibDAT);
    d->Init(1, "");
    dialog = std::move(d);
  } else if (window == "TEditMakroF" && !project.ObjList.empty()) {
    auto d = std::make_unique<logic::TEditMakroF>(project, port);
    // The first object is the fallback. The loop replaces it with the first object of kind 'M' and
    // stops there, so later macros don't matter.
    d->AktObjP = project.ObjList[0].obj;
    for (const auto& e : project.ObjList)
      if (e.obj && e.obj->ObjArt == 'M') {
        d->AktObjP = e.obj;
        break;
      }
    d->Init0();
    d->Init();
    dialog = std::move(d);
  } else if (window == "TObjDefF" && !project.ObjList.empty()) {
    // On the page "Makro" of the first macro.
    auto d = std::make_unique<logic::TObjDefF>(project, port);
    // Same choice as for TEditMakroF: the first object unless a macro is found.
    d->AktObj = project.ObjList[0].obj;
    for (const auto& e : project.ObjList)
      if (e.obj && e.obj->ObjArt == 'M') {
        d->AktObj = e.obj;
        break;
      }
    // The start page is set before SetViewAndVisuIdx. Here 2 stands for the page "Makro"; the next
    // branch uses 1 for "Allgemein".
    d->DefStart.Page = 2;
    d->SetViewAndVisuIdx(0, -2, -2);
    dialog = std::move(d);
  } else if (window == "TObjDefF-Allgemein" && !project.ObjList.empty()) {
    // The first object on the page "Allgemein" with the hardware panel.
    logic::ObjDefPageFactories pages;
    // Just the hardware factory is filled in; the other members of pages keep their defaults.
    pages.hardware = logic::HardwarePanelFactory();
    auto d = std::make_unique<logic::TObjDefF>(project, port, pages);
    d->AktObj = project.ObjList[0].obj;
    d->DefStart.Page = 1;
    d->SetViewAndVisuIdx(0, -2, -2);
    dialog = std::move(d);
  } else if (window == "TAstro1F") {
    dialog = std::make_unique<logic::TAstro1F>(project.Astro, port);
  } else if (window == "TEMailCfgF") {
    // The user panel is hidden while authentication is off, so it is switched on before the window
    // is built from these settings.
    project.MailData.Authenticate = true;
    dialog = std::make_unique<logic::TEMailCfgF>(project.MailData);
  } else if (window == "TObjDefF-Visualisierung") {
    // The first typed device on the page "Visualisierung": a picture form
    // placed in a view, with a picture for each of its first two states.
    model::TPSObj* obj = nullptr;
    // Takes the first object of kind 'U' and skips entries without an object. If there is none,
    // the program ends with 2 and prints nothing.
    for (const auto& e : project.ObjList)
      if (e.obj && e.obj->ObjArt == 'U') {
        obj = e.obj;
        break;
      }
    if (!obj) return 2;
    auto view = std::make_unique<model::TViewInfo>();
    view->Name = "Erdgeschoss";
    // The list key, the view's Name and the first field of the Plan entry below are the same text,
    // which ties the placement to this view.
    project.ViewList.add("Erdgeschoss", std::move(view));
    // The type name comes first, then one picture reference for each state: an object of type
    // Licht gets "Licht;1B:RUP_BulbSa;2B:RUP_BulbSe".
    obj->TypInfoB = obj->ObjTyp + ";1B:RUP_BulbSa;2B:RUP_BulbSe";
    int width = 0, height = 0;
    model::SetDefaultVisuForm(project, *obj, 0, "Bild", 'I', true, width, height);
    // Replaces any placements from the project file with a single one. "Bild" must be the name of
    // the form defined in the line above.
    obj->Plan = {{"Erdgeschoss", "Bild", 5, 5, 64, 64}};
    logic::ObjDefPageFactories pages;
    pages.visual = logic::VisuPageFactory(pictures);
    pages.timeTable = logic::TimeTablePageFactory();
    auto d = std::make_unique<logic::TObjDefF>(project, port, pages);
    d->AktObj = obj;
    // Index 0 for both the view and the form; the branches that open other pages pass -2 for both.
    d->SetViewAndVisuIdx(0, 0, 0);
    dialog = std::move(d);
  } else if (window == "TObjDefF-Zeit-Tabelle") {
    // The first switch on the page "Zeit-Tabelle" with two switching times.
    model::PPSObj obj = project.ObjList.find("Flurlicht");
    if (!obj) return 2;
    // Fields are separated by semicolons: action, days, time and a fourth field. The second entry
    // has the word Sonnenuntergang in place of a clock time and leaves the fourth field empty. Any
    // list from the project file is replaced.
    obj->TimeTabList = std::make_unique<std::vector<std::string>>(std::vector<std::string>{
        "an;Montag-Freitag;07:00:00;00:10:00", "aus;Samstag/Sonntag;Sonnenuntergang;"});
    logic::ObjDefPageFactories pages;
    pages.timeTable = logic::TimeTablePageFactory();
    auto d = std::make_unique<logic::TObjDefF>(project, port, pages);
    d->AktObj = obj;
    logic::TObjDefF* form = d.get();
    // A timer of 0 fires once the event loop runs, so the page is switched after the window has
    // been shown. With form as the context object, Qt drops the call if the window is destroyed
    // first.
    QTimer::singleShot(0, form, [form] {
      // Found by object name; if there is no such page, the window stays on the page it opened
      // with.
      if (QWidget* page = form->findChild<QWidget*>("TimeTabPg")) form->pages()->setCurrentWidget(page);
    });
    dialog = std::move(d);
  } else if (window == "TAnwSimF") {
    dialog = std::make_unique<logic::TAnwSimF>(project, port);
  } else if (window == "TMakroTimesF") {
    dialog = std::make_unique<logic::TMakroTimesF>(project, port);
  } else if (window == "TTypDefF") {
    // A user type "Aaa-Tor" (listed first) with pictures for two of its three states.
    auto t = std::make_unique<model::TStrObj>(model::TStrObj{"Aaa-Tor;1Z:zu;2Z:halb;3Z:auf;", 2});
    project.TypDefList.add("Aaa-Tor", std::move(t));
    auto b = std::make_unique<model::TStrObj>(model::TStrObj{"Aaa-Tor;1B:RUP_Door_1;3B:RUP_Door_3", 2});
    project.TypDefBList.add("Aaa-Tor", std::move(b));
    dialog = std::make_unique<logic::TTypDefF>(project, pictures);
  } else if (window == "TGetBitmapF") {
    auto d = std::make_unique<logic::TGetBitmapF>(project, pictures);
    d->SetType(logic::kAllDisplayTypes, 0);
    d->setWindowTitle(QString::fromUtf8("Objektdarstellung f\u00fcr Flur ausw\u00e4hlen"));
    dialog = std::move(d);
  } else if (window == "TEditorF") {
    auto d = std::make_unique<logic::TEditorF>(project);
    dialog = std::move(d);
  } else {
    std::fprintf(stderr, "LogicWindows: no window %s\n", argv[2]);
    return 2;
  }
  port.setWindow(dialog.get());
  // show() doesn't block, so the event loop below drives the window. Qt ends that loop by default
  // when the last window closes, and the dialog is destroyed as main returns.
  dialog->show();
  return app.exec();
}
