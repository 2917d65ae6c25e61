// Runs the OVCompile program on fixture projects.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>

#include "compiler/CompileReport.h"
#include "compiler/CompilerDriver.h"
#include "compiler/tests/TestSupport.h"
#include "format/ProgramFileLines.h"

using compiler::testing::fileExists;
using compiler::testing::readFile;
using compiler::testing::TempDir;
using compiler::testing::writeFile;
namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(ORV_SOURCE_DIR) + "/compiler/tests/fixtures/";
// The ending ".$$$" is four characters long, just what the compiler replaces: the outputs are
// Act_File.KEX and Act_File.LST.
const std::string kSource = "Act_File.$$$";

// The status stays -1 if the program was ended by a signal, which no exit code from 0 to 255 can
// be mistaken for. `out` holds standard output and standard error together.
struct RunResult {
  int status = -1;
  std::string out;
};

// Runs a program of build/bin in `cwd`; fileSizeLimit > 0 caps what it may write.
RunResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                     rlim_t fileSizeLimit = 0) {
  const std::string outPath = cwd + "/.stdout";
  // The child changes folder, streams and limits for itself alone, so the test process keeps its
  // own. It leaves through _exit(), which skips the exit handlers and buffered output inherited
  // from the test program.
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(120);
    int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    if (fileSizeLimit > 0) {
      // By default this signal would kill the program at the limit. Ignored, which carries over
      // through execv(), it lets the write fail with an error that the program has to handle
      // itself.
      signal(SIGXFSZ, SIG_IGN);
      rlimit lim{fileSizeLimit, fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &lim);
    }
    std::string path = std::string(ORV_BIN_DIR) + "/" + program;
    std::vector<char*> argv{path.data()};
    // execv() takes pointers to writable characters. The copy owns the texts and has to live until
    // the call, because argv only points into it.
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    // Reached only when execv() failed; 121 tells this apart from the 120 of a failed chdir().
    _exit(121);
  }
  int wstatus = 0;
  // The output file is complete only once the child has ended, so the wait comes before the read.
  waitpid(pid, &wstatus, 0);
  RunResult r;
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  r.out = readFile(outPath);
  fs::remove(outPath);
  return r;
}

// A working folder holding a copy of a fixture project.
struct Project {
  TempDir dir;
  explicit Project(const std::string& fixture = "house") {
    fs::copy_file(kFixtures + fixture + "/" + kSource, dir.file(kSource));
  }
  explicit Project(const std::vector<std::string>& lines) {
    writeFile(dir.file(kSource), compiler::testing::crlfText(lines));
  }
  std::string source() const { return dir.file(kSource); }
  std::string kex() const { return dir.file("Act_File.KEX"); }
  std::string lst() const { return dir.file("Act_File.LST"); }
  // Runs the compiler inside the project's folder and returns its status and console output; the
  // report and the program file stay behind in lst() and kex(). A `limit` above 0 caps the size of
  // each file it writes.
  RunResult compile(const std::string& lang = kFixtures + "lang/", rlim_t limit = 0) const {
    return runProgram("OVCompile", {source(), lang}, dir.path(), limit);
  }
  std::vector<std::string> programLines() const {
    format::ProgramFileText text = format::readProgramFile(kex());
    // A fatal ASSERT is not possible in a function that returns a value, so a failed read is
    // recorded here and the lines that were read are still returned.
    EXPECT_TRUE(text.ok) << text.error;
    std::vector<std::string> lines;
    for (auto& l : text.lines) lines.push_back(l.text);
    return lines;
  }
};

// Splits at "\n" and keeps empty lines: "a\n\nb" gives "a", "" and "b". A final "\n" adds no empty
// line, and a last line without one is still kept.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

