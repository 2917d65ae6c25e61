/*
 * Checks the list box whose entries are reordered by dragging, and the memo's conversions between
 * character positions and lines. A drop moves the selected entry, so the list tests first click a
 * row and then call DragOver and DragDrop with coordinates, or send Qt's own drag events to the
 * viewport. Each result is read back as the complete order, which also shows lost or doubled
 * entries.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <memory>

#include "configurator/shell/controls/ExtListBox.h"
#include "configurator/shell/controls/ExtMemo.h"
#include "platform/qt/testing/WidgetTesting.h"

namespace shell {
namespace {

QStringList entries(const QListWidget& list) {
  QStringList out;
  for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
  return out;
}

class ListBox : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::qt::harness::ensureApplication();
    list = std::make_unique<TExtListBox>();
    QFont font = list->font();
    // The font is 20 pixels high and the rows 40, so counting in font heights and counting in item
    // rows lead to different targets.
    font.setPixelSize(20);
    list->setFont(font);
    for (const char* name : {"Erdgeschoss", "Keller", "Garten", "Dach", "Garage"}) {
      auto* item = new QListWidgetItem(name, list.get());
      // The length of the name, 6 for "Keller", shows later whether the data moved along with its
      // text.
      item->setData(Qt::UserRole, QString(name).size());  // the attached object
      item->setSizeHint(QSize(100, 40));                  // rows taller than the font
    }
    // Five rows of 40 fill 200 pixels, so a drop at y 390 falls below the last entry.
    list->resize(200, 400);
    list->show();
    platform::qt::harness::processEvents();
  }
  std::unique_ptr<TExtListBox> list;
};

TEST_F(ListBox, DropBelowTheLastEntryMovesTheSelectedOneToTheEnd) {
  ASSERT_TRUE(platform::qt::harness::clickItem(list.get(), "Keller"));
  ASSERT_EQ(list->currentRow(), 1);
  ASSERT_TRUE(list->DragOver(list.get()));
  list->DragDrop(list.get(), 10, 390);
  EXPECT_EQ(entries(*list), (QStringList{"Erdgeschoss", "Garten", "Dach", "Garage", "Keller"}));
  EXPECT_EQ(list->item(4)->data(Qt::UserRole).toInt(), 6);
  EXPECT_EQ(list->currentRow(), 4);
}

TEST_F(ListBox, RowsAreCountedInTheFontsHeight) {
  EXPECT_EQ(list->RowHeight(), 20);
  ASSERT_TRUE(platform::qt::harness::clickItem(list.get(), "Erdgeschoss"));
  list->DragDrop(list.get(), 10, 61);  // font row 3 (item row 1), one less below the selection
  EXPECT_EQ(entries(*list), (QStringList{"Keller", "Garten", "Erdgeschoss", "Dach", "Garage"}));
  // The moved entry is still selected, now in row 2. Font row 0 lies above it, so nothing is
  // subtracted and it returns to the top.
  list->DragDrop(list.get(), 10, 5);
  EXPECT_EQ(entries(*list), (QStringList{"Erdgeschoss", "Keller", "Garten", "Dach", "Garage"}));
}

TEST_F(ListBox, DropsFromElsewhereOrWithoutSelectionChangeNothing) {
  const QStringList before = entries(*list);
  QListWidget other;
  EXPECT_FALSE(list->DragOver(&other));
  ASSERT_TRUE(platform::qt::harness::clickItem(list.get(), "Keller"));
  // DragDrop checks the source itself and does not rely on DragOver having refused it.
  list->DragDrop(&other, 10, 390);
  EXPECT_EQ(entries(*list), before);
  // Qt keeps selection and current row apart, so both are cleared.
  list->clearSelection();
  list->setCurrentRow(-1);
  list->DragDrop(list.get(), 10, 390);
  EXPECT_EQ(entries(*list), before);
}

TEST_F(ListBox, DragEventsWithoutThisListAsSourceAreRefused) {
  QMimeData data;
  // The text names an existing entry, so the refusal depends on the source and not on the data.
  data.setText("Keller");
  const QPoint at = list->visualItemRect(list->item(2)).center();
  QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
  ASSERT_TRUE(platform::qt::harness::clickItem(list.get(), "Keller"));
  QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &drop);
  EXPECT_FALSE(drop.isAccepted());
  EXPECT_EQ(entries(*list), (QStringList{"Erdgeschoss", "Keller", "Garten", "Dach", "Garage"}));
}

TEST(ExtMemo, LineQueries) {
  platform::qt::harness::ensureApplication();
  TExtMemo memo;
  memo.setPlainText("ab\ncde\n\nf");
  const int index[] = {0, 3, 7, 8, -1};
  for (int line = 0; line < 5; ++line) EXPECT_EQ(memo.GetIndex(line), index[line]) << line;
  EXPECT_EQ(memo.GetLine(4), 1);
  EXPECT_EQ(memo.GetLine(7), 2);
  // GetLength takes a character position, not a line number: position 4 lies in "cde", hence 3.
  EXPECT_EQ(memo.GetLength(4), 3);
  EXPECT_EQ(memo.GetLength(7), 0);
  EXPECT_EQ(memo.GetLength(8), 1);
  QTextCursor cursor = memo.textCursor();
  cursor.setPosition(5);
  memo.setTextCursor(cursor);
  EXPECT_EQ(memo.GetLine(-1), 1);
  EXPECT_EQ(memo.GetLength(-1), 3);
}

}  // namespace
}  // namespace shell
