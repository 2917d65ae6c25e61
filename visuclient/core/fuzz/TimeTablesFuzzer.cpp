// Feeds arbitrary bytes to the readers of the engine's time-table answers
// (1110, 1120, 1130) and builds the texts sent back from what they made.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "visuclient/core/AnwSimTable.h"
#include "visuclient/core/MakroTimesTable.h"
#include "visuclient/core/ObjTimeTable.h"

// All three tables read the same bytes against the same model, so one input exercises each reader.
// The texts built are discarded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  visu::VisuModel model;
  // Objects 0 to 2 are of kind 'U' with value codes 2, 10100 and 40000; object 3 is a macro with
  // code 2.
  for (int i = 0; i < 4; ++i) {
    auto obj = std::make_unique<visu::TPSObj>();
    obj->ObjIdxMain = i;
    obj->ObjNam = "O" + std::to_string(i);
    obj->ObjKind = i == 3 ? 'M' : 'U';
    obj->ValCode = static_cast<std::uint16_t>(i == 1 ? 10100 : i == 2 ? 40000 : 2);
    obj->TypInfo = "1Z:aus;2Z:ein;";
    model.AddObject(std::move(obj));
  }
  std::string error;
  visu::ObjTimeTable times;
  // Rows are deleted and text is built here only after a successful load; the two tables below go
  // on whatever load returns.
  if (times.load(bytes, model, 4)) {
    times.deleteRow(1);
    (void)times.buildText(error);
  }
  visu::AnwSimTable psi;
  psi.load(bytes, model);
  (void)psi.buildText(error);
  psi.deleteRow(1);
  (void)psi.buildText(error);
  visu::MakroTimesTable macros;
  macros.load(bytes, model);
  macros.deleteRow(1);
  (void)macros.buildText();
  return 0;
}
