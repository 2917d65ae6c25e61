/*
 * Drives the main window from start to exit and checks titles, menu texts, messages shown and
 * files written. Most tests share one path: the fixture puts a project and a settings store into
 * the test's home, open() builds the ShellContext on fakes and runs both start steps by hand, and
 * the test then triggers menu items or buttons. A modal window blocks the call that opens it, so
 * the code that reads and closes it is queued beforehand. The module reference test needs no
 * window, and the registry test runs the built program as a child process.
 */
#include "configurator/shell/MainF.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <thread>

#include "configurator/hardware/core/tests/ModuleFixture.h"
#include "configurator/hardware/ui/ModuleDialogs.h"
#include "configurator/logic/EditMakroF.h"
#include "configurator/shell/ConfigAssistF.h"
#include "configurator/shell/ShellContext.h"
#include "configurator/shell/core/tests/ShellTestParts.h"
#include "configurator/shell/tests/ModalDialog.h"
#include "help/HelpWindow.h"
#include "platform/ProcessRegistry.h"
#include "platform/SettingsStore.h"
#include "platform/qt/QtText.h"
#include "platform/qt/testing/WindowFixture.h"
#include "testsupport/Child.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::UserPort;
using shell::testing::onDialog;

// Source of the sample project. SetUp copies the project out of it, so compiler output and logs
// land in the test's home and the source tree stays unchanged.
const std::string kFixture = std::string(ORV_SOURCE_DIR) + "/configurator/shell/tests/fixtures/home";

// Owns the whole program context of one test. The context is given pointers to services_, files_
// and clock_, so it is declared after them and is destroyed before them.
class MainFTest : public platform::qt::harness::WindowFixture {
 public:
  // Prepares what the start reads, so it has to finish before open() builds the context. The base
  // set-up comes first because dataHome() is used right after it. A failed save is fatal here, and
  // GoogleTest then skips the test body instead of running it on wrong settings.
  void SetUp() override {
    WindowFixture::SetUp();
    projects_ = dataHome() + "/projects";
    fs::create_directories(projects_);
    fs::copy_file(kFixture + "/data/projects/Haus.SPG", projects_ + "/Haus.SPG");
    platform::SettingsStore s("k-varenta\\INITALL");
    s.writeString("DIRDAT", projects_);
    // Names the project the start loads: the file Haus.SPG is what later puts "Haus" into the
    // project label.
    s.writeString("LOADFILE", projects_ + "/Haus.SPG");
    s.writeString("FIRSTRUN", "0");
    s.writeString("REL", "4.1 / 210616");
    s.writeString("LUC", "999999");
    ASSERT_TRUE(s.save());
    // 15 December 2026, 01:23:45. The log test expects exactly this moment in its file name and in
    // the line it reads back.
    clock_.set(2026, 12, 15, 1, 23, 45);
  }
  // The context goes first, so its windows are gone before the base fixture takes down what they
  // were running on.
  void TearDown() override {
    context_.reset();
    WindowFixture::TearDown();
  }
  // Builds the context, shows the main window and calls the start timer's handler twice, so a test
  // doesn't wait for real ticks. The order matters: the first call does the first start step, the
  // second call the next one. The returned reference is valid until TearDown resets the context.
  TMainF& open() {
    context_ =
        std::make_unique<ShellContext>(port, std::string(ORV_BIN_DIR) + "/", &services_, &files_, &clock_);
    window = &context_->main();
    window->show();
    context_->main().ATimerTimer();  // StartInit
    context_->main().ATimerTimer();  // StartInit2
    platform::qt::harness::processEvents();
    return context_->main();
  }

  std::string projects_;
  testing::FixedClock clock_;
  testing::ScriptedChooser files_;
  platform::FakeServiceManager services_;
  std::unique_ptr<ShellContext> context_;
};

