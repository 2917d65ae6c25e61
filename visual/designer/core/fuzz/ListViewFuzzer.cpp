// The list-view rows on arbitrary record texts from a project file: the
// variables of an object, the column widths, the headlines and the entries
// (one per line), loaded into the grid and written back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "visual/designer/core/ListViewRows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at <= bytes.size()) {
    const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
    lines.emplace_back(bytes.substr(at, end - at));
    at = end + 1;
  }
  auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
  model::Project p;
  for (const char* name : {"Licht", "Pumpe"}) {
    auto o = std::make_unique<model::TPSObj>();
    o->ObjNam = name;
    o->SysVars = line(0);
    o->Groups = {"Keller"};
    p.ObjList.add(name, std::move(o));
  }
  p.GroupList = {"Keller"};
  model::TListViewInfo info;
  info.ColsWidth = line(1);
  info.Headlines = line(2);
  for (std::size_t i = 3; i < lines.size(); ++i) info.ObjectList.push_back(lines[i]);
  for (int cols : {2, 16}) {
    designer::ListGrid g = designer::LoadGrid(p, info, cols, 512);
    for (int r = 2; r < g.rows(); ++r) designer::ValueChoices(p, g, r);
    g.Insert(2);
    g.Delete(3);
    g.Up(3);
    g.Down(2);
    designer::ListSettings s = designer::SettingsOf(info);
    model::TListViewInfo out = info;
    designer::WriteRecord(p, g, s, out);
  }
  return 0;
}
