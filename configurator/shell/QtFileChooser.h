/*
 * Declares the Qt implementation of the FileChooser interface, so that the shell's core can ask
 * for files, colours and fonts without knowing Qt's dialogs.
 */
#pragma once
// The file choices of the shell in Qt's file dialogs.
#include <QPointer>
#include <QWidget>

#include "configurator/shell/core/Seams.h"

namespace shell {

// "Projekt|*.SPG|Sicherungskopien|*.SPB;*SPC" as Qt's name filters.
QString qtNameFilters(const std::string& filter);

class QtFileChooser : public FileChooser {
 public:
  // The parent for the dialogs, not owned here. Without one they open with no parent.
  void setWindow(QWidget* w) { window_ = w; }
  bool openFile(const std::string& caption, const std::string& folder, const std::string& defaultExt,
                const std::string& filter, std::string& chosen) override;
  bool saveFile(const std::string& caption, const std::string& folder, const std::string& defaultExt,
                const std::string& filter, std::string& chosen) override;
  bool chooseFolder(const std::string& caption, std::string& chosen) override;
  bool chooseColour(std::uint32_t& bgr) override;
  bool chooseFont(FontChoice& font) override;

 private:
  // Shared by openFile and saveFile, which differ only in save.
  bool run(bool save, const std::string& caption, const std::string& folder, const std::string& defaultExt,
           const std::string& filter, std::string& chosen);
  // Turns null by itself when the window is destroyed, so no dialog gets a dangling parent.
  QPointer<QWidget> window_;
};

}  // namespace shell