TEST_F(MainFTest, StartShowsTheLastProjectAndEnablesTheCommands) {
  TMainF& w = open();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("k-varenta"));
  EXPECT_GE(w.width(), 537);
  EXPECT_EQ(c<QLabel>("ProjNamLb")->text(), QStringLiteral("Haus"));
  EXPECT_TRUE(c<QToolBar>("ToolBar1")->isEnabled());
  EXPECT_TRUE(w.ProjectHM->isEnabled());
  EXPECT_TRUE(w.ExecuteHM->isEnabled());
  EXPECT_TRUE(w.ActivePn->isHidden());
  EXPECT_EQ(w.WizardMp->text(), QStringLiteral("C&ompilieren und übertragen"));
  // The hardware window chooses this PC: the menu names the start when it
  // opens next, without a restart.
  context_->project().Einst.TaskRInCent = false;
  // The start item's text is refreshed when the menu is about to show. Emitting the signal does
  // this without opening a menu, which would need closing again.
  emit w.ExecuteHM->aboutToShow();
  EXPECT_EQ(w.WizardMp->text(), QStringLiteral("C&ompilieren und starten"));
  context_->project().Einst.TaskRInCent = true;
  emit w.ExecuteHM->aboutToShow();
  EXPECT_NE(context_->project().ObjList.indexOf("Wohnzimmer"), -1);
  EXPECT_TRUE(context_->velmlib().loaded());
  // After both start steps the timer has to be left at its periodic interval.
  EXPECT_EQ(w.ATimer->interval(), kPeriodInterval);
  EXPECT_TRUE(port.shown().empty());
  expectSound(&w);
}

// The engine's panel "aktiv" beside the bar: every button stays on it,
// none goes into the bar's overflow menu.
TEST_F(MainFTest, TheEnginePanelLeavesEveryToolButtonOnTheBar) {
  // The panel takes its room from the same row as the bar, so the layout is checked after it is
  // shown and the events are processed.
  TMainF& w = open();
  w.showEngineActive();
  platform::qt::harness::processEvents();
  ASSERT_TRUE(w.ActivePn->isVisible());
  // Qt itself gives this object name to the toolbar's extension button. A button that doesn't
  // exist and one that is hidden both mean that nothing has overflowed, so either passes.
  auto* overflow = w.ToolBar1->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  EXPECT_TRUE(!overflow || !overflow->isVisible()) << "buttons in the overflow menu, width " << w.width();
  for (QAction* a : w.ToolBar1->actions()) {
    QWidget* b = w.ToolBar1->widgetForAction(a);
    // Actions the program itself hides and actions without a widget on the bar have no place to
    // check.
    if (!a->isVisible() || !b) continue;
    EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
    // Button and panel positions are both mapped into the main window, as x values from different
    // parents can't be compared. The button's right edge may touch the panel but not pass it: a
    // button 30 wide at x 370 ends at 400 and fits a panel that starts at 400.
    EXPECT_LE(b->mapTo(&w, QPoint(b->width(), 0)).x(), w.ActivePn->mapTo(&w, QPoint(0, 0)).x())
        << b->objectName().toStdString();
  }
}

TEST_F(MainFTest, ModuleCommandsOpenTheModuleWindowBelowTheMainWindow) {
  TMainF& w = open();
  // The module window already exists after the start; the command only has to show it.
  ASSERT_NE(context_->modules().window(), nullptr);
  hardware::TModulAuswF& modules = *context_->modules().window();
  EXPECT_FALSE(context_->project().ModuleCatalog.empty());  // built at start
  EXPECT_TRUE(w.Modulauswahl1->isVisible());
  EXPECT_TRUE(w.Modulauswahl1->isEnabled());
  w.Modulauswahl1->trigger();
  platform::qt::harness::processEvents();
  ASSERT_TRUE(modules.isVisible());
  EXPECT_EQ(modules.windowTitle(), QStringLiteral("Hardware-Module"));
  // bottom() is the last row inside the frame: a main window with top 0 and a frame height of 400
  // has bottom 399, so a window placed directly under it starts at 400. The frame geometry is used
  // so that title bars count too.
  EXPECT_GE(modules.frameGeometry().top(), w.frameGeometry().bottom());
  // Hidden again, so that the second check proves the tool button opens the window and not that it
  // was still open.
  modules.hide();
  QToolButton* button = c<QToolButton>("ModulAuswBtn");
  ASSERT_TRUE(button->isVisible());
  button->click();
  platform::qt::harness::processEvents();
  EXPECT_TRUE(modules.isVisible());
  EXPECT_TRUE(port.shown().empty());
}