TEST(OVCompile, HouseCompilesToTheGoldenProgramFile) {
  Project p;
  RunResult r = p.compile();
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(readFile(p.lst()), "SUCCESS\n");

  RunResult cat = runProgram("kvrcat", {p.kex()}, p.dir.path());
  ASSERT_EQ(cat.status, 0) << cat.out;
  std::vector<std::string> got = splitLines(cat.out);
  std::vector<std::string> want = splitLines(readFile(kFixtures + "house/Act_File.golden"));
  ASSERT_FALSE(got.empty());
  // The first plain line carries the time of the compile.
  EXPECT_TRUE(got[0].rfind("; 2.1 R201026  / ", 0) == 0) << got[0];
  // The golden file has no version line, since its time changes with every compile; the rest must
  // match line by line.
  got.erase(got.begin());
  EXPECT_EQ(got, want);

  // The program file is scrambled with a header of 13 characters.
  std::string bytes = readFile(p.kex());
  EXPECT_EQ(bytes.substr(0, 10), "@KVR317 - ");
  // "@KVR317 - " fills ten of the thirteen characters, so the line must end right after three
  // more.
  EXPECT_EQ(bytes.substr(13, 2), "\r\n");
}

TEST(OVCompile, ScrambledAndPlainSourceGiveTheSameProgramFile) {
  Project plain("house"), scrambled("house-scrambled");
  ASSERT_EQ(plain.compile().status, 0);
  ASSERT_EQ(scrambled.compile().status, 0);
  EXPECT_EQ(readFile(scrambled.lst()), "SUCCESS\n");
  std::vector<std::string> a = plain.programLines(), b = scrambled.programLines();
  ASSERT_FALSE(a.empty());
  // Equal behind the version line; the source's checksum line is not carried over.
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::count_if(b.begin(), b.end(), [](const std::string& l) { return l.rfind("@CS=", 0) == 0; }),
            0);
}

TEST(OVCompile, MissingLanguageFilesStopBeforeTheSource) {
  struct Case {
    const char* missing;
    // Each status is the low byte of the reader's code: -4 gives 252, -5 gives 251 and -6 gives
    // 250.
    int status;
  } cases[] = {{"CompLang1.KVR", 252}, {"CompLang2.KVR", 251}, {"CompLang3.KVR", 250}};
  for (const Case& c : cases) {
    Project p;
    TempDir lang;
    for (const char* f : {"CompLang1.KVR", "CompLang2.KVR", "CompLang3.KVR", "CompLangKeys.KVR"}) {
      // Every run lacks exactly one file, so the status and the name in the report can only come
      // from that one.
      if (std::string(f) != c.missing) fs::copy_file(kFixtures + "lang/" + f, lang.file(f));
    }
    RunResult r = p.compile(lang.path() + "/");
    EXPECT_EQ(r.status, c.status) << c.missing;
    const std::string tried = lang.path() + "/" + c.missing;
    // One line in the report; the path goes to standard error only.
    EXPECT_EQ(readFile(p.lst()), "ERROR 1 - FILE " + std::string(c.missing) + " NOT FOUND\n");
    EXPECT_NE(r.out.find("language file " + tried + " not found"), std::string::npos) << r.out;
    EXPECT_FALSE(fileExists(p.kex()));
  }
}

// The language folder may be named with or without its trailing "/"; a
// prefix that is no folder stays a plain prefix of the file names.
TEST(OVCompile, LanguageFolderWithOrWithoutTrailingSlash) {
  for (const std::string& folder : {kFixtures + "lang", kFixtures + "lang/", kFixtures + "lang//"}) {
    Project p;
    RunResult r = p.compile(folder);
    EXPECT_EQ(r.status, 0) << folder << " " << r.out;
    EXPECT_EQ(readFile(p.lst()), "SUCCESS\n") << folder;
  }
  Project p;
  TempDir lang;
  for (const char* f : {"CompLang1.KVR", "CompLang2.KVR", "CompLang3.KVR", "CompLangKeys.KVR"})
    fs::copy_file(kFixtures + "lang/" + f, lang.file(std::string("de_") + f));
  // "de_" is put straight before each name, as in "de_CompLang1.KVR".
  EXPECT_EQ(p.compile(lang.path() + "/de_").status, 0);
  // Given as a folder, the same path is searched for names without "de_", which are not there. The
  // project is reused, so the error must also replace the "SUCCESS" left in the report by the run
  // before.
  RunResult missing = p.compile(lang.path());
  EXPECT_NE(missing.status, 0);
  EXPECT_EQ(readFile(p.lst()), "ERROR 1 - FILE CompLang1.KVR NOT FOUND\n");
  EXPECT_NE(missing.out.find("language file " + lang.path() + "/CompLang1.KVR not found"), std::string::npos)
      << missing.out;
}

