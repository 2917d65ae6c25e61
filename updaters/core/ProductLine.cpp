/*
 * Turns the updater's command line into a product line: labels, server script, settings key and
 * the PACK field of its package. The line's letter later decides which table files are named, so
 * parsing comes before the table name functions.
 */
#include "updaters/core/ProductLine.h"

#include "updaters/core/UpdateMarker.h"

namespace updaters {

namespace {

const char* const kTkKey = "Software\\Velmorandi\\OrvantiumTK\\INITALL";

}  // namespace

// Missing fields read as empty: an empty argument gives the letter ' ' and so the default line.
// "a;S" is an automatic start of line S.
ProductCommand parseProductCommand(const std::string& argument) {
  ProductCommand cmd;
  cmd.automatic = semiField(argument, 1) == "a";
  const std::string letter = semiField(argument, 2);
  ProductLine& l = cmd.line;
  l.letter = letter.empty() ? ' ' : letter[0];
  l.productKey = kTkKey;
  switch (l.letter) {
    case 'S':
      l.label = "Orvantium TK Quenta", l.script = "/OVHMTKInfo.php", l.updatePgm = 3, l.packField = 1;
      l.windowTitle = l.label;
      break;
    case 'X':
      l.label = "Orvantium Zelvane", l.script = "/Zelvane.php", l.updatePgm = 9, l.packField = 1;
      l.windowTitle = l.label;
      break;
    case 'A':
      l.label = "Orvantium TK Pellina", l.script = "/OVHMTKInfo.php", l.updatePgm = 1, l.packField = 6;
      break;
    case 'C':
      l.label = "k-varenta", l.script = "/KAVARENTA.php", l.updatePgm = 10, l.packField = 1;
      l.productKey = "Software\\Velmorandi\\k-varenta\\INITALL";
      l.windowTitle = l.label;
      break;
    case 'E':
    // These two lines take their texts from the argument: "a;E;Name;info.php;7000;page" gives the
    // script "/info.php" and the tables MOD7000.KVR and DEV7000.KVR.
    case 'F':
      l.label = semiField(argument, 3);
      l.script = "/" + semiField(argument, 4);
      l.moduleSysNo = semiField(argument, 5);
      l.downloadPage = semiField(argument, 6);
      l.updatePgm = l.letter == 'E' ? 11 : 99;
      l.packField = l.letter == 'E' ? 2 : 1;
      l.windowTitle = l.label;
      break;
    // As with 'A', windowTitle stays empty here, meaning there is no main window to name.
    default:
      l.label = "Orvantium TK", l.script = "/OVHMTKInfo.php", l.updatePgm = 2, l.packField = 2;
      break;
  }
  return cmd;
}

bool hasOwnTables(const ProductLine& line) {
  return line.letter == 'E' || line.letter == 'F';
}

// Without own tables the number is fixed at 6000, whatever moduleSysNo holds.
std::string moduleTableName(const ProductLine& line) {
  return "MOD" + (hasOwnTables(line) ? line.moduleSysNo : std::string("6000")) + ".KVR";
}

std::string deviceTableName(const ProductLine& line) {
  return "DEV" + (hasOwnTables(line) ? line.moduleSysNo : std::string("6000")) + ".KVR";
}

}  // namespace updaters
