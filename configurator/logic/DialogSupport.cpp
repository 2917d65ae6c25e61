/*
 * Gives the dialogs their common parts: the button row, the status bar, the conversion between the
 * model's Windows-1252 bytes and Qt's text, the German sorting and the rules for closing a
 * statement dialog. Longer lists of texts are converted through a small cache.
 */
#include "configurator/logic/DialogSupport.h"

#include <QPlainTextEdit>
#include <algorithm>
#include <array>

#include "configurator/logic/core/Messages.h"
#include "platform/UserPort.h"
#include "platform/qt/BgrColor.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace logic {

// Only builds the buttons; connecting them is up to the caller. OK is the default, so Enter
// triggers it.
OkCancel okCancelButtons(const char* okText, const char* cancelText) {
  OkCancel b;
  b.ok = platform::qt::button("OKBtn", okText);
  b.cancel = platform::qt::button("CancelBtn", cancelText);
  b.ok->setDefault(true);
  b.row = platform::qt::buttonRow(
      "Buttons", {{b.ok, QDialogButtonBox::AcceptRole}, {b.cancel, QDialogButtonBox::RejectRole}});
  return b;
}

QStatusBar* dialogStatusBar() {
  auto* bar = platform::qt::named(new QStatusBar, "StatusBar");
  bar->setSizeGripEnabled(false);
  return bar;
}

QString q(const std::string& bytes) {
  return platform::qt::fromCp1252(bytes);
}
std::string b(const QString& text) {
  return platform::qt::toCp1252(text);
}

namespace {

struct ConvertedList {
  std::vector<std::string> bytes;
  QStringList texts;
};
// Lists of 64 entries or more are kept, up to four of them; shorter ones are converted anew each
// time.
constexpr std::size_t kKeptLists = 4, kKeptFrom = 64;

}  // namespace

// The cache is static and has no lock, so calls must come from one thread. The callback is asked
// several times for the same index and must give the same text each time.
QStringList qTexts(std::size_t n, const std::function<const std::string&(std::size_t)>& text) {
  static std::array<ConvertedList, kKeptLists> kept;
  static std::size_t next = 0;
  if (n >= kKeptFrom) {
    for (const ConvertedList& k : kept) {
      if (k.bytes.size() != n) continue;
      // All source bytes are compared, so one changed name leads to a new conversion. A hit shares
      // the kept list without copying its texts.
      std::size_t i = 0;
      while (i < n && k.bytes[i] == text(i)) ++i;
      if (i == n) return k.texts;
    }
  }
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(n));
  for (std::size_t i = 0; i < n; ++i) texts << q(text(i));
  if (n >= kKeptFrom) {
    ConvertedList& k = kept[next];
    // The slots are refilled in turn: a fifth different list replaces the first.
    next = (next + 1) % kKeptLists;
    k.bytes.clear();
    k.bytes.reserve(n);
    for (std::size_t i = 0; i < n; ++i) k.bytes.push_back(text(i));
    k.texts = texts;
  }
  return texts;
}

QStringList qTexts(const std::vector<std::string>& texts) {
  return qTexts(texts.size(), [&](std::size_t i) -> const std::string& { return texts[i]; });
}

// An empty font name, a size of 0 or a colour of 0 leaves the memo's default in place.
void setUpProgramMemo(QPlainTextEdit* memo, QObject* filter, const model::TEinstData& e) {
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setTabChangesFocus(false);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setContextMenuPolicy(Qt::CustomContextMenu);
  memo->installEventFilter(filter);
  if (!e.AktFont.empty()) {
    QFont f(q(e.AktFont));
    if (e.AktFontSize > 0) f.setPointSize(e.AktFontSize);
    memo->setFont(f);
  }
  if (e.AktFontColor != 0) {
    QPalette pal = memo->palette();
    pal.setColor(QPalette::Text, platform::qt::fromBgr(e.AktFontColor));
    memo->setPalette(pal);
  }
}

void sortGerman(std::vector<std::string>& names) {
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  // Each name is moved out, so germanOrder must give every index exactly once.
  for (std::size_t i : germanOrder(names)) sorted.push_back(std::move(names[i]));
  names = std::move(sorted);
}

// Other combinations leave the present message standing.
void showTimeCheck(QStatusBar* bar, int inputId, int state) {
  if (state == 0)
    bar->clearMessage();
  else if (state == 1 && (inputId == 1 || inputId == 2))
    bar->showMessage(q(msg::kInvalidTime));
}

// With noExit set, the dialog closes only if it may ask and the user says yes; the flag is cleared
// before reject runs.
void closeStatement(QDialog& dialog, bool& noExit, bool asks, platform::UserPort& port) {
  if (!noExit) {
    dialog.accept();
  } else if (asks && port.askYesNo(msg::kIncomplete)) {
    noExit = false;
    dialog.reject();
  }
}

}  // namespace logic
