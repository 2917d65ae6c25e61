/*
 * Keeps pushed records in a fixed array, oldest first, and hands them to the host as one text.
 * fetch removes what it delivered, including a record replaced by the overflow entry, and moves
 * the rest forward, so the first count_ places are the ones in use.
 */
#include "commlib/InputList.h"

#include <cstring>
#include <utility>

namespace commlib {

namespace {

constexpr char Bel = '\x07';
// "*Überlauf*" in double quotes, in Windows-1252.
constexpr std::string_view OverflowText =
    "\"*\xDC"
    "berlauf*\"";

}  // namespace

InputList::Append InputList::append(int index, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(TextLimit)) return TooLong;
  std::lock_guard<std::mutex> lock(mutex_);
  if (count_ >= Capacity) return Full;
  records_[count_].index = index;
  records_[count_].text.assign(text);
  ++count_;
  return Stored;
}

int InputList::fetch(char* buffer, int size) {
  // The host's window thread does not wait for the server thread here; it gets -1 instead.
  std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return -1;
  std::string out;
  int taken = 0;
  // With size 300 another record is tried at 199 collected bytes but not at 200, which keeps room
  // for an overflow entry.
  while (taken < count_ && static_cast<long>(out.size()) + 100 < size) {
    const Record& record = records_[taken];
    std::string entry = std::to_string(record.index) + "=" + record.text + Bel;
    if (static_cast<long>(out.size() + entry.size()) + 1 <= size) {
      out += entry;
    } else {
      // Fits: the output is more than 100 bytes short of size.
      out += std::to_string(record.index) + "=D" + std::string(OverflowText) + Bel;
      ++taken;
      break;
    }
    ++taken;
  }
  if (taken > 0)
    for (int i = taken; i < count_; ++i) records_[i - taken] = std::move(records_[i]);
  count_ -= taken;
  const int left = count_;
  // out is a separate copy, so the host's buffer is filled without holding up append.
  lock.unlock();
  if (buffer != nullptr && size > 0) {
    std::memcpy(buffer, out.data(), out.size());
    buffer[out.size()] = '\0';
  }
  return left;
}

int InputList::count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return count_;
}

}  // namespace commlib
