#pragma once
// What the product updater's information page offers, and which boxes it
// ticks against the installed versions.
#include <cstdint>
#include <string>
#include <vector>

namespace updaters {

// Items in the window's order.
enum Item { kProduct = 0, kClient = 1, kControl = 2, kModules = 3, kItemCount = 4 };

struct OfferedItem {
  std::string version = "...";  // "..." until the page names one
  std::int32_t size = 0;
  std::string sizeText = "...";
  bool offered() const { return version.rfind("--", 0) != 0; }
  // The label text of an item that is not offered.
  std::string notOfferedText() const { return version.substr(2, 64); }
};

struct FurtherUpdate {
  std::string text;
  std::string updatePgm;
  std::int32_t size = 0;
};

struct ProductOffer {
  std::vector<std::string> packages;  // PACK fields up to the first empty one
  std::string rawPack;
  std::string appTitle;     // APP, decoded
  std::string productName;  // UPDNAME, decoded
  std::string link;         // LINK
  char state = ' ';         // MSG's first character
  std::string message;      // MSG's text, "//" as line breaks
  OfferedItem items[kItemCount];
  std::vector<FurtherUpdate> further;  // LIST entries, at most kFurtherUpdateLimit
  std::string infoText, infoUrl;       // INFOLINK
};

ProductOffer readProductOffer(const std::string& page);

// The package of the line: PACK field packField; empty for none or "*".
std::string packageFor(const ProductOffer& offer, int packField);

// The 6 characters that end one before the last character (the whole text
// when it has 6 or fewer).
std::string versionKey(const std::string& text);

struct Selection {
  bool product = false;  // UpdateTKCB
  bool productEnabled = true;
  bool modules = false;  // UpdateMODCB
  bool modulesEnabled = true;
  bool updateEnabled = true;  // UpdateBt
  bool showFurther = false;   // SpecUpdatesBt (and, for state "X", the list)
};

Selection selectUpdates(const std::string (&installed)[kItemCount], const ProductOffer& offer);

// Automatic start: nothing to offer when no offered text is greater than
// its installed text.
bool anythingNewer(const std::string (&installed)[kItemCount], const ProductOffer& offer);

}  // namespace updaters
