/*
 * Tests TfrmDF, a dialog that shows a file tree with tick boxes and turns the ticked entries into
 * text lines, and the designer object that takes those lines as its caption. Tree builds a
 * temporary folder nine levels deep, plus a plain file and a hidden folder at the top. Children
 * are read only when an item is expanded, so the tests expand items by hand, tick them, and
 * compare what writeBack or BuildListing returns with lines built from row and Indentation.
 * Prompts go to ScriptedPrompterGuard. The last test replaces the modal runner and font picker
 * through DialogKit and clears both at its end.
 */
#include "designlib/designer/dialogs/folderlisting.h"
#include "designlib/designer/dialogs/textcolumns.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/listinglabel.h"
#include "platform/core/cp949.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace TextColumns;

// Expected columns of one listing line: name padded on the right to 25, size padded on the left to
// 10, then blank columns of 10 and 16, with single spaces between; the last two stay blank in
// every expected line here.
QString row(const QString &name, const QString &size = {})
{
    return padRight(name, 25) + QLatin1Char(' ') + padLeft(size, 10) + QLatin1Char(' ') +
           padLeft(QString(), 10) + QLatin1Char(' ') + padRight(QString(), 16);
}

// ASSERT in a void helper returns only from the helper, so the calling test keeps running after a
// failed open.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Looks at direct children only; returns null when no child has that text in the name column.
QTreeWidgetItem *childNamed(QTreeWidgetItem *parent, const QString &name)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(TfrmDF::colName) == name)
            return parent->child(i);
    return nullptr;
}

// root/가나다/d2/d3/.../d9/열번째.txt and root/파일.txt (5 bytes),
// root/.숨김 (hidden folder)
struct Tree
{
    // Removed with everything in it when the Tree is destroyed.
    QTemporaryDir dir;
    QString root;
    Tree()
    {
        root = dir.path() + QLatin1Char('/');
        QString path = root + QStringLiteral("가나다");
        // Adds d2 to d9 below the first folder, which counts as level 1, so d9 is level 9 and the
        // text file in it is the tenth entry down.
        for (int level = 2; level <= 9; ++level)
            path += QStringLiteral("/d%1").arg(level);
        QDir().mkpath(path);
        QDir().mkpath(root + QStringLiteral(".숨김"));
        write(path + QStringLiteral("/열번째.txt"), "x");
        // Five bytes, so this file's size column reads 5.
        write(root + QStringLiteral("파일.txt"), "12345");
    }
};

