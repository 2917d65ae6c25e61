/*
 * Answers the shell's requests for files, folders, colours and fonts with Qt's modal dialogs.
 * Texts are CP1252 on the shell's side and converted in both directions here. Each choice takes
 * its start value from the reference argument and writes to it only when the user confirms; on
 * cancel it returns false and leaves the argument as it was.
 */
#include "configurator/shell/QtFileChooser.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QStringList>

#include "format/StoredStyles.h"
#include "platform/qt/BgrColor.h"
#include "platform/qt/QtText.h"

namespace shell {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;

// Reads the parts in pairs of caption and patterns: "Projekt|*.SPG|Sicherungskopien|*.SPB;*SPC"
// becomes "Projekt (*.SPG);;Sicherungskopien (*.SPB *SPC)".
QString qtNameFilters(const std::string& filter) {
  const QStringList parts = fromCp1252(filter).split('|');
  QStringList out;
  // A last caption without patterns is dropped. An empty filter splits into one empty part and so
  // gives an empty result.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    out << parts[i] + " (" + patterns + ")";
  }
  return out.join(QStringLiteral(";;"));
}

bool QtFileChooser::run(bool save, const std::string& caption, const std::string& folder,
                        const std::string& defaultExt, const std::string& filter, std::string& chosen) {
  QFileDialog dialog(window_, fromCp1252(caption), fromCp1252(folder), qtNameFilters(filter));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Opening accepts only a file that exists, while saving must also allow a new name.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Qt adds this suffix only to a name typed without one.
  dialog.setDefaultSuffix(fromCp1252(defaultExt));
  // The overwrite question is the program's own.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  // A name already in chosen is offered as the preselection.
  if (!chosen.empty()) dialog.selectFile(fromCp1252(chosen));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  chosen = toCp1252(dialog.selectedFiles().front());
  return true;
}

bool QtFileChooser::openFile(const std::string& caption, const std::string& folder,
                             const std::string& defaultExt, const std::string& filter, std::string& chosen) {
  return run(false, caption, folder, defaultExt, filter, chosen);
}

bool QtFileChooser::saveFile(const std::string& caption, const std::string& folder,
                             const std::string& defaultExt, const std::string& filter, std::string& chosen) {
  return run(true, caption, folder, defaultExt, filter, chosen);
}

bool QtFileChooser::chooseFolder(const std::string& caption, std::string& chosen) {
  const QString folder = QFileDialog::getExistingDirectory(window_, fromCp1252(caption), fromCp1252(chosen));
  // Qt returns an empty string when the user cancels.
  if (folder.isEmpty()) return false;
  chosen = toCp1252(folder);
  return true;
}

bool QtFileChooser::chooseColour(std::uint32_t& bgr) {
  const QColor colour =
      QColorDialog::getColor(platform::qt::fromBgr(static_cast<std::int32_t>(bgr)), window_);
  // An invalid colour is how getColor reports a cancel.
  if (!colour.isValid()) return false;
  bgr = static_cast<std::uint32_t>(platform::qt::toBgr(colour));
  return true;
}

bool QtFileChooser::chooseFont(FontChoice& font) {
  const format::FontStyles styles = format::ByteToFontStyles(font.style);
  QFont start(fromCp1252(font.name), font.size);
  start.setBold(styles.bold);
  start.setItalic(styles.italic);
  start.setUnderline(styles.underline);
  start.setStrikeOut(styles.strikeOut);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, start, window_);
  // On cancel getFont returns the start font, so only ok tells the two cases apart.
  if (!ok) return false;
  font.name = toCp1252(chosen.family());
  // pointSize() is -1 for a font sized in pixels; the old size is kept then.
  font.size = chosen.pointSize() > 0 ? chosen.pointSize() : font.size;
  font.style =
      format::FontStylesToByte({chosen.bold(), chosen.italic(), chosen.underline(), chosen.strikeOut()});
  // Qt's font dialog has no colour: the font keeps its own.
  return true;
}

}  // namespace shell
