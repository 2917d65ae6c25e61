/*
 * Passes each effect of a pushed record on to the connection, the views, the speech output, Qt
 * Multimedia or the process launcher. Those collaborators are held by reference and must outlive
 * this object. The one thing it creates itself is the sound effect, made at the first sound, owned
 * as a child object and reused for later ones.
 */
#include "visuclient/ui/PushedRecordsWindow.h"

#include <QSoundEffect>
#include <QUrl>

#include "platform/LogSink.h"
#include "platform/ProcessLauncher.h"
#include "platform/qt/QtText.h"
#include "visuclient/core/Connection.h"
#include "visuclient/core/SpeechOutput.h"
#include "visuclient/ui/ViewWindows.h"

namespace visu {

PushedRecordsWindow::PushedRecordsWindow(PanorelConnection& connection, ViewWindows& views,
                                         SpeechOutput& speech, QObject* parent)
    : QObject(parent), connection_(connection), views_(views), speech_(speech) {}

PushedRecordsWindow::~PushedRecordsWindow() = default;

bool PushedRecordsWindow::waitingForNewEngine() const {
  return connection_.WaitingForNewTaskrunner;
}

void PushedRecordsWindow::engineStopped() {
  connection_.EngineStopped();
}

void PushedRecordsWindow::repaintViews() {
  views_.repaintAll();
}

void PushedRecordsWindow::playSound(const std::string& file) {
  // Asynchronous; without an audio device the effect stays silent.
  if (!sound_) sound_ = new QSoundEffect(this);
  // One effect serves all calls, so a new sound cuts off the one still playing.
  sound_->stop();
  sound_->setSource(QUrl::fromLocalFile(platform::qt::fromCp1252(file)));
  sound_->play();
}

void PushedRecordsWindow::startProgram(const ProgramStart& start) {
  // The record's texts are in the program's one-byte form; file names in
  // the system's.
  auto native = [](const std::string& s) { return platform::qt::fromCp1252(s).toStdString(); };
  std::vector<std::string> arguments;
  for (const std::string& a : start.Arguments) arguments.push_back(native(a));
  // A failed start is only logged, with the text as the record gave it; the caller gets no result.
  if (!platform::startDetached(native(start.Program), arguments, native(start.Folder)))
    platform::errorLine("Panorel: " + start.Program + " not started");
}

void PushedRecordsWindow::speak(const std::string& text) {
  speech_.TextToSpeech(text);
}

}  // namespace visu
