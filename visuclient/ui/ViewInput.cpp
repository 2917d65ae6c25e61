/*
 * Turns clicks, level reports, list-grid clicks and menu commands of a view window into changes of
 * the model's objects. A handler typically finds its object with objectAt, asks a rule whether
 * input is allowed on this view, changes the object directly or after a modal dialog, and has the
 * window show it. Dialogs and waits let events run, so the window can be closed in between;
 * closed_ is therefore tested again before the work goes on. Time tables go another way: their
 * text is fetched with one command, edited in a dialog and sent back with a second.
 */
#include "visuclient/ui/ViewInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QThread>

#include "configurator/shell/controls/EingabeF.h"
#include "platform/qt/QtText.h"
#include "visuclient/core/ClientSettings.h"
#include "visuclient/core/ObjTimeTable.h"
#include "visuclient/core/TimeTableCells.h"
#include "visuclient/ui/AnwSimTabF.h"
#include "visuclient/ui/MakroTimesTabF.h"
#include "visuclient/ui/ObjTimeTableF.h"
#include "visuclient/ui/ValueInputF.h"

namespace visu {
namespace {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;

}  // namespace

TViewInput::TViewInput(ViewWindowPort& window, VisuModel& model, ClientSettings& settings,
                       InputServices& services, ModalDialogs& dialogs)
    : window_(window), model_(model), settings_(settings), services_(services), dialogs_(dialogs) {
  ObjPopUpMn = new QMenu(window.windowWidget());
  ObjPopUpMn->setObjectName("ObjPopUpMn");
  TimeTableMp = ObjPopUpMn->addAction("Zeittabelle");
  TimeTableMp->setObjectName("TimeTableMp");
  // The window's widget owns the menu and is also the context of this connection, so both end with
  // it. The lambda uses this, so the handler object has to live as long as the action can fire.
  QObject::connect(TimeTableMp, &QAction::triggered, window.windowWidget(), [this] { TimeTableMpClick(); });
}

bool TViewInput::accepted(QDialog& dialog) {
  // Run stands first so that closed_ is read after the dialog has ended; Close may have been
  // called while it was open.
  return dialogs_.Run(dialog) == QDialog::Accepted && !closed_;
}

TPSObj* TViewInput::objectAt(int objIdx) {
  // Covers the closed window as well as a bad index, so one null test is enough for the callers.
  // With 10 objects, 0 to 9 are valid; -1 and 10 give null.
  if (closed_ || objIdx < 0 || objIdx >= model_.ObjectCount()) return nullptr;
  return &model_.Object(objIdx);
}

bool TViewInput::allObjects() const {
  return window_.allObjectsView();
}

QPoint TViewInput::elementPos(const TPSObj& obj, int dx, int dy, bool below) const {
  const int p = window_.placementOf(obj);
  // An object without a placement on this view has no element to start from, so dx and dy count
  // from the window's corner.
  if (p < 0) return window_.windowToGlobal(QPoint(dx, dy));
  const TObjView& pl = obj.Views[static_cast<std::size_t>(p)];
  auto* e = static_cast<QWidget*>(pl.VisuElement);
  // The live widget's geometry wins over the stored placement. An element at (100, 50) with height
  // 20 gives the paint box point (100, 70) for dx = dy = 0 and below set.
  const QRect g = e != nullptr ? e->geometry() : QRect(pl.Left, pl.Top, pl.Width, pl.Height);
  return window_.paintBoxToGlobal(QPoint(g.left() + dx, g.top() + dy + (below ? g.height() : 0)));
}

void TViewInput::InputObjValue(TPSObj& obj) {
  // The view's no-input mark does not count in the all-objects view.
  if (!allObjects() && FormNoInput(obj, window_.viewName())) return;
  if (window_.placementOf(obj) < 0) return;
  // Without a start value no form opens, but the object is still shown at the end.
  if (const std::optional<ValueInput> start = StartValueInput(obj, model_.Format)) {
    TValueInputF form(
        [this, &obj](const std::string& text) { return ValueInputError(obj, text, model_.Format); },
        window_.windowWidget());
    form.InpBez = fromCp1252(obj.ObjDescr);
    form.InpStr = fromCp1252(start->InpStr);
    form.InpArt = start->InpArt;
    // InitValue reads InpArt, so the fields are filled before it.
    form.InitValue();
    form.move(elementPos(obj, 0, 0, false));
    if (accepted(form)) ApplyValueInput(obj, toCp1252(form.InpStr), model_.Format);
    if (closed_) return;
  }
  window_.showObject(obj);
}

void TViewInput::stateChoice(TPSObj& obj, QPoint at) {
  shell::TEingabeF form(window_.windowWidget());
  form.InpArt = kInputChoice;
  form.InpAnz = kChoiceInpAnz;
  form.InpBez = fromCp1252(obj.ObjDescr);
  form.VarIdx = obj.ValDataList.empty() ? 0 : obj.ValDataList[0].Value.asInt();
  form.Init();
  // Init has set the form up for a choice; from here on the list holds only the state texts of
  // this object.
  form.UsrInpLBox->clear();
  for (const std::string& s : StateTexts(obj)) form.UsrInpLBox->addItem(fromCp1252(s));
  form.move(at);
  const int row = ChoiceRow(obj);
  // The list is shown (and its selection cleared) by the form's show; the
  // current state is selected after that.
  QMetaObject::invokeMethod(
      &form,
      [&form, row] {
        // A negative row means no state to mark and leaves the list unselected. The queued call is
        // tied to the form and is dropped should the form go first.
        if (row >= 0) form.UsrInpLBox->setCurrentRow(row);
      },
      Qt::QueuedConnection);
  // The callers test closed_ themselves after this, since a cancelled choice and a closed window
  // look the same here.
  if (accepted(form)) ApplyStateChoice(obj, form.InpWert);
}

void TViewInput::runInstruction(const ViewInstruction& i) {
  switch (i.What) {
    case ViewInstruction::FullScreen:
      window_.setFullScreen(true);
      break;
    case ViewInstruction::Window:
      window_.setFullScreen(false);
      break;
    case ViewInstruction::OpenView:
      services_.openView(i.View);
      break;
    case ViewInstruction::None:
      break;
  }
}

void TViewInput::TextPanelClick(int objIdx) {
  TPSObj* obj = objectAt(objIdx);
  if (obj == nullptr) return;
  switch (TextPanelClickAction(*obj, window_.viewName(), allObjects())) {
    case TextPanelAction::None:
      return;
    case TextPanelAction::Step:
      StepState(*obj);
      break;
    case TextPanelAction::Choice:
      stateChoice(*obj, elementPos(*obj, 0, 0, true));
      if (closed_) return;
      break;
    case TextPanelAction::Input:
      InputObjValue(*obj);
      // InputObjValue shows the object itself, so this case skips the showObject below.
      return;
  }
  window_.showObject(*obj);
}

void TViewInput::ObjPanelClick(int objIdx) {
  TPSObj* obj = objectAt(objIdx);
  if (obj == nullptr) return;
  if (!allObjects() && FormNoInput(*obj, window_.viewName())) return;
  // Decided once, before the object changes, because the answer is needed again after the step.
  const bool step = ObjPanelSteps(*obj, window_.viewName(), allObjects());
  if (step)
    StepState(*obj);
  else
    stateChoice(*obj, elementPos(*obj, 0, 0, true));
  if (closed_) return;
  window_.showObject(*obj);
  // Only a step can lead to an instruction, a choice does not. It is read from the object after
  // the step and run last, as it can switch the window's mode or open another view.
  if (step) runInstruction(TasterInstruction(*obj));
}

void TViewInput::GaugeClick(int objIdx) {
  TPSObj* obj = objectAt(objIdx);
  if (obj == nullptr) return;
  // Stricter than InputObjValue, which asks only for the no-input mark: outside the all-objects
  // view the object also needs a form on this view.
  if (!allObjects() &&
      (FormOnView(*obj, window_.viewName()) == nullptr || FormNoInput(*obj, window_.viewName())))
    return;
  InputObjValue(*obj);
}

void TViewInput::ButtonClick(int objIdx) {
  TPSObj* obj = objectAt(objIdx);
  if (obj == nullptr) return;
  if (obj->DoBeep) QApplication::beep();
  PressButton(*obj);
  // Read after PressButton, so the instruction follows from the object as the press left it.
  runInstruction(ButtonInstruction(*obj));
}

void TViewInput::RoomContrClick(int objIdx) {
  TPSObj* obj = objectAt(objIdx);
  if (obj == nullptr) return;
  const TVisuForm* f = FormOnView(*obj, window_.viewName());
  // f may be null in the all-objects view; it is looked at only outside that view. The dialog
  // opens 5 to the right of and 30 below the element's top left corner, so (100, 50) becomes (105,
  // 80).
  if (allObjects() || (f != nullptr && !f->NoInput)) OpenRoomContrWin(*obj, elementPos(*obj, 5, 30, false));
}

void TViewInput::FHTContrClick(int objIdx) {
  TPSObj* obj = objectAt(objIdx);
  if (obj == nullptr) return;
  const TVisuForm* f = FormOnView(*obj, window_.viewName());
  if (allObjects() || (f != nullptr && !f->NoInput)) OpenFHTContrWin(*obj, elementPos(*obj, 5, 30, false));
}

void TViewInput::OpenRoomContrWin(TPSObj& obj, QPoint at) {
  TRoomContrWinF dialog(model_.Format, window_.windowWidget());
  dialog.ObjNamLb->setText(fromCp1252(obj.ObjDescr));
  dialog.move(at);
  // Sollwert goes both ways: the object's set point before Init, the chosen one after OK. Cancel
  // leaves the object as it was.
  dialog.Sollwert = RadiatorValues(obj).Sollwert;
  dialog.Init();
  if (accepted(dialog)) {
    WriteRoomSetPoint(obj, dialog.Sollwert);
    window_.showObject(obj);
  }
}

void TViewInput::OpenFHTContrWin(TPSObj& obj, QPoint at) {
  TFHTContrWinF dialog(
      model_.Format, [this] { return services_.now(); }, window_.windowWidget());
  dialog.move(at);
  const RadiatorResult in = RadiatorValues(obj);
  dialog.Sollwert = in.Sollwert;
  dialog.AktFHTRec.CurTemp = in.CurTemp;
  dialog.AktFHTRec.Modus = in.Modus;
  dialog.AktFHTRec.Koffer = in.Koffer;
  dialog.Init(obj);
  if (accepted(dialog)) {
    // All four values are written back together, including those the user left alone, so each must
    // be filled from RadiatorValues before the dialog runs.
    WriteRadiator(
        obj, {dialog.Sollwert, dialog.AktFHTRec.CurTemp, dialog.AktFHTRec.Modus, dialog.AktFHTRec.Koffer});
    window_.showObject(obj);
  }
}

void TViewInput::JaloInput(int objIdx, int level, int levelSlats) {
  TPSObj* obj = objectAt(objIdx);
  // The level handlers write the reported values at once, without a dialog. Besides the view's
  // rule they pass on whether the window takes input at all.
  if (obj == nullptr || !LevelInputAllowed(*obj, window_.viewName(), window_.inputAllowed())) return;
  WriteBlinds(*obj, level, levelSlats);
}

void TViewInput::TrackPnlValChanged(double newVal, int backIdx) {
  // backIdx is the object's index, the same number the click handlers get as objIdx.
  TPSObj* obj = objectAt(backIdx);
  if (obj == nullptr || !LevelInputAllowed(*obj, window_.viewName(), window_.inputAllowed())) return;
  WriteSlider(*obj, newVal);
}

void TViewInput::DimmerValChanged(int state, double newVal, int colourTemp, int backIdx) {
  TPSObj* obj = objectAt(backIdx);
  if (obj == nullptr || !LevelInputAllowed(*obj, window_.viewName(), window_.inputAllowed())) return;
  WriteDimmer(*obj, state, newVal, colourTemp);
}

void TViewInput::ColorLightValChanged(int state, int colorMode, int bright, int hue, int sat, int colourTemp,
                                      int backIdx) {
  TPSObj* obj = objectAt(backIdx);
  if (obj == nullptr || !LevelInputAllowed(*obj, window_.viewName(), window_.inputAllowed())) return;
  WriteColorLight(*obj, state, colorMode, bright, hue, sat, colourTemp);
}

void TViewInput::ElementMouseDown(int objIdx, Qt::MouseButton button, QPoint globalPos) {
  if (button != Qt::RightButton) return;
  // Reset before the tests, so that a refused right click does not leave the object of an earlier
  // one as the menu's target.
  PopUpTag = -1;
  TPSObj* obj = objectAt(objIdx);
  if (obj == nullptr) return;
  const int p = window_.placementOf(*obj);
  if (p >= 0 && obj->Views[static_cast<std::size_t>(p)].ActVisuType == 'C') return;  // no object index
  if (!HasObjectPopup(*obj)) return;
  PopUpTag = objIdx;
  // popup returns at once, before anything is chosen; PopUpTag carries the object over to
  // TimeTableMpClick.
  ObjPopUpMn->popup(globalPos);
}

void TViewInput::TimeTableMpClick() {
  if (PopUpTag < 0) return;
  TPSObj* obj = objectAt(PopUpTag);
  if (obj == nullptr) return;
  // Copied because events run during the wait and the dialog, and another right click would change
  // PopUpTag. Guard.Sent must get the index whose table was sent.
  const int tag = PopUpTag;
  // Guard holds back a new request for an object whose table was sent shortly before.
  if (const std::int64_t wait = Guard.WaitMs(tag, services_.nowMs()); wait > 0) {
    const ModalDialogs::Hold hold(dialogs_);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    while (!closed_ && Guard.WaitMs(tag, services_.nowMs()) > 0) {
      // Keeps painting and other events going, but leaves user input out so that no second handler
      // starts from a click. Each turn takes about 20 ms for events at most and sleeps 20 ms, then
      // looks at the guard and closed_ again.
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
      QThread::msleep(20);
    }
    // Restored before the closed_ test, as the override cursor belongs to the whole application
    // and would outlast the return.
    QApplication::restoreOverrideCursor();
    if (closed_) return;
  }
  const std::optional<std::string> answer =
      services_.command(kCmdGetTimeTable, std::to_string(obj->ObjIdxMain));
  if (!answer) return;
  TObjTimeTableF dialog(model_, services_.port(), window_.windowWidget());
  dialog.AktObj = obj;
  dialog.AllData = *answer;
  dialog.ColCount = ObjTimeTable::ColumnsFor(*obj);
  // FormShow works on the fields set above; when it returns false the dialog is not run and
  // nothing is sent.
  if (!dialog.FormShow() || !accepted(dialog)) return;
  services_.command(kCmdSetTimeTable, SwitchingTimesToSend(dialog.AllData));
  Guard.Sent(tag, services_.nowMs());
}

void TViewInput::tableDialog(int getCode, int setCode, bool presence) {
  if (closed_) return;
  {
    const ModalDialogs::Hold hold(dialogs_);  // the loading waits
    services_.loadAllObjects();
  }
  // Tested again because the window may have been closed during the loading.
  if (closed_) return;
  const std::optional<std::string> answer = services_.command(getCode, "");
  // No answer means no dialog; an empty answer still opens one.
  if (!answer) return;
  // Takes the text out of the dialog's scope, so the dialog is gone before the table is sent.
  std::string result;
  if (presence) {
    TAnwSimTabF dialog(model_, services_.port(), window_.windowWidget());
    dialog.AllData = *answer;
    if (!dialog.FormShow() || !accepted(dialog)) return;
    result = dialog.AllData;
  } else {
    TMakroTimesTabF dialog(model_, services_.port(), window_.windowWidget());
    dialog.AllData = *answer;
    if (!dialog.FormShow() || !accepted(dialog)) return;
    result = dialog.AllData;
  }
  // An emptied table is sent too: the engine empties it for "0;".
  services_.command(setCode, TableToSend(result));
}

void TViewInput::PreSimMpClick() {
  tableDialog(kCmdGetPresenceSim, kCmdSetPresenceSim, true);
}

void TViewInput::MacroTimesMpClick() {
  tableDialog(kCmdGetMacroTimes, kCmdSetMacroTimes, false);
}

void TViewInput::ShowGridMouseMove(QPoint gridPos) {
  QTableWidget* grid = window_.listGrid();
  if (grid == nullptr) return;
  const GridArea area = window_.listGridArea();
  grid->viewport()->setCursor(area.Contains(gridPos.x(), gridPos.y()) ? Qt::PointingHandCursor
                                                                      : Qt::ArrowCursor);
}

void TViewInput::ShowGridMouseUp(QPoint gridPos) {
  QTableWidget* grid = window_.listGrid();
  if (closed_ || grid == nullptr) return;
  const GridArea area = window_.listGridArea();
  if (!area.Contains(gridPos.x(), gridPos.y())) return;
  // rowAt counts from the viewport, below the header, while gridPos counts from the grid's top.
  // With a header of 25, a y of 75 asks for 50. Below the last row it returns -1.
  const int row = grid->rowAt(gridPos.y() - grid->horizontalHeader()->height());
  if (row < 0) return;
  grid->setCurrentCell(row, 1);
  TPSObj* obj = model_.FindObject(window_.listGridObject(row));
  // Objects with HdwTyp 2 get past this test even when the window takes no input.
  if (obj != nullptr && obj->HdwTyp != 2 && !window_.inputAllowed()) {
    QApplication::beep();
    return;
  }
  // obj may be null here. The code after the two tests dereferences it, so the rule has to answer
  // null with Nothing or Beep.
  const GridClick action = GridClickAction(obj, window_.viewName());
  if (action == GridClick::Nothing) return;
  if (action == GridClick::Beep) {
    QApplication::beep();
    return;
  }
  const QRect cell = grid->visualRect(grid->model()->index(row, 1));
  const QPoint anchor = grid->viewport()->mapToGlobal(cell.topLeft());
  switch (action) {
    case GridClick::RoomDialog:
      OpenRoomContrWin(*obj, anchor);
      if (closed_) return;
      // Set after OK and cancel alike, in all three dialog cases; only the closed window skips it.
      obj->NewValue = true;
      break;
    case GridClick::RadiatorDialog:
      OpenFHTContrWin(*obj, anchor);
      if (closed_) return;
      obj->NewValue = true;
      break;
    case GridClick::Toggle:
      ToggleState(*obj);
      break;
    case GridClick::Choice:
      stateChoice(*obj, anchor);
      if (closed_) return;
      obj->NewValue = true;
      break;
    case GridClick::Input:
      // Without a start value the form is left out and the object is just shown again.
      if (const std::optional<ValueInput> start = StartGridInput(*obj, model_.Format)) {
        TValueInputF form(
            [this, obj](const std::string& text) { return GridInputError(*obj, text, model_.Format); },
            window_.windowWidget());
        form.InpBez = fromCp1252(obj->ObjDescr);
        form.InpStr = fromCp1252(start->InpStr);
        form.InpArt = start->InpArt;
        form.InitValue();
        form.move(anchor);
        if (accepted(form)) ApplyGridInput(*obj, toCp1252(form.InpStr), model_.Format);
        if (closed_) return;
      }
      break;
    default:
      break;
  }
  window_.showObject(*obj);
}

void TViewInput::PaintBoxDblClick() {
  if (!closed_ && settings_.Config.MainActDblClick) services_.bringMainToFront();
}

}  // namespace visu
