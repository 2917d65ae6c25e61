#pragma once
// Slot values of a client object as texts and back, and the test whether an
// operator's value changes a slot.
#include <string>
#include <string_view>

#include "visuclient/model/ClientFormat.h"
#include "visuclient/model/VisuObject.h"

namespace visu {

// Sets slot n from the record when it differs (by the record's OrgType;
// types without a comparison, and objects of device code 17100, always
// differ): NewValue := true and, unless the record's type is None, the
// slot's value := the record's. A slot the object lacks is left alone.
void SetObjValueIfChanged(TPSObj& obj, const TValData& record, int slot);
void SetFirstValueIfChanged(TPSObj& obj, const TValData& record);
TValData GetFirstValue(const TPSObj& obj);

// Slot 0 as text by its OrgType: None "0", states by the state list,
// integers, fixed-point with the object's decimals, texts; "###" otherwise.
std::string ObjValueToText(const TPSObj& obj, const ClientFormat& format);
// Slot n as a list-view cell text, by its ExecType.
std::string SlotValueToText(const TPSObj& obj, int slot, const ClientFormat& format);
// The state text of slot 0's number in the object's state list.
std::string ValueToStateText(const TPSObj& obj);
// The state number of a state text; 0 when the text is no state. The state
// list gains a closing ";" when it lacks one.
int StateTextToValue(TPSObj& obj, std::string_view text);

}  // namespace visu
