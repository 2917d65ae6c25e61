/*
 * Answers the view designer's requests with the configuration program's own windows. Objects go to
 * the shell, references and help to the callbacks given at construction, messages to the message
 * window. Both input methods fill the one shared TEingabeF, call Init, place the form, run it
 * modally and write the caller's variable only on success. Texts arrive in CP1252 and are
 * converted for Qt.
 */
#include "configurator/shell/ShellDesignerHost.h"

#include <QGuiApplication>
#include <QScreen>

#include "configurator/shell/controls/EingabeF.h"
#include "configurator/shell/controls/ShowMesF.h"
#include "configurator/shell/core/Shell.h"
#include "platform/qt/QtText.h"

namespace shell {

namespace {

// The form at the point, pulled back inside the screen.
void placeInsideScreen(QWidget& form, QPoint at) {
  // screenAt returns null for a point outside every screen.
  const QScreen* screen = QGuiApplication::screenAt(at);
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
  const QSize size = form.sizeHint().expandedTo(form.size());
  // With an area from 0 to 1919 and a width of 400, x 1700 becomes 1519. The max is applied last,
  // so a form wider than the screen starts at its left edge.
  const int x = std::max(area.left(), std::min(at.x(), area.right() - size.width()));
  const int y = std::max(area.top(), std::min(at.y(), area.bottom() - size.height()));
  form.move(x, y);
}

}  // namespace

ShellDesignerHost::ShellDesignerHost(Shell& shell, TShowMesF& showMes, References references,
                                     std::function<void(const std::string&)> help)
    : shell_(shell), showMes_(showMes), references_(std::move(references)), help_(std::move(help)) {}

void ShellDesignerHost::EditObject(model::TPSObj& obj, int code, int page, int position, int visuIdx,
                                   int viewIdx) {
  // GoToObj takes the view index before the visu index, the reverse of this method's parameters.
  shell_.GoToObj(obj, code, page, position, viewIdx, visuIdx);
}

void ShellDesignerHost::ShowObjectRefs(const std::string& objName) {
  // No caption and no offer to delete; the result is not used.
  if (references_) references_(objName, "", false);
}

void ShellDesignerHost::ShowPgmMessage(const std::string& text, int mode, int ticks, bool toList) {
  showMes_.ShowPgmMessage(platform::qt::fromCp1252(text), mode, ticks, toList);
}

bool ShellDesignerHost::InputNumber(const std::string& label, int min, int max, int step, int& value,
                                    QPoint at) {
  TEingabeF& form = TEingabeF::instance();
  form.InpArt = 200;
  // The form is shared, so limits, step and value are set anew each time and before Init.
  form.MinVal = min;
  form.MaxVal = max;
  form.Step = step;
  form.InpWert = value;
  form.InpBez = platform::qt::fromCp1252(label);
  form.Init();
  placeInsideScreen(form, at);
  // A cancelled form leaves value as it was.
  if (form.exec() != QDialog::Accepted) return false;
  value = form.InpWert;
  return true;
}

bool ShellDesignerHost::InputChoice(const std::string& label, const std::vector<std::string>& items,
                                    int& index, QPoint at) {
  TEingabeF& form = TEingabeF::instance();
  // The list keeps the entries of the previous question until it is cleared.
  form.UsrInpLBox->clear();
  for (const std::string& item : items) form.UsrInpLBox->addItem(platform::qt::fromCp1252(item));
  form.InpArt = 90;
  form.InpWert = index;
  form.InpBez = platform::qt::fromCp1252(label);
  form.Init();
  // With three items only 0 to 2 is preselected; another index, such as -1 for no choice yet, is
  // skipped.
  if (index >= 0 && index < form.UsrInpLBox->count()) form.UsrInpLBox->setCurrentRow(index);
  placeInsideScreen(form, at);
  // OK with a negative InpWert counts as cancelled too, so index never receives a negative row.
  if (form.exec() != QDialog::Accepted || form.InpWert < 0) return false;
  index = form.InpWert;
  return true;
}

void ShellDesignerHost::ShowHelp(const std::string& topic) {
  if (help_) help_(topic);
}

}  // namespace shell
