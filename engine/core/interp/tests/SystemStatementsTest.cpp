// Engine settings, mail queueing, program start and display objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/interp/ProgramTest.h"
#include "engine/core/interp/tests/InterpFixture.h"

namespace engine::interp::testing {
namespace {

// Runs the statements that act outside the macro's own variables and checks what they leave
// behind: engine settings, jobs in the mail queue, names handed to the document opener and
// commands in the command queue. ref() and var() write the operands as hex text with {n} for an
// index. The two fixtures enter their objects before they call interp(). Nothing is really sent or
// opened; the tests take the queues empty and look at the entries, so a second take shows what
// came in between.
std::string ref(std::int32_t i) {
  return "{" + std::to_string(i) + "}";
}
std::string var(std::int32_t i) {
  return "01 08 " + ref(i);
}

TEST(SetEngineOption, DecimalPointAndEndRequest) {
  struct Case {
    const char* text;
    bool decimalPoint;  // expected afterwards, starting from the opposite
    // Whether the text must leave the request to end the engine set.
    bool ends;
  };
  // "beenden=1" shows that the case of the letters does not matter. A comma followed by more text
  // does not switch the setting, and an unknown word such as ANDERES is ignored without an error,
  // as the result is 1 in every row.
  const Case cases[] = {
      {"SETZEDT=,", false, false},
      {"setzedt=.", true, false},
      {"SETZEDT=", true, false},
      {"ENDPROGRAM", true, true},
      {"beenden=1", true, true},
      {"SETZEDTXXXXXXXXXX=,", true, false},
      {"SETZEDT=,xxxxxxxxxxxxxxxx", true, false},
      {"ANDERES=,", true, false},
  };
  for (const Case& c : cases) {
    // A new House for each row, so that an end request from one cannot show in the next.
    House h;
    const std::int32_t t = h.addVariable("#T", ValueRecord::textValue(c.text));
    h.interp();
    // Starts at true, so a false afterwards can come from the row alone.
    h.state.run.decimalPointOn.store(true);
    EXPECT_EQ(h.runCode("B1 59 28 " + var(t) + " 29 FF"), 1) << c.text;
    EXPECT_EQ(h.state.run.decimalPointOn.load(), c.decimalPoint) << c.text;
    EXPECT_EQ(h.state.run.endRequested.load(), c.ends) << c.text;
  }
  House h;
  const std::int32_t empty = h.addVariable("#E", ValueRecord::textValue(""));
  // An empty text is an error, unlike an unknown word.
  EXPECT_EQ(h.runCode("B1 59 28 " + var(empty) + " 29 FF"), -511);
}

class MailHouse : public ::testing::Test {
 protected:
  void SetUp() override {
    gem = h.addObject("MAILFEHLER", ValueRecord::textValue(""));
    to = h.addVariable("#TO", ValueRecord::textValue("a@b.de;c@d.de"));
    subject = h.addVariable("#SU", ValueRecord::textValue("Betreff"));
    body = h.addVariable("#BO", ValueRecord::textValue("Text"));
    files = h.addVariable("#AT", ValueRecord::textValue("bild.jpg"));
    // The mail statements find the error object through this index, not through its name.
    h.state.special.gem.store(gem);
    h.interp();
  }
  std::string mail(const std::string& params) { return "B1 61 28 " + params + " 29 FF"; }
  // Recipients, subject and body, separated by 2C; the attachments are an optional fourth
  // parameter.
  std::string full() { return var(to) + " 2C " + var(subject) + " 2C " + var(body); }

  House h;
  std::int32_t gem = -1, to = -1, subject = -1, body = -1, files = -1;
};

TEST_F(MailHouse, QueuesTheJobWithItsAttachments) {
  EXPECT_EQ(h.runCode(mail(full() + " 2C " + var(files))), 1);
  // B1 62 queues a mail as well, here without the fourth parameter.
  EXPECT_EQ(h.runCode("B1 62 28 " + full() + " 29 FF"), 1);
  const std::vector<MailJob> jobs = h.state.mailQueue.takeAll();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].recipients, "a@b.de;c@d.de");
  EXPECT_EQ(jobs[0].subject, "Betreff");
  EXPECT_EQ(jobs[0].body, "Text");
  EXPECT_EQ(jobs[0].attachments, std::vector<std::string>{"bild.jpg"});
  EXPECT_TRUE(jobs[1].attachments.empty());
  // Queueing that succeeds leaves the error object's text empty.
  EXPECT_EQ(*h.valueOf(gem).value.text, "");
}

