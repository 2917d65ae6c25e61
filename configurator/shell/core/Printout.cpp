/*
 * Lays out the project printout on a canvas, from the title block through the chosen objects or
 * modules to the last page number. PrintProject() makes one Printout, whose run() looks up each
 * chosen name and hands it to object() or module(); module() calls object() again for the objects
 * on its channels. The drawing helpers share the position x_, y_, and each one moves y_ down past
 * what it drew. Only line() and breakBelow() start new pages, so blocks made of header() and
 * rule() need room reserved first. definitionLines() and moduleAddress() yield texts without
 * drawing.
 */
#include "configurator/shell/core/Printout.h"

#include <cmath>

#include "configurator/hardware/core/Fs20Address.h"
#include "configurator/model/Fields.h"
#include "configurator/model/TextHelpers.h"

namespace shell {

namespace {

struct IntervalLine {
  std::uint16_t bit;
  const char* text;
};

// The table order is the print order, and the bits are tested singly: 0x0110 prints the line for
// each second and the one for each minute. 0x2000 and 0x8000 have no line.
constexpr IntervalLine kIntervals[] = {
    {0x0001, "l\xE4uft permanent"},
    {0x0002, "10 x in der Sekunde"},
    {0x0004, "4 x in der Sekunde"},
    {0x0008, "2 x in der Sekunde"},
    {0x0010, "wird jede Sekunde aktiviert"},
    {0x0020, "wird alle 5 Sekunden aktiviert"},
    {0x0040, "wird alle 10 Sekunden aktiviert"},
    {0x0080, "wird alle 30 Sekunden aktiviert"},
    {0x0100, "wird jede Minute aktiviert"},
    {0x0200, "wird alle 5 Minuten aktiviert"},
    {0x0400, "wird alle 10 Minuten aktiviert"},
    {0x0800, "wird alle 30 Minuten aktiviert"},
    {0x1000, "wird jede volle Stunde aktiviert"},
    {0x4000, "wird t\xE4glich um 24:00:00 Uhr aktiviert"},
};

constexpr const char* kFromHardware = "Ausf\xFChrung bei Empfang von Hardware";

class Printout {
 public:
  Printout(const model::Project& p, const PrintChoice& c, PrintCanvas& canvas) : p_(p), c_(c), cv_(canvas) {}

  void run() {
    // The margin is measured in the canvas's initial font, but s_ below in the enlarged one.
    // Moving larger() would shift the margin or change the unit of all page break checks.
    x_ = 10 * cv_.textWidth("W");
    larger(3);
    s_ = cv_.textHeight("W");
    y_ = 2 * s_;
    header("Projekt: " + p_.CurrentProjectName);
    header("Datum: " + c_.date);
    rule(4);
    const char* title = c_.modules ? "Liste Module" : "Liste Objekte";
    if (!c_.onlyMarked)
      header(c_.modules ? "Anzahl Module: " + std::to_string(p_.ModulList.size())
                        : "Anzahl Objekte: " + std::to_string(p_.ObjList.size()));
    cv_.drawText(x_, y_, title);
    if (c_.onlyMarked)
      cv_.drawText(x_ + cv_.textWidth(std::string(title) + "1") + 10, y_, "(nur ausgew\xE4hlte Eintr\xE4ge)");
    y_ += cv_.textHeight("W");
    restore();
    rule(4);
    for (const std::string& name : c_.entries) {
      if (c_.modules) {
        // A name that the project does not hold is passed over without a line.
        if (const model::TPSModul* m = p_.ModulList.find(name)) module(*m);
      } else if (const model::TPSObj* o = p_.ObjList.find(name)) {
        object(*o, true);
      }
    }
    // pageBreak() numbers only pages that are being left, so the last one gets its number here.
    pageNumber();
  }

 private:
  // saved_ holds a single font, so restore() must come before the next larger(); nested calls
  // would lose the base font.
  void larger(int n) {
    saved_ = cv_.font();
    PrintFont f = saved_;
    f.points += n;
    f.bold = true;
    cv_.setFont(f);
  }
  void restore() { cv_.setFont(saved_); }

