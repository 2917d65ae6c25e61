/*
 * Works out what view elements and the list grid show, without drawing anything. DisplayOf turns
 * an object's slots into a record of values and flags for one element, chosen by object kind first
 * and element letter second. BuildListGrid fills a whole grid and RefreshListRow rewrites the rows
 * of one object, both through fillRow so that they agree. The slot readers return a fallback for a
 * missing slot, so the display code does not check the list's length before reading.
 */
#include "visuclient/core/ShowValues.h"

#include "visuclient/core/ElementChoice.h"
#include "visuclient/model/TextHelpers.h"
#include "visuclient/model/ValueText.h"

namespace visu {
namespace {

// The codes for which DisplayOf fills a RoomDisplay; 10020 is absent because it has its own
// radiator layout.
bool isRoomCode(int dc) {
  return (dc >= 10001 && dc <= 10019) || dc == 10060 || dc == 10065;
}

}  // namespace

// Returns a copy, and a default record for an index outside the list, so changing the result does
// not change the object.
TValData SlotAt(const TPSObj& obj, int n) {
  if (n < 0 || n >= static_cast<int>(obj.ValDataList.size())) return {};
  return obj.ValDataList[static_cast<std::size_t>(n)];
}

// Converts by the slot's stored type. Times and dates are held as doubles and are rounded like
// plain reals; texts and untyped slots count as 0.
int SlotInt(const TPSObj& obj, int n) {
  const TValData d = SlotAt(obj, n);
  switch (d.OrgType) {
    case TValueType::None:
    case TValueType::TypeString:
      return 0;
    case TValueType::TypeDouble:
    case TValueType::TypeTime:
    case TValueType::TypeDate:
    case TValueType::TypeDateTime:
      return RoundEven(d.Value.asDouble());
    case TValueType::TypeBool:
      return d.Value.asBool() ? 1 : 0;
    default:
      return d.Value.asInt();
  }
}

// Takes fewer types than SlotInt: booleans, times and dates give 0 here, though SlotInt converts
// them.
double SlotReal(const TPSObj& obj, int n) {
  const TValData d = SlotAt(obj, n);
  if (d.OrgType == TValueType::TypeInt || d.OrgType == TValueType::TypeUser) return d.Value.asInt();
  if (d.OrgType == TValueType::TypeDouble) return d.Value.asDouble();
  return 0;
}

// Decides whether a folder part in the name may stay. "sub/a.png" stays whole when the
// configurator was found and becomes "a.png" otherwise; "../x/a.png" is cut to "a.png" in both
// cases. Both kinds of slash count as separators.
std::string PictureNameInFolder(const std::string& name, bool configuratorFound) {
  const std::size_t cut = name.find_last_of("/\\");
  if (cut == std::string::npos) return name;
  if (!configuratorFound || name.find("..") != std::string::npos) return name.substr(cut + 1);
  return name;
}

std::string BackgroundFile(const std::string& name, const std::string& pictureFolder,
                           bool configuratorFound) {
  const std::string kept = PictureNameInFolder(name, configuratorFound);
  // A name that kept its folder part is returned as it is, without pictureFolder in front.
  if (kept.find_first_of("/\\") != std::string::npos) return kept;
  std::string folder = pictureFolder;
  // The test for an empty folder guards back() and keeps a bare name from turning into a path from
  // the root.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + kept;
}

// Only kinds 'N' and 'U' reach the switch on the letter; the others are settled by the first
// switch. Fields that a branch does not fill keep their defaults. The object is not const because
// one device code has its slot 0 set here.
ElementDisplay DisplayOf(TPSObj& obj, char letter, const TVisuForm* form, const ClientFormat& format,
                         bool configuratorFound) {
  ElementDisplay d;
  auto both = [&] { d.Reposition = d.Visibility = true; };
  switch (obj.ObjKind) {
    case 'B':
      both();
      return d;
    case 'S':
      both();
      d.BottomText = ObjValueToText(obj, format);
      return d;
    case 'N':
    case 'U':
      break;
    default:
      if (letter == 'I' || letter == 'P' || letter == 'G') d.Visibility = true;
      return d;
  }
  const TValueType first = SlotAt(obj, 0).OrgType;
  switch (letter) {
    case 'C':
      both();
      if (obj.DevCode == 1410) {
        // Has to come before LightValue is read from slot 0 below. NewValue is left alone, so
        // showing the object does not mark it as changed.
        if (!obj.ValDataList.empty()) obj.ValDataList[0].Value.setInt(1);
        d.Bright = SlotInt(obj, 1);
        d.Hue = SlotInt(obj, 2);
      } else {
        d.ColorMode = SlotInt(obj, 1);
        d.Bright = SlotInt(obj, 2);
        d.Hue = SlotInt(obj, 3);
        d.Sat = SlotInt(obj, 4);
        d.ColorTemp = SlotInt(obj, 5);
      }
      d.LightValue = SlotInt(obj, 0);
      break;
    case 'D':
      both();
      // A state type in slot 0 means the level follows in slot 1; otherwise slot 0 is the level
      // itself.
      if (first == TValueType::TypeUser) {
        d.DimmerState = SlotInt(obj, 0);
        d.DimmerValue = SlotReal(obj, 1);
        if (obj.DevCode == 1260) d.ColorTemp = SlotInt(obj, 2);
      } else {
        d.DimmerValue = SlotInt(obj, 0);
      }
      break;
    case 'G': {
      both();
      const double v = SlotReal(obj, 0);
      if (form != nullptr)
        d.BarColour = form->BarColorHigh != form->BarColor && v >= form->BarColorSwitchVal
                          ? form->BarColorHigh
                          : form->BarColor;
      d.GaugeValue = v;
      break;
    }
    case 'I': {
      both();
      // A list in the element's own look takes precedence over the object's list.
      const std::string& list = form != nullptr && !form->TypInfoB.empty() ? form->TypInfoB : obj.TypInfoB;
      const int s = SlotInt(obj, 0);
      // State s uses entry s + 1, so state 1 looks for "2B:". The sum is made in long long because
      // the largest int plus one would overflow.
      std::string entry = GetKeyValue(std::to_string(static_cast<long long>(s) + 1) + "B:", list);
      // The first character of an entry is not part of the name; an entry of a single character is
      // kept whole.
      if (entry.size() > 1) entry.erase(0, 1);
      if (static_cast<long long>(s) + 1 >= 0 && !entry.empty())
        d.PictureName = PictureNameInFolder(entry, configuratorFound);
      else
        d.ClearPicture = true;
      break;
    }
    case 'J':
      d.Visibility = true;
      d.Level = SlotInt(obj, 0);
      d.LevelSlats = SlotInt(obj, 1);
      break;
    case 'P':
      both();
      d.BottomText = ObjValueToText(obj, format);
      break;
    case 'Q':
      both();
      d.StateValue = SlotInt(obj, 0);
      break;
    case 'R':
      both();
      // A real slot keeps its fraction; every other type goes through SlotInt.
      d.TrackValue = first == TValueType::TypeDouble ? SlotReal(obj, 0) : SlotInt(obj, 0);
      break;
    case 'X': {
      const int dc = obj.DevCode;
      if (isRoomCode(dc)) {
        both();
        RoomDisplay r;
        r.SetPoint = SlotReal(obj, 0);
        // The slot order depends on the device code: this group has humidity in slot 1 and
        // temperature in slot 2, while the groups below have temperature in slot 1. Codes in none
        // of the groups show the set point alone.
        if (dc == 10010 || dc == 10011 || dc == 10012 || dc == 10014) {
          r.Others = true;
          r.Humidity = SlotInt(obj, 1);
          r.Temperature = SlotReal(obj, 2);
          if (dc != 10010) r.Mode = SlotInt(obj, 3);
        } else if (dc == 10016 || dc == 10017) {
          r.Others = true;
          r.Temperature = SlotReal(obj, 1);
          r.VentilPos = SlotInt(obj, 2);
        } else if (dc == 10060 || dc == 10065) {
          r.Others = true;
          r.Temperature = SlotReal(obj, 1);
        }
        d.Room = r;
      } else if (dc == 10020) {
        both();
        RadiatorDisplay r;
        r.SetPoint = SlotReal(obj, 0);
        r.CurTemp = SlotReal(obj, 1);
        // Only the low byte is used, so 0x0102 is shown as 2.
        r.FenstStat = SlotInt(obj, 2) & 0xFF;
        r.Modus = SlotInt(obj, 3);
        r.Koffer = SlotInt(obj, 4);
        d.Radiator = r;
      }
      break;
    }
    default:
      break;
  }
  return d;
}

std::string ListCellText(const TPSObj& obj, int valueIndex, const ClientFormat& format) {
  // Applies to the first value only. 5.9 reads "Off" and 30.1 reads "On", while 6 and 30
  // themselves are still shown as numbers.
  if (obj.DevCode >= 10000 && obj.DevCode <= 10199 && valueIndex == 0) {
    const double v = SlotReal(obj, 0);
    if (v < 6) return "Off";
    if (v > 30) return "On";
    return FormatFixed(v, obj.Format, format);
  }
  return SlotValueToText(obj, valueIndex, format);
}

namespace {

// Column 0 holds the description and column c the value named by Vars[c - 1]. The loop stops at
// VarCount or the row's width, and columns beyond the end of Vars are left as they are. The row
// needs at least one cell, which BuildListGrid ensures.
void fillRow(std::vector<std::string>& row, const TPSObj& obj, const TObjectRec& rec,
             const ClientFormat& format) {
  row[0] = obj.ObjDescr;
  for (int c = 1; c <= rec.VarCount && c < static_cast<int>(row.size()); ++c)
    if (c - 1 < static_cast<int>(rec.Vars.size()))
      row[static_cast<std::size_t>(c)] = ListCellText(obj, rec.Vars[static_cast<std::size_t>(c - 1)], format);
}

}  // namespace

ListGridContents BuildListGrid(VisuModel& model, const TListInfoView& list) {
  ListGridContents g;
  g.Cols = std::max(list.ColCount, 1);
  // Room for the headline and one row, even for an empty list.
  g.Rows = std::max(list.RowCount, 2);
  g.Cells.assign(static_cast<std::size_t>(g.Rows),
                 std::vector<std::string>(static_cast<std::size_t>(g.Cols)));
  g.RowObject.assign(static_cast<std::size_t>(g.Rows), -1);
  // GetSepField counts fields from 1, the grid its columns from 0.
  for (int c = 0; c < g.Cols; ++c)
    g.Cells[0][static_cast<std::size_t>(c)] = GetSepField(c + 1, list.Headlines, ';');
  for (int r = 1; r < g.Rows; ++r) {
    if (r - 1 >= static_cast<int>(list.ObjectList.size())) break;
    const TObjectRec& rec = list.ObjectList[static_cast<std::size_t>(r - 1)];
    // Stored before the lookup, so a row whose object is not in the model has blank cells but
    // still carries its index. Rows past the end of the list keep -1.
    g.RowObject[static_cast<std::size_t>(r)] = rec.ObjIdx;
    TPSObj* obj = model.FindObject(rec.ObjIdx);
    if (obj == nullptr) continue;
    obj->IsInList = true;
    fillRow(g.Cells[static_cast<std::size_t>(r)], *obj, rec, model.Format);
  }
  return g;
}

// Needs the list the grid was built from, since row r belongs to entry r - 1. The loop does not
// stop at the first match because an object may stand in several rows.
void RefreshListRow(ListGridContents& grid, const VisuModel& model, const TListInfoView& list, int mainIdx) {
  if (mainIdx < 0) return;
  const int found = model.FindObjByMainIdx(mainIdx);
  if (found < 0) return;
  const TPSObj& obj = model.Object(found);
  for (int r = 1; r < grid.Rows && r - 1 < static_cast<int>(list.ObjectList.size()); ++r) {
    const TObjectRec& rec = list.ObjectList[static_cast<std::size_t>(r - 1)];
    if (rec.ObjIdx == mainIdx) fillRow(grid.Cells[static_cast<std::size_t>(r)], obj, rec, model.Format);
  }
}

// Bit 2 of devState gives the frame, any other state the two bars, 0 included. For left 10, top
// 20, width 100 and height 30 the frame is {9, 19, 112, 52}, the white bar {3, 20, 9, 28} and the
// blue one {3, 28, 9, 32} right below it. Other letters, or left below 2, give a default mark.
StateMark StateMarkOf(char letter, int devState, int left, int top, int width, int height) {
  StateMark m;
  const std::string kinds = "IGPRDQ";
  if (kinds.find(letter) == std::string::npos || left < 2) return m;
  if ((devState & 2) != 0) {
    m.What = StateMark::Unreachable;
    m.Frame = {left - 1, top - 1, left + width + 2, top + height + 2};
  } else {
    m.What = StateMark::Problem;
    m.White = {left - 7, top, left - 1, top + 8};
    m.Blue = {left - 7, top + 8, left - 1, top + 12};
  }
  return m;
}

}  // namespace visu
