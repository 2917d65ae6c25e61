/*
 * Copies object records field by field and builds the ";"-closed system-variable text they carry.
 * The copy is written out because the record's unique_ptr member rules out plain assignment, so a
 * field added to the record must be added here too.
 */
#include "configurator/model/Records.h"

namespace model {

TPSObj::TPSObj() = default;

void CopyObjectRecord(const TPSObj& f, TPSObj& t) {
  if (&f == &t) return;
  t.EditChanged = f.EditChanged;
  t.ObjNam = f.ObjNam;
  t.ObjDescr = f.ObjDescr;
  t.ObjTyp = f.ObjTyp;
  t.StartVal = f.StartVal;
  t.VoiceComand = f.VoiceComand;
  t.MainObjStr = f.MainObjStr;
  t.VUnit = f.VUnit;
  t.TypeCode = f.TypeCode;
  t.RoomCode = f.RoomCode;
  t.Location = f.Location;
  t.ObjIdx = f.ObjIdx;
  // Handles are copied as addresses: both records then refer to the same owner, main object and
  // device.
  t.OwnP = f.OwnP;
  t.MainP = f.MainP;
  t.ObjArt = f.ObjArt;
  t.Format = f.Format;
  t.HdwTyp = f.HdwTyp;
  t.HdwKind = f.HdwKind;
  t.ValCode = f.ValCode;
  t.DevCode = f.DevCode;
  t.HdwConfirm = f.HdwConfirm;
  t.InputMode = f.InputMode;
  t.OrdNo = f.OrdNo;
  t.Used = f.Used;
  t.NotActive = f.NotActive;
  t.LPAktiv = f.LPAktiv;
  t.Unvisible = f.Unvisible;
  t.Stretch = f.Stretch;
  t.DoBeep = f.DoBeep;
  t.SendAssign = f.SendAssign;
  t.StatusCheck = f.StatusCheck;
  t.History = f.History;
  t.Selected = f.Selected;
  t.VoiceControl = f.VoiceControl;
  t.Temp = f.Temp;
  t.VisuIdx = f.VisuIdx;
  t.ViewIdx = f.ViewIdx;
  t.ExecEvent = f.ExecEvent;
  t.ExecTime = f.ExecTime;
  t.minVal = f.minVal;
  t.maxVal = f.maxVal;
  t.AllVal = f.AllVal;
  t.BitInfos = f.BitInfos;
  t.VisuType = f.VisuType;
  t.Plan = f.Plan;
  t.VisuForm = f.VisuForm;
  t.Left = f.Left;
  t.Top = f.Top;
  t.Width = f.Width;
  t.Height = f.Height;
  t.TypInfo = f.TypInfo;
  t.TypInfoB = f.TypInfoB;
  t.SysVars = f.SysVars;
  t.AnwList = f.AnwList;
  t.VarList = f.VarList;
  t.Note = f.Note;
  t.Groups = f.Groups;
  // The target gets its own table, so edits to one leave the other alone; a null source drops the
  // table the target had.
  t.TimeTabList = f.TimeTabList ? std::make_unique<std::vector<std::string>>(*f.TimeTabList) : nullptr;
  t.InternObj = f.InternObj;
  t.EditPgm = f.EditPgm;
  t.DeviceP = f.DeviceP;
  t.ExtInfo = f.ExtInfo;
}

void AppendSysVar(std::string& sysVars, std::string_view entry) {
  // "A&1" plus "B&2" gives "A&1;B&2;", while an empty list gets no leading ";".
  if (!sysVars.empty() && sysVars.back() != ';') sysVars += ';';
  sysVars += entry;
  sysVars += ';';
  sysVars.shrink_to_fit();  // held by every object that has one
}

}  // namespace model
