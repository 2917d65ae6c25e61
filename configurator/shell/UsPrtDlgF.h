#pragma once
// "Drucken": prints the objects or the modules of the project, all or the
// marked ones, with the parts of each object the user checks.
#include <QCheckBox>
#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "configurator/shell/core/Printout.h"
#include "configurator/shell/core/Seams.h"
#include "platform/UserPort.h"

namespace shell {

class TUsPrtDlgF : public QDialog {
  Q_OBJECT

 public:
  // files chooses the font; without it FontBtn stays hidden.
  TUsPrtDlgF(const model::Project& project, platform::UserPort& port, FileChooser* files,
             QWidget* parent = nullptr);
  ~TUsPrtDlgF() override;

  // The printer setup dialog; by default the platform's.
  std::function<bool(QPrinter&)> setupPrinter;
  QPrinter& printer() { return *printer_; }
  QFont AktPrtFont;  // empty family until chosen or first printed

  // What PrintBtn prints now.
  PrintChoice choice() const;
  // PrintBtnClick; false when the job could not start.
  bool print();

  QTabWidget* PageControl;
  QWidget *ObjPage, *Modulpage;
  QListWidget *ObjListBox, *ModListBox;
  QPushButton *PrintersetupBtn, *FontBtn, *PrintBtn, *OKBtn;
  QCheckBox *PrtAktEintrCB, *PrtObjDefCB, *PrtMakroCB, *PrtHdwCB, *PrtRoomCB, *PrtNoteCB;
  QGroupBox* ObjGB;

 private:
  void chooseFont();

  const model::Project& project_;
  platform::UserPort& port_;
  FileChooser* files_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace shell
