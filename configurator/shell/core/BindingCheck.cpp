/*
 * Walks through the HomeMatic modules of a project and reports bound devices that cannot be
 * reached. The checks exclude one another, so a device gets one line at most, with a missing
 * channel number named first.
 */
#include "configurator/shell/core/BindingCheck.h"

#include "configurator/model/Fields.h"

namespace shell {

namespace {

// The channel of a HomeMatic address: the digits after its ":".
bool hasChannel(const std::string& address) {
  // "ABC:12" passes, while "ABC", "ABC:" and "ABC:?" do not.
  const std::size_t colon = address.rfind(':');
  if (colon == std::string::npos || colon + 1 >= address.size()) return false;
  for (std::size_t i = colon + 1; i < address.size(); ++i)
    if (address[i] < '0' || address[i] > '9') return false;
  return true;
}

}  // namespace

std::vector<std::string> UnreachableBindings(const model::Project& p) {
  std::vector<std::string> lines;
  for (std::size_t m = 0; m < p.ModulList.size(); ++m) {
    const model::TPSModul& module = *p.ModulList[m].obj;
    if (module.SysID != model::SysHomeMatic) continue;
    for (const auto& d : module.DeviceList) {
      // A device without an object is skipped, as the line needs the object's name.
      if (!d->ObjP) continue;
      const std::string& name = d->ObjP->ObjNam;
      // Past this check the address holds a colon and a digit, so front() below is valid.
      if (!hasChannel(d->AdrS))
        lines.push_back("Objekt " + name + ": der Adresse " + d->AdrS +
                        " fehlt die Kanalnummer, das Ger\xE4t " + "wird nicht erreicht.");
      else if (d->AdrS.front() == ':')
        lines.push_back("Objekt " + name + ": der Adresse " + d->AdrS +
                        " fehlt die Seriennummer des Moduls (\"Adresse \xE4ndern\"), das Ger\xE4t wird nicht "
                        "erreicht.");
      else if ((d->HdwTyp & 1) && d->BusTyp == 0)
        lines.push_back("Objekt " + name + ": f\xFCr das Ger\xE4t " + d->AdrS +
                        " ist kein Bus der Zentrale angegeben, es wird nicht erreicht.");
    }
  }
  return lines;
}

}  // namespace shell
