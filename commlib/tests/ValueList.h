#pragma once
// An XML-RPC array written as a list: valueList({12, "D1"}).
#include <initializer_list>

#include "xmlrpc/XmlRpcValue.h"

inline XmlRpc::XmlRpcValue valueList(std::initializer_list<XmlRpc::XmlRpcValue> items) {
  XmlRpc::XmlRpcValue array;
  array.ensureArray(0);
  int i = 0;
  for (const XmlRpc::XmlRpcValue& item : items) array[i++] = item;
  return array;
}