// A fresh home stores no place of the message list: it opens below the
// main window instead of over it.
TEST_F(MainFTest, TheMessageListOfAFreshHomeOpensBelowTheMainWindow) {
  TMainF& w = open();
  // A negative top stands for "no place stored". The test depends on it, so it is checked before
  // the computed place.
  ASSERT_LT(context_->project().Einst.InfoWinTop, 0);
  int top = 0, left = 0, width = 0, height = 0;
  // Asks only for the computed place through the four out parameters; the list itself is not
  // opened.
  w.messageListGeometry(top, left, width, height);
  EXPECT_GT(top, w.frameGeometry().bottom());
  EXPECT_EQ(left, w.frameGeometry().left());
}

// The help of the main window and of the windows it opens: the program's
// own help window at each window's page; "Hilfetexte" shows, as the help
// has pages.
TEST_F(MainFTest, HelpButtonsOpenTheHelpWindowAtTheirWindowsPage) {
  TMainF& w = open();
  EXPECT_TRUE(w.HelpFileMP->isVisible());
  // Returns the page on show as file name plus fragment without the "#" between them:
  // einstellungen.html#objekte reads "einstellungen.htmlobjekte". Without a visible help window
  // the result is empty, which fails the comparison instead of dereferencing null.
  auto shownPage = [this] {
    platform::qt::harness::processEvents();
    help::HelpWindow* help = context_->help().window();
    return help && help->isVisible() ? help->Browser->source().fileName() + help->Browser->source().fragment()
                                     : QString();
  };
  platform::qt::harness::mouseClick(c<QToolButton>("HelpTBtn"));
  EXPECT_EQ(shownPage(), QStringLiteral("start.html"));
  w.Modulauswahl1->trigger();
  platform::qt::harness::processEvents();
  hardware::TModulAuswF& modules = *context_->modules().window();
  platform::qt::harness::mouseClick(platform::qt::harness::control<QPushButton>(&modules, "HelpBtn"));
  EXPECT_EQ(shownPage(), QStringLiteral("module.html"));
  modules.hide();
  // The settings window's button leads to a section within a page, so here the fragment is part of
  // what is compared.
  w.Einstellungen1->trigger();
  platform::qt::harness::processEvents();
  platform::qt::harness::mouseClick(
      platform::qt::harness::control<QPushButton>(&context_->settings(), "HelpBtn1"));
  EXPECT_EQ(shownPage(), QStringLiteral("einstellungen.htmlobjekte"));
  context_->settings().hide();
  context_->help().window()->close();
  EXPECT_TRUE(port.shown().empty());
}

