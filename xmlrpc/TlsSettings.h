#pragma once
// Process-wide settings of the TLS clients (HTTPS requests and mail).
#include <string>

namespace XmlRpc::net {

// A PEM file of certificates trusted in addition to the system store;
// empty for none.
void setExtraCaFile(const std::string& path);
std::string extraCaFile();

}  // namespace XmlRpc::net
