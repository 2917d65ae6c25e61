#pragma once
// Values and instructions pushed by the engine, kept in arrival order until
// the host fetches them. Shared by the server thread (append) and the host's
// window thread (fetch) under one mutex.
#include <array>
#include <mutex>
#include <string>
#include <string_view>

namespace commlib {

class InputList {
 public:
  static constexpr int Capacity = 147;
  static constexpr int TextLimit = 511;  // characters of one record's text

  enum Append { Stored, Full, TooLong };

  // Never drops a record silently: a record that cannot be kept is refused.
  Append append(int index, std::string_view text);

  // Writes as many entries (index "=" text BEL) as fit into size bytes;
  // the first entry that does not fit is replaced by an overflow entry for
  // its index ("=D" + "\"*Überlauf*\"" + BEL) and is dropped. Writes
  // nothing at all but the closing zero while size leaves no more than 100
  // bytes. Returns the number of records still held, or -1 (and nothing
  // written) when the list is in use on the other thread at this moment.
  int fetch(char* buffer, int size);

  int count() const;
  // Holds the list as an append would; for callers that need to show what
  // a fetch does meanwhile.
  std::unique_lock<std::mutex> hold() { return std::unique_lock<std::mutex>(mutex_); }

 private:
  struct Record {
    int index = 0;
    std::string text;
  };

  mutable std::mutex mutex_;
  std::array<Record, Capacity> records_;
  int count_ = 0;
};

}  // namespace commlib
