/*
 * Edits one device of a module through a form that is separate from the model. The opener sets the
 * pointers and calls Init, which has DeviceFormOf turn module and device into texts and list
 * indexes. OK collects the fields into a new DeviceForm, has DeviceFormError check it and only
 * then lets StoreDeviceForm write it back. The bus type also decides whether the channel is
 * visible.
 */
#include "configurator/logic/DeviceF.h"

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/core/HardwareAssign.h"
#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

namespace {

// Keeps the order of the names, because the drop-downs' indexes are stored in DeviceForm as they
// are.
QStringList texts(const std::vector<std::string>& names) {
  QStringList list;
  for (const std::string& n : names) list << q(n);
  return list;
}

}  // namespace

TfmDevice::TfmDevice(QWidget* parent) : QDialog(parent) {
  setObjectName("fmDevice");
  setWindowTitle(q("Ger\xE4tedefinition"));
  lbModuleName = label("lbModuleName", {});
  lbAddrCap = label("lbAddrCap", "Adresse:");
  lbModAddr = label("lbModAddr", {});
  lbInterfCap = label("lbInterfCap", "Interface:");
  LbInterfName = label("LbInterfName", {});
  edChannel = lineEdit("edChannel");
  lbChannel = label("lbChannel", "Kanal:", edChannel);
  edValueKey = lineEdit("edValueKey");
  edValueKey->setMinimumWidth(160);
  cbTypeDP = dropDown("cbTypeDP", texts(DataTypeNames()));
  cbHdwTyp = dropDown("cbHdwTyp", texts(ChannelTypeNames()));
  cbBusType = dropDown("cbBusType", texts(BusTypeNames()));
  auto* form = new QFormLayout;
  form->addRow(label("lbModuleCap", "Modul: "), lbModuleName);
  form->addRow(lbAddrCap, lbModAddr);
  form->addRow(lbInterfCap, LbInterfName);
  form->addRow(lbChannel, edChannel);
  form->addRow(label("lbValueKey", "Datenpunkt:", edValueKey), edValueKey);
  form->addRow(label("lbTypeDP", "Datentyp:", cbTypeDP), cbTypeDP);
  form->addRow(label("lbHdwTyp", "Kanal-Typ", cbHdwTyp), cbHdwTyp);
  form->addRow(label("lbBusType", "Bus/System:", cbBusType), cbBusType);
  const OkCancel buttons = okCancelButtons("&OK", "&Abbrechen");
  buttons.ok->setObjectName("btOK");
  buttons.cancel->setObjectName("btCancel");
  setLayout(column({form, buttons.row}));
  connect(buttons.ok, &QPushButton::clicked, this, &TfmDevice::btOKClick);
  connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cbBusType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &TfmDevice::cbBusTypeChange);
}

// Both pointers must be set before the call; with either missing the fields stay as they are.
void TfmDevice::Init() {
  if (!CurModuleP || !CurDeviceP) return;
  // Written to the device itself, and before DeviceFormOf, so that the form is built from the
  // module's current interface.
  CurDeviceP->HdwInterf = CurModuleP->HdwInterf;
  const DeviceForm f = DeviceFormOf(*CurModuleP, *CurDeviceP);
  LbInterfName->setText(q(f.interf));
  lbModuleName->setText(q(f.moduleName));
  lbModAddr->setText(q(f.moduleAddr));
  lbAddrCap->setText(q(f.addrLabel));
  edChannel->setText(q(f.channel));
  edValueKey->setText(q(f.valueKey));
  cbTypeDP->setCurrentIndex(f.dataType);
  cbHdwTyp->setCurrentIndex(f.channelType);
  cbBusType->setCurrentIndex(f.busIndex);
  // Qt signals a change only when the index really differs. If the box already stood on this bus
  // type, the channel's visibility would not be updated without this call.
  cbBusTypeChange();
}

void TfmDevice::cbBusTypeChange() {
  const bool shown = ChannelShown(cbBusType->currentIndex());
  lbChannel->setVisible(shown);
  edChannel->setVisible(shown);
}

// With no module or device there is nothing to store, and OK just closes the dialog.
void TfmDevice::btOKClick() {
  if (CurModuleP && CurDeviceP) {
    // Only the five editable fields are filled; module name, address and interface are for display
    // and are not read back.
    DeviceForm f;
    f.channel = b(edChannel->text());
    f.valueKey = b(edValueKey->text());
    f.dataType = cbTypeDP->currentIndex();
    f.channelType = cbHdwTyp->currentIndex();
    f.busIndex = cbBusType->currentIndex();
    if (const std::string refused = DeviceFormError(f); !refused.empty()) {
      // Without a port the refusal is silent, but the dialog still stays open with the channel
      // selected.
      if (Port) Port->error(refused);
      edChannel->setFocus();
      edChannel->selectAll();
      return;
    }
    StoreDeviceForm(*CurModuleP, *CurDeviceP, CurObjP, f);
  }
  accept();
}

}  // namespace logic
