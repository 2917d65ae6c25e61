/*
 * Builds a complete program file in memory from a few sizes, with one writer taking the sections
 * strictly in file order. The counts go out first, and the loops below have to produce as many
 * entries as they announce. Objects, variables and views refer to each other by number alone:
 * object i owns variables 2i and 2i+1 and sits in view i / perView.
 */
#include "bench/load/BenchProgram.h"

#include <cstdint>
#include <vector>

#include "format/ProgramFileLines.h"

namespace bench {

std::string makeProgramFile(const ProgramSize& size) {
  format::ProgramFileWriter w(61, "@KVR317 - aDz");
  w.versionLine(1767225600);
  const int vars = size.objects * 2;
  w.section("@CONFIG");
  w.key("VER=", "3;Grosshaus;01.01.2026 / 00:00:00;0;4.1 - 210616");
  w.key("HDWIP=", "192.168.1.10;127.0.0.1;" + std::to_string(size.port));
  w.key("HIC=", "1");
  w.key("HIF=", "0;CCU;10;192.168.1.10;2001;6000;");
  w.section("@INIT");
  w.key("VARCNT=", vars);
  w.key("OBJCNT=", size.objects);
  // Has to agree with the ET= keys below, which every tenth object gets: 5000 objects give 500 in
  // both places.
  w.key("OBJTIC=", size.objects / 10);
  w.key("DEVCNT=", size.devices);
  w.key("MODCNT=", 0);
  w.key("FIVIO=", 1);
  w.section("@TYPES", 2);
  w.line("Schalter;1Z:aus;2Z:an;MAX=2");
  w.line("Rollo;1Z:auf;2Z:zu;3Z:halb;MAX=3");
  w.section("@VIEWS", size.views);
  // The views must divide the objects evenly and may not be zero. With 5000 and 20, each view
  // takes 250 and object 4999 falls into view 19; a remainder would name views that were not
  // written.
  const int perView = size.objects / size.views;
  for (int v = 0; v < size.views; ++v) {
    w.line("Ansicht " + std::to_string(v) + ";0;0;1024;768;bild" + std::to_string(v) + ".jpg;0");
    w.line("-ObjCnt=" + std::to_string(perView));
    for (int i = 0; i < perView; ++i) w.line("-Obj=" + std::to_string(v * perView + i) + ";1;0");
  }
  for (int i = 0; i < vars; ++i) {
    // Variable 7, for example, belongs to object 3 and, being odd, is its .CT; variable 6 is its
    // .WERT.
    const int owner = i / 2;
    w.section("@VAR", i);
    w.key("NA=", "OBJEKT " + std::to_string(owner) + (i % 2 ? ".CT" : ".WERT"));
    w.key("OI=", owner);
    if (i % 2 == 0) w.key("VS=", 1);
    w.key("VT=", i % 2 ? 8 : 4);
    if (i % 2 == 0) w.key("SV=", "21,5");
  }
  std::vector<std::uint8_t> code(96);
  // Filler that wraps at 256: byte 37 is 259 - 256 = 3.
  for (std::size_t b = 0; b < code.size(); ++b) code[b] = static_cast<std::uint8_t>(b * 7);
  code.back() = 0xFF;
  for (int i = 0; i < size.objects; ++i) {
    w.section("@OBJECT", i);
    w.key("NA=", "OBJEKT " + std::to_string(i));
    w.key("IV=", 2 * i);
    w.key("IC=", 2 * i + 1);
    w.key("OD=", "Beschreibung des Objekts " + std::to_string(i));
    w.key("TI=", "Schalter;1Z:aus;2Z:an");
    w.key("OK=", i % 3 ? "U" : "M");
    if (i % 10 == 0) w.key("ET=", 1);
    w.key("ON=", i + 1);
    w.codeBlock(code);
    w.section("&G", 1);
    w.line("Etage " + std::to_string(i % 4) + ";");
    w.section("&PL", 1);
    if (size.columns > 0) {
      // Position within the view, counted along rows. With 10 columns and 250 per view, object 273
      // has n = 23, so column 3 and row 2, written as 120;40.
      const int n = i % perView;
      w.line("Ansicht " + std::to_string(i / perView) + ";Ansicht;" + std::to_string(n % size.columns * 40) +
             ";" + std::to_string(n / size.columns * 20) + ";38;18");
    } else {
      w.line("Ansicht " + std::to_string(i / perView) + ";Ansicht;100;120;40;20");
    }
    w.section("&VI", 1);
    w.line("Ansicht " + std::to_string(i / perView) + ";P;0;UF=0;IN=0");
    // The first objects carry the devices, one each, so devices may not exceed objects or DEVCNT=
    // would announce too many.
    if (i < size.devices) {
      w.line("&DEV");
      w.key("II=", 0);
      w.key("AD=", "LEQ" + std::to_string(1000000 + i) + ":1");
      w.key("IP=", 0);
      w.key("AT=", 49);
      w.key("ND=", 2);
      w.key("VK=", "STATE");
      w.key("SY=", 6000);
      w.key("BT=", 2001);
      w.key("DI=", 4711);
    }
    w.section("@ENDOBJ");
  }
  w.section("@SUN");
  w.degrees("LE=", 8.5);
  w.degrees("WI=", 49.25);
  w.section("@VALKEYS", 2);
  w.line("B;STATE;ZUSTAND");
  w.line("F;LEVEL;STUFE");
  w.section("@END");
  return w.bytes();
}

}  // namespace bench
