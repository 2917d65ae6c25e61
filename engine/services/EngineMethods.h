#pragma once
// The engine's 32 server methods, in the order of their registration.
#include "engine/services/MethodFrame.h"

namespace engine::services {

ORV_ENGINE_METHOD(xmlComGetVarValueI);   // "getvarvali"
ORV_ENGINE_METHOD(xmlComSetVarValueI);   // "setobjvalidx"
ORV_ENGINE_METHOD(xmlComSetObjValName);  // "setobjvalname"
ORV_ENGINE_METHOD(xmlGetObjIdx);         // "getobjidx"
ORV_ENGINE_METHOD(xmlCreateVarList);     // "createvarlist"
ORV_ENGINE_METHOD(xmlGetVarByIdx);       // "getvarbyidx"
ORV_ENGINE_METHOD(xmlSetVarByIdx);       // "setvarbyidx"
ORV_ENGINE_METHOD(xmlStartMacroIdx);     // "startmacroidx"
ORV_ENGINE_METHOD(xmlGetVarByName);      // "getvarbyname"
ORV_ENGINE_METHOD(xmlSetVarByName);      // "setvarbyname"
ORV_ENGINE_METHOD(xmlGetVarIdx);         // "getvaridx"
ORV_ENGINE_METHOD(xmlgetTimeTable);      // "gettimetable"
ORV_ENGINE_METHOD(xmlsetTimeTable);      // "settimetable"
ORV_ENGINE_METHOD(xmlGetCfgVal);         // "getcfgval"
ORV_ENGINE_METHOD(xmlAppReq);            // "appreq"
ORV_ENGINE_METHOD(xmlWorkFile);          // "workfile"
ORV_ENGINE_METHOD(xmlNewHdwMsg);         // "newhdwmsg"
ORV_ENGINE_METHOD(ComTaskrunner);        // "comtaskrunner"
ORV_ENGINE_METHOD(xmlEvent);             // "event"
ORV_ENGINE_METHOD(xmlShellyEvent);       // "shellyevt"
ORV_ENGINE_METHOD(xmllistDevices);       // "listDevices"
ORV_ENGINE_METHOD(xmlDeviceListNotice);  // "newDevices" ... "readdedDevices"
ORV_ENGINE_METHOD(xmlEnoEvent);          // "enoevent"
ORV_ENGINE_METHOD(xmlInterfaceStart);    // "interfacestart"
ORV_ENGINE_METHOD(xmlDateTimeRequest);   // "datetimerequest"
ORV_ENGINE_METHOD(xmlNotifyAlert);       // "NotifyAlert"
ORV_ENGINE_METHOD(xmlgetinterfaces);     // "getinterfaces"
ORV_ENGINE_METHOD(xmlgetcentraltype);    // "getcentraltype"

}  // namespace engine::services
