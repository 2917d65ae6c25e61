/*
 * Declares the connection settings dialog around three objects it does not own: the configuration,
 * the saved central address and the user port. It holds them by reference, so they must outlive
 * it. FormShow and OKBtClick carry values between the configuration and the public widgets.
 */
#pragma once
// "Verbindungseinstellungen": central address and port, own addresses and
// port, connect at start.
#include <QDialog>
#include <string>

#include "platform/UserPort.h"
#include "visuclient/core/ClientSettings.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace visu {

class TConnectF : public QDialog {
  Q_OBJECT

 public:
  TConnectF(TConfig& config, std::string& savedCentralAddress, platform::UserPort& port,
            QWidget* parent = nullptr);
  QLineEdit* IPAdrCentEd = nullptr;
  QLineEdit* IPPortCentEd = nullptr;
  QCheckBox* ConnectStartCB = nullptr;
  QListWidget* HostIPs = nullptr;
  QLineEdit* IPPortOwnEd = nullptr;
  QLineEdit* NewIPAdrEd = nullptr;

 public slots:
  void FormShow();
  void IPAdrCentEdExit();
  void NewIPAdrBtClick();
  void OKBtClick();
  void PortCentLbDblClick();
  void IPPortOwnLbDblClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TConfig& config_;
  std::string& savedCentralAddress_;
  platform::UserPort& port_;
  // The two port labels, kept so that eventFilter can tell by pointer which one was
  // double-clicked.
  QWidget* portCentLb_ = nullptr;
  QWidget* portOwnLb_ = nullptr;
};

}  // namespace visu
