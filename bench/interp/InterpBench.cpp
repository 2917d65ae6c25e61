// interp_bench [statements] [rounds]: a generated straight-line macro of
// assignments with arithmetic and of conditions, run through the
// interpreter and, as Lua 5.4 source, through lua5.4. Prints statements per
// second of both, the ratio and a checksum of the variables of each.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/interp/Interpreter.h"
#include "engine/core/interp/RunLoop.h"
#include "format/ByteCode.h"

namespace {

namespace bc = format::bc;
constexpr int kVariables = 100;
// Each side runs its rounds this often from the same start values; the
// fastest repetition counts, so that load from other processes on the
// machine does not decide the ratio.
constexpr int kRepetitions = 5;

struct Program {
  std::vector<std::uint8_t> code;
  std::string lua;
};

void var(std::vector<std::uint8_t>& c, int i) {
  bc::appendVariable(c, i);
}
void small(std::vector<std::uint8_t>& c, int n) {
  bc::appendInteger(c, n);
}

// Statement k of the macro; every value stays within 0..999.
Program generate(int statements) {
  Program p;
  std::ostringstream lua;
  lua << "local v = {}\nfor i = 0, " << kVariables - 1 << " do v[i] = i end\n"
      << "local function run()\n";
  auto& c = p.code;
  for (int k = 0; k < statements; ++k) {
    const int a = k % kVariables, b = (k * 7 + 3) % kVariables, d = (k * 13 + 5) % kVariables;
    switch (k % 3) {
      case 0:  // V[a] := (V[b] + V[d] * 3) % 1000
        c.insert(c.end(), {0xB0, 0x01, 0x08});
        bc::appendInt32(c, a);
        c.insert(c.end(), {0xA9, 0x1E, 0x28});
        var(c, b);
        c.push_back(0x2B);
        var(c, d);
        c.push_back(0x2A);
        small(c, 3);
        c.push_back(0x29);
        c.push_back(0x25);
        small(c, 1000);
        c.push_back(0x1F);
        lua << "v[" << a << "] = (v[" << b << "] + v[" << d << "] * 3) % 1000\n";
        break;
      case 1:  // V[a] := (V[b] - V[d] + 1000) % 1000
        c.insert(c.end(), {0xB0, 0x01, 0x08});
        bc::appendInt32(c, a);
        c.insert(c.end(), {0xA9, 0x1E, 0x28});
        var(c, b);
        c.push_back(0x2D);
        var(c, d);
        c.push_back(0x2B);
        small(c, 1000);
        c.push_back(0x29);
        c.push_back(0x25);
        small(c, 1000);
        c.push_back(0x1F);
        lua << "v[" << a << "] = (v[" << b << "] - v[" << d << "] + 1000) % 1000\n";
        break;
      default: {  // $IF V[a] > 500 $THEN V[a] := V[a] / 2 $ENDIF
        const std::size_t at = c.size();
        c.insert(c.end(), {0xB1, 0x05, 0x00});
        bc::appendInt32(c, 0);
        bc::appendInt32(c, 0);
        var(c, a);
        c.push_back(0xEA);
        small(c, 500);
        c.push_back(0xE0);
        bc::patchInt32(c, at + 3, static_cast<std::int32_t>(c.size()));
        c.insert(c.end(), {0xB0, 0x01, 0x08});
        bc::appendInt32(c, a);
        c.insert(c.end(), {0xA9, 0x1E});
        var(c, a);
        c.push_back(0x2F);
        small(c, 2);
        c.push_back(0x1F);
        c.push_back(0xE2);
        bc::patchInt32(c, at + 7, static_cast<std::int32_t>(c.size()));
        lua << "if v[" << a << "] > 500 then v[" << a << "] = v[" << a << "] // 2 end\n";
      }
    }
  }
  c.push_back(bc::kEndOfCode);
  lua << "end\n";
  p.lua = lua.str();
  return p;
}

// Processor time of this thread; Lua's side is measured the same way
// (os.clock), so a busy machine slows neither side's figure.
double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The interpreter with the benchmark macro loaded; the loading is not timed.
class InterpreterSide {
 public:
  explicit InterpreterSide(const Program& p) {
    using namespace engine;
    auto macro = std::make_unique<ObjectRecord>();
    // Own variables of the macro object, as a macro's counters are: every
    // store goes the whole way through the value change.
    for (int i = 0; i < kVariables; ++i) {
      auto v = std::make_unique<VariableRecord>();
      v->name = "BENCH.V" + std::to_string(i);
      v->value = ValueRecord::integer(i);
      v->ownerIndex = 0;
      v->owner = macro.get();
      tables_.variables.push_back(std::move(v));
    }
    macro->index = 0;
    macro->name = "BENCH";
    macro->kind = 'M';
    macro->code = p.code;
    macro->codeLength = static_cast<std::int32_t>(p.code.size());
    macro->code.push_back(0);
    tables_.objects.push_back(std::move(macro));
    tables_.formatVersion21 = true;
    state_.counts.objects.store(1);
    state_.initRunLists();
    interp_ = std::make_unique<engine::interp::Interpreter>(state_, tables_);
  }

  // The rounds from the start values; processor seconds.
  double runOnce(int rounds) {
    for (int i = 0; i < kVariables; ++i) tables_.variables[i]->value = engine::ValueRecord::integer(i);
    const double start = cpuSeconds();
    for (int r = 0; r < rounds; ++r) engine::interp::runObject(*interp_, *tables_.objects[0]);
    return cpuSeconds() - start;
  }