  void line(const std::string& text, bool heading = false) {
    PrintFont before = cv_.font();
    if (heading) {
      PrintFont f = before;
      f.bold = f.underline = true;
      cv_.setFont(f);
    }
    cv_.drawText(x_, y_, text);
    // Measured before the heading font is taken back, so the step fits the font drawn.
    y_ += static_cast<int>(std::lround(cv_.textHeight(text) * 1.2));
    if (heading) cv_.setFont(before);
    // Checked after drawing, so the next line finds room. With a page height of 1000 and s_ = 20
    // the page ends once y_ exceeds 940, which leaves the strip at 960 for the page number.
    if (y_ > cv_.pageHeight() - 3 * s_) pageBreak();
  }
  // Has no page check of its own; object() and module() call breakBelow() before their headers.
  void header(const std::string& text) {
    cv_.drawText(x_, y_, text);
    y_ += cv_.textHeight("W");
  }
  void rule(int width) {
    cv_.drawRule(x_, cv_.pageWidth() / 2, y_, width);
    y_ += cv_.textHeight("-");
  }
  void pageNumber() {
    cv_.drawText(cv_.pageWidth() - cv_.textWidth("WWWWWW"), cv_.pageHeight() - 2 * s_, std::to_string(page_));
  }
  void pageBreak() {
    // The number goes out before newPage() and before page_ is raised, since it belongs to the
    // page being finished.
    pageNumber();
    cv_.newPage();
    y_ = 2 * s_;
    ++page_;
  }
  // Reserves room in units of s_: 14 steps of 20 on a page of 1000 start a new page once y_ is
  // past 720.
  void breakBelow(int steps) {
    if (y_ > cv_.pageHeight() - steps * s_) pageBreak();
  }

  // headed belongs to the caller and is shared by all calls for one object, so the "Definitionen"
  // heading appears once, with the first line, and not at all without one.
  void definition(const std::string& text, bool& headed) {
    if (!headed) line("Definitionen", true);
    headed = true;
    line(text);
  }

  // listMode is true for an entry of the objects list and false for an object printed inside its
  // module. The inner form keeps the normal font and omits the closing rule and the connection
  // line, as the module block already names the module.
  void object(const model::TPSObj& o, bool listMode) {
    const bool statements = !o.AnwList.empty();
    // Without statements, definitions and hardware only the title would be left, so the entry is
    // dropped.
    if (listMode && !c_.definitions && !c_.hardware && !statements) return;
    breakBelow(6);
    if (listMode) larger(1);
    y_ += cv_.textHeight("W");
    header("Objekt: " + o.ObjNam + "   " + o.ObjDescr);
    header("Typ: " + o.ObjTyp);
    if (listMode) {
      restore();
      rule(2);
    }
    bool headed = false;
    if (c_.definitions) {
      if (!o.Plan.empty()) {
        std::string views;
        for (const model::TPlan& pl : o.Plan) views += (views.empty() ? "" : ", ") + pl.Name;
        line("Darstellung in Ansicht: " + views);
      }
      for (const std::string& d : definitionLines(o)) definition(d, headed);
    }
    if (c_.macros && statements) {
      line("Makro ", true);
      if (o.ExecEvent & 1) {
        definition(o.DeviceP ? std::string(kFromHardware) + " von " + o.DeviceP->DevNam : kFromHardware,
                   headed);
        rule(1);
      }
      if (o.SendAssign) {
        definition("Senden auch bei Zuweisungen ohne \xC4nderung", headed);
        rule(1);
      }
      // The first character of each statement is cut off and up to 255 more are printed. The size
      // test also keeps substr(1) away from an empty string, where it would throw.
      for (const std::string& a : o.AnwList) line(a.size() > 1 ? a.substr(1, 255) : std::string());
    }
    if (c_.hardware && o.DeviceP && listMode) {
      if (statements) rule(1);
      line("Verbunden mit Anschluss " + o.DeviceP->DevNam + " des Moduls " +
           (o.DeviceP->ModulP ? o.DeviceP->ModulP->Name : std::string()));
    }
    rule(1);
    if (c_.room && o.DeviceP && !o.DeviceP->Location.empty()) line("Raum: " + o.DeviceP->Location);
    if (c_.notes && !o.Note.empty()) {
      line("Notizen:");
      for (const std::string& n : o.Note) line(n);
    }
    y_ += 2 * s_;
    if (listMode) rule(4);
  }

