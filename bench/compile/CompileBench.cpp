// compile_bench [objects [folder]]
// Writes a project source of that many objects (5000) with 20 German
// statements each, plain and scrambled, and times on each file, in nine
// interleaved pairs: reading and descrambling it alone, and the whole
// OVCompile run. Prints the medians of the processor time (the reading
// thread's, OVCompile's user and system time), which a loaded machine
// disturbs less, and their ratio; the elapsed time and its ratio; and
// OVCompile's peak memory. With a folder, each source and what
// OVCompile wrote from it are kept there (plain/, scrambled/).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Timing.h"
#include "bench/compile/BenchProject.h"
#include "format/ProjectSourceLines.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 9;  // pairs; each time is the median of these, the peak memory the largest

double seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

std::string projectSource(const std::vector<std::string>& lines, bool scramble) {
  format::HeaderRandom random(11);
  format::ProjectSourceWriter writer(scramble, random);
  for (const std::string& l : lines) writer.writeLine(l);
  return writer.finish();
}

// The file in one read() into a buffer of its size, the plainest way to
// have its bytes.
std::string readWhole(const std::string& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
  }
  ::close(fd);
  return bytes;
}

// Reading the file and restoring its plain lines, as the compiler's
// source reader does before it looks at them. Returns the line count.
std::size_t readAndDescramble(const std::string& path) {
  const format::ProjectSourceText text = format::readProjectSource(readWhole(path));
  return text.usable() ? text.lines.size() : 0;
}

struct Run {
  double seconds = 0;
  double cpu = 0;
  long peakKb = 0;
  int status = -1;
};

