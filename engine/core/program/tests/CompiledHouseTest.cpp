// OVCompile's output of the compiler's house fixture, loaded into tables.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/program/ProgramReader.h"
#include "format/TextLines.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs the real compiler once on a copy of the house fixture and checks the tables that the reader
// builds from its output. SetUpTestSuite makes a temporary directory, starts the compiler as a
// child process, waits for it and loads the resulting file into the static load_. SetUp checks
// that load before each test and points t_ at its tables. The tests share this one load, so they
// must only read it. TearDownTestSuite frees the load and removes the directory.
class CompiledHouse : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char tmpl[] = "/tmp/ld-house-XXXXXX";
    // mkdtemp writes the final name over the X characters, so the template has to be a writable
    // array and not a pointer to a literal.
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    const fs::path fixtures = fs::path(ORV_SOURCE_DIR) / "compiler/tests/fixtures";
    const fs::path source = fs::path(dir_) / "Act_File.$$$";
    fs::copy_file(fixtures / "house/Act_File.$$$", source);
    const std::string lang = (fixtures / "lang").string() + "/";
    const std::string compiler = std::string(ORV_BIN_DIR) + "/OVCompile";
    const pid_t pid = ::fork();
    // In the child, execl returns only if the compiler could not be started. _exit then ends the
    // child at once with status 127, without running the exit handlers or flushing the buffers it
    // shares by copy with the test process.
    if (pid == 0) {
      ::execl(compiler.c_str(), compiler.c_str(), source.c_str(), lang.c_str(), nullptr);
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit status has a meaning only after a normal exit, so WIFEXITED comes first; a compiler
    // ended by a signal fails here too.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << compiler << " status " << status;
    load_ = new ProgramLoad(readProgramFile((fs::path(dir_) / "Act_File.KEX").string(), EngineConfig{}, 0));
  }
  static void TearDownTestSuite() {
    delete load_;
    fs::remove_all(dir_);
  }
  void SetUp() override {
    // A failed assertion in SetUpTestSuite returns before load_ is assigned, so the pointer can
    // still be null here.
    ASSERT_NE(load_, nullptr);
    ASSERT_TRUE(load_->ok()) << load_->error;
    t_ = load_->tables.get();
  }
  static std::string dir_;
  static ProgramLoad* load_;
  const ProgramTables* t_ = nullptr;
};
std::string CompiledHouse::dir_;
ProgramLoad* CompiledHouse::load_ = nullptr;

TEST_F(CompiledHouse, ObjectsWithPlansAndForms) {
  ASSERT_EQ(t_->objects.size(), 8u);
  const ObjectRecord& flur = *t_->objects[0];
  EXPECT_EQ(flur.name, "LICHT FLUR");
  EXPECT_EQ(flur.valueVarIndex, 10);
  // Compared by address: the object has to point at the table's own entry, not at an equal copy.
  EXPECT_EQ(flur.changeTimeVar, t_->variables[9].get());
  EXPECT_EQ(flur.typeInfo, "Schalter;1Z:aus;2Z:an;");
  // The order counts as well: 12 comes before 11, so the list must not be sorted on loading.
  EXPECT_EQ(flur.statusVars, (std::vector<std::int32_t>{12, 11}));
  EXPECT_EQ(flur.typeValue, 12);
  EXPECT_EQ(flur.groups, (std::vector<std::string>{"Licht"}));
  EXPECT_EQ(flur.timeTableLines, (std::vector<std::string>{"1;127;25200;0"}));
  EXPECT_EQ(flur.plans, (std::vector<std::string>{"Erdgeschoss;Erdgeschoss;100;120;40;20"}));
  EXPECT_EQ(flur.visuForms, (std::vector<std::string>{"Erdgeschoss;P;0;UF=0;IN=0"}));
  EXPECT_EQ(flur.moduleIndex, 0);
  const ObjectRecord& temp = *t_->objects[2];
  // A hex escape takes in every hex digit that follows, and "C" is one. Splitting the literal
  // keeps the byte B0 and the letter apart.
  EXPECT_EQ(temp.unit,
            "\xB0"
            "C");
  EXPECT_EQ(temp.roomCode, "R=R12");
  EXPECT_EQ(temp.minValue, -30);
  EXPECT_EQ(temp.maxValue, 60);
  EXPECT_DOUBLE_EQ(temp.allValue, -2.5);
  EXPECT_EQ(temp.valCode, 0);  // "VOC=" is no "OC="
  const ObjectRecord& battery = *t_->objects[4];
  EXPECT_EQ(battery.active, 0);
  EXPECT_EQ(battery.hidden, 1);
  EXPECT_EQ(battery.internObj, 0xFF);
  EXPECT_EQ(battery.maxValue, 0);
  EXPECT_EQ(t_->timedObjects.size(), 2u);
  EXPECT_EQ(t_->objects[7]->kind, 'B');
}

