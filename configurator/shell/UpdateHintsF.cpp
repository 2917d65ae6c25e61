/*
 * Reads the release notes from a resource built into the program, shows them read-only in a dialog
 * with a single OK button, and judges by their line count whether they appear unasked.
 */
#include "configurator/shell/UpdateHintsF.h"

#include <QFile>
#include <QVBoxLayout>

#include "platform/qt/Controls.h"

namespace shell {

using namespace platform::qt;

QString releaseNotes() {
  QFile file(":/shell/ReleaseNotes.txt");
  // A resource that can't be opened gives an empty text, for which showReleaseNotesAfterUpdate
  // returns false.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

bool showReleaseNotesAfterUpdate(const QString& notes) {
  QString text = notes;
  // One closing newline ends the last line and doesn't count as another: "a\nb\nc\n" keeps two
  // newlines, makes 3 lines and gives false, while a fourth line gives true.
  if (text.endsWith('\n')) text.chop(1);
  return !text.isEmpty() && text.count('\n') + 1 > 3;
}

TUpdateHintsF::TUpdateHintsF(QWidget* parent) : QDialog(parent) {
  setObjectName("UpdateHintsF");
  setWindowTitle("Hinweise zu dieser Version ");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  HintLb = label("HintLb",
                 "Bitte beachten Sie folgende Hinweise zu dieser neuen Version. Diese Hinweise werden "
                 "auch beim ersten Start nach einem Update angezeigt.");
  HintLb->setWordWrap(true);
  QFont bold = HintLb->font();
  bold.setBold(true);
  HintLb->setFont(bold);
  Memo1 = named(new QPlainTextEdit, "Memo1");
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setPlainText(releaseNotes());
  OKBt = button("OKBt", "&OK");
  OKBt->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(HintLb);
  layout->addWidget(Memo1, 1);
  layout->addLayout(row({nullptr, OKBt, nullptr}));
  setMinimumSize(520, 380);
  connect(OKBt, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace shell
