/*
 * Tests what a drop on the terminal does: a dropped csv file is imported by a typed import
 * statement, and a drop without a data file leaves the journal empty. DragAndDrop sends a
 * synthetic enter event, then a drop event, straight to the target widget, and reports whether the
 * drop was accepted.
 */
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/text_file.h"
#include "window_fixture.h"

namespace {

// Drags `data` over `target` and drops it there, as a file manager would; whether it was taken.
bool DragAndDrop(QWidget* target, const QMimeData& data) {
  const QPoint middle = target->rect().center();
  QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  // A declined enter event means the widget refused the drag, so the drop is never sent, as with a
  // real drag.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  // Flushes anything the drop posted, so the import has finished before the caller checks the
  // journal and the table.
  QCoreApplication::processEvents();
  return drop.isAccepted();
}

TEST_F(WindowTest, ADroppedDataFileIsImportedByATypedStatement) {
  QTemporaryDir folder;
  // The space in the name shows that the journal line quotes the path.
  const QString csv = folder.filePath("wave 1.csv");
  ASSERT_FALSE(ReplaceTextFile(csv.toStdString(), "a;b\n1;2\n3;4\n"));
  Type("print kept");
  QMimeData data;
  // A file that is not data comes first, yet the journal shows only the csv imported.
  data.setUrls({QUrl::fromLocalFile(folder.filePath("notes.txt")), QUrl::fromLocalFile(csv)});
  ASSERT_TRUE(DragAndDrop(window().Memo1->viewport(), data));
  EXPECT_EQ(services().JournalLines(), std::vector<std::string>{"import \"" + csv.toStdString() + "\""});
  EXPECT_EQ(session().Table.VarCount(), 2);
  EXPECT_EQ(session().Table.ObsCount, 2);
  EXPECT_EQ(Terminal(), "print kept");  // the script being written stays as it was
}

TEST_F(WindowTest, DropsWithoutADataFileAreLeftToTheControls) {
  QMimeData text, other_file;
  text.setText("print dropped");
  other_file.setUrls({QUrl::fromLocalFile("/tmp/notes.txt")});
  for (const QMimeData* data : {&text, &other_file}) {
    // The result is ignored: a control may take the text itself, and only the journal has to stay
    // empty.
    DragAndDrop(window().Memo1->viewport(), *data);
    EXPECT_TRUE(services().JournalLines().empty());
  }
}

}  // namespace
