#pragma once
// "Objekt bearbeiten": the object editor. The page "Allgemein" (type, start
// value, description, flags, groups), the page "Makro" (own program and
// variables) and the pages that plug in (ObjDefPages.h). The window edits a
// working copy of the object: OK writes it back, Cancel and the close box
// drop it (a rename is confirmed on its own and stays).
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "configurator/logic/ObjDefPages.h"
#include "configurator/logic/core/ObjectEditor.h"
#include "configurator/logic/core/ObjectType.h"
#include "configurator/model/Project.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QStringListModel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace platform {
class UserPort;
}
namespace platform::qt {
class GridEditors;
}
namespace shell {
class TExtMemo;
}

namespace logic {

class TEditMakroF;
class TExecSettings;

class TObjDefF : public QDialog {
  Q_OBJECT

 public:
  TObjDefF(model::Project& project, platform::UserPort& port, ObjDefPageFactories pages = {},
           QWidget* parent = nullptr);
  ~TObjDefF() override;

  // The opener's fields.
  model::TPSObj* AktObj = nullptr;
  StartRecord DefStart;
  std::int32_t AccessMask = 0;  // the shell's access-protection mask
  void SetViewAndVisuIdx(int mode, int visuIdx, int viewIdx);
  int ActViewIdx = -2, ActVisuIdx = -2;

  // The page index the last editor ended on (program-wide).
  static int LastPage;

  // The rename input: caption, label and text in and out; false when
  // cancelled. The shell's input dialog by default.
  std::function<bool(std::string& text)> AskName;
  // The statement editor ("&Menü-Makro bearbeiten"): the program's one
  // editor when set (it belongs to this window only while it shows), else
  // one of this window's own, made on first use.
  TEditMakroF* SharedStatementEditor = nullptr;
  std::function<int(TEditMakroF&)> ExecStatementEditor;
  std::function<int(QDialog&)> ExecEditor;

  ObjectWorkingCopy* copy() { return copy_.get(); }
  QTabWidget* pages() const { return PageControl; }

 public slots:
  void OKBtnClick();
  void CancelBtnClick();
  void HelpBtnClick();
  void PageControlChange();
  void ChangeNameBtClick();
  void ObjDescrEdtExit();
  void XYPanelDblClick();
  void UnUsedCBClick();
  void GroupsCBSelect();
  void DelGroupBtClick();
  void ObjTypBoxChange();
  // The program page.
  void MakroMenBtnClick();
  void AutoToManBtnClick();
  void ProgObjBtnClick();
  void ProgAnwBtnClick();
  void ProgLBClick();
  void ProgAnwLBClick();
  void EditBtnClick();
  void CloseMsgPanelBtClick();
  void ShowErrorPanel();
  void DelVarBtnClick();
  void VGridSelectCell(int row, int column);
  void VGridExit();

 protected:
  void setVisible(bool visible) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildGeneralPage(QWidget* page);
  void makeSpecialField();
  QWidget* buildMakroPage();
  // Makes the program page's controls once and loads them.
  void ensureMakroPage();
  void loadMakroPage();
  void formShow();
  void loadFields();
  void evaluateType(bool first);
  void showEvaluation(const TypeEvaluation& e);
  void typeChosenByPage(const std::string& type);
  void storeAll();
  void LoadAnwList();
  void StoreAnwList();
  void loadVarGrid();
  std::vector<VarRow> varRows() const;
  void showCursorPos();
  void insertIntoMemo(const QString& text);
  void memoPopup(const QPoint& at);
  void placeVarChooser(int column, int row);
  void varTypChanged();
  void varChooserLeft(QComboBox* box);
  void varKey(bool forward);
  void selectMemoLine(int line);
  void selectMemoAt(int charPos);
  bool programEventFilter(QObject* watched, QEvent* event);
  void focusChanged(QWidget* old, QWidget* now);
  bool programPageActive() const;
  void selectPage(ObjPage page);
  void selectType(const std::string& type);

