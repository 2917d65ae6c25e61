/*
 * Translates between an item's text and its zero-based index, using lists such as "1Z:Aus;2Z:An;",
 * whose entry numbers start at one.
 */
#include "engine/core/ItemList.h"
#include "platform/Cp1252.h"

#include "engine/core/NumberText.h"

namespace engine {
namespace {

// For ":An;" in "1Z:Aus;2Z:An;" the match is at 9 and the ";" before it at 6, so "2Z" is read as 2
// and the result is 1.
std::optional<std::int32_t> findEntry(std::string_view list, const std::string& needle) {
  const std::size_t p = list.find(needle);
  if (p == std::string_view::npos) return std::nullopt;
  const std::size_t semi = list.rfind(';', p == 0 ? 0 : p - 1);
  const std::size_t start = (semi == std::string_view::npos || semi >= p) ? 0 : semi + 1;
  bool ok = false;
  const std::int32_t number = leadingInt32Checked(list.substr(start, p - start), ok);
  return number - 1;
}

}  // namespace

ValueRecord listIndexFromText(std::string_view text, const ValueHolder& holder) {
  const std::string& list = holder.itemList;
  if (holder.itemListKind != ItemListKind::None) {
    // The enclosing ":" and ";" make the whole text match, so "An" does not find "Anlage".
    const std::string needle = ":" + std::string(text) + ";";
    std::optional<std::int32_t> index = findEntry(list, needle);
    // Case is ignored only in this second pass, so an exact spelling wins.
    if (!index) index = findEntry(platform::upperGerman(list), platform::upperGerman(needle));
    if (index) return ValueRecord::list(*index);
  }
  if (holder.itemListKind == ItemListKind::Object) {
    bool ok = false;
    return ValueRecord::list(leadingInt32Checked(text, ok));
  }
  return ValueRecord{};
}

std::optional<std::string> listItemText(std::int64_t index, const ValueHolder& holder) {
  if (holder.itemListKind == ItemListKind::None) return std::nullopt;
  const std::string& list = holder.itemList;
  const std::string key = std::to_string(index + 1) + "Z:";
  std::size_t p = list.find(key);
  // An entry starts the list or follows ";" ("1Z:" is no entry inside "11Z:").
  while (p != std::string::npos && p != 0 && list[p - 1] != ';') p = list.find(key, p + 1);
  if (p == std::string::npos) return std::nullopt;
  const std::size_t from = p + key.size();
  // A last entry without a closing ";" runs to the end of the list.
  const std::size_t to = list.find(';', from);
  return list.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

}  // namespace engine
