#pragma once
// The product lines of the product updater, chosen by its command line
// "source;line[;label;script;system number;download page]".
#include <string>

namespace updaters {

struct ProductLine {
  char letter = ' ';
  std::string label;       // product label
  std::string script;      // information script, with its leading "/"
  std::string productKey;  // settings key of the product
  int updatePgm = 2;
  int packField = 2;        // field of PACK naming the line's package
  std::string windowTitle;  // title of the product's main window; empty: none
  std::string moduleSysNo = "6000";
  std::string downloadPage;  // lines "E" and "F": the manual download page
};

struct ProductCommand {
  bool automatic = false;  // source "a"
  ProductLine line;
};

ProductCommand parseProductCommand(const std::string& argument);

// "MOD" + system number + ".KVR" and "DEV" + … .
std::string moduleTableName(const ProductLine& line);
std::string deviceTableName(const ProductLine& line);
// Lines "E" and "F" name their own tables.
bool hasOwnTables(const ProductLine& line);

}  // namespace updaters
