#pragma once
// "Definition Sprachausgabe": voice, volume and rate, and a test text.
#include <QDialog>

#include "visuclient/core/SpeechOutput.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace visu {

class TSpeechDefF : public QDialog {
  Q_OBJECT

 public:
  TSpeechDefF(SpeechDefinition& definition, QWidget* parent = nullptr);
  QLineEdit* ExampleEdt = nullptr;
  QComboBox* SpeakerCB = nullptr;
  QLabel* AktSpeakerLB = nullptr;
  QSlider* VolumeTB = nullptr;
  QSlider* RateTB = nullptr;

 public slots:
  void SpeakerCBChange();
  void TstSpeechBtnClick();
  void OkBtClick();

 private:
  SpeechDefinition& definition_;
};

}  // namespace visu
