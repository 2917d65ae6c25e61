#pragma once
// The records the engine pushes through the library's input list: values,
// visibility and device states of objects, and instructions (play a sound,
// start a program, speak a text, the engine's stop). Widget free: what a
// record does outside the model goes to a PushedRecordsHost.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "visuclient/model/VisuModel.h"

namespace visu {

// The buffer one GetInputList call fills.
inline constexpr int kInputListBuffer = 256000;
// Characters of a record's payload part that are used.
inline constexpr std::size_t kPayloadLimit = 2048;

// A program to start: the "SW=" instruction split into its parts, the
// parameter text into arguments (at blanks, double quotes kept together).
struct ProgramStart {
  std::string Program;
  std::vector<std::string> Arguments;
  std::string Folder;  // empty: the client's own
};

class PushedRecordsHost {
 public:
  virtual ~PushedRecordsHost() = default;
  // "E": the engine stopped executing and freed the slot.
  virtual bool waitingForNewEngine() const = 0;
  virtual void engineStopped() = 0;
  // After an "S" record: the state marks of every open view.
  virtual void repaintViews() = 0;
  virtual void playSound(const std::string& file) = 0;
  virtual void startProgram(const ProgramStart& start) = 0;
  virtual void speak(const std::string& text) = 0;
};

// One delivery of the input list: records cut at BEL outside quotes. A
// record without "=" ends the delivery; one whose index is no decimal
// integer, or whose object is not loaded, is skipped.
void ApplyDelivery(std::string text, VisuModel& model, PushedRecordsHost& host);

// Empties the library's list: asks again while it is busy (-1) and while
// records remain. getInputList is the library's export.
void DrainInputList(const std::function<int(char*, int)>& getInputList, VisuModel& model,
                    PushedRecordsHost& host);

bool ApplyVisibilityRecord(TPSObj& obj, std::string_view payload);
bool ApplyDeviceStateRecord(TPSObj& obj, std::string_view payload);

// The first of "PL=", "SW=", "SA=" found is carried out; false when none is.
bool ExecVisuInstruction(PushedRecordsHost& host, std::string_view payload);

// "program, parameters, folder" as the instruction gives them.
ProgramStart SplitProgramStart(std::string_view text);
// A parameter text split at blanks; double quotes group and are removed.
std::vector<std::string> SplitParameters(std::string_view text);
// A file that exists and whose extension is ".WAV" in any case.
bool IsPlayableSound(const std::string& file);

}  // namespace visu
