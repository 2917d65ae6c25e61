#pragma once
// The project printout without widgets: text lines and horizontal rules
// laid out on a canvas in its own units, with page breaks and page
// numbers. Texts are Windows-1252.
#include <string>
#include <vector>

#include "configurator/model/Project.h"

namespace shell {

struct PrintFont {
  int points = 10;
  bool bold = false, underline = false;
  bool operator==(const PrintFont&) const = default;
};

class PrintCanvas {
 public:
  virtual ~PrintCanvas() = default;
  virtual int pageWidth() const = 0;
  virtual int pageHeight() const = 0;
  // In the current font.
  virtual int textWidth(const std::string& text) const = 0;
  virtual int textHeight(const std::string& text) const = 0;
  virtual PrintFont font() const = 0;
  virtual void setFont(const PrintFont& font) = 0;
  virtual void drawText(int x, int y, const std::string& text) = 0;
  // A horizontal line from (x1, y) to (x2, y) with the pen width.
  virtual void drawRule(int x1, int x2, int y, int penWidth) = 0;
  virtual void newPage() = 0;
};

struct PrintChoice {
  bool modules = false;    // the modules page is shown, else the objects page
  bool onlyMarked = true;  // "nur markierte Einträge"
  bool definitions = true, macros = true, hardware = true, room = false, notes = false;
  // The names to print in list order: all entries, or the selected ones.
  std::vector<std::string> entries;
  std::string date;  // today in the locale's short form
};

// The definition lines of an object, in their order.
std::vector<std::string> definitionLines(const model::TPSObj& obj);
// The address line's address of a module of system 2000 by its ModID.
std::string moduleAddress(const model::TPSModul& module);

// One print job from its first page to its last page number; the canvas's
// job is started and ended by the caller.
void PrintProject(const model::Project& p, const PrintChoice& choice, PrintCanvas& canvas);

}  // namespace shell
