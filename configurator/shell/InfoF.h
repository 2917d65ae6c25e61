#pragma once
// The about box "Info": product, version, release and the maker's home
// page (the setting HomePage of k-varenta\INITALL), opened in the browser.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace shell {

// The maker's home page of the setting, or its default.
QString homePageAddress();

class TInfoF : public QDialog {
  Q_OBJECT

 public:
  explicit TInfoF(QWidget* parent = nullptr);

  QLabel* ProductName;
  QLabel* VersionLb;
  QLabel* RelLb;
  QLabel* SysNamesLb;
  QLabel* VelmorandiLinkLb;
  QPushButton* OKBtn;

 public slots:
  void VelmorandiLinkLbClick();
  void OKBtnClick() { accept(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace shell