  long long checksum() const {
    long long sum = 0;
    for (const auto& v : tables_.variables) sum += v->value.number;
    return sum;
  }

 private:
  engine::EngineState state_;
  engine::ProgramTables tables_;
  std::unique_ptr<engine::interp::Interpreter> interp_;
};

// lua5.4 with the program compiled once; each "go" line on its input runs
// the rounds from the start values and answers with their processor time
// (os.clock), so neither the process start nor the compile is timed.
class LuaSide {
 public:
  LuaSide(const Program& p, int rounds) {
    char path[] = "/tmp/orv-interp-bench-XXXXXX.lua";
    const int fd = mkstemps(path, 4);
    if (fd < 0) return;
    close(fd);
    path_ = path;
    {
      std::ofstream out(path_);
      out << p.lua << "while io.read('l') == 'go' do\n"
          << "  for i = 0, " << kVariables - 1 << " do v[i] = i end\n"
          << "  local t0 = os.clock()\n  for r = 1, " << rounds << " do run() end\n"
          << "  io.write(string.format('%.6f\\n', os.clock() - t0))\n  io.flush()\nend\n"
          << "local sum = 0\nfor i = 0, " << kVariables - 1 << " do sum = sum + v[i] end\nprint(sum)\n";
    }
    int toLua[2], fromLua[2];
    if (pipe(toLua) != 0) return;
    if (pipe(fromLua) != 0) {
      close(toLua[0]);
      close(toLua[1]);
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toLua[0], 0);
      dup2(fromLua[1], 1);
      close(toLua[1]);
      close(fromLua[0]);
      execlp("lua5.4", "lua5.4", path_.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toLua[0]);
    close(fromLua[1]);
    if (pid_ < 0) {
      close(toLua[1]);
      close(fromLua[0]);
      return;
    }
    to_ = fdopen(toLua[1], "w");
    from_ = fdopen(fromLua[0], "r");
  }
  LuaSide(const LuaSide&) = delete;
  LuaSide& operator=(const LuaSide&) = delete;
  ~LuaSide() {
    if (to_) std::fclose(to_);
    if (from_) std::fclose(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    if (!path_.empty()) unlink(path_.c_str());
  }

  // Processor seconds of one run of the rounds; -1 when lua5.4 did not answer.
  double runOnce() {
    double seconds = -1;
    if (!to_ || !from_ || std::fputs("go\n", to_) < 0 || std::fflush(to_) != 0) return -1;
    if (std::fscanf(from_, "%lf", &seconds) != 1) return -1;
    return seconds;
  }

  // Ends the runs; the sum of the variables, or -1.
  long long finish() {
    long long sum = -1;
    if (!to_ || !from_) return -1;
    std::fputs("end\n", to_);
    std::fclose(to_);
    to_ = nullptr;
    if (std::fscanf(from_, "%lld", &sum) != 1) sum = -1;
    return sum;
  }

 private:
  std::string path_;
  pid_t pid_ = -1;
  std::FILE* to_ = nullptr;
  std::FILE* from_ = nullptr;
};

// Keeps this process and the lua5.4 child it starts on the processor it
// runs on now: the processors of a shared machine differ in speed from one
// another, and both sides should be measured on the same one. -1 when the
// processor is not known.
int pinToThisProcessor() {
  const int cpu = sched_getcpu();
  if (cpu < 0) return -1;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  return sched_setaffinity(0, sizeof set, &set) == 0 ? cpu : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int statements = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 200;
  const int cpu = pinToThisProcessor();
  // A lua5.4 that is missing or ends early shows as a failed write, not as
  // the end of this program.
  std::signal(SIGPIPE, SIG_IGN);
  const Program p = generate(statements);
  const double total = static_cast<double>(statements) * rounds;
  InterpreterSide ours(p);
  LuaSide lua(p, rounds);
  // The repetitions of the two sides take turns, so that a busy spell of
  // the machine falls on both rather than on one of them.
  double oursBest = -1, luaBest = -1;
  for (int rep = 0; rep < kRepetitions; ++rep) {
    const double o = ours.runOnce(rounds);
    if (oursBest < 0 || o < oursBest) oursBest = o;
    const double l = lua.runOnce();
    if (l >= 0 && (luaBest < 0 || l < luaBest)) luaBest = l;
  }
  const long long oursSum = ours.checksum();
  const long long luaSum = lua.finish();
  std::printf("statements: %d x %d rounds, fastest of %d repetitions taken in turns, processor time",
              statements, rounds, kRepetitions);
  if (cpu >= 0) std::printf(", both on processor %d", cpu);
  std::printf("\n");
  std::printf("interpreter: %.3f s, %.0f statements/s, checksum %lld\n", oursBest, total / oursBest, oursSum);
  if (luaBest < 0 || luaSum < 0) {
    std::printf("lua5.4: not available\n");
    return 1;
  }
  std::printf("lua5.4:      %.3f s, %.0f statements/s, checksum %lld\n", luaBest, total / luaBest, luaSum);
  std::printf("time ratio interpreter / lua: %.2f (target: 2.50 or less)\n", oursBest / luaBest);
  return oursSum == luaSum ? 0 : 1;
}