// A mail that cannot be queued tells the mail-error object and starts its
// macro; the macro that sent it goes on to its next statement.
TEST_F(MailHouse, FailuresReachTheMailErrorObjectAndTheMacroGoesOn) {
  const std::int32_t after = h.addVariable("#N", ValueRecord::integer(0));
  (void)after;
  struct Case {
    std::string params;
    bool fillQueue;
    const char* text;
  };
  // The number tells what went wrong: 411 for a full queue, 412 for the recipients, 413 for the
  // subject and 414 for the body. Behind the semicolon stands the name of the sending macro, M.
  const Case cases[] = {
      {full(), true, "sendmail-411;M"},
      {"01 08 {9999}", false, "sendmail-412;M"},
      {var(to) + " 2C 01 08 {9999}", false, "sendmail-413;M"},
      {var(to) + " 2C " + var(subject) + " 2C 01 08 {9999}", false, "sendmail-414;M"},
  };
  for (const Case& c : cases) {
    // The rows share one House, so the queue filled by the first row has to be emptied here.
    h.state.mailQueue.takeAll();
    if (c.fillQueue)
      while (h.state.mailQueue.size() < kMailQueueCapacity) h.state.mailQueue.push(MailJob{});
    // The flag and the run list are cleared together, so that a 1 afterwards comes from this row's
    // mail.
    h.obj(gem).inRunList = 0;
    h.state.runList.takeAll();
    h.valueOf(gem).value = ValueRecord::textValue("");
    EXPECT_EQ(h.runCode(mail(c.params) + " B1 17 04 08 " + ref(gem) + " FF"), 1) << c.text;
    EXPECT_EQ(*h.valueOf(gem).value.text, c.text);
    EXPECT_EQ(h.obj(gem).inRunList, 1) << c.text;
    // A full queue stays at its capacity and a bad parameter queues nothing, so no row adds a job.
    EXPECT_EQ(h.state.mailQueue.size(), c.fillQueue ? kMailQueueCapacity : 0u) << c.text;
  }
}

TEST(RunProgram, OpensTheNamedProgramOrEndsTheRun) {
  std::vector<std::string> opened;
  // The opener outlives the test unless it is put back, and this one holds a reference to the
  // local list, so the previous one is restored before the test ends.
  const DocumentOpener previous = setDocumentOpener([&](const std::string& name) {
    opened.push_back(name);
    return true;
  });
  House h;
  const std::int32_t name = h.addVariable("#P", ValueRecord::textValue("notiz.txt"));
  EXPECT_EQ(h.runCode("B1 81 28 " + var(name) + " 29 FF"), 1);
  // An unreadable name ends the run with 0 before the opener is called, which is why the list
  // holds one entry.
  EXPECT_EQ(h.runCode("B1 81 28 01 08 {9999} 29 FF"), 0);
  setDocumentOpener(previous);
  EXPECT_EQ(opened, std::vector<std::string>{"notiz.txt"});
}

class DisplayHouse : public ::testing::Test {
 protected:
  void SetUp() override {
    display = h.addObject("DISPLAY", ValueRecord::integer(3));
    other = h.addObject("LAMPE", ValueRecord::boolean(true));
    line1 = h.addVariable("DISPLAY.Z1", ValueRecord::integer(7), display);
    line2 = h.addVariable("DISPLAY.Z2", ValueRecord::boolean(false), display);
    line3 = h.addVariable("DISPLAY.Z3", ValueRecord::realValue(2.5), display);
    h.var(line1).statusKey = "TEXT1";
    h.var(line2).statusKey = "BEEP";
    h.var(line3).statusKey = "TEXT3";
    // Both objects get a device, so what differs between them is the display's device code and its
    // group of lines.
    for (std::int32_t o : {display, other}) {
      h.obj(o).device = std::make_unique<DeviceRecord>();
      h.obj(o).device->address = "ABC123:1";
      h.obj(o).device->valueKey = "STATE";
    }
    h.obj(display).devCode = 1010;
    VariableGroupRecord group;
    // Slots 2 to 4 stay unset, so the third line also shows that gaps between lines are passed
    // over.
    group.vars[0] = line1;
    group.vars[1] = line2;
    group.vars[5] = line3;
    h.obj(display).device->extension = group;
    h.interp();
  }
  std::vector<std::string> sentDatapoints() {
    std::vector<std::string> out;
    // Taking the commands empties the queue, so each call returns those sent since the last one.
    for (const CommandRecord& c : h.state.commands.takeAll()) out.push_back(c.datapoint);
    return out;
  }

  House h;
  std::int32_t display = -1, other = -1, line1 = -1, line2 = -1, line3 = -1;
};

TEST_F(DisplayHouse, UpdateSendsTheSetLinesAndSubmits) {
  EXPECT_EQ(h.runCode("B1 91 04 08 " + ref(display) + " FF"), 1);
  // First the object's own value, then the lines in slot order, then SUBMIT. BEEP is left out
  // because its variable is false.
  EXPECT_EQ(sentDatapoints(), (std::vector<std::string>{"STATE", "TEXT1", "TEXT3", "SUBMIT"}));
  EXPECT_EQ(h.runCode("B1 91 04 08 " + ref(other) + " FF"), 1);
  // An object that is no display sends its own value and no SUBMIT.
  EXPECT_EQ(sentDatapoints(), std::vector<std::string>{"STATE"});
  EXPECT_EQ(h.runCode("B1 91 04 08 {999} FF"), -9048);
}

TEST_F(DisplayHouse, ClearEmptiesTheLinesWithoutAnyCommand) {
  EXPECT_EQ(h.runCode("B1 92 04 08 " + ref(display) + " FF"), 1);
  EXPECT_EQ(h.var(line1).value.number, 0);
  EXPECT_EQ(h.var(line2).value.number, 0);
  EXPECT_EQ(h.var(line3).value.real, 0.0);
  EXPECT_TRUE(h.state.commands.takeAll().empty());
  // The lines are emptied, but the display's own value stays 3.
  EXPECT_EQ(h.valueOf(display).value.number, 3);
  EXPECT_EQ(h.runCode("B1 92 04 08 {999} FF"), -9047);
}

}  // namespace
}  // namespace engine::interp::testing
