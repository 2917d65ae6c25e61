#pragma once
/* The exports of libVELMLIB.so, the communication library that the
 * configuration program and the visualisation client load with dlopen and
 * bind by name. Plain C functions; texts are zero-terminated 8-bit strings
 * (Windows-1252) passed to XML-RPC unchanged; null texts read as empty.
 *
 * Buffers belong to the caller; the library writes into them only during
 * the call and always ends what it writes with a zero byte. An export with
 * a size argument never writes more than that many bytes. The others write
 * at most the fixed size named below, so the caller's buffer must hold at
 * least that many bytes; an answer that does not fit is not copied and the
 * export answers VELM_ANSWER_TOO_LONG.
 *
 * Results: -1 no answer (no connection, refused, broken off, or a time-out
 * of a few seconds), -2 an XML-RPC fault or an answer of another kind than
 * the export reads; TaskRSetObjValue alone answers -2 and -3 for these.
 *
 * Notification (message 1134, WM_RPCNOTIFY). The window handle is the
 * address of a platform::MessageReceiver (platform/WindowMessages.h) that
 * the host owns, converted with platform::windowHandleOf. The library's
 * server thread calls its post function with (MsgID, 0, lParam): lParam 1
 * when the input list has records, 2 when the event buffer has text. The
 * post function must only queue the message for the host's window thread
 * (a Qt host: a queued call to its GUI thread) and return at once; it must
 * not call the library. The host fetches with GetInputList or
 * GetEventBuffer on its own thread. Once SetParentHandle returns, the
 * previous receiver is never posted to again: call SetParentHandle(0, 0)
 * (or StopXMLServer) before the receiver is destroyed.
 *
 * Trusted senders. The callback server takes values and instructions only
 * from an engine that this host signed on to with ComTaskrunner 1001 (and
 * has not signed off from with 1002), and device events only from a peer
 * registered with InitInterface or EnoGatewayConfig (until InitInterface
 * with an empty id); calls from other senders, and records that cannot be
 * kept, are answered with an XML-RPC fault. All addresses of this machine
 * count as one sender.
 */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VELM_WM_RPCNOTIFY 1134
#define VELM_NOTIFY_INPUT_LIST 1
#define VELM_NOTIFY_EVENT_BUFFER 2

/* Fixed buffer sizes, in bytes, of the exports without a size argument. */
#define VELM_GETVALUE_BUFFER 128
#define VELM_PARAMINFO_BUFFER 8000
#define VELM_SERIALNO_BUFFER 64
#define VELM_EVENT_BUFFER 8000
#define VELM_ANSWER_TOO_LONG (-3)

/* Callback server. StartXMLServer answers the server thread's id, 1 when it
 * already runs, 0 when no thread could be made; a port that cannot be bound
 * is tried again once a second. StopXMLServer ends the thread within about
 * a second and returns when it has ended; the port is free afterwards. */
int StartXMLServer(int Port);
void StopXMLServer(void);
/* Registers the window and message number to post to; answers Handle. */
intptr_t SetParentHandle(intptr_t Handle, unsigned int MsgID);
/* Hands over the input list: entries index "=" text BEL (7), as many as
 * fit into size bytes while more than 100 bytes are left; the first entry
 * that does not fit is replaced by index "=D\"*Überlauf*\"" BEL. Answers
 * the number of records still held (call again when positive), or -1 when
 * the list is in use at this moment (nothing written). */
int GetInputList(char* PChangeList, int size);
/* Copies the event text (records separated by ";", fewer than 8000
 * characters) into Buffer (VELM_EVENT_BUFFER bytes) and empties it: 1;
 * no text: 0 and Buffer untouched. */
int GetEventBuffer(char* Buffer);

/* Central unit and interface programs. */
/* "getValue" [a, b]: the answer's text form read as a decimal number. */
int GetSysVal(const char* a, const char* b, const char* host, int Port);
/* "listDevices" [CheckBus == 1]: 0 with the answer's text form in Buffer,
 * or its length when it does not fit into maxSize bytes (Buffer untouched);
 * an answer body above 32,000,000 bytes is not read: its length answers;
 * failures leave "ERROR: no Connection" or "ERROR: " + the fault's text in
 * Buffer and answer -1 or -2. */
int DeviceList(char* Buffer, int maxSize, int CheckBus, const char* IPCentr, int Port);
/* The method named by the text in Method, [Adress, Key]: 0 with the
 * answer's text form in Method (VELM_PARAMINFO_BUFFER bytes). */
int GetParamInfo(char* Method, const char* Adress, const char* Key, const char* IPCentr, int Port);
/* "setValue" [Adress, Key, Value typed by VType: 1 boolean (true for
 * "true"), 2 or 3 int, 4 double ("," read as "."; 0.0 above 30
 * characters), other a string]: 0. */
int SetValue(const char* Adress, const char* Key, const char* Value, int VType, const char* IPCentr,
             int Port);
/* "getValue" [text in Buffer, Key]: 0 with the answer's text form in
 * Buffer (VELM_GETVALUE_BUFFER bytes); -2 with the fault's text, cut. */
int GetValue(char* Buffer, const char* Key, const char* IPCentr, int Port);
/* "init" [Adress (callback URL), InterfaceID]: 1 when answered, -2 for a
 * fault, -1 no answer. An empty InterfaceID ends the registration. */
int InitInterface(const char* Adress, const char* InterfaceID, const char* IPCentr, int Port);
/* "reportValueUsage" [Adress, ValID, NumberOfFunctions]: 1 when the answer
 * is the boolean true, else 0. */
int ReportValueUsage(const char* Adress, const char* ValID, int NumberOfFunctions, const char* IPCentr,
                     int Port);

/* Engine. */
/* "comtaskrunner" [ExecCode] or, above 1000, [ExecCode, text in ViewList]:
 * a string answer shorter than maxSize is copied into ViewList and answers
 * 1, a longer one answers its length (ViewList untouched); an int answer is
 * the result; a fault answers -2 with its text, cut to maxSize. */
int ComTaskrunner(char* ViewList, int ExecCode, int maxSize, const char* IPTaskrun, int Port);
/* "setobjvalidx" [Source, ObjIdx, Value or " " when empty]: the engine's
 * int answer; -2 no answer; -3 a fault. */
int TaskRSetObjValue(int Source, int ObjIdx, const char* Value, const char* IPTaskrun, int Port);

/* The central's add-on service, interface programs, EnOcean gateways. */
/* "readserialno" [Mode]: 1 with the answer's string in SerNo
 * (VELM_SERIALNO_BUFFER bytes). */
int ReadSerialNumber(int Mode, char* SerNo, const char* IPCentr, int Port);
/* "command" [statement]: the int answer. */
int Command(const char* statement, const char* IPCentr, int Port);
/* "execscript" [Script]: the int answer. */
int ExecScript(const char* Script, const char* IPCentr, int Port);
/* "setconfig" [OwnURL, Mode] to "xmlrpc://" + GatewayURL (host ":" port):
 * the int answer. */
int EnoGatewayConfig(const char* GatewayURL, const char* OwnURL, int Mode);

#ifdef __cplusplus
}
#endif