// F1 opens the same pages as the buttons: in a window with a "Hilfe" button
// that window's page, in the main window the general one.
TEST_F(MainFTest, F1OpensTheHelpOfTheWindowItIsPressedIn) {
  TMainF& w = open();
  // Reads the page as file name plus fragment and then closes the help window. Each F1 therefore
  // has to open the window again, and a page left over from the step before can't satisfy the next
  // check.
  auto shownPage = [this] {
    platform::qt::harness::processEvents();
    help::HelpWindow* help = context_->help().window();
    QString page;
    if (help && help->isVisible()) {
      page = help->Browser->source().fileName() + help->Browser->source().fragment();
      help->close();
    }
    return page;
  };
  QTest::keyClick(&w, Qt::Key_F1);
  EXPECT_EQ(shownPage(), QStringLiteral("start.html"));
  w.Modulauswahl1->trigger();
  platform::qt::harness::processEvents();
  hardware::TModulAuswF& modules = *context_->modules().window();
  QTest::keyClick(&modules, Qt::Key_F1);
  EXPECT_EQ(shownPage(), QStringLiteral("module.html"));
  modules.hide();
  w.Einstellungen1->trigger();
  platform::qt::harness::processEvents();
  QTest::keyClick(&context_->settings(), Qt::Key_F1);
  EXPECT_EQ(shownPage(), QStringLiteral("einstellungen.htmlobjekte"));
  context_->settings().hide();
  EXPECT_TRUE(port.shown().empty());
}

// A sensor dialog opened from the module manager edits its value ranges in
// the program's one statement editor, which stays a window of its own.
TEST_F(MainFTest, SensorRangesAreEditedInTheProgramsStatementEditor) {
  TMainF& w = open();
  model::TPSModul* m = hardware::testing::addImportedModule(context_->project(), 6601, "ABC0000001", {"1"});
  hardware::DialogChoice how;
  how.dialog = hardware::ModuleDialog::AnalogSensor;
  // A QPointer turns null when its dialog is deleted. The check after the sensor dialog has closed
  // thus also shows that the editor outlives it.
  QPointer<QDialog> editor;
  QString sensorTitle;
  // Queued before open(), which doesn't return until the sensor dialog is closed. These steps run
  // from inside that dialog's event loop.
  onDialog([&](QDialog* sensor) {
    sensorTitle = sensor->windowTitle();
    // Waits for the second dialog. While the sensor dialog is still the active modal one, the
    // function queues itself again; the first other dialog is taken as the editor and rejected. It
    // refers to itself by reference, so it has to stay alive until the editor has been seen.
    std::function<void(QDialog*)> onEditor = [&editor, sensor, &onEditor](QDialog* d) {
      if (d == sensor) return onDialog(onEditor);  // not shown yet
      editor = d;
      d->reject();
    };
    // Has to be queued before the click on NewRangeBtn, because the click waits for the editor to
    // close.
    onDialog(onEditor);
    sensor->findChild<QLineEdit*>("FloatInpFrom")->setText(QStringLiteral("1"));
    sensor->findChild<QLineEdit*>("FloatInpTo")->setText(QStringLiteral("2"));
    sensor->findChild<QPushButton*>("NewRangeBtn")->click();
    sensor->reject();
  });
  ASSERT_TRUE(hardware::ModuleDialogs::program().open(&w, *m, how));
  EXPECT_EQ(sensorTitle, QStringLiteral("Sensoren HomeMatic"));
  ASSERT_FALSE(editor.isNull());
  // Compares addresses: the dialog must be the very editor the logic part hands out, not a second
  // one of the same class. Having no parent, it isn't destroyed along with the dialog that used
  // it.
  EXPECT_EQ(editor.data(), &context_->logic().statementEditor());
  EXPECT_EQ(editor->parent(), nullptr);
}

TEST_F(MainFTest, TheUserAndPrintCommandsOpenTheirWindowsModally) {
  TMainF& w = open();
  // Both commands go through the same steps: the menu item must be visible, and the title read
  // from the modal window must match.
  for (auto [command, expected] :
       {std::pair{w.UserMp, "Benutzerverwaltung Panorel"}, std::pair{w.Drucken1, "Drucken"}}) {
    ASSERT_TRUE(command->isVisible());
    QString title;
    // The timer fires in the event loop of the modal window, which trigger() starts. Closing the
    // window there lets trigger() return. If no modal window is up, the title stays empty and the
    // comparison fails.
    QTimer::singleShot(0, &w, [&] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        title = modal->windowTitle();
        modal->close();
      }
    });
    command->trigger();
    EXPECT_EQ(title, QString::fromUtf8(expected));
  }
}

