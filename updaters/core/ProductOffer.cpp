/*
 * Parses the information page into a ProductOffer and compares it with the installed versions.
 * readProductOffer fills the offer once; selectUpdates and anythingNewer then only read it, with
 * both version arrays indexed by Item. Versions are compared as text, character by character, not
 * as numbers.
 */
#include "updaters/core/ProductOffer.h"

#include "updaters/core/UpdateMarker.h"

namespace updaters {

namespace {

OfferedItem readItem(const std::string& page, const char* key) {
  OfferedItem item;
  const std::string value = extractClosedMarker(page, key);
  // Without the marker the item keeps its "..." defaults; with it, missing fields become empty or
  // 0.
  if (value.empty()) return item;
  item.version = semiField(value, 1);
  item.size = sizeValue(semiField(value, 2));
  item.sizeText = semiField(value, 3);
  return item;
}

std::string withLineBreaks(std::string text) {
  // The search resumes behind the inserted break, so "a////b" becomes two breaks.
  for (std::size_t at = text.find("//"); at != std::string::npos; at = text.find("//", at + 1))
    text.replace(at, 2, "\n");
  return text;
}

}  // namespace

ProductOffer readProductOffer(const std::string& page) {
  ProductOffer o;
  o.rawPack = extractClosedMarker(page, "PACK");
  for (int i = 1;; ++i) {
    const std::string name = semiField(o.rawPack, i);
    if (name.empty()) break;
    o.packages.push_back(name);
  }
  o.appTitle = DecodeHtmlUmlauts(extractClosedMarker(page, "APP"));
  o.productName = DecodeHtmlUmlauts(extractClosedMarker(page, "UPDNAME"));
  o.link = extractClosedMarker(page, "LINK");
  const std::string msg = extractClosedMarker(page, "MSG");
  if (!msg.empty()) {
    o.state = msg[0];
    o.message = withLineBreaks(msg.substr(1));
  }
  o.items[kProduct] = readItem(page, "OVTKR");
  o.items[kClient] = readItem(page, "OVPNR");
  o.items[kControl] = readItem(page, "OVTRR");
  o.items[kModules] = readItem(page, "OVMOD");

  // Each LIST entry moves the search to the 4096 characters that begin 16
  // after it; INFOLINK is looked for in what remains.
  std::string rest = page;
  for (;;) {
    const std::size_t at = rest.find("<!LIST=");
    if (at == std::string::npos) break;
    const std::string value = extractClosedMarker(rest, "LIST");
    o.further.push_back({semiField(value, 1), semiField(value, 2), sizeValue(semiField(value, 3))});
    rest = at + 16 < rest.size() ? rest.substr(at + 16, 4096) : std::string();
  }
  // Only the first "&" separates text and address, so "News&page?a=1&b=2" keeps "page?a=1&b=2" as
  // the address. Without one, the whole value is text.
  const std::string info = ExtractUpdateMarker(rest, "INFOLINK", MarkerEnd::Bracket);
  const std::size_t amp = info.find('&');
  o.infoText = info.substr(0, amp);
  o.infoUrl = amp == std::string::npos ? std::string() : info.substr(amp + 1);
  return o;
}

// A "*" holds a place in PACK without offering a package: in "one;*;three" field 2 gives an empty
// name and field 3 still gives "three".
std::string packageFor(const ProductOffer& offer, int packField) {
  const std::string name = semiField(offer.rawPack, packField);
  return name == "*" ? std::string() : name;
}

// For "6.0.1234a" (9 characters) the key starts at index 2 and is "0.1234", so a differing last
// character does not count.
std::string versionKey(const std::string& text) {
  const std::size_t n = text.size();
  return n <= 6 ? text : text.substr(n - 7, 6);
}

Selection selectUpdates(const std::string (&installed)[kItemCount], const ProductOffer& offer) {
  Selection s;
  s.showFurther = !offer.further.empty();
  if (offer.state == 'X') {
    s.productEnabled = s.modulesEnabled = false;
    s.updateEnabled = false;
    return s;
  }
  auto newer = [&](Item i) { return versionKey(installed[i]) < versionKey(offer.items[i].version); };
  // A newer product ticks both boxes and locks the module box, so the tables cannot be unticked
  // separately.
  if (newer(kProduct)) {
    s.product = s.modules = true;
    s.modulesEnabled = false;
  }
  if (newer(kClient) || newer(kControl)) s.product = true;
  if (newer(kModules)) s.modules = true;
  // These checks come last to undo ticks for items without a real version: an installed "---"
  // sorts below the default "...", which would otherwise count as newer.
  if (offer.items[kProduct].version.size() < 4) s.product = false;
  if (offer.items[kModules].version.size() < 4) s.modules = false;
  return s;
}

// This compares whole texts, not versionKey: "6.0.1234b" over "6.0.1234a" counts here, but ticks
// nothing in selectUpdates.
bool anythingNewer(const std::string (&installed)[kItemCount], const ProductOffer& offer) {
  for (int i = 0; i < kItemCount; ++i)
    if (offer.items[i].version > installed[i]) return true;
  return false;
}

}  // namespace updaters
