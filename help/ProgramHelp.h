#pragma once
// A program's help: the book built into the program and the one help
// window over it, opened at a keyword. Made by the program once, before
// its windows, and ended after them.
#include <memory>
#include <string>

#include "help/HelpBook.h"

namespace help {

class HelpWindow;

class ProgramHelp {
 public:
  ProgramHelp();
  ~ProgramHelp();
  ProgramHelp(const ProgramHelp&) = delete;
  ProgramHelp& operator=(const ProgramHelp&) = delete;

  // The book has pages (the programs show their "Hilfetexte" item then).
  bool available() const { return !book_.empty(); }
  const HelpBook& book() const { return book_; }
  // The window at the page of keyword (Windows-1252 text), raised.
  void open(const std::string& keyword);
  // Makes open the programs' help hook (platform::qt::showHelp) until this ends.
  void install();
  // The window, once opened.
  HelpWindow* window() const { return window_.get(); }

 private:
  HelpBook book_;
  std::unique_ptr<HelpWindow> window_;
  bool installed_ = false;
};

}  // namespace help
