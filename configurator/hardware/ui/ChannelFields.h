#pragma once
// What the channel dialogs' name, description and note fields do alike:
// the exits of the module name, object name and description fields, the
// module's head shown by Init, and the note read and shown as lines. The
// rules themselves are widget-free (ActuatorChannels.h); these tie them to
// the fields and the user port.
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"
#include "platform/qt/QtText.h"

class QEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace hardware {

struct ModuleDialogContext;

// The channel dialogs' text between their fields and the project.
using platform::qt::fieldText;
using platform::qt::fromCp1252;
using platform::qt::toCp1252;

// A focus event the user caused, not the window's activation or a closed
// popup.
bool UserFocus(const QEvent* focusEvent);

// The object name field checked against the project: a bad or taken name
// is said and the field keeps the focus (a taken one selected), false
// returned; an empty field shows the name the check made. No object: true.
bool CheckObjectNameField(ModuleDialogContext& ctx, const model::TPSObj* obj, QLineEdit* field);

// How a module name field's text is made clean before the rename.
using NameCleaner = std::string (*)(std::string_view);

// The module name field's exit: the text made clean, the module renamed
// unless another has the name (said, and the previous name back), the
// caption following the new name.
void ModuleNameFieldExit(ModuleDialogContext& ctx, model::TPSModul& module, QLineEdit* field, QLabel* caption,
                         const std::string& previous, NameCleaner clean);

// The object name field's exit: the name checked; where the object names
// its module (namesModule), the module renamed after it, blanks as "_",
// unless another module has the name (said, the previous name back and
// the focus kept).
void ObjectNameFieldExit(ModuleDialogContext& ctx, model::TPSModul& module, const model::TPSObj* obj,
                         QLineEdit* field, const std::string& previous, bool namesModule);

// The description field's exit: its text made clean.
void DescriptionFieldExit(QLineEdit* field);

// The connection to the EnOcean gateway of that name for a learn run; a
// failure is said (false).
bool ConnectEnOceanGateway(ModuleDialogContext& ctx, const std::string& gateway);

// Leaving the shown channel for newChannel: refused, newChannel back to
// oldChannel, while the shown object's name is refused (nameOk false);
// else the shown channel saved unless it stays, and oldChannel becomes
// newChannel.
template <typename Save>
bool LeaveShownChannel(bool nameOk, int& newChannel, int& oldChannel, Save save) {
  if (!nameOk) {
    newChannel = oldChannel;
    return false;
  }
  if (newChannel != oldChannel) save();
  oldChannel = newChannel;
  return true;
}

// The fields Init heads the dialog with.
struct ModuleHeadFields {
  QLineEdit* moduleName;
  QLineEdit* objectName;
  QLabel* caption;  // the module name over the type
  QLabel* type;
  QLabel* image;
};
// Both names read-only while the module is learnt (Modus 1), the module's
// picture (none: the image stays empty), its name in the field and the
// caption and its type; previous takes the name.
void ShowModuleHead(const model::TPSModul& module, int Modus, const ModuleHeadFields& f,
                    std::string& previous);

// The channel object's name (previous takes it), description, its
// device's location and the object's note.
struct ObjectFields {
  QLineEdit* name;
  QLineEdit* description;
  QLineEdit* location;
  QPlainTextEdit* note;
};
void ShowObjectFields(const model::TPSObj& obj, const model::TDevice& dev, const ObjectFields& f,
                      std::string& previous);

// The note field's text as lines (an empty field: none), and lines shown.
std::vector<std::string> NoteLines(const QPlainTextEdit* note);
void ShowNoteLines(QPlainTextEdit* note, const std::vector<std::string>& lines);

}  // namespace hardware
