// Feeds arbitrary answers to the view-contents parse, then reads every
// object back the way the view windows do.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "visuclient/model/ValueRecord.h"
#include "visuclient/model/ValueText.h"
#include "visuclient/model/ViewContents.h"

// Both parses share one model, so objects created by the first are already known to the second,
// which then takes the update path.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  visu::VisuModel model;
  // Three views make the indexes 0 and 1 used below valid, with one view beyond them.
  for (int i = 0; i < 3; ++i) model.AddView("View" + std::to_string(i), std::make_unique<visu::TViewInfo>());
  visu::ParseViewContents(model, answer, 1, visu::kItemsOfView);
  visu::ParseViewContents(model, answer, 0, visu::kItemsOfAllViews);
  for (int i = 0; i < model.ObjectCount(); ++i) {
    visu::TPSObj& obj = model.Object(i);
    for (int s = 0; s < static_cast<int>(obj.ValDataList.size()); ++s)
      visu::SlotValueToText(obj, s, model.Format);
    visu::ObjValueToText(obj, model.Format);
    // substr from position 0 accepts an answer shorter than 64 bytes, even an empty one. The texts
    // are read before this call changes the slots.
    visu::ApplyValueRecord(obj, answer.substr(0, 64), visu::kApplyPushed, model.Format);
    visu::StateTextToValue(obj, obj.ObjNam);
  }
  return 0;
}
