#pragma once
// "Optionen": start view and the options of the views and the connection.
#include <QDialog>
#include <QStringList>
#include <functional>

#include "visuclient/core/ClientSettings.h"

class QCheckBox;
class QComboBox;

namespace visu {

class TOptionsF : public QDialog {
  Q_OBJECT

 public:
  // views: the entries of the main window's list box. bitmapsEnabled sets
  // the menu entry "&Bitmaps..." at once.
  TOptionsF(ClientSettings& settings, const QStringList& views, std::function<void(bool)> bitmapsEnabled,
            QWidget* parent = nullptr);
  QComboBox* StartViewCB = nullptr;
  QCheckBox* AllObjectsViewCB = nullptr;
  QCheckBox* OpenAllViewsCB = nullptr;
  QCheckBox* ViewOnTopCB = nullptr;
  QCheckBox* OnlyOneWinCB = nullptr;
  QCheckBox* OpenFullScreenCB = nullptr;
  QCheckBox* FullScreenNoCursorCB = nullptr;
  QCheckBox* DeactivateHintsCB = nullptr;
  QCheckBox* CheckTRAliveCB = nullptr;
  QCheckBox* NoBitmapLockCB = nullptr;
  QCheckBox* ConListEnableCB = nullptr;
  QCheckBox* DisableSpeechCB = nullptr;
  QCheckBox* MainActDblClick = nullptr;

 public slots:
  void OKBtClick();
  void NoBitmapLockCBClick();

 private:
  std::vector<std::pair<QCheckBox*, bool TConfig::*>> boxes_;
  ClientSettings& settings_;
  std::function<void(bool)> bitmapsEnabled_;
};

}  // namespace visu
