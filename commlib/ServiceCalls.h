#pragma once
// The calls to the central's add-on service, the interface programs and
// EnOcean gateways. Results: -1 no answer, -2 a fault or an answer of
// another kind than the one read.
#include "commlib/TrustedPeers.h"

namespace commlib {

// Size of the host's buffer for readSerialNumber.
inline constexpr int SerialNumberBufferSize = 64;

// "readserialno" [mode]: 1 with the first answer element's string in
// serialNo; -3 (serialNo untouched) when it does not fit.
int readSerialNumber(int mode, char* serialNo, const char* host, int port);

// "command" [statement]: the first answer element as int.
int command(const char* statement, const char* host, int port);

// "execscript" [script]: the first answer element as int.
int execScript(const char* script, const char* host, int port);

// "setconfig" [ownUrl, mode] to "xmlrpc://" + gatewayUrl (host ":" port):
// the first answer element as int. An answered call makes the gateway a
// trusted sender of device events.
int enoGatewayConfig(TrustedPeers& peers, const char* gatewayUrl, const char* ownUrl, int mode);

}  // namespace commlib
