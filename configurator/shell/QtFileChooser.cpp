#include "configurator/shell/QtFileChooser.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/qt/QtText.h"

namespace shell {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;

QString qtNameFilters(const std::string& filter) {
  const QStringList parts = fromCp1252(filter).split('|');
  QStringList out;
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
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(fromCp1252(defaultExt));
  // The overwrite question is the program's own.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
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

}  // namespace shell
