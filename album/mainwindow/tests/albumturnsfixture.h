#pragma once

// The album window with twelve framed pages on the way into the print step
// and back: the pages as the user would find them (each label's file and
// objects, the cells, the surface, the page shown and the red cells), to
// compare before and after a trip.
#include "albumfulldiskfixture.h"
#include "designlib/objects/image.h"
#include "designlib/objects/wordart.h"
#include "platform/core/bytestream.h"
#include "platform/ui/filedialogrunner.h"

#include <QCryptographicHash>
#include <QListWidget>
#include <QRegularExpression>
#include <map>

// An object as a line: its kind, its place in millimetres and, for a
// picture, whether it is a frame and a digest of its picture's bytes.
inline QByteArray describe(const TVLGraphic &object)
{
    QByteArray line = QByteArray::number(static_cast<int>(object.ObjectType()));
    for (const Extended v :
         {object.ObjectLeftMM(), object.ObjectTopMM(), object.ObjectWidthMM(), object.ObjectHeightMM()})
        line += ' ' + QByteArray::number(static_cast<double>(v), 'f', 3);
    if (const auto *image = dynamic_cast<const TVLImage *>(&object))
        line += (image->ClipArt() ? " frame " : " photo ") +
                QCryptographicHash::hash(image->GetPicture().bytes(), QCryptographicHash::Sha1).toHex();
    return line + '\n';
}

// A page as the user would find it: each label's file on disk, what the
// designer reads for it (the label shown: what its surface holds), the
// cells and the surface as pictures, the label shown and the red cells.
struct Pages
{
    std::map<int, QByteArray> files, labels;
    std::vector<QImage> cells;
    QImage surface;
    int shown = 0;
    QList<int> red;
};

class AlbumTurnsTest : public AlbumFullDiskTest
{
protected:
    TVLDesignerModel &pages() const { return w->DesignStep().vlPgDesigner->Model(); }

    // Twelve pages (the pages large with a large photo), each framed with
    // the template folder's first frame through the frame picker.
    void twelveFramedPages(int large) { twelveFramedPages({large}); }
    void twelveFramedPages(std::initializer_list<int> large)
    {
        fillPages(12, large);
        for (int page = 1; page <= 12; ++page) {
            openPage(page);
            w->Action(QStringLiteral("VLFrameCmd"))->trigger();
            QListWidget *list = w->DesignStep().lstSelectFrame;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0)).center());
            pages().ClearSelection();
        }
        openPage(1);
        QApplication::processEvents();
    }
    void openPage(int page)
    {
        click(w->DesignStep().shpLbl[static_cast<std::size_t>(page - 1)]);
        QApplication::processEvents();
    }
    Pages now()
    {
        QApplication::processEvents();
        Pages out;
        TVLDesignerModel &m = pages();
        for (int label = 1; label <= 12; ++label) {
            out.files[label] = readAll(m.LabelFileName(label));
            QByteArray &text = out.labels[label];
            if (label == m.CurrentLabel) {
                for (const TVLGraphic *object : m.Objects())
                    text += describe(*object);
            } else {
                for (const auto &object : m.LoadLabelObjectList(label, false))
                    text += describe(*object);
            }
        }
        out.cells = cells();
        out.surface = w->DesignStep().vlPgDesigner->grab().toImage();
        out.shown = m.CurrentLabel;
        for (int page = 1; page <= 12; ++page)
            if (w->DesignStep().shpLbl[static_cast<std::size_t>(page - 1)]->PenColor() == clRed)
                out.red << page;
        return out;
    }
    // Every label's file (unless the files went meanwhile: Any; or it may
    // be missing where it could not be written: SameOrGone) and objects and
    // every cell as before; the label shown as said, with its page's cell
    // marked, and drawn as before when it is the one shown before.
    enum class Files { Same, SameOrGone, Any };
    static void expectSame(const Pages &before, const Pages &after, int shownLabel, Files files = Files::Same)
    {
        for (int label = 1; label <= 12; ++label) {
            SCOPED_TRACE(label);
            if (files == Files::Same ||
                (files == Files::SameOrGone && after.files.at(label) != QByteArrayLiteral("<missing>")))
                EXPECT_TRUE(after.files.at(label) == before.files.at(label));
            EXPECT_EQ(after.labels.at(label).toStdString(), before.labels.at(label).toStdString());
        }
        for (std::size_t cell = 0; cell < 12; ++cell)
            EXPECT_TRUE(after.cells[cell] == before.cells[cell]) << "page " << cell + 1;
        EXPECT_EQ(after.shown, shownLabel);
        EXPECT_EQ(after.red, QList<int>{PageOfLabel(after.shown)});
        if (after.shown == before.shown)
            EXPECT_TRUE(after.surface == before.surface);
    }
    // The album saved under name through Save As, or opened from name
    // through Open, the file dialog answering name.
    void saveAs(const QString &name) { withFileDialog(name, "FileSaveAsCmd"); }
    void openAlbum(const QString &name) { withFileDialog(name, "FileOpenCmd"); }
    void withFileDialog(const QString &name, const char *action)
    {
        SetFileDialogRunner(
            [name](QWidget *, const QString &, const QString &, const QString &, bool) { return name; });
        w->Action(QLatin1String(action))->trigger();
        SetFileDialogRunner(nullptr);
        QApplication::processEvents();
    }
    // Twelve framed pages (page 8 large) saved as "여름.mfb" on the design
    // step, page 1 shown: album names it, saved is what it holds.
    void savedAlbum()
    {
        twelveFramedPages(8);
        album = w->DesignDir + QStringLiteral("여름.mfb");
        saveAs(album);
        ASSERT_EQ(w->FileName, album);
        ASSERT_FALSE(pages().Modified());
        saved = readAll(album);
    }
    // Every object of the page shown moved five steps right with the arrow
    // key, as a user nudges them: the page changed.
    void nudgePage()
    {
        TVLDesigner *designer = w->DesignStep().vlPgDesigner;
        designer->setFocus();
        pages().SelectAll();
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(designer, Qt::Key_Right);
    }
    // Where label's block (its number, its size, then the bytes its file
    // holds now) begins in an album file's bytes; -1 where it is not there.
    // Another page may hold the same bytes: the number tells them apart.
    qsizetype labelBlockAt(const QByteArray &album, int label)
    {
        const QByteArray bytes = readAll(pages().LabelFileName(label));
        QByteArray block;
        ByteWriter out(&block);
        out.writeInt32(label);
        out.writeInt32(static_cast<std::int32_t>(bytes.size()));
        block += bytes;
        return album.indexOf(block);
    }
    // The photos (pictures that are no frame) of a label as it reads now,
    // each as a digest of its bytes.
    QList<QByteArray> photosOf(int label)
    {
        QList<QByteArray> out;
        for (const auto &object : pages().LoadLabelObjectList(label, false))
            if (const auto *image = dynamic_cast<const TVLImage *>(object.get()); image && !image->ClipArt())
                out << QCryptographicHash::hash(image->GetPicture().bytes(), QCryptographicHash::Sha1)
                           .toHex();
        return out;
    }
    // The pages a box that refused the print step names first ("페이지 5, 6을(를) ...").
    static QList<int> namedPages(const QString &text)
    {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^페이지 ([0-9, ]+)을\\(를\\)")).match(text);
        QList<int> pages;
        for (const QString &number : match.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts))
            pages << number.toInt();
        return pages;
    }
    static QStringList texts(const BoxWatch &watch)
    {
        QStringList out;
        for (const BoxSeen &box : watch.seen)
            out << box.text;
        return out;
    }

    QString album;
    QByteArray saved;
};
