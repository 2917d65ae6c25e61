/*
 * Checks the list by what a fetch hands over: entries written as number, "=", text and "\a" in
 * order of arrival, and the count of those still waiting. A fetch takes out what it hands over, so
 * most tests fetch again, or ask the count, to see what stayed behind.
 */
#include "commlib/InputList.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using commlib::InputList;

namespace {

struct Fetch {
  std::string text;
  int left;
};

// The text is read up to its first zero byte, so the list must end it even when it hands over
// nothing. The '#' filling keeps an untouched buffer from passing as empty.
Fetch fetch(InputList& list, int size) {
  std::vector<char> buffer(size + 1, '#');
  int left = list.fetch(buffer.data(), size);
  return {std::string(buffer.data()), left};
}

// Split in two because "b" and "e" are hex digits and would otherwise be read into the \xDC
// escape.
const std::string kOverflow =
    "=D\"*\xDC"
    "berlauf*\"\a";

}  // namespace

TEST(InputList, HandsOverInArrivalOrderAndThenNothing) {
  InputList list;
  ASSERT_EQ(list.append(12, "D1"), InputList::Stored);
  ASSERT_EQ(list.append(7, "VI=0"), InputList::Stored);
  ASSERT_EQ(list.append(12, "D0"), InputList::Stored);
  Fetch first = fetch(list, 4096);
  EXPECT_EQ(first.text, "12=D1\a7=VI=0\a12=D0\a");
  EXPECT_EQ(first.left, 0);
  Fetch second = fetch(list, 4096);
  EXPECT_EQ(second.text, "");
  EXPECT_EQ(second.left, 0);
}

TEST(InputList, SmallBuffersAndTheOverflowEntry) {
  const std::string longText = "D" + std::string(510, 'L');  // 511 characters
  const std::string e1 = "1=D1\a", e2 = "2=" + longText + "\a", e3 = "3=D0\a";
  struct Case {
    const char* name;
    int size;
    std::string handed;
    int left;
    std::string rest;
  };
  // An entry is taken only while more than 100 bytes are free. The entries are 5, 514 and 5 long:
  // 619 - 5 - 514 leaves exactly 100, so the third waits, while 625 leaves 106. At 400 the long
  // one gives way to the overflow entry, which also ends that fetch.
  const Case cases[] = {
      {"100 bytes hand over nothing", 100, "", 3, e1 + e2 + e3},
      {"101 bytes: one entry, then less than 100 left", 101, e1, 2, e2 + e3},
      {"the long record does not fit", 400, e1 + "2" + kOverflow, 1, e3},
      {"both fit, then too little room", 619, e1 + e2, 1, e3},
      {"all fit", 625, e1 + e2 + e3, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputList list;
    list.append(1, "D1");
    list.append(2, longText);
    list.append(3, "D0");
    Fetch got = fetch(list, c.size);
    EXPECT_EQ(got.text, c.handed);
    EXPECT_EQ(got.left, c.left);
    EXPECT_EQ(fetch(list, 4096).text, c.rest);
  }
}

TEST(InputList, NeverWritesBeyondTheGivenSize) {
  for (int size = 0; size <= 1200; size += 7) {
    InputList list;
    // The longest text has 510 characters, so each append is within the limit of 511.
    for (int i = 0; i < 6; ++i) list.append(1000000 + i, std::string(60 + i * 90, 'a' + i));
    std::vector<char> buffer(size + 32, '#');
    list.fetch(size > 0 ? buffer.data() : nullptr, size);
    for (int i = size; i < size + 32; ++i) ASSERT_EQ(buffer[i], '#') << "size " << size;
    if (size > 0) {
      EXPECT_LT(std::string(buffer.data(), size).find('\0'), static_cast<std::size_t>(size));
    }
  }
}

TEST(InputList, RefusesWhatItCannotKeep) {
  InputList list;
  EXPECT_EQ(list.append(1, std::string(512, 'x')), InputList::TooLong);
  EXPECT_EQ(list.append(1, std::string(511, 'x')), InputList::Stored);
  // Starts at 1 because the 511-character text already holds one place; the refused one took none.
  for (int i = 1; i < InputList::Capacity; ++i) ASSERT_EQ(list.append(i, "D1"), InputList::Stored);
  EXPECT_EQ(list.append(999, "D1"), InputList::Full);
  EXPECT_EQ(list.count(), InputList::Capacity);
  fetch(list, 100000);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.append(999, "D1"), InputList::Stored);
}

TEST(InputList, FetchWhileTheListIsHeldAnswersMinusOneAndChangesNothing) {
  InputList list;
  list.append(4, "D1");
  int left = 0;
  std::string text;
  {
    auto hold = list.hold();
    std::thread other([&] {
      std::vector<char> buffer(64, '#');
      buffer[0] = 'Z';
      buffer[1] = '\0';
      left = list.fetch(buffer.data(), 64);
      text = buffer.data();
    });
    // Joined while the hold lasts: a fetch that waited for the list would never return here.
    other.join();
  }
  EXPECT_EQ(left, -1);
  EXPECT_EQ(text, "Z");
  EXPECT_EQ(fetch(list, 4096).text, "4=D1\a");
}
