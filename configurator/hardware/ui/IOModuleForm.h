#pragma once
// The parts the I/O module dialogs build alike: the module name with the
// address button below it, the channel list under its caption, and the
// hint over the "OK" button.
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QString;
class QVBoxLayout;

namespace hardware {

// "Modulname" (ModNamEd), and "Adresse ändern" (ChangeAddrBt) at the left
// of the row below.
QLineEdit* AddIOModuleHead(QVBoxLayout* top, QPushButton*& ChangeAddrBt);
// The channel list (ChannelBox) at least width x height under its caption
// (ChannelLb), taking the room at the left of body.
QListWidget* AddIOChannelList(QHBoxLayout* body, const QString& caption, int width, int height,
                              QLabel*& ChannelLb);
// The I/O module hint (HintLb) and "OK" (OKBt, the default button) at the
// right below it.
QPushButton* AddIOModuleFoot(QVBoxLayout* top, QLabel*& HintLb);

}  // namespace hardware
