/*
 * Copies a module's fields, its channels and their objects, and writes them back on request. A new
 * take replaces what was kept before. restore finds the channels by device address and puts back
 * each channel's object, then its device, and the module itself last. Changed names are carried
 * into references and lists before the records are overwritten, because finding a change needs the
 * edited name.
 */
#include "configurator/hardware/core/ModuleEditSnapshot.h"

#include "configurator/model/Operations.h"

namespace hardware {

// device and object point at the live records and own nothing; kept and keptObject hold the values
// from take. keptObject stays empty for a channel without an object.
struct ModuleEditSnapshot::Channel {
  model::TDevice* device = nullptr;
  model::TDevice kept;
  model::TPSObj* object = nullptr;
  std::unique_ptr<model::TPSObj> keptObject;
};

ModuleEditSnapshot::ModuleEditSnapshot() = default;
ModuleEditSnapshot::~ModuleEditSnapshot() = default;

namespace {

void copyModuleFields(const model::TPSModul& from, model::TPSModul& to) {
  to.Name = from.Name;
  to.Bez = from.Bez;
  to.ModTyp = from.ModTyp;
  to.ResName = from.ResName;
  to.SerNo = from.SerNo;
  to.SysID = from.SysID;
  to.CntDev = from.CntDev;
  to.ModID = from.ModID;
  to.ModIDStr = from.ModIDStr;
  to.EditPgm = from.EditPgm;
  to.AktModus = from.AktModus;
  to.AdrTyp = from.AdrTyp;
  to.SyncInfo = from.SyncInfo;
  to.HdwInterf = from.HdwInterf;
  to.IPAdr = from.IPAdr;
  to.AdrS = from.AdrS;
  to.IPPort = from.IPPort;
  to.ZInfo = from.ZInfo;
  to.Reseted = from.Reseted;
}

}  // namespace

void ModuleEditSnapshot::take(const model::TPSModul& module) {
  module_ = std::make_unique<model::TPSModul>();
  copyModuleFields(module, *module_);
  channels_.clear();
  for (const auto& d : module.DeviceList) {
    Channel c;
    c.device = d.get();
    c.kept = *d;
    c.object = d->ObjP;
    if (c.object) {
      c.keptObject = std::make_unique<model::TPSObj>();
      model::CopyObjectRecord(*c.object, *c.keptObject);
    }
    channels_.push_back(std::move(c));
  }
}

void ModuleEditSnapshot::restore(model::Project& p, model::TPSModul& module) const {
  if (!module_) return;
  for (const Channel& c : channels_) {
    // Only channels the module still has (a dialog adds or removes none).
    bool present = false;
    // Only addresses are compared, so a device that is gone is not dereferenced.
    for (const auto& d : module.DeviceList) present = present || d.get() == c.device;
    if (!present) continue;
    if (c.object && c.keptObject) {
      model::TPSObj& o = *c.object;
      // The rename back carries every reference, the statements too.
      if (o.ObjNam != c.keptObject->ObjNam) model::RenameObject(p, o, c.keptObject->ObjNam);
      // Statements and index are set aside so that the record copy cannot replace them with those
      // from take.
      std::vector<std::string> statements = std::move(o.AnwList);
      const int index = o.ObjIdx;
      model::CopyObjectRecord(*c.keptObject, o);
      o.AnwList = std::move(statements);
      o.ObjIdx = index;
    }
    model::TDevice& d = *c.device;
    // Must come before the assignment below, which makes both names equal and would leave the
    // edited text in the list.
    if (d.DevNam != c.kept.DevNam)
      if (int i = p.DevList.indexOfObject(&d); i >= 0)
        p.DevList.setText(static_cast<std::size_t>(i), c.kept.DevNam);
    d = c.kept;
  }
  if (module.Name != module_->Name)
    if (int i = p.ModulList.indexOfObject(&module); i >= 0)
      p.ModulList.setText(static_cast<std::size_t>(i), module_->Name);
  copyModuleFields(*module_, module);
  p.reportChanged(module);
}

}  // namespace hardware