TEST_F(MainFTest, SettingsButtonOpensTheSettingsWindowWithTheProjectsObjects) {
  TMainF& w = open();
  // The same window object serves before and after it is shown, so the reference can be taken
  // before the click.
  TEinstellF& settings = context_->settings();
  QToolButton* button = c<QToolButton>("EinstellBtn");
  ASSERT_TRUE(button->isVisible());
  EXPECT_TRUE(w.Einstellungen1->isVisible());
  button->click();
  platform::qt::harness::processEvents();
  ASSERT_TRUE(settings.isVisible());
  EXPECT_EQ(settings.windowTitle(), QStringLiteral("Einstellungen"));
  EXPECT_GE(settings.frameGeometry().top(), w.frameGeometry().bottom());
  // Called directly, so the check of the object list doesn't depend on the platform sending an
  // activation to the window.
  settings.FormActivate();
  EXPECT_FALSE(settings.ObjLB->findItems(QStringLiteral("Wohnzimmer"), Qt::MatchExactly).isEmpty());
  EXPECT_FALSE(settings.StandardVisuBt->isHidden());  // the designer's look dialog is wired
  settings.close();
  EXPECT_TRUE(port.shown().empty());
}

TEST_F(MainFTest, TypeDefinitionOpensTheTypeWindowModally) {
  open();
  TEinstellF& settings = context_->settings();
  settings.show();
  platform::qt::harness::processEvents();
  auto* button = settings.findChild<QPushButton*>("TypDefBtn");
  ASSERT_NE(button, nullptr);
  // A widget on a tab page that isn't current is not visible, so the button's page has to be
  // brought to the front first.
  settings.PageControl1->setCurrentIndex(1);  // "O&bjekte"
  ASSERT_TRUE(button->isVisible());
  QString title;
  // Queued before the click, which returns only when the type window has been closed.
  shell::testing::onDialog([&](QDialog* d) {
    title = d->windowTitle();
    d->reject();
  });
  button->click();
  EXPECT_EQ(title, QStringLiteral("Typendefinition"));
  settings.close();
}

// A module whose devices have no object goes without a question; one with
// an object goes only when the user confirms.
TEST(AskingModuleReferences, ModuleWithAnObjectGoesOnlyWhenTheUserConfirms) {
  platform::testing::ScriptedPort port;
  AskingModuleReferences refs(port);
  model::TPSModul module;
  module.DeviceList.push_back(std::make_unique<model::TDevice>());
  // The device has no object yet, so the module may go and the port must have shown nothing.
  EXPECT_TRUE(hardware::CanDeleteModule(module, refs));
  EXPECT_TRUE(port.shown().empty());
  model::TPSObj light;
  light.ObjNam = "Licht_Kueche";
  module.DeviceList.front()->ObjP = &light;
  // One answer is set for each question: the first is refused, the second confirmed. Two entries
  // in shown() then prove that the user was asked both times.
  port.answer(false);
  EXPECT_FALSE(hardware::CanDeleteModule(module, refs));
  port.answer(true);
  EXPECT_TRUE(hardware::CanDeleteModule(module, refs));
  ASSERT_EQ(port.shown().size(), 2u);
  EXPECT_EQ(port.shown()[0].what, platform::testing::ScriptedPort::Shown::YesNo);
  // The port receives the text in the single-byte Windows code page, where \xF6 is "ö" and \xFC is
  // "ü". The object's name follows the caption, so the user sees what still refers to the module.
  EXPECT_EQ(port.shown()[0].text, std::string(hardware::kModuleInUseCaption) +
                                      ": Licht_Kueche\r\rL\xF6schen obwohl Bez\xFCge vorhanden sind?");
}

