/*
 * Generates the text of a project of any size, the same for the same object count.
 * benchProjectLines() puts a fixed head and tail around one block per object, and addStatements()
 * fills each block with statements that refer to other objects by the names name() gives.
 * benchProjectSource() joins the lines into one byte string.
 */
#include "bench/compile/BenchProject.h"

namespace bench {

namespace {

const std::string kMenu = "\x1c";

std::string name(int i) {
  return "Licht_" + std::to_string(i);
}

void addStatements(std::vector<std::string>& out, int i, int n) {
  // The neighbours wrap round, so each name refers to an object that exists: with n = 5000, object
  // 4999 uses Licht_0 and Licht_6.
  const std::string self = name(i), next = name((i + 1) % n), other = name((i + 7) % n);
  // \xFC is the single Latin-1 byte of the u umlaut, not UTF-8; the escape ends there because r is
  // no hex digit.
  const std::vector<std::string> statements = {
      "wenn " + next + " eingeschaltet dann",
      "  " + self + " einschalten f\xFCr 45 Sekunden",
      "sonst",
      "  " + self + " ausschalten",
      "wenn-Block-Ende",
      "warte 5 Sekunden",
      next + " umschalten",
      "wenn Uhrzeit groesser Sonnenuntergang und " + other + " ausgeschaltet dann",
      "  " + other + " einschalten f\xFCr 7 Minuten",
      "  Sprachausgabe(\"Licht " + std::to_string(i) + " ist an\")",
      "wenn-Block-Ende",
      self + " gleich wie  " + next,
      "wenn Wochentag ist \"Montag\" oder Wochentag ist \"Freitag\" dann",
      "  " + next + " einschalten",
      "wenn-Block-Ende",
      "warte (\"00:02:30\")",
      "wenn Temperatur groesser 21,5 dann",
      "  " + self + " ausschalten",
      "wenn-Block-Ende",
      "aktivieren(" + other + ")",
  };
  for (const std::string& s : statements) out.push_back("*P=" + kMenu + s);
}

}  // namespace

std::vector<std::string> benchProjectLines(int objects) {
  std::vector<std::string> out = {
      "@Config",
      "VER=3;Bench;16.12.2026 / 21:00:00;0;4.1 / 210616",
      "HDWIP=192.168.1.10;127.0.0.1;2110",
      "@Init",
      "@TYPEDEF",
      "Schalter;1Z:aus;2Z:an;MAX=2",
      "@Object=Temperatur",
      "OK=N",
      "SV=20,0",
      "#CREATE",
      "@C",
  };
  // Each object adds 27 lines, 20 of them statements; with 11 lines before and 4 after, 5,000
  // objects give 135,015.
  for (int i = 0; i < objects; ++i) {
    out.push_back("@Object=" + name(i));
    out.push_back("OK=U");
    out.push_back("OTI=Schalter;1Z:aus;2Z:an");
    out.push_back("OT=Schalter");
    out.push_back("EXE=1");
    out.push_back("#CREATE");
    addStatements(out, i, objects);
    out.push_back("@C");
  }
  out.push_back("@SUN");
  out.push_back("LE=8,5");
  out.push_back("WI=49,25");
  out.push_back("@E");
  return out;
}

std::string benchProjectSource(int objects) {
  std::string bytes = ".\r\nQUENTA\r\n";
  for (const std::string& l : benchProjectLines(objects)) bytes += l + "\r\n";
  return bytes;
}

}  // namespace bench
