#pragma once
// The calls to a central unit (and to the interface programs that answer
// the same methods): device values, device list, parameter methods and the
// callback registration. Results: -1 no answer, -2 a fault.
#include "commlib/TrustedPeers.h"

namespace commlib {

// Fixed sizes of the host buffers that carry no size argument: an answer
// that does not fit is not copied and gives AnswerTooLong.
inline constexpr int GetValueBufferSize = 128;
inline constexpr int ParamInfoBufferSize = 8000;
inline constexpr int AnswerTooLong = -3;

// "getValue" [a, b]: the answer's text form read as a C long.
int getSysVal(const char* a, const char* b, const char* host, int port);

// The largest answer body of "listDevices": a central's device list may
// reach 32,000,000 bytes, above the clients' default.
inline constexpr int DeviceListAnswerLimit = 32000000;

// "listDevices" [CheckBus == 1]: 0 with the answer's text form in buffer
// when it is shorter than maxSize, else its length; an answer body above
// DeviceListAnswerLimit answers its announced length (buffer untouched).
// No answer: -1 and "ERROR: no Connection"; a fault: -2 and "ERROR: " +
// the fault's text (both cut to maxSize).
int deviceList(char* buffer, int maxSize, int checkBus, const char* host, int port);

// The method named by the text in method, [address, key]: 0 with the
// answer's text form in method (ParamInfoBufferSize bytes).
int getParamInfo(char* method, const char* address, const char* key, const char* host, int port);

// "setValue" [address, key, value typed by vType]: 0.
int setValue(const char* address, const char* key, const char* value, int vType, const char* host, int port);

// "getValue" [text in buffer, key]: 0 with the answer's text form in buffer
// (GetValueBufferSize bytes); -2 with the fault's text, cut to that size.
int getValue(char* buffer, const char* key, const char* host, int port);

// "init" [callbackUrl, id]: 1 when answered, -2 for a fault. An answered
// registration makes the peer a trusted sender of device events; an empty
// id ends the registration, whatever the answer.
int initInterface(TrustedPeers& peers, const char* callbackUrl, const char* id, const char* host, int port);

// "reportValueUsage" [address, valueId, count]: 1 when the answer is the
// boolean true, else 0.
int reportValueUsage(const char* address, const char* valueId, int count, const char* host, int port);

}  // namespace commlib
