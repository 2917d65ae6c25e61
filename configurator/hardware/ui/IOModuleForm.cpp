/*
 * Builds the head, channel list and foot of a module dialog by appending them to layouts the
 * caller passes in. Each function returns one widget and hands a second back through a reference
 * parameter, overwriting whatever that pointer held. No signals are connected and the list stays
 * empty; both are left to the caller. The widgets start without a parent and get one once their
 * layout belongs to a widget, which then owns them.
 */
#include "configurator/hardware/ui/IOModuleForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "configurator/hardware/core/IOModuleChannels.h"
#include "platform/qt/QtText.h"

namespace hardware {

QLineEdit* AddIOModuleHead(QVBoxLayout* top, QPushButton*& ChangeAddrBt) {
  auto* form = new QFormLayout;
  auto* name = new QLineEdit;
  name->setObjectName(QStringLiteral("ModNamEd"));
  form->addRow(QStringLiteral("Modulname"), name);
  top->addLayout(form);
  // \xE4 is "ä" in code page 1252; the escape ends there because "n" is no hex digit.
  ChangeAddrBt = new QPushButton(platform::qt::fromCp1252("&Adresse \xE4ndern"));
  ChangeAddrBt->setObjectName(QStringLiteral("ChangeAddrBt"));
  auto* addr = new QHBoxLayout;
  addr->addWidget(ChangeAddrBt);
  addr->addStretch();
  top->addLayout(addr);
  return name;
}

QListWidget* AddIOChannelList(QHBoxLayout* body, const QString& caption, int width, int height,
                              QLabel*& ChannelLb) {
  auto* list = new QVBoxLayout;
  ChannelLb = new QLabel(caption);
  ChannelLb->setObjectName(QStringLiteral("ChannelLb"));
  auto* box = new QListWidget;
  box->setObjectName(QStringLiteral("ChannelBox"));
  box->setMinimumSize(width, height);
  // A mnemonic in the caption, if it has one, moves the focus to the list.
  ChannelLb->setBuddy(box);
  list->addWidget(ChannelLb);
  list->addWidget(box);
  body->addLayout(list, 1);
  return box;
}

QPushButton* AddIOModuleFoot(QVBoxLayout* top, QLabel*& HintLb) {
  HintLb = new QLabel(platform::qt::fromCp1252(kIOModuleHint));
  HintLb->setObjectName(QStringLiteral("HintLb"));
  HintLb->setWordWrap(true);
  top->addWidget(HintLb);
  auto* ok = new QPushButton(QStringLiteral("&OK"));
  ok->setObjectName(QStringLiteral("OKBt"));
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  top->addLayout(buttons);
  return ok;
}

}  // namespace hardware
