/*
 * Writes the object entries, list block and list values that a visualisation client gets as one
 * text. viewContents finds the view, marks the objects of its list, then walks the object table
 * once; appendEntry writes an entry and asks contentsValueText for the value, and appendListBlock
 * adds the list rows with their types from typeText. The marks sit in the object records of the
 * interpreter, so they are set before the walk and cleared during it. listValues stands apart and
 * gives just the current values of a view's list.
 */
#include "engine/services/ViewContents.h"
#include "engine/services/ObjectParts.h"

#include <variant>

#include "engine/core/ValueConvert.h"
#include "format/DeviceCodes.h"

namespace devcode = format::devcode;

namespace engine::services {

namespace {

constexpr char kViewNotFound[] = "View not found";

// Without a ";" find gives npos, and substr then takes the whole line.
std::string firstField(const std::string& line) {
  return line.substr(0, line.find(';'));
}
// "A;B;C" gives B; a line without ";" gives an empty text, which differs from firstField.
std::string secondField(const std::string& line) {
  const std::size_t semi = line.find(';');
  if (semi == std::string::npos) return std::string();
  return firstField(line.substr(semi + 1));
}

int typeNumber(ValueType t) {
  return static_cast<int>(t);
}

// Display text of a variable; integers and lists in decimal.

}  // namespace

// The object must have a value variable, since it is dereferenced unchecked; appendEntry tests
// this first. An empty optional means that the device or its fitting extension is absent, and
// appendEntry then writes 0.
std::optional<std::string> contentsValueText(interp::Interpreter& it, const ObjectRecord& o) {
  const VariableRecord& value = *o.valueVar;
  const int dc = o.devCode;
  const bool composite = devcode::isColourLight(dc);
  // This comes before the device check, so a list value gives its number even for a thermostat
  // without a device. Colour lights go on, because their text also carries status values.
  if (value.value.type == ValueType::List && !composite)
    return std::to_string(static_cast<std::int32_t>(value.value.number));
  const std::string own = std::to_string(integerOf(value.value));
  // Appends the integer of each status variable that exists. With an own value of 50, status 2 at
  // 1 and status 3 absent, the text is "50%1": an absent one leaves no placeholder.
  auto withStatus = [&](std::string text, std::initializer_list<int> ns) {
    for (int n : ns)
      if (const VariableRecord* v = statusVar(it, o, n)) text += "%" + std::to_string(integerOf(v->value));
    return text;
  };
  const bool needsDevice = dc == devcode::kBlindSlats || composite || devcode::isThermostat(dc);
  if (needsDevice && !o.device) return std::nullopt;
  const std::string display = makeValueText(it.holderOf(value), kListAsNumbers, true).text.value_or("");
  const DeviceExtension* ext = o.device ? &o.device->extension : nullptr;
  // get_if gives null when the extension holds another record type, so a device code that does not
  // match its extension ends in an empty optional instead of an exception.
  const auto* room = ext ? std::get_if<RoomClimateRecord>(ext) : nullptr;
  const auto* climate = ext ? std::get_if<ClimateDeviceRecord>(ext) : nullptr;
  switch (dc) {
    case devcode::kBlindSlats:
      return withStatus(own, {1});
    case devcode::kColourLight:
    case devcode::kColourLightPercent:
      return withStatus(own, {2, 3, 4, 5, 6});
    case devcode::kColourLightSeven:
    case devcode::kWhiteDimmer:
      return withStatus(own, {2});
    case devcode::kTunableWhite:
      return withStatus(own, {2, 3});
    case devcode::kThermostatSetPoint:
      if (room) return joinParts(display, {partText(it, room->p1), partText(it, room->p0)});
      return std::nullopt;
    case devcode::kThermostatSetTemperature:
    case devcode::kThermostatSetPointTemperature:
      if (room)
        return joinParts(display, {partText(it, room->p1), partText(it, room->p0), partText(it, room->p6),
                                   partText(it, room->p7)});
      return std::nullopt;
    case devcode::kWallThermostat:
      if (room)
        return joinParts(display, {partText(it, room->p1), partText(it, room->p0), partText(it, room->p6),
                                   partText(it, room->p8)});
      return std::nullopt;
    case devcode::kRadiatorThermostat:
    case devcode::kRadiatorThermostatLevel:
      if (room) return joinParts(display, {partText(it, room->p0), partText(it, room->p5)});
      return std::nullopt;
    case devcode::kEnOceanRoomUnit:
    case devcode::kEnOceanRoomUnitSteps:
      if (room) return joinParts(display, {partText(it, room->p0)});
      return std::nullopt;
    case devcode::kFhtThermostat:
      if (climate)
        return joinParts(display, {partText(it, climate->q[0]), partText(it, climate->q[2]),
                                   partText(it, climate->q[3]), std::to_string(climate->workG)});
      return std::nullopt;
    default:
      return makeValueText(it.holderOf(value), kListAsNumbers, true).text;
  }
}

namespace {

// The leading fields have no tags and are told apart by position, so each must be written even
// when empty. The tagged ones after the value appear just when there is something to say. plan is
// null for an object that is not placed on the requested view.
void appendEntry(interp::Interpreter& it, std::string& out, const ObjectRecord& o, const std::string* plan) {
  out += "[" + std::to_string(o.index) + "&" + o.name.value_or("") + "&";
  // A missing or empty description becomes one blank, which keeps the field from being empty.
  out += o.description && !o.description->empty() ? *o.description : std::string(" ");
  out += "&";
  out += o.kind;
  out += "&" + std::to_string(o.format) + "&" + std::to_string(o.valCode) + "&" + std::to_string(o.devCode) +
         "&" + std::to_string(o.hdwTyp) + "&" + (o.hidden ? "1" : "0") + "&" + (o.doBeep ? "1" : "0") + ";" +
         std::to_string(o.bitInfos);
  if (o.valueVar) {
    const ValueType t = o.valueVar->value.type;
    out += "&" + std::to_string(typeNumber(t));
    const std::optional<std::string> text = contentsValueText(it, o);
    if (!text)
      out += "&0";
    else if (t == ValueType::Text)
      out += "&'" + *text + "'";
    else
      out += "&" + *text;
  } else {
    // Type and value take two fields in either branch, so the fields behind them keep their
    // places.
    out += "&0&0";
  }
  if (o.typeInfo) out += "&TI=[" + *o.typeInfo + "]";
  if (o.typeInfoB) out += "&SI=[" + *o.typeInfoB + "]";
  if (o.bitInfos != 0) out += "&BI=[" + std::to_string(o.bitInfos) + "]";
  if (o.unit) out += "&OU=[" + *o.unit + "]";
  if (plan) out += "&PL=[" + *plan + "]";
  // The second field of the plan line names the form to use. With the plan "Ground;Large" and
  // forms starting "Small;" and "Large;", the second form is taken. Without a plan or a match the
  // first form serves.
  const std::string* look = nullptr;
  if (plan) {
    const std::string name = secondField(*plan);
    for (const std::string& form : o.visuForms)
      if (firstField(form) == name) {
        look = &form;
        break;
      }
  }
  if (!look && !o.visuForms.empty()) look = &o.visuForms.front();
  if (look) out += "&VI=[" + *look + "]";
  if (o.viewMarks) out += "&VM=" + *o.viewMarks;
  if (o.kind == 'N') out += "&MI=" + std::to_string(o.minValue) + "&MA=" + std::to_string(o.maxValue);
  if (o.device && o.device->errorFlags != 0) out += "&DS=" + std::to_string(o.device->errorFlags);
  out += "]";
}

// Number 0 stands for the object's own value, other numbers for its status variables. The type
// number may be followed by a bracketed text: the object's type info for 0, the text of the type
// record for a list status. An absent variable gives 0.
std::string typeText(interp::Interpreter& it, const ObjectRecord& o, std::int32_t n) {
  if (n == 0) {
    std::string t = std::to_string(o.valueVar ? typeNumber(o.valueVar->value.type) : 0);
    if (o.typeInfo) t += "[" + *o.typeInfo + "]";
    return t;
  }
  const VariableRecord* v = statusVar(it, o, n);
  if (!v) return "0";
  std::string t = std::to_string(typeNumber(v->value.type));
  if (v->value.type == ValueType::List)
    if (const TypeRecord* type = it.tables.type(v->typeIndex)) t += "[" + type->text + "]";
  return t;
}

void appendListBlock(interp::Interpreter& it, std::string& out, const ViewRecord& view, int viewIndex) {
  out += "[LI=[" + std::to_string(viewIndex) + "&" + view.listValues + "&" + view.listColumnWidths + "&" +
         view.listHeadlines + "&" + std::to_string(view.listObjectCount);
  for (const ViewObjectEntry& row : view.listObjects) {
    const ObjectRecord* o = it.tables.object(row.objectIndex);
    if (!o) continue;
    out += "&(" + std::to_string(row.objectIndex) + ";" + std::to_string(row.valueCount) + ";";
    // Each number is written as "n=type" and closed by the byte 7, the last one included; a row
    // with no values still gets its brackets.
    for (std::int32_t n : row.valueIndexes) out += std::to_string(n) + "=" + typeText(it, *o, n) + "\x07";
    out += ")";
  }
  out += "]]";
}

}  // namespace

std::string viewContents(interp::Interpreter& it, const std::string& request, bool oneView) {
  int viewIndex = -1;
  if (oneView) {
    for (std::size_t i = 0; i < it.tables.views.size(); ++i)
      if (!it.tables.views[i].name.empty() && firstField(it.tables.views[i].name) == request) {
        viewIndex = static_cast<int>(i);
        break;
      }
    // Leaving here is before any object is marked, so a failed request changes nothing.
    if (viewIndex < 0) return kViewNotFound;
  }
  const ViewRecord* view = oneView ? &it.tables.views[static_cast<std::size_t>(viewIndex)] : nullptr;
  const std::int32_t count = it.objectCount();
  // Marking first lets the single walk below include listed objects that have no plan line for
  // this view. An object in several rows is still written once, and entries keep the order of the
  // object table.
  if (view)
    for (const ViewObjectEntry& row : view->listObjects)
      if (row.objectIndex >= 1 && row.objectIndex < count)
        if (ObjectRecord* o = it.tables.object(row.objectIndex)) o->onShownView = 1;
  std::string out = request + "=";
  for (const auto& slot : it.tables.objects) {
    ObjectRecord* o = slot.get();
    if (!o) continue;
    if (!oneView) {
      appendEntry(it, out, *o, nullptr);
      continue;
    }
    const std::string* plan = nullptr;
    for (const std::string& line : o->plans) {
      // The plan lines end at the first empty one; later lines are not looked at.
      if (line.empty()) break;
      if (firstField(line) == request) {
        plan = &line;
        break;
      }
    }
    if (plan || o->onShownView) appendEntry(it, out, *o, plan);
    // The mark is cleared even when a plan line alone brought the object in; one left set would
    // put the object into the next view requested.
    o->onShownView = 0;
  }
  if (view && !view->listObjects.empty()) appendListBlock(it, out, *view, viewIndex);
  return out + "]";
}

std::string listValues(interp::Interpreter& it, int viewIndex) {
  if (viewIndex < 0 || static_cast<std::size_t>(viewIndex) >= it.tables.views.size()) return std::string();
  const ViewRecord& view = it.tables.views[static_cast<std::size_t>(viewIndex)];
  if (view.name.empty()) return std::string();
  std::string out = "[";
  for (const ViewObjectEntry& row : view.listObjects)
    for (std::int32_t b : row.valueIndexes) {
      const VariableRecord* v = it.tables.variable(b);
      if (!v) continue;
      const std::string text = partText(it, v);
      // A variable that uses its owner's type info is named by the owner's index, others by their
      // own: variable 12 with the text 5 gives "V(12)=5;". Indexes without a variable are skipped.
      if (v->usesOwnerTypeInfo)
        out += "O(" + std::to_string(v->ownerIndex) + ")=" + text + ";";
      else
        out += "V(" + std::to_string(b) + ")=" + text + ";";
    }
  return out + "];";
}

}  // namespace engine::services