TEST_F(CompiledHouse, VariablesTypesAndViews) {
  ASSERT_EQ(t_->variables.size(), 22u);
  EXPECT_EQ(t_->variables[0]->value.text, "Hallo Welt");
  EXPECT_EQ(t_->variables[0]->owner, t_->objects[6].get());
  EXPECT_DOUBLE_EQ(t_->variables[20]->value.real, 12.5);
  EXPECT_EQ(t_->variables[11]->statusKey, "STATE");
  EXPECT_EQ(t_->variables[12]->typeIndex, 4);
  EXPECT_EQ(t_->type(4), nullptr);  // names no type of the file; nothing points there
  ASSERT_EQ(t_->types.size(), 2u);
  EXPECT_EQ(t_->types[1].text, ";1Z:auf;2Z:zu;3Z:halb;MAX=3;");
  ASSERT_EQ(t_->views.size(), 2u);
  EXPECT_EQ(t_->views[0].listObjectCount, 3);
  // The declared count and the stored rows are checked separately, because the reader keeps the
  // count even when fewer rows follow. The fatal check also guards the index 2 below.
  ASSERT_EQ(t_->views[0].listObjects.size(), 3u);
  EXPECT_EQ(t_->views[0].listObjects[2].objectIndex, 1);
  EXPECT_EQ(t_->views[1].name, "Obergeschoss;0;0;800;600;og.bmp;16777215");
  ASSERT_EQ(t_->valueKeys.size(), 3u);
}

TEST_F(CompiledHouse, DevicesWithExtensionRecords) {
  ASSERT_EQ(t_->devices.size(), 3u);
  const DeviceRecord& kitchen = *t_->devices[1];
  EXPECT_EQ(kitchen.owner, t_->objects[1].get());
  EXPECT_EQ(kitchen.outputAddress, "LEQ0123456:3");
  EXPECT_EQ(kitchen.method, "SET");
  EXPECT_EQ(kitchen.formatData, 3);
  EXPECT_EQ(kitchen.ipPort, 2001);
  const DeviceRecord& heating = *t_->devices[2];
  const auto* climate = std::get_if<RoomClimateRecord>(&heating.extension);
  // get_if yields null when the device holds another kind of extension, so this has to stop the
  // test before the fields are read.
  ASSERT_NE(climate, nullptr);
  EXPECT_EQ(climate->p0, 6);
  EXPECT_EQ(climate->p1, 5);
  ASSERT_TRUE(heating.ehRecord);
  EXPECT_EQ(heating.ehRecord->e0, 2);
  EXPECT_EQ(heating.ehRecord->e1, 3);
  EXPECT_EQ(heating.interfaceIndex, 1);
}

TEST_F(CompiledHouse, InterfacesModulesAndConfiguration) {
  // "HIF=" without "HIC=": no interface table, the line is dropped.
  EXPECT_TRUE(t_->interfaces.empty());
  ASSERT_EQ(t_->modules.size(), 1u);
  EXPECT_EQ(t_->modules[0].name, "HM Aktor");
  // The other direction of the link that ObjectsWithPlansAndForms checks, where object 0 has
  // moduleIndex 0.
  EXPECT_EQ(t_->modules[0].channelObjects, (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(t_->init.psSwitch, 6);
  EXPECT_EQ(t_->init.historyMode, 3);
  EXPECT_TRUE(t_->init.loggingOn);
  EXPECT_EQ(t_->psiLines.size(), 2u);
  EXPECT_EQ(t_->macroTimeLines.size(), 1u);
  const EngineConfig& c = load_->config;
  EXPECT_EQ(c.versionText, "3;Haus;16.12.2026 / 21:00:00;0;4.1 / 210616");
  EXPECT_EQ(c.centralAddress, "192.168.1.10");
  EXPECT_TRUE(c.saveValuesOn);
  EXPECT_EQ(c.limitStart, 5);
  EXPECT_DOUBLE_EQ(c.sunPositionA, 8.5);
  EXPECT_EQ(c.mail.server, "smtp.example.org");
  EXPECT_EQ(c.mail.port, 587);
  EXPECT_EQ(c.mail.security, 1);
  EXPECT_TRUE(t_->formatVersion21);
}

}  // namespace
}  // namespace engine
