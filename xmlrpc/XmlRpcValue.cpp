/*
 * Handles the life of a tagged value: making, copying, moving, freeing, typed access and indexing.
 * type_ says which union member is live; bool, int and double sit in the union itself, the other
 * types behind a pointer that this object alone owns. Freeing goes through invalidate, and
 * assignments build the new value first and then move it in. The non-const accessors settle the
 * type through assertTypeOrInvalid, growArray or assertStruct, which turn an invalid value into
 * the wanted type and throw on another one; the const accessors change nothing.
 */
#include "xmlrpc/XmlRpcValue.h"

#include <stdexcept>
#include <utility>

#include "xmlrpc/XmlRpcException.h"

namespace XmlRpc {

XmlRpcValue::XmlRpcValue() = default;

XmlRpcValue::XmlRpcValue(bool value) : type_(TypeBoolean) {
  value_.asBool = value;
}

XmlRpcValue::XmlRpcValue(int value) : type_(TypeInt) {
  value_.asInt = value;
}

XmlRpcValue::XmlRpcValue(double value) : type_(TypeDouble) {
  value_.asDouble = value;
}

XmlRpcValue::XmlRpcValue(const std::string& value) : type_(TypeString) {
  value_.asString = new std::string(value);
}

// Without this overload a string literal would become a bool, since pointer to bool is a built-in
// conversion and std::string needs a user-defined one.
XmlRpcValue::XmlRpcValue(const char* value) : type_(TypeString) {
  value_.asString = new std::string(value ? value : "");
}

XmlRpcValue::XmlRpcValue(const struct tm& value) : type_(TypeDateTime) {
  value_.asTime = new struct tm(value);
}

XmlRpcValue::XmlRpcValue(const BinaryData& value) : type_(TypeBase64) {
  value_.asBinary = new BinaryData(value);
}

// The result of fromXml is dropped; a caller learns of a failure from valid().
XmlRpcValue::XmlRpcValue(const std::string& xml, int& offset) {
  fromXml(xml, offset);
}

// Copying the array or map copies each child through this constructor again, so the whole tree is
// duplicated.
XmlRpcValue::XmlRpcValue(const XmlRpcValue& other) : type_(other.type_) {
  switch (type_) {
    case TypeString:
      value_.asString = new std::string(*other.value_.asString);
      break;
    case TypeDateTime:
      value_.asTime = new struct tm(*other.value_.asTime);
      break;
    case TypeBase64:
      value_.asBinary = new BinaryData(*other.value_.asBinary);
      break;
    case TypeArray:
      value_.asArray = new ValueArray(*other.value_.asArray);
      break;
    case TypeStruct:
      value_.asStruct = new ValueStruct(*other.value_.asStruct);
      break;
    default:
      value_ = other.value_;
      break;
  }
}

// Takes over the pointer and resets other, whose destructor would otherwise free the same tree.
// Being noexcept lets std::vector move elements instead of copying them when it grows.
XmlRpcValue::XmlRpcValue(XmlRpcValue&& other) noexcept : type_(other.type_), value_(other.value_) {
  other.type_ = TypeInvalid;
  other.value_ = {};
}

XmlRpcValue::~XmlRpcValue() {
  invalidate();
}

XmlRpcValue& XmlRpcValue::operator=(const XmlRpcValue& other) {
  if (this == &other) return *this;
  // Copy first: other may lie inside this value's own tree.
  XmlRpcValue copy(other);
  return *this = std::move(copy);
}

XmlRpcValue& XmlRpcValue::operator=(XmlRpcValue&& other) noexcept {
  if (this == &other) return *this;
  // Take other's tree before freeing ours, which may contain other.
  Type type = other.type_;
  auto value = other.value_;
  other.type_ = TypeInvalid;
  other.value_ = {};
  invalidate();
  type_ = type;
  value_ = value;
  return *this;
}

XmlRpcValue& XmlRpcValue::operator=(bool value) {
  return *this = XmlRpcValue(value);
}
XmlRpcValue& XmlRpcValue::operator=(int value) {
  return *this = XmlRpcValue(value);
}
XmlRpcValue& XmlRpcValue::operator=(double value) {
  return *this = XmlRpcValue(value);
}
XmlRpcValue& XmlRpcValue::operator=(const char* value) {
  return *this = XmlRpcValue(value);
}

// Deleting an array or struct runs the destructors of its children, so the whole tree goes. The
// reset at the end makes a second call harmless, as when the destructor follows clear().
void XmlRpcValue::invalidate() {
  switch (type_) {
    case TypeString:
      delete value_.asString;
      break;
    case TypeDateTime:
      delete value_.asTime;
      break;
    case TypeBase64:
      delete value_.asBinary;
      break;
    case TypeArray:
      delete value_.asArray;
      break;
    case TypeStruct:
      delete value_.asStruct;
      break;
    default:
      break;
  }
  type_ = TypeInvalid;
  value_ = {};
}

int XmlRpcValue::size() const {
  switch (type_) {
    case TypeString:
      return static_cast<int>(value_.asString->size());
    case TypeBase64:
      return static_cast<int>(value_.asBinary->size());
    case TypeArray:
      return static_cast<int>(value_.asArray->size());
    case TypeStruct:
      return static_cast<int>(value_.asStruct->size());
    default:
      throw XmlRpcException("type error");
  }
}

// The type is tested first because asStruct may be read only for a struct; other types answer
// false rather than throwing.
bool XmlRpcValue::hasMember(const std::string& name) const {
  return type_ == TypeStruct && value_.asStruct->count(name) != 0;
}

void XmlRpcValue::assertTypeOrInvalid(Type type) {
  if (type_ == type) return;
  if (type_ != TypeInvalid) throw XmlRpcException("type error");
  switch (type) {
    case TypeBoolean:
      value_.asBool = false;
      break;
    case TypeInt:
      value_.asInt = 0;
      break;
    case TypeDouble:
      value_.asDouble = 0.0;
      break;
    case TypeString:
      value_.asString = new std::string();
      break;
    case TypeDateTime:
      value_.asTime = new struct tm();
      break;
    case TypeBase64:
      value_.asBinary = new BinaryData();
      break;
    case TypeArray:
      value_.asArray = new ValueArray();
      break;
    case TypeStruct:
      value_.asStruct = new ValueStruct();
      break;
    default:
      break;
  }
  // Set last: if an allocation above throws, the value is still invalid and its destructor has
  // nothing to delete.
  type_ = type;
}

// Lets an invalid value pass unchanged; the const operators then answer with one of the constants
// below.
void XmlRpcValue::assertTypeOrInvalid(Type type) const {
  if (type_ != type && type_ != TypeInvalid) throw XmlRpcException("type error");
}

void XmlRpcValue::assertArray(long long size) const {
  if (type_ != TypeArray) throw XmlRpcException("type error: expected an array");
  if (static_cast<long long>(value_.asArray->size()) < size)
    throw XmlRpcException("range error: array index too large");
}

void XmlRpcValue::ensureArray(int size) {
  growArray(size);
}

// Never shrinks. New elements are invalid values, and a size of zero or less just makes an invalid
// value an empty array.
void XmlRpcValue::growArray(long long size) {
  if (type_ != TypeInvalid && type_ != TypeArray) throw XmlRpcException("type error: expected an array");
  if (type_ == TypeInvalid) {
    value_.asArray = new ValueArray();
    type_ = TypeArray;
  }
  if (size > 0 && static_cast<long long>(value_.asArray->size()) < size)
    value_.asArray->resize(static_cast<std::size_t>(size));
}

void XmlRpcValue::assertStruct() {
  if (type_ == TypeInvalid) {
    value_.asStruct = new ValueStruct();
    type_ = TypeStruct;
  } else if (type_ != TypeStruct) {
    throw XmlRpcException("type error: expected a struct");
  }
}

XmlRpcValue::operator bool&() {
  assertTypeOrInvalid(TypeBoolean);
  return value_.asBool;
}
XmlRpcValue::operator int&() {
  assertTypeOrInvalid(TypeInt);
  return value_.asInt;
}
XmlRpcValue::operator double&() {
  assertTypeOrInvalid(TypeDouble);
  return value_.asDouble;
}
// The caller gets a reference to the stored string and can write through it, until invalidate() or
// an assignment frees that string.
XmlRpcValue::operator std::string&() {
  assertTypeOrInvalid(TypeString);
  return *value_.asString;
}
XmlRpcValue::operator BinaryData&() {
  assertTypeOrInvalid(TypeBase64);
  return *value_.asBinary;
}
XmlRpcValue::operator struct tm &() {
  assertTypeOrInvalid(TypeDateTime);
  return *value_.asTime;
}

namespace {
// Targets for the read-only operators, which return references: an invalid value has no content to
// refer to, and a temporary would be gone at return.
const bool kNoBool = false;
const int kNoInt = 0;
const double kNoDouble = 0.0;
const std::string kNoString;
const XmlRpcValue::BinaryData kNoBinary;
const struct tm kNoTime {};
}  // namespace

XmlRpcValue::operator const bool&() const {
  assertTypeOrInvalid(TypeBoolean);
  return type_ == TypeInvalid ? kNoBool : value_.asBool;
}
XmlRpcValue::operator const int&() const {
  assertTypeOrInvalid(TypeInt);
  return type_ == TypeInvalid ? kNoInt : value_.asInt;
}
XmlRpcValue::operator const double&() const {
  assertTypeOrInvalid(TypeDouble);
  return type_ == TypeInvalid ? kNoDouble : value_.asDouble;
}
XmlRpcValue::operator const std::string&() const {
  assertTypeOrInvalid(TypeString);
  return type_ == TypeInvalid ? kNoString : *value_.asString;
}
XmlRpcValue::operator const BinaryData&() const {
  assertTypeOrInvalid(TypeBase64);
  return type_ == TypeInvalid ? kNoBinary : *value_.asBinary;
}
XmlRpcValue::operator const struct tm &() const {
  assertTypeOrInvalid(TypeDateTime);
  return type_ == TypeInvalid ? kNoTime : *value_.asTime;
}

XmlRpcValue& XmlRpcValue::operator[](int index) {
  if (index < 0) throw std::out_of_range("XmlRpcValue: negative array index");
  // The index is widened before 1 is added, so the largest int does not overflow. On an invalid
  // value, index 2 asks for size 3 and gives elements 0 to 2, all invalid. A later growth may move
  // the elements and end references taken here.
  growArray(static_cast<long long>(index) + 1);
  return (*value_.asArray)[static_cast<std::size_t>(index)];
}

const XmlRpcValue& XmlRpcValue::operator[](int index) const {
  if (index < 0) throw std::out_of_range("XmlRpcValue: negative array index");
  // Unlike the read-only operators above, this does not accept an invalid value: it throws the
  // type error. Index 2 needs a size of at least 3.
  assertArray(static_cast<long long>(index) + 1);
  return (*value_.asArray)[static_cast<std::size_t>(index)];
}

// Even a plain read adds a missing name as an invalid member, and toBinary gives nothing while one
// is in the tree; hasMember tests without adding.
XmlRpcValue& XmlRpcValue::operator[](const std::string& name) {
  assertStruct();
  return (*value_.asStruct)[name];
}

XmlRpcValue& XmlRpcValue::operator[](const char* name) {
  return (*this)[std::string(name ? name : "")];
}

}  // namespace XmlRpc
