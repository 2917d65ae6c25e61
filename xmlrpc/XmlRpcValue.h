#pragma once
// A tagged XML-RPC value: invalid, boolean, int, double, string, dateTime,
// base64, array or struct. Copies are deep; a value never shares its tree.
#include <ctime>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace XmlRpc {

class XmlRpcValue {
 public:
  enum Type : unsigned char {
    TypeInvalid = 0,
    TypeBoolean = 1,
    TypeInt = 2,
    TypeDouble = 3,
    TypeString = 4,
    TypeDateTime = 5,
    TypeBase64 = 6,
    TypeArray = 7,
    TypeStruct = 8,
  };

  using BinaryData = std::vector<char>;
  using ValueArray = std::vector<XmlRpcValue>;
  using ValueStruct = std::map<std::string, XmlRpcValue>;  // byte-wise order

  XmlRpcValue();
  XmlRpcValue(bool value);
  XmlRpcValue(int value);
  XmlRpcValue(double value);
  XmlRpcValue(const std::string& value);
  XmlRpcValue(const char* value);  // null gives the empty string
  // A UTC time in the platform's convention (years since 1900, months 0-11).
  explicit XmlRpcValue(const struct tm& value);
  explicit XmlRpcValue(const BinaryData& value);
  // Reads one value at offset; on failure the value is invalid and offset
  // is unchanged.
  XmlRpcValue(const std::string& xml, int& offset);

  XmlRpcValue(const XmlRpcValue& other);
  XmlRpcValue(XmlRpcValue&& other) noexcept;  // leaves other invalid
  ~XmlRpcValue();

  XmlRpcValue& operator=(const XmlRpcValue& other);
  XmlRpcValue& operator=(XmlRpcValue&& other) noexcept;
  XmlRpcValue& operator=(bool value);
  XmlRpcValue& operator=(int value);
  XmlRpcValue& operator=(double value);
  XmlRpcValue& operator=(const char* value);

  void invalidate();
  void clear() { invalidate(); }

  Type getType() const { return type_; }
  bool valid() const { return type_ != TypeInvalid; }
  // Bytes of a string or base64 value, elements of an array, members of a
  // struct; throws "type error" for the other types.
  int size() const;
  bool hasMember(const std::string& name) const;

  // Typed access: an invalid value takes the type (false, 0, empty), a value
  // of another type throws "type error".
  operator bool&();
  operator int&();
  operator double&();
  operator std::string&();
  operator BinaryData&();
  operator struct tm &();
  // Read-only forms: an invalid value reads as the type's empty value.
  operator const bool&() const;
  operator const int&() const;
  operator const double&() const;
  operator const std::string&() const;
  operator const BinaryData&() const;
  operator const struct tm &() const;

  // Grows an invalid value or an array to index + 1 elements.
  XmlRpcValue& operator[](int index);
  // Requires an array with more than index elements.
  const XmlRpcValue& operator[](int index) const;
  // Makes an invalid value a struct; creates a missing member as invalid.
  XmlRpcValue& operator[](const std::string& name);
  XmlRpcValue& operator[](const char* name);

  // Makes the value an array of at least size elements.
  void ensureArray(int size);

  std::string toXml() const;
  bool fromXml(std::string_view xml, int& offset);
  // As above; tooDeep tells a read that failed on the nesting limit.
  bool fromXml(std::string_view xml, int& offset, bool& tooDeep);
  // The compact binary form; an invalid value (anywhere in the tree) gives
  // no bytes at all.
  std::string toBinary() const;
  bool fromBinary(const std::string& bytes, int& offset);
  // The text form handed to host programs.
  std::string toText() const;
  // Reads one value at offset straight into its text form, appended to
  // text as fromXml and toText together give it, without making the
  // values; on failure text and offset are as before.
  static bool xmlToText(std::string_view xml, int& offset, std::string& text);

 private:
  void assertTypeOrInvalid(Type type);
  void assertTypeOrInvalid(Type type) const;
  void assertArray(long long size) const;
  void growArray(long long size);
  void assertStruct();

  // tooDeep is set when the nesting limit is reached; the whole read fails.
  // Out: XmlRpcValue (the value itself) or std::string (its text form).
  template <class Out>
  static bool readXml(std::string_view xml, int& offset, int depth, bool& tooDeep, Out& out);
  bool readBinary(const std::string& bytes, int& offset, int depth);
  void writeXml(std::string& out) const;
  bool writeBinary(std::string& out) const;
  void writeText(std::string& out) const;

  Type type_ = TypeInvalid;
  union {
    bool asBool;
    int asInt;
    double asDouble;
    std::string* asString;
    struct tm* asTime;
    BinaryData* asBinary;
    ValueArray* asArray;
    ValueStruct* asStruct;
  } value_{};
};

}  // namespace XmlRpc