TEST(FolderListing, IndentsByLevelUpToNine)
{
    // Level 0 and any level past nine give no indentation; level n in between repeats a bar n-1
    // times and ends with a branch, so level 9 has eight bars.
    const struct
    {
        int level;
        QString indentation;
    } cases[] = {
        {0, QString()},
        {1, QStringLiteral("  ┣ ")},
        {2, QStringLiteral("  ┃  ┣ ")},
        {9, QStringLiteral("  ┃").repeated(8) + QStringLiteral("  ┣ ")},
        {10, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TfrmDF::Indentation(c.level), c.indentation) << c.level;
}

TEST(FolderListing, ListsTickedLinesAlignedWithKoreanNames)
{
    Tree t;
    TfrmDF dialog;
    dialog.addRoots({t.root});
    QTreeWidgetItem *root = dialog.Tree->topLevelItem(0);
    root->setExpanded(true);
    // Three entries: the nested folder, the hidden folder and the file; with folders first, the
    // file is last.
    ASSERT_EQ(root->childCount(), 3);
    // Folders sort first.
    EXPECT_EQ(root->child(2)->text(TfrmDF::colName), QStringLiteral("파일.txt"));
    QTreeWidgetItem *item = childNamed(root, QStringLiteral("가나다"));
    ASSERT_TRUE(item);
    item->setExpanded(true);
    // chain[k] is the item at depth k: the root at 0, the first folder at 1 and d9 at 9.
    QList<QTreeWidgetItem *> chain{root, item};
    for (int level = 2; level <= 9; ++level) {
        item = item->child(0);
        item->setExpanded(true);
        chain << item;
    }
    ASSERT_EQ(item->childCount(), 1);

    // Ticking the root reaches eight levels below it, plain files included.
    root->setCheckState(TfrmDF::colName, Qt::Checked);
    // The hidden folder is unticked so that it does not appear in the expected lines.
    childNamed(root, QStringLiteral(".숨김"))->setCheckState(TfrmDF::colName, Qt::Unchecked);
    // d8 is eight levels below the root and ticked; d9, one level further, is not, until it is
    // ticked directly and its file follows.
    EXPECT_EQ(chain[8]->checkState(TfrmDF::colName), Qt::Checked);
    EXPECT_EQ(chain[9]->checkState(TfrmDF::colName), Qt::Unchecked);
    EXPECT_EQ(childNamed(root, QStringLiteral("파일.txt"))->checkState(TfrmDF::colName), Qt::Checked);
    chain[9]->setCheckState(TfrmDF::colName, Qt::Checked);
    EXPECT_EQ(chain[9]->child(0)->checkState(TfrmDF::colName), Qt::Checked);

    // Size column on, so folders show 0 and files their byte count.
    dialog.chkSize->setChecked(true);
    // Moves to the listing page, where only exit stays enabled; btnPreClick below turns that round
    // again.
    dialog.btnNextClick();
    EXPECT_TRUE(dialog.ExitBtn->isEnabled());
    EXPECT_FALSE(dialog.btnNext->isEnabled());
    EXPECT_FALSE(dialog.chkSize->isEnabled());

    // The listing opens with an empty line. Every other line is a bar prefix plus an indentation
    // plus a row. The text file under d9 gets no indentation, because level 10 gives none.
    QStringList expected{QString(), QStringLiteral(" ┣ ") + row(t.root)};
    expected << QStringLiteral(" ┃ ") + TfrmDF::Indentation(1) +
                    row(QStringLiteral("가나다"), QStringLiteral("0"));
    for (int level = 2; level <= 9; ++level)
        expected << QStringLiteral(" ┃ ") + TfrmDF::Indentation(level) +
                        row(QStringLiteral("d%1").arg(level), QStringLiteral("0"));
    expected << QStringLiteral(" ┃ ") + row(QStringLiteral("열번째.txt"), QStringLiteral("1"));
    expected << QStringLiteral(" ┃ ") + TfrmDF::Indentation(1) +
                    row(QStringLiteral("파일.txt"), QStringLiteral("5"));
    FolderListingResult result;
    dialog.writeBack(result);
    EXPECT_EQ(result.Lines, expected);
    // In a fixed-pitch face the size column ends at the same cell.
    EXPECT_EQ(cp949ByteLength(expected[2]), cp949ByteLength(expected.last()));

    dialog.btnPreClick();
    EXPECT_FALSE(dialog.ExitBtn->isEnabled());
    EXPECT_TRUE(dialog.btnNext->isEnabled());
}

// A ticked folder passes its tick to its children only while they are read on expansion.
// Collapsing drops the children, so a tick set on one is lost when the folder is read again.
TEST(FolderListing, AFolderReadAgainLosesItsTicksAndInheritsThem)
{
    Tree t;
    TfrmDF dialog;
    dialog.addRoots({t.root});
    QTreeWidgetItem *root = dialog.Tree->topLevelItem(0);
    // Never expanded: ticking the root ticks nothing else.
    root->setCheckState(TfrmDF::colName, Qt::Checked);
    // Only the empty first line and the root line.
    EXPECT_EQ(dialog.BuildListing(), QStringList({QString(), QStringLiteral(" ┣ ") + row(t.root)}));

    root->setExpanded(true);
    // Expanding a ticked folder: folders and hidden entries ticked, plain files not.
    EXPECT_EQ(childNamed(root, QStringLiteral("가나다"))->checkState(TfrmDF::colName), Qt::Checked);
    EXPECT_EQ(childNamed(root, QStringLiteral(".숨김"))->checkState(TfrmDF::colName), Qt::Checked);
    EXPECT_EQ(childNamed(root, QStringLiteral("파일.txt"))->checkState(TfrmDF::colName), Qt::Unchecked);
    childNamed(root, QStringLiteral("파일.txt"))->setCheckState(TfrmDF::colName, Qt::Checked);
    // Collapsing empties the item, and re-expanding reads the folder afresh, so the file's own
    // tick is gone.
    root->setExpanded(false);
    EXPECT_EQ(root->childCount(), 0);
    root->setExpanded(true);
    EXPECT_EQ(childNamed(root, QStringLiteral("파일.txt"))->checkState(TfrmDF::colName), Qt::Unchecked);

    // A header click turns the last expanded folder's order round, a second one back.
    dialog.headerClicked(TfrmDF::colSize);
    // After two clicks on the size header the file comes first; a third click puts it back in last
    // place.
    dialog.headerClicked(TfrmDF::colSize);
    EXPECT_EQ(root->child(0)->text(TfrmDF::colName), QStringLiteral("파일.txt"));
    dialog.headerClicked(TfrmDF::colSize);
    EXPECT_EQ(root->child(2)->text(TfrmDF::colName), QStringLiteral("파일.txt"));
}

TEST(FolderListing, DeleteAndDropChangeNothingOnDisc)
{
    Tree t;
    ScriptedPrompterGuard prompts;
    TfrmDF dialog;
    dialog.addRoots({t.root});
    dialog.Tree->topLevelItem(0)->setExpanded(true);
    // The dialog is expected to react to the release of Delete; sendEvent delivers it straight to
    // the tree, with no event loop running.
    QKeyEvent del(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.Tree, &del);
    // What a drop within the tree answers (a drop event needs a running
    // drag of the platform to arrive).
    dialog.Tree->refuseMove();
    // Said plainly, in the dialog's language: no word of a demo or of
    // something not yet made.
    ASSERT_EQ(prompts->calls().size(), 2);
    for (const auto &call : prompts->calls()) {
        EXPECT_EQ(call.caption, QStringLiteral("안내"));
        EXPECT_FALSE(call.text.contains(QStringLiteral("Demo")) ||
                     call.text.contains(QStringLiteral("implemented")));
    }
    EXPECT_EQ(prompts->calls()[0].text, QStringLiteral("이 목록에서는 파일이나 폴더를 지울 수 없습니다."));
    EXPECT_EQ(prompts->calls()[1].text, QStringLiteral("이 목록에서는 파일이나 폴더를 옮길 수 없습니다."));
    // Neither the delete key nor the refused move touched the file.
    EXPECT_TRUE(QFile::exists(t.root + QStringLiteral("파일.txt")));
}

TEST(FolderListing, StartsWithTheRootFolder)
{
    // The file system root comes first and no root repeats; removeDuplicates returns how many
    // entries it dropped.
    QStringList roots = FolderListingRoots();
    ASSERT_FALSE(roots.isEmpty());
    EXPECT_EQ(roots.first(), QStringLiteral("/"));
    EXPECT_EQ(roots.removeDuplicates(), 0);
}

TEST(FolderListing, TheDesignersObjectTakesTheConfirmedListing)
{
    Tree t;
    TVLDesigner designer;
    auto *df = static_cast<TVLDF *>(designer.Model().AddObject(std::make_unique<TVLDF>(&designer.Model())));
    // The picker hands back this font whenever btnFont is clicked, so the object's font can be
    // compared with it afterwards.
    const CanvasFont chosen{clBlack, QStringLiteral("굴림체"), 14, 0, 0};
    DialogKit::setFontPicker([&](CanvasFont &font, QWidget *) {
        font = chosen;
        return true;
    });
    // Captured by reference, so one runner serves the rejected run and, once this is changed, the
    // accepted one.
    int result = QDialog::Rejected;
    DialogKit::setModalRunner([&](QDialog &d) {
        auto &dialog = static_cast<TfrmDF &>(d);
        dialog.addRoots({t.root});
        dialog.Tree->topLevelItem(0)->setCheckState(TfrmDF::colName, Qt::Checked);
        dialog.btnFont->click();
        dialog.btnNext->click();
        // Screenshots of both pages are taken only when the variable is set; the runner returns to
        // the listing page, so the outcome is the same either way.
        if (qEnvironmentVariableIsSet("VL_GRAB_DIALOGS")) {
            d.grab().save(QStringLiteral("/tmp/frmDF-listing.png"));
            dialog.btnPreClick();
            d.grab().save(QStringLiteral("/tmp/frmDF-tree.png"));
            dialog.btnNextClick();
        }
        return result;
    });
    // Rejected: Edit answers false and the caption stays empty.
    EXPECT_FALSE(df->Edit(EditAction::Properties));
    EXPECT_TRUE(df->Caption().isEmpty());
    result = QDialog::Accepted;
    EXPECT_TRUE(df->Edit(EditAction::Properties));
    // Each listing line followed by CRLF: the empty first line gives the leading CRLF. Nothing
    // below the root was expanded, so only the root line follows.
    EXPECT_EQ(df->Caption(), QStringLiteral("\r\n ┣ ") + row(t.root) + QStringLiteral("\r\n"));
    EXPECT_EQ(df->Font(), chosen);
    // Both hooks are cleared so they do not carry into later tests.
    DialogKit::setModalRunner(nullptr);
    DialogKit::setFontPicker(nullptr);
}

} // namespace