Run runOvCompile(const std::string& folder) {
  Run r;
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(120);
    std::string program = ORV_OVCOMPILE, source = "Act_File.$$$", prefix = std::string(ORV_LANG_DIR) + "/";
    char* argv[] = {program.data(), source.data(), prefix.data(), nullptr};
    execv(program.c_str(), argv);
    _exit(121);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  r.seconds = seconds(start, Clock::now());
  r.cpu = bench::cpuSeconds(usage);
  r.peakKb = usage.ru_maxrss;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// OVCompile is started by a helper process forked before the bench makes
// its sources: a child forked from the bench itself would carry the bench's
// resident size into its peak, which Linux keeps across the exec.
class Launcher {
 public:
  Launcher() {
    int request[2], answer[2];
    if (pipe(request) != 0 || pipe(answer) != 0) return;
    pid_ = fork();
    if (pid_ < 0) {
      for (int fd : {request[0], request[1], answer[0], answer[1]}) close(fd);
      return;
    }
    if (pid_ == 0) {
      close(request[1]);
      close(answer[0]);
      serve(request[0], answer[1]);
    }
    close(request[0]);
    close(answer[1]);
    toHelper_ = request[1];
    fromHelper_ = answer[0];
  }
  ~Launcher() {
    if (toHelper_ >= 0) close(toHelper_);
    if (fromHelper_ >= 0) close(fromHelper_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  Run run(const std::string& folder) const {
    Run r;
    const std::size_t size = folder.size();
    if (!writeAll(toHelper_, &size, sizeof size) || !writeAll(toHelper_, folder.data(), size) ||
        !readAll(fromHelper_, &r, sizeof r))
      r.status = -1;
    return r;
  }

 private:
  [[noreturn]] static void serve(int in, int out) {
    std::size_t size = 0;
    while (readAll(in, &size, sizeof size)) {
      std::string folder(size, '\0');
      if (!readAll(in, folder.data(), size)) break;
      const Run r = runOvCompile(folder);
      if (!writeAll(out, &r, sizeof r)) break;
    }
    _exit(0);
  }
  // Moves all `size` bytes by `call` (read or write), false at an end or error.
  template <typename Byte, typename Call>
  static bool whole(Call call, int fd, Byte* p, std::size_t size) {
    while (size > 0) {
      const ssize_t n = call(fd, p, size);
      if (n <= 0) return false;
      p += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }
  static bool readAll(int fd, void* data, std::size_t size) {
    return whole(::read, fd, static_cast<char*>(data), size);
  }
  static bool writeAll(int fd, const void* data, std::size_t size) {
    return whole(::write, fd, static_cast<const char*>(data), size);
  }
  pid_t pid_ = -1;
  int toHelper_ = -1;
  int fromHelper_ = -1;
};

// Copies the folder's files into keep/label.
void keepFiles(const std::string& folder, const std::string& keep, const char* label) {
  if (keep.empty()) return;
  const fs::path to = fs::path(keep) / label;
  std::error_code ec;
  fs::create_directories(to, ec);
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file())
      fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing, ec);
}

bool measure(const Launcher& launcher, const char* label, const std::string& folder, const std::string& bytes,
             const std::string& keep) {
  const std::string path = folder + "/Act_File.$$$";
  if (!writeBytes(path, bytes)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  std::size_t lines = readAndDescramble(path);  // warms the page cache and the allocator
  std::vector<double> read, readCpu, compile, compileCpu, cpuRatios;
  long peakKb = 0;
  // Interleaved pairs of a read and a compile, each first in every other
  // pair, so that a change of the machine's speed falls on both alike.
  for (int i = 0; i < kRuns; ++i) {
    double wall = 0, cpu = 0;
    const auto timedRead = [&] {
      const auto start = Clock::now();
      const double startCpu = threadCpuSeconds();
      lines = readAndDescramble(path);
      cpu = threadCpuSeconds() - startCpu;
      wall = seconds(start, Clock::now());
    };
    Run r;
    if (i % 2 == 0) {
      timedRead();
      r = launcher.run(folder);
    } else {
      r = launcher.run(folder);
      timedRead();
    }
    if (r.status != 0) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s: OVCompile ended with %d\n%s", label, r.status,
                   readBytes(folder + "/Act_File.LST").c_str());
      return false;
    }
    read.push_back(wall);
    readCpu.push_back(cpu);
    compile.push_back(r.seconds);
    compileCpu.push_back(r.cpu);
    cpuRatios.push_back(r.cpu / cpu);
    peakKb = std::max(peakKb, r.peakKb);
  }
  keepFiles(folder, keep, label);
  const bool success = readBytes(folder + "/Act_File.LST").rfind("SUCCESS", 0) == 0;
  const double rc = bench::median(readCpu), cc = bench::median(compileCpu);
  std::printf(
      "%-10s %9zu bytes %7zu lines  processor: read+descramble %6.3f s  OVCompile %6.3f s  ratio %5.2f "
      "(pairs %.2f to %.2f)  elapsed: %6.3f / %6.3f s  ratio %5.2f  peak %6.1f MB  %s\n",
      label, bytes.size(), lines, rc, cc, cc / rc, *std::min_element(cpuRatios.begin(), cpuRatios.end()),
      *std::max_element(cpuRatios.begin(), cpuRatios.end()), bench::median(read), bench::median(compile),
      bench::median(compile) / bench::median(read), peakKb / 1024.0, success ? "SUCCESS" : "no SUCCESS");
  return success;
}

}  // namespace

int main(int argc, char** argv) {
  const int objects = argc > 1 ? std::atoi(argv[1]) : 5000;
  if (objects < 1) {
    std::fprintf(stderr, "usage: compile_bench [objects [folder]]\n");
    return 2;
  }
  std::string pattern = (fs::temp_directory_path() / "orv-compile-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const Launcher launcher;
  const std::vector<std::string> lines = bench::benchProjectLines(objects);
  std::printf("%d objects, 20 German statements each\n", objects);
  const std::string keep = argc > 2 ? argv[2] : "";
  bool ok = measure(launcher, "plain", pattern, projectSource(lines, false), keep);
  ok = measure(launcher, "scrambled", pattern, projectSource(lines, true), keep) && ok;
  std::error_code ec;
  fs::remove_all(pattern, ec);
  return ok ? 0 : 1;
}
