/*
 * Shows the voice settings held by a SpeechDefinition and passes each change of voice, volume or
 * rate to it at once, without waiting for OK. OK adds the call to keep() before the dialog closes;
 * other ways of closing leave that call out. The definition is held by reference and must outlive
 * the dialog.
 */
#include "visuclient/ui/SpeechDefF.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace visu {

using platform::qt::fromCp1252;

TSpeechDefF::TSpeechDefF(SpeechDefinition& definition, QWidget* parent)
    : QDialog(parent), definition_(definition) {
  using namespace platform::qt;
  setObjectName(QStringLiteral("SpeechDefF"));
  setWindowTitle(QStringLiteral("Definition Sprachausgabe"));
  ExampleEdt = lineEdit("ExampleEdt");
  ExampleEdt->setText(QStringLiteral("Licht ist eingeschaltet"));
  auto* test = button("TstSpeechBtn", QStringLiteral("Teste Sprachausgabe"));
  SpeakerCB = named(new QComboBox, "SpeakerCB");
  for (const std::string& v : definition_.voice().voices()) SpeakerCB->addItem(fromCp1252(v));
  // An index of -1 leaves the box without a selection.
  SpeakerCB->setCurrentIndex(definition_.selectedIndex());
  AktSpeakerLB = label("AktSpeakerLB", {});
  VolumeTB = named(new QSlider(Qt::Horizontal), "VolumeTB");
  // The range has to come before the value: a new slider ends at 99 and would cut a volume of 100.
  // Likewise the rate slider starts at 0 and would lose a rate of -5.
  VolumeTB->setRange(0, 100);
  VolumeTB->setTickInterval(10);
  VolumeTB->setTickPosition(QSlider::TicksBelow);
  VolumeTB->setValue(definition_.voice().volume());
  RateTB = named(new QSlider(Qt::Horizontal), "RateTB");
  RateTB->setRange(-10, 10);
  RateTB->setTickPosition(QSlider::TicksBelow);
  RateTB->setValue(definition_.voice().rate());
  auto* ok = button("OkBt", QStringLiteral("OK"));
  ok->setDefault(true);
  setLayout(column(
      {row({ExampleEdt, test}), SpeakerCB,
       row({label("AktSpeakerCaptionLb", QStringLiteral("Aktuelle Stimme")), AktSpeakerLB, nullptr}),
       labelled(label("VolumeLb", QStringLiteral("Lautstärke")), VolumeTB),
       labelled(label("RateLb", QStringLiteral("Geschwindigkeit")), RateTB), nullptr, row({nullptr, ok})}));
  setMinimumSize(360, 240);
  if (definition_.selectedIndex() >= 0)
    AktSpeakerLB->setText(fromCp1252("Name: " + definition_.voice().voiceName()));
  // Connected only after the controls are filled, so setting their first values does not call back
  // into the definition.
  connect(SpeakerCB, &QComboBox::currentIndexChanged, this, &TSpeechDefF::SpeakerCBChange);
  connect(VolumeTB, &QSlider::valueChanged, this, [this](int v) { definition_.setVolume(v); });
  connect(RateTB, &QSlider::valueChanged, this, [this](int v) { definition_.setRate(v); });
  connect(test, &QPushButton::clicked, this, &TSpeechDefF::TstSpeechBtnClick);
  connect(ok, &QPushButton::clicked, this, &TSpeechDefF::OkBtClick);
}

void TSpeechDefF::SpeakerCBChange() {
  AktSpeakerLB->clear();
  // choose() both takes the voice and returns the text to show for it.
  AktSpeakerLB->setText(fromCp1252(definition_.choose(SpeakerCB->currentIndex())));
}

void TSpeechDefF::TstSpeechBtnClick() {
  definition_.SpeakText(platform::qt::toCp1252(ExampleEdt->text()));
}

void TSpeechDefF::OkBtClick() {
  definition_.keep();
  accept();
}

}  // namespace visu
