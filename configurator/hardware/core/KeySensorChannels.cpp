/*
 * Decides by module id how many keys and grid rows a key sensor has and which controls are hidden,
 * and moves the fields of one channel between a view and the project. Row and channel numbers are
 * converted by a pair of functions that share one id list, so each undoes the other. Saving keeps
 * the object, its list entry, its references and the device names in step. The address helpers
 * split at the first colon, and CarrySerial uses them to give the whole module one serial.
 */
#include "configurator/hardware/core/KeySensorChannels.h"

#include <algorithm>

#include "configurator/model/Fields.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/model/TypeTables.h"

namespace hardware {

std::string DeleteMacroQuestion(std::size_t count) {
  return "Das Makro hat " + std::to_string(count) + " Anweisungen, soll es wirklich gel\xF6scht werden?";
}

std::string RegisterRefusedMsg(const std::string& host, int port) {
  return "Anforderung zur Registrierung von Gateway abgelehnt.IP = " + host +
         ", Port = " + std::to_string(port);
}

std::string ChannelRegisterFailedMsg(const std::string& address) {
  return "Fehler bei Registrierung des Kanals " + address +
         "\rDie Registrierung muss erneut durchgef\xFChrt werden.";
}

namespace {

bool in(int id, int from, int to) {
  return id >= from && id <= to;
}

bool oneOf(int id, std::initializer_list<int> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// The first matching branch wins, so single ids stand ahead of the ranges that contain them. An id
// without a branch keeps cntDev keys and rows at -1.
KeyLayout KeyLayoutFor(int id, int cntDev) {
  KeyLayout k;
  k.keys = cntDev;
  // For modules whose channels start at the lowest one and whose name field is hidden. The ids
  // from 20301 on set fromMin by hand because they keep the name field.
  auto startMin = [&](int keys) {
    k.keys = keys;
    k.fromMin = true;
    k.hideModName = true;
  };
  if (id == 6025 || id == 6239) {
    k.keys = id == 6025 ? 2 : 1;
    k.hideRegister = true;
  } else if (oneOf(id, {6051, 6110, 6210})) {
    k.keys = 2;
  } else if (id == 6061) {
    k.keys = 12;
  } else if (id == 6065) {
    k.keys = 1;
  } else if (id == 6320) {
    k.keys = 16;
    k.picture = true;
    k.hideAddressEdit = true;
  } else if (id == 6401 || id == 6402) {
    k.keys = 50;
    k.picture = id == 6401;
  } else if (id == 6418) {
    // Has to stay ahead of the range 6405 to 6499, which would leave the key count at cntDev.
    k.keys = 17;
    k.picture = true;
  } else if (in(id, 6405, 6499) && id != 6432) {
    k.picture = true;
  } else if (id == 6432) {
    k.keys = 2;
    k.hideRegister = k.hideRecAdr = true;
  } else if (in(id, 6501, 6509)) {
  } else if (oneOf(id, {6510, 6511, 6514, 6515})) {
    k.keys = 1;
    k.hideRegister = k.hideRecAdr = true;
  } else if (id == 6512 || id == 6595) {
    k.keys = 3;
    k.hideRegister = k.hideRecAdr = true;
  } else if (in(id, 6520, 6590) || id == 6790) {
    k.hideRegister = k.hideRecAdr = true;
  } else if (id == 6651 || id == 6653) {
    k.keys = 1;
    k.rows = 2;
    k.hideRegister = true;
    k.devIdx = 3;
  } else if (oneOf(id, {6655, 6801, 6805, 8320})) {
    startMin(1);
  } else if (id == 6851) {
    k.keys = 2;
    k.range01 = true;
  } else if (id == 6880) {
    startMin(2);
  } else if (id == 8310) {
    startMin(4);
  } else if (id == 8710) {
    startMin(4);
    k.rows = 5;
  } else if (id == 8711) {
    startMin(1);
    k.rows = 2;
  } else if (id == 8790) {
    startMin(4);
    k.rows = 4;
  } else if (oneOf(id, {9490, 9500, 20001, 20002, 20011, 20013, 20021, 20023})) {
    startMin(1);
    k.rows = 1;
  } else if (oneOf(id, {20012, 20020, 20022, 20130, 20201})) {
    startMin(2);
    k.rows = 2;
  } else if (oneOf(id, {20301, 20305, 20330, 20400})) {
    k.keys = 1;
    k.rows = 1;
    k.fromMin = true;
  }
  return k;
}

KeyGrid KeyGridFor(int id, int keys, int rows, int minChannel, const std::string& header) {
  KeyGrid g;
  g.rows = rows;
  // Labels rows 1 to g.rows - 1, so g.rows must be final before the call. With 3 rows and from = 3
  // the labels are "3" and "4".
  auto numbered = [&](int from) {
    for (int r = 1; r < g.rows; ++r) g.labels.push_back(std::to_string(r + from - 1));
  };
  if (id == 1001) {
    g.header = "Stati/Taster";
    g.labels = {"Belegung", "Verlassen", "Bewegung", "Taster", "Aktiv", "Audio"};
    g.rows = 7;
    g.columns = 2;
  } else if (id == 6065 || id == 6655) {
    g.header = "Kanal ";
    g.rows = 2;
    g.labels = {std::to_string(minChannel + 1)};
  } else if (id == 6801 || id == 6884) {
    g.header = "Taste";
    g.rows = keys + 1;
    numbered(1 + minChannel);
  } else if (id == 6418) {
    g.rows = keys + 2;
    // With 17 keys there are 19 rows and labels "1" to "18"; the last one is then replaced by
    // "Display".
    numbered(1);
    g.labels.back() = "Display";
  } else if (in(id, 6500, 6599) || id == 6790) {
    g.rows = keys + 1;
    if (id == 6512 && keys > 1)
      g.labels = {"Taste 1", "Taste 2", "Bewegung"};
    else if (keys > 1)
      numbered(1);
  } else if (id == 6851) {
    g.header = "Richtung";
    g.labels = {"links", "rechts"};
    g.rows = keys + 1;
  } else if (id == 9500) {
    g.rows = 2;
  } else if (id == 6651 || id == 6653) {
  } else {
    g.header = header;
    // A fixed row count may enlarge the grid but not cut keys off: rows -1 with 4 keys gives 5,
    // rows 7 stays 7.
    g.rows = std::max(g.rows, keys + 1);
    numbered(1);
  }
  // Makes the labels fit the rows below the header: id 9500 gets one blank label, and 6512 with 2
  // keys loses "Bewegung".
  g.labels.resize(static_cast<std::size_t>(std::max(0, g.rows - 1)));
  return g;
}

namespace {

bool rowsFromMin(int id, bool shelly) {
  // Both conversions below must use this same test, otherwise a row would show one channel and
  // save another.
  return shelly || oneOf(id, {1001, 6065, 6595, 6651, 6653, 6801, 6805, 8310, 8320, 8710, 8711, 8790});
}

}  // namespace

int KeyRowOfChannel(int id, bool shelly, int minChannel, int c) {
  // Row 0 is the header. With minChannel 2, channel 3 lies in row 2 when rows start at the minimum
  // and in row 4 otherwise; a negative minimum counts as 0.
  return rowsFromMin(id, shelly) ? c - std::max(minChannel, 0) + 1 : c + 1;
}

int KeyChannelOfRow(int id, bool shelly, int minChannel, int row) {
  // The inverse: row 2 with minChannel 2 gives channel 3 again. The header row gives -1 in the
  // plain case, an index that loading and saving ignore.
  return rowsFromMin(id, shelly) ? row - 1 + std::max(minChannel, 0) : row - 1;
}

KeyChannelView LoadKeyChannel(const model::TPSModul& module, int devIdx) {
  KeyChannelView v;
  if (devIdx < 0 || devIdx >= static_cast<int>(module.DeviceList.size())) return v;
  const model::TDevice& dev = *module.DeviceList[static_cast<std::size_t>(devIdx)];
  v.location = dev.Location;
  v.interf = dev.HdwInterf;
  if (const model::TPSObj* obj = dev.ObjP) {
    v.objNam = obj->ObjNam;
    v.objDescr = obj->ObjDescr;
    v.note = obj->Note;
  }
  return v;
}

void SaveKeyChannel(model::Project& p, model::TPSModul& module, int devIdx, const KeyChannelView& view,
                    const std::string& mrkObjNam) {
  if (devIdx < 0 || devIdx >= static_cast<int>(module.DeviceList.size())) return;
  model::TDevice& dev = *module.DeviceList[static_cast<std::size_t>(devIdx)];
  model::TPSObj* obj = dev.ObjP;
  if (!obj) return;
  // The list text may be out of date or belong to another object of the same name, so the hit is
  // checked by pointer; after a mismatch the names are synchronized and the entry is searched by
  // object.
  int entry = p.ObjList.indexOf(obj->ObjNam);
  if (entry < 0 || p.ObjList[static_cast<std::size_t>(entry)].obj != obj) {
    model::SyncObjListNames(p);
    entry = p.ObjList.indexOfObject(obj);
  }
  // A blank field keeps the stored name (its "_" form would not be blank).
  obj->ObjNam =
      model::TrimTrailingBlanks(view.objNam).empty() ? mrkObjNam : model::BlanksToUnderscore(view.objNam);
  if (obj->ObjNam != mrkObjNam) model::RenameObjectRefs(p, mrkObjNam, obj->ObjNam);
  if (entry >= 0) p.ObjList.setText(static_cast<std::size_t>(entry), obj->ObjNam);
  obj->ObjDescr = view.objDescr;
  // Only the first ";" field of TypInfoB goes into the rebuilt type text; an empty TypInfoB leaves
  // TypInfo alone.
  if (!obj->TypInfoB.empty())
    obj->TypInfo = model::BuildTypeInfoStr(p, model::GetSepField(1, obj->TypInfoB, ';'));
  // The device takes its name from the object, so this must follow the name fallback and
  // underscore conversion above.
  dev.DevNam = obj->ObjNam;
  if (int d = p.DevList.indexOfObject(&dev); d >= 0)
    p.DevList.setText(static_cast<std::size_t>(d), dev.DevNam);
  dev.DevBez = obj->ObjDescr;
  dev.HdwInterf = view.interf;
  dev.Location = view.location;
  obj->Note = view.note;
  // Reported last, when object, device and lists already agree.
  p.reportChanged(*obj);
  p.reportChanged(module);
}

std::string SerialOf(const std::string& address) {
  // Without a colon the whole text is the serial, since substr then runs to the end.
  return address.substr(0, address.find(':'));
}

std::string WithSerial(const std::string& serial, const std::string& old) {
  const std::size_t colon = old.find(':');
  return serial + (colon == std::string::npos ? std::string() : old.substr(colon, 5));
}

std::string EnteredChannelAddress(const std::string& old, const std::string& typed) {
  // An empty entry clears the cell and a full address replaces it. Only a bare serial over a bare
  // number is joined: "LEQ7654321" over ":1" gives "LEQ7654321:1".
  if (typed.empty() || typed.find(':') != std::string::npos) return typed;
  if (old.size() < 2 || old.front() != ':') return typed;
  return typed + old;
}

bool CarrySerial(model::TPSModul& module, int devIdx) {
  if (module.SysID != model::SysHomeMatic) return false;
  if (devIdx < 0 || devIdx >= static_cast<int>(module.DeviceList.size())) return false;
  // A copy, because the loop below rewrites the very address it was taken from.
  const std::string serial = SerialOf(module.DeviceList[static_cast<std::size_t>(devIdx)]->AdrS);
  if (serial == module.AdrS) return false;
  module.AdrS = serial;
  // A channel without an address yet gets its position as its channel, as
  // the address change gives it: "LEQ7654321" alone names no key.
  for (std::size_t i = 0; i < module.DeviceList.size(); ++i) {
    std::string& a = module.DeviceList[i]->AdrS;
    a = a.find(':') == std::string::npos ? serial + ":" + std::to_string(i + 1) : WithSerial(serial, a);
  }
  return true;
}

std::string KeyRegisterHost(const model::Project& p, const std::string& interfaceName) {
  if (const model::THdwInterface* gw = p.HdwIfList.find(interfaceName)) return gw->IPAdr;
  return p.Einst.DeactivateBidCos ? p.Einst.IPCentr : p.Einst.IPAdrOwn;
}

}  // namespace hardware