TEST_F(MainFTest, ExceptionInAHandlerShowsTheRuntimeErrorAndWritesTheLog) {
  TMainF& w = open();
  // Two earlier messages, so the log shows that the list is written out ahead of the error.
  context_->project().SysMsgList = {"eins", "zwei"};
  // guarded() runs the handler, catches what it throws and reports it. The exception doesn't reach
  // the test, and its class name and text both appear in the message.
  w.guarded([] { throw EConvertError("x"); });
  EXPECT_EQ(
      port.texts(),
      (std::vector<std::string>{"Laufzeitfehler in Modul Definitions \r\n Klasse:EConvertError->\r\nx"}));
  // The name carries the fixed clock's time with the colons replaced: 01:23:45 becomes 01_23_45.
  // Binary mode keeps the \r\n pairs as they are in the file on every platform.
  std::ifstream in(projects_ + "/MsgError_15.12.2026 01_23_45.log", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string log((std::istreambuf_iterator<char>(in)), {});
  // Each entry ends in \r\n, and only the new one gets the time stamp here. The breaks inside the
  // error text are kept, so this single entry spans three lines.
  EXPECT_EQ(log,
            "eins\r\nzwei\r\n15.12.2026 01:23:45 >Laufzeitfehler in Modul Definitions \r\n "
            "Klasse:EConvertError->\r\nx\r\n");
}

TEST_F(MainFTest, CloseAsksForAChangedProjectAndCancelKeepsTheWindow) {
  TMainF& w = open();
  // Without a change there would be nothing to ask about. Cancel leaves the project changed, so
  // the second close() asks again and takes the answer No.
  context_->project().markChanged();
  port.answer(UserPort::Answer::Cancel);
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(port.shown().size(), 1u);
  port.answer(UserPort::Answer::No);
  EXPECT_TRUE(w.close());
  platform::SettingsStore con("central\\CONNECTION");
  // The connection settings have to be on disk once the window has closed, even though the project
  // was not saved.
  EXPECT_TRUE(fs::exists(con.filePath()));
}

// A message that closes itself seconds later, still on screen when the
// program is ended: it goes with the main window, and no window is left to
// keep the program running.
TEST_F(MainFTest, EndingTheProgramLeavesNoWindowOnScreen) {
  TMainF& w = open();
  TShowMesF* message = nullptr;
  // The message window is found among the application's top-level widgets by its class, whether it
  // is visible or not.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<TShowMesF*>(top)) message = m;
  ASSERT_NE(message, nullptr);
  message->ShowPgmMessage(QStringLiteral("Ausführungscode erfolgreich erstellt"), 1, 25, true);
  w.MessagesHMClick();
  ASSERT_TRUE(message->isVisible());
  w.EndApp->trigger();
  platform::qt::harness::processEvents();
  EXPECT_FALSE(w.isVisible());
  // Collects titles instead of a count, so a failure names the window that stayed open.
  QStringList left;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible()) left << top->windowTitle();
  EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
}

// What the updaters do: the running program, found under its title, runs
// its close sequence on "CLOSE".
TEST_F(MainFTest, RunningProgramClosesThroughTheRegistry) {
  // open() is not called here: the program under test is the child. It shares this test's home, so
  // it reads the settings from SetUp, and the offscreen platform lets it run without a display.
  testsupport::ChildOptions options;
  options.env = {"QT_QPA_PLATFORM=offscreen"};
  options.workDir = home_;
  testsupport::Child program({std::string(ORV_BIN_DIR) + "/Orvantium"}, options);
  bool found = false;
  // Polls at most 500 times with 20 ms between, about 10 seconds, and stops as soon as the title
  // is registered. The assignment inside the condition keeps the last result for the check below.
  for (int i = 0; i < 500 && !(found = platform::findProcess("k-varenta")); ++i)
    std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(found) << program.err();
  // Let the start-up run to its end.
  std::this_thread::sleep_for(2500ms);
  ASSERT_TRUE(platform::requestClose("k-varenta"));
  // Exit code 0 within 30 seconds shows that the program ended by itself after the request.
  EXPECT_EQ(program.wait(30s), 0) << program.err();
  EXPECT_FALSE(platform::findProcess("k-varenta"));
  platform::SettingsStore init("k-varenta\\INITALL");
  // The child wrote the file, so it is read from disk again. SetUp doesn't write MWTOP, so the key
  // has to come from the child.
  EXPECT_TRUE(init.reload());
  EXPECT_TRUE(init.contains("MWTOP")) << program.err();
}

}  // namespace
}  // namespace shell