  model::Project& project_;
  platform::UserPort& port_;
  std::unique_ptr<ObjectWorkingCopy> copy_;
  ObjDefPageFactories factories_;
  std::unique_ptr<ObjDefPage> timePage_, visualPage_, hardwarePanel_;
  std::unique_ptr<TEditMakroF> statementEditor_;
  TExecSettings* exec_ = nullptr;    // interval and events
  QFormLayout* typeForm_ = nullptr;  // type, start value, special field, input

  // Marks and state of the design.
  bool FirstEntry = false;
  bool AnwError = false;
  bool shown_ = false;
  bool opening_ = false;         // within formShow
  bool makroBuilt_ = false;      // the program page's controls exist
  bool startEvaluated_ = false;  // the start value box was set by a type evaluation
  StartPage start_;
  bool typeRefused_ = false;
  std::vector<std::string> typeNames_;  // the type box's entries as made
  std::string AktObjTyp, LastObjType, OldType, MrkTypInfo;
  char MrkObjArt = ' ';
  std::vector<std::string> MrkAuto;
  int AktVGCol = 0, AktVGRow = 1;
  bool syncing_ = false;
  SpecialField special_ = SpecialField::None;

  QLabel* ObjNamLb = nullptr;
  QPushButton* ChangeNameBt = nullptr;
  QTabWidget* PageControl = nullptr;
  QWidget* GeneralPg = nullptr;
  QWidget* MakroPg = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* HelpBtn = nullptr;
  // "Allgemein"
  QComboBox* ObjTypBox = nullptr;
  QComboBox* StartObjCBox = nullptr;
  QLabel* StartLb = nullptr;
  // Made when a type first has a special field.
  QLabel* SpecialActionLb = nullptr;
  QLineEdit* SpecialActionEd = nullptr;
  QFrame* XYPanel = nullptr;
  QLineEdit* ObjDescrEdt = nullptr;
  QLabel* VUnitLb = nullptr;
  QLineEdit* edVUnit = nullptr;
  QFrame* pnSpecVals = nullptr;
  QLineEdit* edLocation = nullptr;
  QLineEdit* edRoomCode = nullptr;
  QLineEdit* edTypeCode = nullptr;
  QCheckBox* ObjActiveCB = nullptr;
  QCheckBox* ObjvisibleCB = nullptr;
  QCheckBox* DoBeepCB = nullptr;
  QCheckBox* UnUsedCB = nullptr;
  QCheckBox* HistoryCB = nullptr;
  QComboBox* InputTypeCB = nullptr;
  QComboBox* GroupsCB = nullptr;
  QListWidget* GroupLB = nullptr;
  QPushButton* DelGroupBt = nullptr;
  // "Makro"
  shell::TExtMemo* AnwMBox = nullptr;
  QListWidget* AutoAnwLB = nullptr;
  QPushButton* AutoToManBtn = nullptr;
  QPushButton* MakroMenBtn = nullptr;
  QPushButton* ProgObjBtn = nullptr;
  QPushButton* ProgAnwBtn = nullptr;
  QPushButton* EditBtn = nullptr;
  QListView* ProgLB = nullptr;  // over ProgEntries
  QStringListModel* ProgEntries = nullptr;
  QListWidget* ProgAnwLB = nullptr;
  QLabel* CursorPosLb = nullptr;
  QFrame* PgmErrPn = nullptr;
  QLabel* PgmErrLb = nullptr;
  QPushButton* CloseMsgPanelBt = nullptr;
  QFrame* VarDefPn = nullptr;
  QTableWidget* VGrid = nullptr;
  QComboBox* VarTypCBox = nullptr;
  QComboBox* StartwCBox = nullptr;
  QPushButton* DelVarBtn = nullptr;
  QMenu* PopupMenu1 = nullptr;
  platform::qt::GridEditors* gridEditors_ = nullptr;
  bool inGridExit_ = false;
};

}  // namespace logic
