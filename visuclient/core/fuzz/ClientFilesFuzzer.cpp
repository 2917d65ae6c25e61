// Feeds arbitrary bytes to the client's readers of outside input: the
// views file, the connection file and the engine's sign-on answer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "visuclient/core/ClientFiles.h"
#include "visuclient/core/UserSignOn.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  visu::VisuModel model;
  for (const char* name : {"Wohnzimmer", visu::kAllViewsName}) {
    auto view = std::make_unique<visu::TViewInfo>();
    view->Name = name;
    model.AddView(name, std::move(view));
  }
  visu::ApplyViewsFile(bytes, model);
  visu::ParseConnections(bytes);
  const visu::SignOnAnswer answer = visu::ParseSignOnAnswer(bytes);
  for (const visu::TUsers& user : answer.Users) visu::RightOf(&user, "Wohnzimmer");
  visu::SplitCentralAddress(visu::NormalizeCentralAddress(bytes));
  return 0;
}
