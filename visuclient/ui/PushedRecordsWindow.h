#pragma once
// What the pushed records do outside the model, for the main window: the
// engine's stop through the connection, the views' repaint, a WAV played
// with Qt Multimedia, a program started by argument vector, speech.
#include <QObject>
#include <functional>
#include <memory>

#include "visuclient/core/PushedRecords.h"

class QSoundEffect;

namespace visu {

class PanorelConnection;
class SpeechOutput;
class ViewWindows;

class PushedRecordsWindow : public QObject, public PushedRecordsHost {
 public:
  PushedRecordsWindow(PanorelConnection& connection, ViewWindows& views, SpeechOutput& speech,
                      QObject* parent = nullptr);
  ~PushedRecordsWindow() override;

  bool waitingForNewEngine() const override;
  void engineStopped() override;
  void repaintViews() override;
  void playSound(const std::string& file) override;
  void startProgram(const ProgramStart& start) override;
  void speak(const std::string& text) override;

 private:
  PanorelConnection& connection_;
  ViewWindows& views_;
  SpeechOutput& speech_;
  QSoundEffect* sound_ = nullptr;
};

}  // namespace visu
