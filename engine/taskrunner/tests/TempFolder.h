#pragma once
// A unique temporary folder (the kit's) and a small program file.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testsupport/TempDir.h"

namespace engine::testing {

using TempFolder = testsupport::TempDir;

// A running program file with logging on at level 2 and the server on a
// free port.
inline std::string smallProgram(const std::string& extraConfig = {}) {
  return "; 2.1 R201026  / 01.02.2026-10:00:00\r\n"
         "@CONFIG\r\nVER=3;Wohnung;01.02.2026 / 09:00:00;0;4.1 - 210616\r\n"
         "HDWIP=127.0.0.1;127.0.0.1;0\r\n" +
         extraConfig +
         "@INIT\r\nVARCNT=1\r\nOBJCNT=1\r\nSYLSI=0\r\nSYSLOG=1\r\n"
         "@VAR=0\r\nNA=LEVEL.LEVEL\r\nOI=0\r\nVT=3\r\nSV=2\r\n"
         "@OBJECT=0\r\nNA=LEVEL\r\nIV=0\r\nOK=N\r\n@ENDOBJ\r\n@SUN\r\n@END\r\n";
}

}  // namespace engine::testing
