/*
 * Moves text between the channel dialogs' fields and the project, converting between the widgets'
 * Unicode and the model's Windows-1252 on the way. The Show functions fill the fields and set
 * previous, the name the exit functions put back after a refused rename, so they have to run
 * before the first exit. An exit reads its field, cleans or checks the text and reports a refusal
 * through ctx.port.
 */
#include "configurator/hardware/ui/ChannelFields.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

#include "configurator/hardware/core/ActuatorChannels.h"
#include "configurator/hardware/core/InterfaceLinks.h"
#include "configurator/hardware/ui/ModuleDialogContext.h"
#include "configurator/hardware/ui/ModulePicture.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "platform/qt/QtText.h"

namespace hardware {

bool UserFocus(const QEvent* focusEvent) {
  // The cast is unchecked, so only focus-in and focus-out events may be passed.
  const auto reason = static_cast<const QFocusEvent*>(focusEvent)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool CheckObjectNameField(ModuleDialogContext& ctx, const model::TPSObj* obj, QLineEdit* field) {
  if (!obj) return true;
  std::string t = toCp1252(field->text());
  switch (CheckObjectName(ctx.project, *obj, t)) {
    case NameCheck::Invalid:
      ctx.port.error(kInvalidObjNameMsg);
      field->setFocus();
      return false;
    case NameCheck::Taken:
      ctx.port.error(model::kDuplicateObjectMessage);
      // Selected whole, so that typing replaces the taken name; an invalid one is left unselected
      // for correction.
      field->selectAll();
      field->setFocus();
      return false;
    case NameCheck::Ok:
      break;
  }
  // The check gets t as a modifiable string and may put a name into it. Only an empty field takes
  // it over; typed text is not rewritten.
  if (field->text().isEmpty()) field->setText(fromCp1252(t));
  return true;
}

void ModuleNameFieldExit(ModuleDialogContext& ctx, model::TPSModul& module, QLineEdit* field, QLabel* caption,
                         const std::string& previous, NameCleaner clean) {
  const std::string t = clean(toCp1252(field->text()));
  field->setText(fromCp1252(t));
  if (!RenameModuleIfFree(ctx.project, module, t, previous)) {
    ctx.port.information(kModuleNameTakenMsg);
    field->setText(fromCp1252(previous));
    return;
  }
  // Set only after the rename has succeeded, so a refusal has just the field to put back.
  caption->setText(fromCp1252(t));
}

void ObjectNameFieldExit(ModuleDialogContext& ctx, model::TPSModul& module, const model::TPSObj* obj,
                         QLineEdit* field, const std::string& previous, bool namesModule) {
  if (!CheckObjectNameField(ctx, obj, field)) {
    field->setFocus();
    return;
  }
  if (!namesModule) return;
  // Only the module's name gets the underscores; the field keeps the object name as typed.
  const std::string name = model::BlanksToUnderscore(toCp1252(field->text()));
  if (!RenameModuleIfFree(ctx.project, module, name, previous)) {
    ctx.port.information(kModuleNameTakenMsg);
    field->setText(fromCp1252(previous));
    field->setFocus();
  }
}

void DescriptionFieldExit(QLineEdit* field) {
  field->setText(fromCp1252(model::SanitizeText(toCp1252(field->text()))));
}

bool ConnectEnOceanGateway(ModuleDialogContext& ctx, const std::string& gateway) {
  // Without a hardware object no connection is tried, and the user sees the same error as for a
  // failed one. 0 is the success result.
  if (ctx.hardware && ctx.hardware->BuildConnectionToEnoInterface(gateway, 1) == 0) return true;
  ctx.port.error(kGatewayConnectError);
  return false;
}

void ShowModuleHead(const model::TPSModul& module, int Modus, const ModuleHeadFields& f,
                    std::string& previous) {
  // Read-only is only ever set here; any other Modus leaves the fields as they are.
  if (Modus == 1) {
    f.moduleName->setReadOnly(true);
    f.objectName->setReadOnly(true);
  }
  if (!model::TrimBlanks(module.ResName).empty()) {
    const QImage picture = loadModulePicture(fromCp1252(module.ResName));
    if (!picture.isNull()) f.image->setPixmap(fitModulePicture(picture, f.image->size()));
  }
  f.moduleName->setText(fromCp1252(module.Name));
  f.caption->setText(fromCp1252(module.Name));
  previous = module.Name;
  f.type->setText(fromCp1252(module.ModTyp));
}

void ShowObjectFields(const model::TPSObj& obj, const model::TDevice& dev, const ObjectFields& f,
                      std::string& previous) {
  f.name->setText(fromCp1252(obj.ObjNam));
  previous = obj.ObjNam;
  f.description->setText(fromCp1252(obj.ObjDescr));
  f.location->setText(fromCp1252(dev.Location));
  ShowNoteLines(f.note, obj.Note);
}

std::vector<std::string> NoteLines(const QPlainTextEdit* note) {
  std::vector<std::string> lines;
  const QString all = note->toPlainText();
  // split would make one empty line of an empty text, so an empty note returns early with no
  // lines. A text of "a" and a final line break still gives two, "a" and "".
  if (all.isEmpty()) return lines;
  for (const QString& line : all.split(QLatin1Char('\n'))) lines.push_back(toCp1252(line));
  return lines;
}

void ShowNoteLines(QPlainTextEdit* note, const std::vector<std::string>& lines) {
  QStringList shown;
  for (const std::string& line : lines) shown << fromCp1252(line);
  // No break follows the last line, so NoteLines reads back as many lines as were shown; a single
  // empty line comes back as none.
  note->setPlainText(shown.join(QLatin1Char('\n')));
}

}  // namespace hardware
