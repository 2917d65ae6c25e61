/*
 * Offers one drop-down per special object list and hands each choice to core_ as soon as it is
 * made. The boxes are filled and set to the selection core_ holds before their signals are
 * connected, so the filling reports nothing back. Only OK calls core_.store(); Cancel just rejects
 * the dialog.
 */
#include "configurator/shell/SpecialMacrosF.h"

#include <QFormLayout>
#include <QFrame>

#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace shell {

using namespace platform::qt;

TSpecialMacrosF::TSpecialMacrosF(model::Project& project, QWidget* parent) : QDialog(parent), core_(project) {
  setObjectName("SpecialMacrosF");
  setWindowTitle(QStringLiteral("Spezielle Objekte"));
  const auto& specs = specialObjectLists();
  // The first two lists stand alone; SpecObjPn1 holds the message
  // objects' last two and SpecObjPn2 the main switches.
  auto* general = new QFormLayout;
  auto* pn1 = named(new QFrame, "SpecObjPn1");
  auto* pn2 = named(new QFrame, "SpecObjPn2");
  auto* form1 = new QFormLayout(pn1);
  auto* form2 = new QFormLayout(pn2);
  for (QFrame* pn : {pn1, pn2}) pn->setFrameShape(QFrame::StyledPanel);
  for (std::size_t i = 0; i < kSpecialListCount; ++i) {
    QStringList items;
    for (const std::string& e : core_.entries(i)) items << fromCp1252(e);
    QComboBox* box = dropDown(specs[i].name, items);
    box->setMinimumWidth(220);
    box->setCurrentIndex(core_.selected(i));
    lists[i] = box;
    // i is captured by value because the connection outlives the loop; index is the row now shown
    // in that list's box.
    connect(box, &QComboBox::currentIndexChanged, this, [this, i](int index) { core_.select(i, index); });
    // Lists 0 to 3 go to the plain form at the top, 4 and 5 to SpecObjPn1 and the rest to
    // SpecObjPn2: i = 5 fails i < 4, passes i < 6 and lands in form1.
    QFormLayout* form = i < 4 ? general : i < 6 ? form1 : form2;
    std::string labelName = std::string(specs[i].name) + "Lb";
    form->addRow(label(labelName.c_str(), fromCp1252(specs[i].label), box), box);
  }
  OkBt = button("OkBt", QStringLiteral("&OK"));
  OkBt->setDefault(true);
  CancelBt = button("CancelBt", QStringLiteral("&Abbrechen"));
  HelpBt = button("HelpBt", QStringLiteral("&Hilfe"));
  connect(OkBt, &QPushButton::clicked, this, [this] {
    core_.store();
    accept();
  });
  connect(CancelBt, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBt, &QPushButton::clicked, this, [this] {
    if (openHelp) openHelp("Spezielle Objekte");
  });
  setLayout(column({general, pn1, pn2, nullptr, row({HelpBt, nullptr, OkBt, CancelBt})}));
}

}  // namespace shell