  void module(const model::TPSModul& m) {
    // A larger reserve than for an object, because the title, the address and the rule follow
    // before the first channel makes its own check.
    breakBelow(14);
    const int margin = x_;
    larger(1);
    y_ += cv_.textHeight("W");
    header("Modul : " + m.Name + "   " + m.Bez);
    header("Typ: " + m.ModTyp);
    restore();
    const auto& channels = m.DeviceList;
    if (!channels.empty() && !channels[0]->HdwInterf.empty())
      line("Schnittstelle  " + channels[0]->HdwInterf);
    const bool fs20 = m.SysID == 2000;
    if (fs20 && !channels.empty()) line("Adresse " + moduleAddress(m));
    y_ += cv_.textHeight("W");
    rule(2);
    // Indents all that the channels print, object() included; margin brings x_ back after the
    // loop.
    x_ += 20;
    for (std::size_t i = 0; i < channels.size(); ++i) {
      const model::TDevice& d = *channels[i];
      breakBelow(8);
      // A module with a single channel gets no channel heading; for system 2000 its address
      // already stands in the module's address line.
      if (channels.size() > 1) {
        line("Taste/Kanal  " + std::to_string(i + 1), true);
        if (fs20) {
          // Only these ModIDs get the FS20 notation; others of system 2000 print AdrS as stored.
          const std::string address =
              m.ModID >= 2000 && m.ModID <= 2699 ? hardware::HexToFS20Display(d.AdrS) : d.AdrS;
          if (!address.empty()) line(d.DevNam + " Adresse: " + address);
        }
      }
      if (!fs20 && !d.AdrS.empty()) line(d.DevNam + ": " + d.AdrS);
      if ((c_.definitions || c_.macros) && d.ObjP) object(*d.ObjP, false);
      rule(1);
    }
    x_ = margin;
    y_ += 2 * s_;
    rule(4);
  }

  const model::Project& p_;
  const PrintChoice& c_;
  PrintCanvas& cv_;
  int x_ = 0, y_ = 0, s_ = 0, page_ = 1;
  PrintFont saved_;
};

}  // namespace

std::vector<std::string> definitionLines(const model::TPSObj& o) {
  std::vector<std::string> lines;
  // The texts are built even when the condition is false, so they must not depend on it, for
  // instance by following a pointer that may be null.
  auto add = [&](bool when, std::string text) {
    if (when) lines.push_back(std::move(text));
  };
  add(o.NotActive, "Deaktiviert beim Start");
  add(o.Unvisible, "Unsichtbar beim Start");
  add(o.ExecEvent & 4, "Ausf\xFChrung bei Bildschirmeingabe");
  add(o.ExecEvent & 1, kFromHardware);
  add(o.ExecEvent & 2, "Ausf\xFChrung bei \xC4nderung");
  add(o.ExecTime == 1, "nicht zeitgesteuert aktiviert");
  for (const IntervalLine& i : kIntervals) add(o.ExecTime & i.bit, i.text);
  add(o.DoBeep, "Ton beim Umschalten");
  add(o.VoiceControl, "In Aktionsmen\xFC aktiviert");
  add(!o.VoiceComand.empty(), "Text f\xFCr Aktionsmen\xFC (Sprachsteuerung): " + o.VoiceComand);
  add(o.Stretch,
      "Gr\xF6\xDF"
      "enanpassung Bitmap aktiviert");
  return lines;
}

std::string moduleAddress(const model::TPSModul& m) {
  if (m.DeviceList.empty()) return {};
  const std::string& adr = m.DeviceList[0]->AdrS;
  if (m.ModID >= 2000 && m.ModID <= 2699) {
    // Takes up to 32 characters after the first colon, or the whole text when there is none.
    const std::size_t colon = adr.find(':');
    return hardware::HexToFS20Display(colon == std::string::npos ? adr : adr.substr(colon + 1, 32));
  }
  // The hexadecimal text is printed as a decimal number: "1F" becomes "31".
  if (m.ModID >= 2700 && m.ModID <= 2749) return std::to_string(model::BaseStrToInt(adr, 16));
  if (m.ModID >= 2800 && m.ModID <= 2820) {
    // Padding to four digits gives both halves two characters. The halves are converted singly and
    // joined without a separator: "0A1F" gives 10 and 31, printed as "1031".
    const std::string code = model::PadLeftZero(model::GetSepField(2, adr, ':'), 4);
    return std::to_string(model::BaseStrToInt(code.substr(0, 2), 16)) +
           std::to_string(model::BaseStrToInt(code.substr(2, 2), 16));
  }
  return adr;
}

// The Printout keeps references to all three arguments, which is sound because it lives only for
// this call.
void PrintProject(const model::Project& p, const PrintChoice& choice, PrintCanvas& canvas) {
  Printout(p, choice, canvas).run();
}

}  // namespace shell