TEST(OVCompile, MissingValueKeysOnlyDropTheirSection) {
  Project p;
  TempDir lang;
  for (const char* f : {"CompLang1.KVR", "CompLang2.KVR", "CompLang3.KVR"}) {
    fs::copy_file(kFixtures + "lang/" + f, lang.file(f));
  }
  ASSERT_EQ(p.compile(lang.path() + "/").status, 0);
  std::vector<std::string> lines = p.programLines();
  // The section is gone altogether, not written with a count of 0, and the program file still runs
  // to its end mark.
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "@VALKEYS=3"), lines.end());
  EXPECT_EQ(lines.back(), "@END");
}

TEST(OVCompile, LanguageFilesDefaultToTheWorkingFolder) {
  Project p;
  for (const char* f : {"CompLang1.KVR", "CompLang2.KVR", "CompLang3.KVR", "CompLangKeys.KVR"}) {
    fs::copy_file(kFixtures + "lang/" + f, p.dir.file(f));
  }
  // Without a second argument the compiler looks in its current folder, which runProgram() sets to
  // the project's.
  RunResult r = runProgram("OVCompile", {p.source()}, p.dir.path());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(readFile(p.lst()), "SUCCESS\n");
}

TEST(OVCompile, UnreadableSourceLeavesAnEmptyReport) {
  TempDir dir;
  const std::string source = dir.file(kSource);
  RunResult r = runProgram("OVCompile", {source, kFixtures + "lang/"}, dir.path());
  EXPECT_EQ(r.status, 254);
  // The path appears on the console only; the report is left empty, unlike for a source that can
  // be read but is damaged.
  EXPECT_EQ(r.out, "Error - File " + source + " not found\n");
  EXPECT_EQ(readFile(dir.file("Act_File.LST")), "");
  EXPECT_FALSE(fileExists(dir.file("Act_File.KEX")));
}

TEST(OVCompile, DamagedScrambledSourceIsRefused) {
  Project p("house-scrambled");
  std::string bytes = readFile(p.source());
  // Half of the file keeps the header intact but loses the end, so the source opens normally and
  // is refused for its content. The status is 254 as for an unreadable source; the report makes
  // the difference.
  writeFile(p.source(), bytes.substr(0, bytes.size() / 2));
  RunResult r = p.compile();
  EXPECT_EQ(r.status, 254);
  EXPECT_EQ(readFile(p.lst()),
            "ERROR 3; DAMAGED SOURCE FILE - Quelldatei fehlerhaft oder unvollst\xE4ndig\n");
  EXPECT_FALSE(fileExists(p.kex()));
}

