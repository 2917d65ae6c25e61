/*
 * Applies a switch sensor dialog's choices to a module's devices and their linked objects. The
 * grid's row count decides which objects count as used, and a key assignment rewrites the type
 * data of each linked object. Saving a channel writes its fields into object and device and keeps
 * the project's name lists and references in step. Assignment and saving report their changes to
 * the project; setting up the rows does not.
 */
#include "configurator/hardware/core/SwitchSensorChannels.h"

#include "configurator/hardware/core/Fs20Address.h"
#include "configurator/model/Fields.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/model/TypeTables.h"

namespace hardware {

KeyGridRows SetUpKeyRows(model::TPSModul& module, const std::string& valueType, int keys, int assignment) {
  KeyGridRows g;
  if (valueType == "SENSOR")
    g.heading = "Tastenpaar";
  else if (valueType == "ILEVEL")
    g.heading = "Stufe";
  else if (valueType == "STATE" || valueType == "MOTION")
    g.heading = "Kanal ";
  else if (valueType == "F6")
    g.heading = "Taste";
  // One heading row plus one per key. For PRESS in pairs, 8 keys give 8 / 2 + 1 = 5 rows; with 7
  // keys the division drops the odd one and gives 4.
  g.rows = keys + 1;
  if (valueType == "PRESS") {
    if (assignment == kKeyPairs) {
      g.heading = "Tastenpaar";
      g.rows = keys / 2 + 1;
    } else {
      g.heading = "Taste";
    }
  }
  // With 5 rows, channels 0 to 3 are used and later ones are not. Devices without an object are
  // passed over.
  for (std::size_t i = 0; i < module.DeviceList.size(); ++i)
    if (model::TPSObj* obj = module.DeviceList[i]->ObjP) obj->Used = static_cast<int>(i) < g.rows - 1;
  return g;
}

void ApplyKeyAssignment(model::Project& p, model::TPSModul& module, int assignment) {
  if (assignment != kKeyPairs && assignment != kSingleKeys) return;
  // The code runs opposite to the enum: kKeyPairs (1) gives 2, kSingleKeys (2) gives 1.
  const int code = assignment == kKeyPairs ? 2 : 1;
  const std::string type = code == 2 ? "Schalter" : "Taster2";
  // Each table is searched once for all channels; a negative index leaves the matching type text
  // as it was.
  const int types = p.TypDefList.indexOf(type), pictures = p.TypDefBList.indexOf(type);
  for (auto& owned : module.DeviceList) {
    model::TPSObj* obj = owned->ObjP;
    if (!obj) continue;
    obj->DevCode = code;
    if (obj->DeviceP) obj->DeviceP->DevCode = code;
    obj->ObjTyp = type;
    obj->AllVal = code == 2 ? 0 : 3;
    if (types >= 0) obj->TypInfo = p.TypDefList[static_cast<std::size_t>(types)].obj->s;
    if (pictures >= 0) obj->TypInfoB = p.TypDefBList[static_cast<std::size_t>(pictures)].obj->s;
    p.reportChanged(*obj);
  }
}

bool IsEnOceanDevice(const model::TDevice& dev) {
  return dev.SysID == model::SysEnOcean;
}

std::string ShownSensorAddress(const model::TDevice& dev) {
  return IsEnOceanDevice(dev) ? dev.AdrS : HexToFS20Display(dev.AdrS);
}

std::string StoredSensorAddress(const model::TDevice& dev, const std::string& cell) {
  if (IsEnOceanDevice(dev)) return cell;
  const std::string hex = FS20DisplayToHex(cell);
  if (hex == "000000" && model::TrimBlanks(dev.AdrS).empty()) return std::string();
  return hex;
}

void SaveSensorChannel(model::Project& p, model::TPSModul& module, int devIdx, const SensorChannelView& view,
                       const std::string& mrkObjNam, bool storeAddress) {
  if (devIdx < 0 || devIdx >= static_cast<int>(module.DeviceList.size())) return;
  model::TDevice& dev = *module.DeviceList[static_cast<std::size_t>(devIdx)];
  model::TPSObj* obj = dev.ObjP;
  if (!obj) return;
  // The search uses the old name and so must come before the rename. A name can lead to another
  // object or to none, so the pointer is checked too; on a mismatch the entry is sought by object
  // instead.
  int entry = p.ObjList.indexOf(obj->ObjNam);
  if (entry < 0 || p.ObjList[static_cast<std::size_t>(entry)].obj != obj) {
    model::SyncObjListNames(p);
    entry = p.ObjList.indexOfObject(obj);
  }
  obj->ObjNam = model::BlanksToUnderscore(view.objNam);
  // References are rewritten from mrkObjNam, not from the object's previous name, so the caller
  // must pass the name they still carry.
  if (obj->ObjNam != mrkObjNam) {
    if (!model::TrimTrailingBlanks(obj->ObjNam).empty())
      model::RenameObjectRefs(p, mrkObjNam, obj->ObjNam);
    else
      obj->ObjNam = mrkObjNam;
  }
  if (entry >= 0) p.ObjList.setText(static_cast<std::size_t>(entry), obj->ObjNam);
  obj->ObjDescr = view.objDescr;
  if (!obj->TypInfoB.empty())
    obj->TypInfo = model::BuildTypeInfoStr(p, model::GetSepField(1, obj->TypInfoB, ';'));
  dev.DevNam = obj->ObjNam;
  if (int d = p.DevList.indexOfObject(&dev); d >= 0)
    p.DevList.setText(static_cast<std::size_t>(d), dev.DevNam);
  dev.DevBez = obj->ObjDescr;
  dev.Location = view.location;
  // The conversion still reads the device's present AdrS, which is replaced only by the finished
  // result.
  if (storeAddress) dev.AdrS = StoredSensorAddress(dev, view.address);
  obj->Note = view.note;
  // Reported last, once object, device and list texts agree.
  p.reportChanged(*obj);
  p.reportChanged(module);
}

}  // namespace hardware
