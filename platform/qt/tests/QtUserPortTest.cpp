#include "platform/qt/QtUserPort.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include "platform/qt/ProgramSetup.h"
#include "platform/qt/testing/WidgetTesting.h"

using namespace platform::qt;

namespace {

// What the modal box showed, and a click on one of its buttons.
struct Seen {
  QString title, text;
  QStringList buttons;
};

void answerBox(Seen& seen, const QString& press) {
  QTimer::singleShot(0, [&seen, press] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    seen.title = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) seen.text = box->text();
    QPushButton* target = nullptr;
    for (QPushButton* b : modal->findChildren<QPushButton*>()) {
      seen.buttons << b->text();
      if (b->text() == press) target = b;
    }
    ASSERT_NE(target, nullptr) << press.toStdString();
    harness::mouseClick(target);
  });
}

TEST(QtUserPort, BoxesHaveGermanCaptionsAndButtonsAndGiveTheClickedAnswer) {
  harness::ensureApplication();
  QWidget window;
  window.show();
  QtUserPort port(&window);

  Seen seen;
  answerBox(seen, QStringLiteral("&Nein"));
  EXPECT_FALSE(port.askYesNo("Programm beenden?"));
  EXPECT_EQ(seen.title, QStringLiteral("Bestätigen"));
  EXPECT_EQ(seen.buttons, (QStringList{"&Ja", "&Nein"}));

  seen = {};
  answerBox(seen, QStringLiteral("Abbrechen"));
  EXPECT_EQ(port.askYesNoCancel("Speichern?"), platform::UserPort::Answer::Cancel);
  EXPECT_EQ(seen.buttons, (QStringList{"&Ja", "&Nein", "Abbrechen"}));

  seen = {};
  answerBox(seen, QStringLiteral("OK"));
  port.error(
      "Datei nicht \xFC"
      "berschrieben");  // Windows-1252 in, Unicode on the screen
  EXPECT_EQ(seen.title, QStringLiteral("Fehler"));
  EXPECT_EQ(seen.text, QStringLiteral("Datei nicht überschrieben"));
}

TEST(QtUserPort, InputIsLimitedAndCancelKeepsTheText) {
  harness::ensureApplication();
  QtUserPort port;
  std::string name = "Alt";
  QTimer::singleShot(0, [] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    auto* edit = modal->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    harness::typeInto(edit, QStringLiteral("Wohnzimmer"));
    for (QPushButton* b : modal->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("OK")) harness::mouseClick(b);
  });
  EXPECT_TRUE(port.input("Neues Projekt", "Projektname:", name, 0, 4));
  EXPECT_EQ(name, "Wohn");

  QTimer::singleShot(0, [] {
    for (QPushButton* b : QApplication::activeModalWidget()->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Abbrechen")) harness::mouseClick(b);
  });
  EXPECT_FALSE(port.input("Neues Projekt", "Projektname:", name, 0, 4));
  EXPECT_EQ(name, "Wohn");
}

TEST(ProgramSetup, QtsOwnTextsAreGerman) {
  harness::ensureApplication();
  QTranslator translator;
  ASSERT_TRUE(loadGermanQtTexts(translator));
  QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
  EXPECT_EQ(box.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), QStringLiteral("Speichern"));
  QCoreApplication::removeTranslator(&translator);
  EXPECT_FALSE(programIcon().isNull());
}

}  // namespace
