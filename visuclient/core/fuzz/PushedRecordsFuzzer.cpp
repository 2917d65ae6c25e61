// Feeds arbitrary bytes as one delivery of the library's input list to the
// record handler, over a model of a few objects of different slot kinds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "visuclient/core/PushedRecords.h"
#include "visuclient/model/VisuObject.h"

namespace {

class NoHost : public visu::PushedRecordsHost {
 public:
  bool waiting = false;
  bool waitingForNewEngine() const override { return waiting; }
  void engineStopped() override { waiting = true; }
  void repaintViews() override {}
  void playSound(const std::string&) override {}
  void startProgram(const visu::ProgramStart&) override {}
  void speak(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  visu::VisuModel model;
  const std::uint16_t codes[] = {1000, 1250, 1400, 10010, 0};
  for (int i = 0; i < 5; ++i) {
    auto obj = std::make_unique<visu::TPSObj>();
    obj->ObjIdxMain = i + 10;
    obj->DevCode = codes[i];
    obj->ValType = i == 4 ? visu::TValueType::TypeString : visu::TValueType::TypeDouble;
    obj->ValDataList = visu::CreateValueSlots(obj->DevCode, obj->ValType);
    model.AddObject(std::move(obj));
  }
  NoHost host;
  visu::ApplyDelivery(std::string(reinterpret_cast<const char*>(data), size), model, host);
  return 0;
}