// Sources a hostile or broken disk can hand over: none of them may hang the
// compiler or leave "SUCCESS" with an empty program beside it.
TEST(OVCompile, SourcesThatAreNoProjectAreRefused) {
  const std::string damaged = "ERROR 3; DAMAGED SOURCE FILE - Quelldatei fehlerhaft oder unvollst\xE4ndig\n";
  // The fixed seed gives the same noise in every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string noise(8192, 0);
  for (char& c : noise) c = static_cast<char>(random());
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* limit;  // OVCOMPILE_SOURCE_LIMIT, or null
    bool unreadable;    // else damaged
  };
  // Opening a FIFO without a writer blocks, and /dev/zero has no end, so these must be turned down
  // before a plain read. The "over the bound" case uses a good source that fails only because of
  // the lowered limit.
  const Case cases[] = {
      {"folder", [](const std::string& path) { fs::create_directory(path); }, nullptr, true},
      {"FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }, nullptr, true},
      {"device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }, nullptr, true},
      {"over the bound", [](const std::string& path) { fs::copy_file(kFixtures + "house/" + kSource, path); },
       "100", true},
      {"empty", [](const std::string& path) { writeFile(path, ""); }, nullptr, false},
      {"zeros", [](const std::string& path) { writeFile(path, std::string(4096, '\0')); }, nullptr, false},
      {"random bytes", [&](const std::string& path) { writeFile(path, noise); }, nullptr, false},
      {"lines without a header", [](const std::string& path) { writeFile(path, "QUENTA\r\nA=1\r\n"); },
       nullptr, false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string source = dir.file(kSource);
    c.make(source);
    // Set in the test process because the child inherits its environment; it is removed right
    // after the run so that the next case starts without a limit.
    if (c.limit) setenv("OVCOMPILE_SOURCE_LIMIT", c.limit, 1);
    RunResult r = runProgram("OVCompile", {source, kFixtures + "lang/"}, dir.path());
    unsetenv("OVCOMPILE_SOURCE_LIMIT");
    EXPECT_EQ(r.status, 254) << c.name;
    if (c.unreadable) {
      EXPECT_EQ(r.out, "Error - File " + source + " not found\n") << c.name;
      EXPECT_EQ(readFile(dir.file("Act_File.LST")), "") << c.name;
    } else {
      EXPECT_EQ(readFile(dir.file("Act_File.LST")), damaged) << c.name;
    }
    EXPECT_FALSE(fileExists(dir.file("Act_File.KEX"))) << c.name;
  }
}

// The outputs replace the name's last four characters, but a shorter name
// keeps all of it: they never land in the folder above as ".KEX".
TEST(OVCompile, OutputsStayBesideTheSource) {
  struct Case {
    const char* source;
    const char* kex;
    const char* lst;
  };
  // The four characters at the end of "d/ab" are the whole path, so cutting them blindly would
  // give ".KEX" outside the folder. A name of exactly four characters is replaced completely:
  // "d/abcd" becomes "d/.KEX".
  const Case cases[] = {
      {"d/ab", "d/ab.KEX", "d/ab.LST"},
      {"d/abc", "d/abc.KEX", "d/abc.LST"},
      {"d/abcd", "d/.KEX", "d/.LST"},
      {"d/house.SPG", "d/house.KEX", "d/house.LST"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    fs::create_directory(dir.file("d"));
    fs::copy_file(kFixtures + "house/" + kSource, dir.file(c.source));
    RunResult r = runProgram("OVCompile", {dir.file(c.source), kFixtures + "lang/"}, dir.path());
    EXPECT_EQ(r.status, 0) << c.source << r.out;
    EXPECT_EQ(readFile(dir.file(c.lst)), "SUCCESS\n") << c.source;
    EXPECT_TRUE(fileExists(dir.file(c.kex))) << c.source;
    EXPECT_FALSE(fileExists(dir.file(".KEX"))) << c.source;
  }
  EXPECT_EQ(compiler::outputPath("/x/op/d/ab", ".KEX"), "/x/op/d/ab.KEX");
  EXPECT_EQ(compiler::outputPath("Act_File.$$$", ".LST"), "Act_File.LST");
  EXPECT_EQ(compiler::outputPath("ab", ".LST"), "ab.LST");
}

TEST(OVCompile, ObjectWithoutNameFails) {
  Project p({".", "QUENTA", "@Object=A", "#CREATE", "@C", "@Object=", "#CREATE", "@C"});
  // The status is 254, not the 68 that a result of -444 would give; the number 444 appears in the
  // report alone. One object without a name fails the project although the object before it is
  // complete.
  EXPECT_EQ(p.compile().status, 254);
  EXPECT_EQ(readFile(p.lst()), "ERROR 444; MISSING OBJECT NAME - Objektname fehlt\n");
  EXPECT_FALSE(fileExists(p.kex()));
}

TEST(OVCompile, StatementWithUnknownWordFails) {
  // The fixture's word pairs turn "SETZE" into "$SET", which no keyword row has.
  Project p({".", "QUENTA", "@Object=Makro", "OK=M", "#CREATE", "*P=\x1CSETZE Licht = 1", "@C"});
  RunResult r = p.compile();
  EXPECT_EQ(r.status, 256 - 101);
  // TEXT shows the statement as written in the source, while EXP shows the word after the
  // replacement. The result -101 leaves the program as 256 - 101 = 155.
  EXPECT_EQ(readFile(p.lst()), "SYNTAX ERROR:101; OBJECT:MAKRO; ROW:1; TEXT:SETZE Licht = 1; EXP:$SET\n");
  EXPECT_FALSE(fileExists(p.kex()));
}

TEST(OVCompile, DeviceWithoutAddressIsAWarningOnly) {
  Project p({".", "QUENTA", "@Object=Sensor", "OK=U", "#CREATE", "@HDW", "II=0", "VK=STATE", "@C"});
  ASSERT_EQ(p.compile().status, 0);
  // "SUCCESS" stays on the first line and the warning follows it, so a reader of the report can
  // judge the result by that line.
  EXPECT_EQ(readFile(p.lst()), "SUCCESS\nWarnung: Keine Adresse f\xFCr Ger\xE4t SENSOR\n");
  EXPECT_TRUE(fileExists(p.kex()));
}

TEST(OVCompile, UnwritableOutputsNeverReportSuccess) {
  {
    // The program file cannot be created; the report can.
    Project p;
    // A folder under the output's name makes the creation fail for every user, even root, whom
    // missing write permission would not stop.
    fs::create_directory(p.kex());
    RunResult r = p.compile();
    EXPECT_EQ(r.status, 254);
    EXPECT_EQ(readFile(p.lst()), "");
    EXPECT_TRUE(fs::is_directory(p.kex()));
  }
  {
    // Neither file can be written, as in a folder without write access.
    Project p;
    fs::create_directory(p.kex());
    fs::create_directory(p.lst());
    EXPECT_EQ(p.compile().status, 254);
  }
  {
    // The program file is written but the report cannot be: no success,
    // and no program file is left behind.
    Project p;
    fs::create_directory(p.lst());
    // 255 separates a report that cannot be written from a failed program file, which gives 254 in
    // the other cases.
    EXPECT_EQ(p.compile().status, 255);
    EXPECT_FALSE(fileExists(p.kex()));
  }
  {
    // A write error while the program file is written (the file size
    // limit stands for a full disk).
    Project p;
    // The limit of 2048 bytes is reached in the middle of the program file, so the part already
    // written has to be removed again.
    RunResult r = p.compile(kFixtures + "lang/", 2048);
    EXPECT_EQ(r.status, 254) << r.out;
    EXPECT_FALSE(fileExists(p.kex()));
    EXPECT_EQ(readFile(p.lst()), "");
  }
}

TEST(OVCompile, HouseProgramFileRefersOnlyToNumbersItDefines) {
  Project p;
  ASSERT_EQ(p.compile().status, 0);
  std::vector<std::string> lines = p.programLines();
  // Gives the text behind `key` if the line starts with it, otherwise nothing: "VARCNT=12" with
  // "VARCNT=" yields "12".
  auto value = [](const std::string& line, const std::string& key) {
    return line.rfind(key, 0) == 0 ? std::optional<std::string>(line.substr(key.size())) : std::nullopt;
  };
  std::vector<std::string> varNames, objNames;
  int varCount = -1, objCount = -1;
  std::string section;
  for (const std::string& l : lines) {
    if (auto v = value(l, "VARCNT=")) varCount = std::stoi(*v);
    if (auto v = value(l, "OBJCNT=")) objCount = std::stoi(*v);
    if (auto v = value(l, "@VAR=")) {
      // The numbers must run from 0 without gaps, which is what allows the second pass to use them
      // as positions in the name lists.
      EXPECT_EQ(std::stoi(*v), static_cast<int>(varNames.size()));
      varNames.emplace_back();
    }
    if (auto v = value(l, "@OBJECT=")) {
      EXPECT_EQ(std::stoi(*v), static_cast<int>(objNames.size()));
      objNames.emplace_back();
    }
    // "NA=" occurs for variables and for objects alike; the last line starting with "@" decides
    // whose name it is. "@VAR=3" is cut to "@VAR".
    if (l[0] == '@') section = l.substr(0, l.find('='));
    if (auto v = value(l, "NA=")) (section == "@VAR" ? varNames.back() : objNames.back()) = *v;
  }
  ASSERT_EQ(varCount, static_cast<int>(varNames.size()));
  ASSERT_EQ(objCount, static_cast<int>(objNames.size()));

  // Takes the numbers that are closed by ";": "4;7;" gives 4 and 7. An empty list gives none.
  auto numbers = [](const std::string& list) {
    std::vector<int> out;
    std::size_t start = 0;
    for (std::size_t at; (at = list.find(';', start)) != std::string::npos; start = at + 1) {
      out.push_back(std::stoi(list.substr(start, at - start)));
    }
    return out;
  };
  // Number of the object whose lines are being read, or -1 outside of one. The second pass needs
  // the complete name lists, because an object may refer to entries that come later.
  int obj = -1;
  for (const std::string& l : lines) {
    if (auto v = value(l, "@OBJECT=")) obj = std::stoi(*v);
    if (auto v = value(l, "@VAR=")) obj = -1;
    if (auto v = value(l, "@MOD=")) obj = -1;
    if (obj < 0) {
      if (auto v = value(l, "OI=")) {
        EXPECT_LT(std::stoi(*v), objCount);
      }
      if (auto v = value(l, "MOB=")) {
        for (int n : numbers(*v)) {
          EXPECT_LT(n, objCount);
        }
      }
      continue;
    }
    const std::string& name = objNames[obj];
    if (auto v = value(l, "IV=")) {
      // at() throws for a number outside the table, so an undefined reference fails the test as
      // surely as a wrong name does.
      EXPECT_EQ(varNames.at(std::stoi(*v)), name + "." + name);
    }
    if (auto v = value(l, "IC=")) {
      EXPECT_EQ(varNames.at(std::stoi(*v)), name + ".CT");
    }
    if (auto v = value(l, "TV=")) {
      EXPECT_EQ(varNames.at(std::stoi(*v)).rfind(name + ".", 0), 0u);
    }
    // Every number in these lists must lead to a variable of the object itself; its name starts
    // with the object's name and a dot.
    for (const char* key : {"SV=", "EI="}) {
      if (auto v = value(l, key)) {
        for (int n : numbers(*v)) {
          EXPECT_EQ(varNames.at(n).rfind(name + ".", 0), 0u) << l;
        }
      }
    }
  }
  // Presence simulation and macro times name objects by number.
  auto ps = std::find(lines.begin(), lines.end(), "@PS=2");
  ASSERT_NE(ps, lines.end());
  // "#0" is checked against the name list right below, so the number must be right and not merely
  // present.
  EXPECT_EQ(*(ps + 1), "127;64800;79200;#0;1;600;1800");
  EXPECT_EQ(objNames[0], "LICHT FLUR");
  auto mat = std::find(lines.begin(), lines.end(), "@MAT=1");
  ASSERT_NE(mat, lines.end());
  EXPECT_EQ(*(mat + 1), "127;90001;#3");
  EXPECT_EQ(objNames[3], "SABOTAGE");
}

TEST(OVCompile, ExitStatusKeepsTheLowByteAndNeverHidesAFailure) {
  struct Case {
    int result;
    int status;
  } cases[] = {{0, 0}, {-1, 255}, {-2, 254}, {-4, 252}, {-101, 155}, {-444, 68}, {-256, 1}};
  for (const Case& c : cases) EXPECT_EQ(compiler::exitStatus(c.result), c.status) << c.result;
}
