/*
 * Opens the album's image editor on a handed-over picture for each test, with helpers to click its
 * menu labels, mark a region and read back the result. SetUp and every later open() encode the
 * image in the chosen file format and hand it to a freshly built, shown TfrmEditImage. That editor
 * works in the test's temporary folder. TearDown clears the dialog runner and the imaging failure
 * hook before the editor goes. snapshots() lists the files in that folder whose names match the
 * two patterns, sorted by name.
 */
#include "album/photoedit/tests/editortest.h"

#include "platform/imaging/fileio.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/region.h"
#include "platform/ui/dialogkit.h"

#include <QDir>
#include <QLabel>
#include <QTest>

namespace editortest {

Picture pictureOf(const imaging::Image &image, PictureKind kind)
{
    // Every kind other than Jpeg, Gif and Png is encoded as BMP.
    const imaging::FileFormat format = kind == PictureKind::Jpeg  ? imaging::FileFormat::Jpeg
                                       : kind == PictureKind::Gif ? imaging::FileFormat::Gif
                                       : kind == PictureKind::Png ? imaging::FileFormat::Png
                                                                  : imaging::FileFormat::Bmp;
    return Picture::fromBytes(kind, imaging::encode(image, format));
}

QString resources()
{
    return QStringLiteral(VL_SOURCE_DIR "/resources/album");
}

void AlbumEditor::SetUp()
{
    // The trailing slash lets the editor append file names to temp directly.
    temp = dir.path() + "/";
    open(photo());
}

void AlbumEditor::TearDown()
{
    DialogKit::setModalRunner(nullptr);
    imaging::setFailureHook(nullptr);
    frm.reset();
}

void AlbumEditor::open(const imaging::Image &image, PictureKind kind)
{
    // The old editor is destroyed before the new one is built, so two editors never share the temp
    // folder.
    frm.reset();
    frm = std::make_unique<TfrmEditImage>(temp, dir.path(), resources());
    const Picture picture = pictureOf(image, kind);
    ASSERT_TRUE(frm->HandOver(picture));
    frm->setSourcePicture(picture);
    frm->ImageFormat = kind == PictureKind::Jpeg ? "JPG" : kind == PictureKind::Gif ? "GIF" : "BMP";
    frm->setWindowState(Qt::WindowNoState);
    frm->resize(1100, 860);
    frm->show();
    QApplication::processEvents();
}

void AlbumEditor::click(int tag)
{
    QLabel *label = frm->MenuLabel(tag);
    ASSERT_NE(label, nullptr) << tag;
    // Clicks at (40, 10) inside the label rather than at its centre.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(40, 10));
}

void AlbumEditor::mark(const QRect &rect)
{
    // Replaces the shown picture with a copy that carries the rectangle as its region.
    frm->imgBase->setPicture(imaging::setRegion(frm->imgBase->picture(), imaging::rectRegion(rect)));
}

const imaging::Image &AlbumEditor::picture() const
{
    return frm->imgBase->picture();
}

QStringList AlbumEditor::snapshots() const
{
    return QDir(temp).entryList({"$.0*", "$.-*"}, QDir::Files, QDir::Name);
}

} // namespace editortest