namespace shell {
namespace {

TEST_F(MainFTest, CompileItemBuildsTheProgramFileWithTheRealCompiler) {
  // The wait for the compiler takes real time.
  TMainF& w = open();
  // Stands in for the port's waiting: it processes pending events and then really sleeps for the
  // time asked, which gives the compiler process time to finish.
  port.runEvents = [](int ms) {
    platform::qt::harness::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  };
  const QString success = QStringLiteral("Ausführungscode erfolgreich erstellt");
  // The menu item and the tool button alike: the message window with the
  // German text, which the status bar shows too (never the report's
  // "SUCCESS").
  for (const std::function<void()>& compile : std::vector<std::function<void()>>{
           [&] { w.CompileMM->trigger(); }, [&] { c<QToolButton>("RunTBtn")->click(); }}) {
    // Removed before each round, so that the file found afterwards was written by this compile.
    // Removing a file that doesn't exist is no error.
    fs::remove(projects_ + "/Haus.LST");
    compile();
    platform::qt::harness::processEvents();
    const auto& msgs = context_->project().SysMsgList;
    // Two entries in the second round as well: a compile starts the list anew instead of adding to
    // it.
    ASSERT_EQ(msgs.size(), 2u) << ::testing::PrintToString(msgs);
    EXPECT_EQ(msgs.front(), "SUCCESS");
    // Takes what follows the first " >", so the time stamp in front doesn't matter: "15.12.2026
    // 01:23:45 >Text" gives "Text".
    EXPECT_EQ(platform::qt::fromCp1252(msgs.back()).section(QStringLiteral(" >"), 1), success);
    QPointer<TShowMesF> message;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<TShowMesF*>(top); m && m->isVisible()) message = m;
    ASSERT_TRUE(message) << "no message window";
    EXPECT_EQ(message->MsgTextLb->text(), success);
    EXPECT_TRUE(w.StatusPanel1->text().endsWith(success)) << w.StatusPanel1->text().toStdString();
    // Hidden, so the second round can't mistake this round's message for its own.
    message->hide();
    EXPECT_TRUE(fs::exists(projects_ + "/Haus.LST"));
    // The program file may have either ending; one of the two is enough.
    EXPECT_TRUE(fs::exists(projects_ + "/Haus.KEP") || fs::exists(projects_ + "/Haus.KEX"));
    EXPECT_TRUE(port.errors().empty());
  }
}

TEST_F(MainFTest, ConnectionWizardOpensFromTheMenuAndCancelCloses) {
  TMainF& w = open();
  QString caption, text;
  bool backEnabled = true;
  // Fires while the wizard's own event loop runs inside trigger(). The texts are copied out before
  // Cancel closes the window, and the comparisons follow once trigger() has returned.
  QTimer::singleShot(200, [&] {
    auto* d = qobject_cast<TConfigAssistF*>(QApplication::activeModalWidget());
    if (!d) return;
    caption = d->windowTitle();
    text = d->AssistTextMm->toPlainText();
    backEnabled = d->BackBt->isEnabled();
    d->CancelBt->click();
  });
  w.ConnectWizardMp->trigger();
  EXPECT_EQ(caption, QStringLiteral("Konfigurationsassistent"));
  EXPECT_TRUE(text.startsWith(QStringLiteral("Der Konfigurationsassistent wird Ihnen nun helfen")))
      << text.toStdString();
  EXPECT_FALSE(backEnabled);
}

}  // namespace
}  // namespace shell
