#pragma once
// The interfaces of the configuration, kept sorted by description as the
// window's list shows them and the file is written.
#include <functional>
#include <string>
#include <vector>

namespace radioconf {

struct InterfaceObj {
  std::string InterfaceType;  // "Lan Interface" or "USB Interface"
  std::string Descr;
  std::string SerialNo;
  std::string IPAddress;
  std::string AESKey;
  bool AESKeyActive = false;

  bool operator==(const InterfaceObj&) const = default;
};

inline constexpr const char* kLanInterface = "Lan Interface";
inline constexpr const char* kUsbInterface = "USB Interface";

class InterfaceList {
 public:
  // Order of descriptions; the window gives its collation, the default
  // compares bytes without regard to case.
  using Less = std::function<bool(const std::string&, const std::string&)>;

  InterfaceList() : InterfaceList(Less{}) {}
  explicit InterfaceList(Less less);

  int size() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  const InterfaceObj& at(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  const std::vector<InterfaceObj>& items() const { return items_; }

  // Inserts after entries with an equal description; returns the position.
  int add(InterfaceObj item);
  // Replaces the entry and moves it to its sorted place; returns that place.
  int replace(int index, InterfaceObj item);
  void remove(int index);
  // First entry whose description equals descr, or -1.
  int indexOf(const std::string& descr) const;
  void clear() { items_.clear(); }

 private:
  Less less_;
  std::vector<InterfaceObj> items_;
};

}  // namespace radioconf
