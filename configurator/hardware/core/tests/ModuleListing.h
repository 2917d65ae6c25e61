/*
 * Turns one module into indented text: a module line, below it a line for each device, and below a
 * device its object, with SysVars and TypInfo on lines of their own. Expected texts are compared
 * as a whole, so changing a label, the field order or a number format here means changing the
 * stored listings too. The module is only read.
 */
#pragma once
// A readable listing of a module with its devices and objects, for the
// golden files of the builder tests.
#include <sstream>
#include <string>

#include "configurator/model/Project.h"
#include "configurator/model/TextHelpers.h"

namespace hardware::testing {

// Every value has a label in front, so an empty field still shows up as "label=" and a difference
// can be traced to its field.
inline std::string listModule(const model::TPSModul& m) {
  std::ostringstream s;
  s << "module " << m.Name << " typ=" << m.ModTyp << " bez=" << m.Bez << " res=" << m.ResName
    << " adr=" << m.AdrS << " ser=" << m.SerNo << " sys=" << m.SysID << " id=" << m.ModID
    << " cnt=" << m.CntDev << " adrtyp=" << int(m.AdrTyp) << " edit=" << m.EditPgm << " modus=" << m.AktModus
    << " if=" << m.HdwInterf << " ip=" << m.IPAdr << "\n";
  for (const auto& dev : m.DeviceList) {
    const model::TDevice& d = *dev;
    // A CreateSource of zero is written as '-', which keeps a zero character out of the text.
    s << "  device " << d.DevNam << " bez=" << d.DevBez << " src=" << (d.CreateSource ? d.CreateSource : '-')
      << " adr=" << d.AdrS << " out=" << d.AdrSOutput << " hdw=" << d.HdwTyp << " bus=" << d.BusTyp
      << " code=" << d.DevCode << " sys=" << d.SysID << " id=" << d.DevID << " ord=" << d.OrdNo
      << " if=" << d.HdwInterf << " val=" << d.ValueType << " valname=" << d.ValueName
      << " method=" << d.Method << " states=" << d.DevStates << " multi=" << d.MultiMode
      << " type=" << d.TypeCode << " detail=" << d.HdwDetail << " poss=" << d.HdwPoss
      << " fdata=" << d.FormatData << " zinfo=" << d.ZInfo << "\n";
    // A device without an object gets its device line only; the pointer must be checked, as the
    // fields below are read through it.
    if (const model::TPSObj* o = d.ObjP) {
      // The limits and AllVal go through FloatToStrLocale and not through the stream, so they
      // appear in the format the model uses for numbers.
      s << "    object " << o->ObjNam << " descr=" << o->ObjDescr << " art=" << o->ObjArt
        << " typ=" << o->ObjTyp << " start=" << o->StartVal << " fmt=" << o->Format
        << " min=" << model::FloatToStrLocale(o->minVal) << " max=" << model::FloatToStrLocale(o->maxVal)
        << " all=" << model::FloatToStrLocale(o->AllVal) << " hdw=" << o->HdwTyp << " kind=" << o->HdwKind
        << " code=" << o->DevCode << " valcode=" << o->ValCode << " confirm=" << o->HdwConfirm
        << " exec=" << o->ExecEvent << " edit=" << o->EditPgm << " send=" << o->SendAssign
        << " visu=" << o->VisuType << " unit=" << o->VUnit << " bits=" << o->BitInfos << " ord=" << o->OrdNo
        << "\n"
        << "      sysvars=" << o->SysVars << "\n"
        << "      typinfo=" << o->TypInfo << "\n";
    }
  }
  return s.str();
}

}  // namespace hardware::testing
