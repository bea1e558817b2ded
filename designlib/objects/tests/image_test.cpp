/*
 * Tests the picture object on a fake host that also provides the picture services: a scripted
 * picture dialog, clip-art and temporary folders, and counters for label re-renders and
 * modifications. The cases show how the size mode decides the box when it is set, resized by
 * keyboard or mouse, or fitted to the sheet. They also cover what printing records for raster and
 * metafile pictures, and how creating or editing runs a file dialog followed by the picture
 * dialog. The album revision adds its own loading calls and a fixed-width working copy.
 */
#include "designlib/objects/image.h"
#include "designlib/objects/picturehost.h"
#include "designlib/objects/tests/shapetesthost.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/graphicobject.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/graphics/tests/samplemetafiles.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/graphics/windowsmetafile.h"
#include "platform/printing/printdevice.h"
#include "platform/ui/picturefiledialog.h"
#include "platform/ui/scriptedprompter.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The fake designer with the picture services: a dialog that answers as a
// test says, a private folder, and counts of what objects asked for.
class PictureTestHost : public ShapeTestHost, public PictureHost
{
public:
    // The label shape is a 100 × 100 mm square at the origin, so placement tests can read
    // millimetres straight from it.
    PictureTestHost()
    {
        shape.Left = 0;
        shape.Top = 0;
        shape.Width = 100;
        shape.Height = 100;
    }
    QString clipArt = QStringLiteral("/clip");
    QString tempFolder;
    // Null: the dialog is cancelled.
    std::function<void(PictureDialogValues &)> dialog;
    // Records the values each dialog was opened with, whether or not it was confirmed.
    QList<PictureDialogValues> dialogsShown;
    int modified = 0;
    int labelImages = 0;

    QString clipArtFolder() const override { return clipArt; }
    QString privateTempFolder() const override { return tempFolder; }
    bool runPictureDialog(TVLImage &, PictureDialogValues &values) override
    {
        dialogsShown.append(values);
        // With no callback the dialog counts as cancelled and the values stay untouched.
        if (!dialog)
            return false;
        dialog(values);
        return true;
    }
    void renderCurrentLabelImage() override { ++labelImages; }
    void setModified(bool) override { ++modified; }
};

using samplepictures::encoded;

// Builds a solid-colour PNG picture of the given pixel size, so that proportions are known
// exactly.
Picture pngOf(int w, int h, QColor colour = Qt::red)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return Picture::fromBytes(PictureKind::Png, encoded(image, "png"));
}

// Writes raw bytes to a file in the temporary folder and returns the full path. A failed open is
// reported as a test failure rather than a crash.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

QString pngFile(const QTemporaryDir &dir, const QString &name, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    return writeFile(dir, name, encoded(image, "png"));
}

// Returns the object's on-screen pixels as corner coordinates, so they can be compared with the
// rectangles the tests pass in.
DeviceRect pixelRect(const TVLGraphic &g)
{
    return {g.Left(), g.Top(), g.Left() + g.Width(), g.Top() + g.Height()};
}

} // namespace

// Mode 1 fits the picture's proportions inside the rectangle, so 400 × 200 in 100 × 100 becomes
// 100 × 50 and 100 × 400 becomes 25 × 100. Mode 0 uses the picture's pixels scaled by the zoom, so
// 301 at 50 percent is 150.5, rounded to the even 150. Mode 2 takes the rectangle as given.
// Without a picture the rectangle is kept as it is.
TEST(Image, SetBoundsRectFitsTheBoxByTheSizeMode)
{
    struct Case
    {
        const char *name;
        std::int32_t mode;
        QSize picture; // empty: no picture
        int zoom;
        DeviceRect asked;
        DeviceRect fitted;
    };
    const Case cases[] = {
        {"proportions, the width limits", 1, {400, 200}, 100, {10, 10, 110, 110}, {10, 10, 110, 60}},
        {"proportions, the height limits", 1, {100, 400}, 100, {0, 0, 100, 100}, {0, 0, 25, 100}},
        {"own size at zoom 50 (150.5 to even)", 0, {301, 20}, 50, {5, 5, 6, 6}, {5, 5, 155, 15}},
        {"own size at zoom 100", 0, {301, 20}, 100, {5, 5, 6, 6}, {5, 5, 306, 25}},
        {"stretched", 2, {400, 200}, 100, {10, 10, 110, 110}, {10, 10, 110, 110}},
        {"no picture", 1, {}, 100, {10, 10, 110, 110}, {10, 10, 110, 110}},
        {"a turned-over rectangle is put in order",
         2,
         {400, 200},
         100,
         {110, 110, 10, 10},
         {10, 10, 110, 110}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PictureTestHost host;
        TVLImage image(&host);
        image.SetZoom(c.zoom);
        image.SetSizeMode(c.mode);
        // A row with an empty size sets no picture at all.
        if (!c.picture.isEmpty())
            image.SetPicture(pngOf(c.picture.width(), c.picture.height()));
        image.SetBoundsRect(c.asked);
        EXPECT_EQ(pixelRect(image), c.fitted);
    }
}

TEST(Image, KeyboardResizeKeepsProportionsInModeOne)
{
    struct Case
    {
        const char *name;
        std::int32_t mode;
        QSize picture;
        int dx, dy;
        bool accepted;
        QSize size; // after
    };
    const Case cases[] = {
        {"wider in proportion", 1, {200, 100}, 10, 0, true, {110, 55}},
        {"taller in proportion", 1, {200, 100}, 0, 5, true, {110, 55}},
        {"below 11 pixels is refused", 1, {200, 100}, -95, 0, false, {100, 50}},
        {"exactly 11 pixels is taken", 1, {200, 100}, -89, 0, true, {11, 6}},
        {"both axes resize freely", 1, {200, 100}, 10, 10, true, {110, 60}},
        {"nothing asked", 1, {200, 100}, 0, 0, false, {100, 50}},
        {"no picture to keep proportions of", 1, {}, 10, 0, false, {100, 50}},
        {"own size cannot be resized", 0, {200, 100}, 10, 0, false, {100, 50}},
        {"stretched resizes freely", 2, {200, 100}, 10, 0, true, {110, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PictureTestHost host;
        TVLImage image(&host);
        if (!c.picture.isEmpty())
            image.SetPicture(pngOf(c.picture.width(), c.picture.height()));
        // Mode 2 is set while placing, so the box is exactly 100 × 50 before the tested mode takes
        // over.
        image.SetSizeMode(2);
        image.SetBoundsRect({20, 30, 120, 80});
        image.SetSizeMode(c.mode);
        EXPECT_EQ(image.ResizeBy(c.dx, c.dy), c.accepted);
        EXPECT_EQ(QSize(image.Width(), image.Height()), c.size);
        // Keyboard resizing grows only to the right and down, so the top-left corner never moves.
        EXPECT_EQ(QPoint(image.Left(), image.Top()), QPoint(20, 30));
        EXPECT_EQ(image.ObjectWidthMM(), image.PixelsToMM(c.size.width()));
    }
    PictureTestHost host;
    TVLImage locked(&host);
    locked.SetPicture(pngOf(200, 100));
    locked.SetLocked(true);
    EXPECT_FALSE(locked.ResizeBy(10, 0));
}

// In mode 1 only corner handles work, and the height follows the width's change in the picture's
// proportion whatever the vertical mouse movement. For example, 40 to the right gives 20 more
// height even though the mouse went up. Edge handles do nothing in mode 1, mode 0 does not resize,
// and mode 2 follows the mouse.
TEST(Image, MouseResizeFollowsTheSizeMode)
{
    struct Case
    {
        const char *name;
        std::int32_t mode;
        int handle;
        QPoint from, to;
        DeviceRect after;
    };
    // The object: 100 × 50 at (100, 100) holding a 200 × 100 picture.
    const Case cases[] = {
        // 20 to the left: the bottom follows 20 × 50 / 100 = 10 down.
        {"bottom-left corner in proportion", 1, 6, {100, 150}, {80, 150}, {80, 100, 200, 160}},
        {"bottom-right corner in proportion", 1, 8, {200, 150}, {240, 100}, {100, 100, 240, 170}},
        {"top edge does nothing in mode 1", 1, 2, {150, 100}, {150, 60}, {100, 100, 200, 150}},
        {"own size does not resize", 0, 8, {200, 150}, {240, 190}, {100, 100, 200, 150}},
        {"stretched follows the mouse", 2, 7, {150, 150}, {150, 190}, {100, 100, 200, 190}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PictureTestHost host;
        TVLImage image(&host);
        image.SetPicture(pngOf(200, 100));
        image.SetSizeMode(2);
        image.SetBoundsRect({100, 100, 200, 150});
        image.SetSizeMode(c.mode);
        image.BeginResize(c.from.x(), c.from.y(), c.handle);
        // The drag is repeated because the band is drawn only from the second drag on.
        image.ResizeDrag(c.to.x(), c.to.y());
        image.ResizeDrag(c.to.x(), c.to.y());
        const bool banded = !host.bands.isEmpty();
        image.EndResize(c.to.x(), c.to.y());
        EXPECT_EQ(pixelRect(image), c.after);
        // A band appears exactly when the resize changes the bounds.
        EXPECT_EQ(banded, !(c.after == DeviceRect{100, 100, 200, 150}));
        EXPECT_TRUE(host.bands.isEmpty()); // no band left behind
    }

    // An object without width has no proportion to follow.
    PictureTestHost host;
    // With zero width there is no proportion to scale by, so the release leaves the box as it was.
    TVLImage flat(&host);
    flat.SetPicture(pngOf(200, 100));
    flat.SetSizeMode(2);
    flat.SetBoundsRect({100, 100, 100, 150});
    flat.SetSizeMode(1);
    flat.BeginResize(100, 150, 8);
    flat.EndResize(130, 150);
    EXPECT_EQ(pixelRect(flat), (DeviceRect{100, 100, 100, 150}));
}

// Fitting switches the picture to mode 2 and takes the label shape's box, then asks once for a
// handle update.
TEST(Image, FitToSheetStretchesOverTheLabel)
{
    PictureTestHost host;
    host.shape = {5, 7, 40, 30};
    TVLImage image(&host);
    image.SetPicture(pngOf(200, 100));
    image.FitToSheet();
    EXPECT_EQ(image.SizeMode(), 2);
    EXPECT_EQ(image.ObjectLeftMM(), 5);
    EXPECT_EQ(image.ObjectHeightMM(), 30);
    EXPECT_EQ(host.handleUpdates.size(), 1);
}

// A missing or undecodable picture records nothing, and not even the brush reaches the canvas. A
// raster picture is kept as a bitmap, while a metafile is kept as a metafile holding its own
// bytes. The box is the object's 10, 20 plus the cell's 50, 60, giving 60 and 80 mm, stored as
// 6000 and 8000 hundredths with a 3000 × 1500 size.
TEST(Image, PrintingRecordsThePictureOfItsKind)
{
    struct Case
    {
        const char *name;
        Picture picture;
        bool recorded;
        bool metafile;
    };
    const Case cases[] = {
        {"no picture", Picture(), false, false},
        {"a damaged picture", Picture::fromBytes(PictureKind::Jpeg, QByteArray("\xFF\xD8\xFF\xE0", 4)), false,
         false},
        {"a raster picture", pngOf(20, 10), true, false},
        {"a metafile", Picture::fromBytes(PictureKind::Metafile, samplemetafiles::redSquareEmf()), true,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PictureTestHost host;
        TVLImage image(&host);
        image.SetBrush({clRed, BrushStyle::Solid});
        image.SetPicture(c.picture);
        image.SetObjectBounds(10, 20, 30, 15);
        TVLPPreview preview;
        preview.Clear();
        // The brush is captured before printing so the test can prove that a skipped picture does
        // not touch the canvas.
        const CanvasBrush brushBefore = preview.Canvas()->Brush;
        const size_t before = preview.CurrentPage()->Objects().size();
        image.PrintTo(preview.Document(), 50, 60, 0, 0);
        ASSERT_EQ(preview.CurrentPage()->Objects().size(), before + (c.recorded ? 1 : 0));
        if (!c.recorded) {
            // Not even the pen and brush went to the canvas.
            EXPECT_TRUE(preview.Canvas()->Brush == brushBefore);
            continue;
        }
        const auto *graphic = dynamic_cast<const TVLPGraphicObject *>(preview.Canvas()->LastObject());
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ((QRect(graphic->X1, graphic->Y1, graphic->X2 - graphic->X1, graphic->Y2 - graphic->Y1)),
                  QRect(6000, 8000, 3000, 1500));
        EXPECT_EQ(graphic->Metafile != nullptr, c.metafile);
        EXPECT_EQ(graphic->Bitmap != nullptr, !c.metafile);
        if (c.metafile) {
            // The page keeps the metafile's own bytes.
            const auto *file = dynamic_cast<const WindowsMetafile *>(graphic->Metafile.get());
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(file->bytes(), c.picture.bytes());
        }
    }
}

// A metafile printed into a PDF stays a drawing: no image in the file, and
// its edges are sharp at any resolution poppler renders it at.
TEST(Image, MetafilesPrintAsVectors)
{
    // The PDF is 100 × 100 mm at 300 dpi. The object's 30 mm square at cell (10, 50) covers 10..40
    // mm across and 50..80 mm down, and the red square inside it runs from 13 to 37 mm across.
    QTemporaryDir dir;
    const struct
    {
        const char *name;
        Picture picture;
        bool vector;
    } cases[] = {
        {"wmf", Picture::fromBytes(PictureKind::Metafile, samplemetafiles::redSquareWmf()), true},
        {"emf", Picture::fromBytes(PictureKind::Metafile, samplemetafiles::redSquareEmf()), true},
        {"png", pngOf(10, 10), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PictureTestHost host;
        TVLImage image(&host);
        image.SetPicture(c.picture);
        image.SetObjectBounds(0, 0, 30, 30); // the red square: 3 to 27 mm of it
        TVLPPreview preview;
        preview.Clear();
        image.PrintTo(preview.Document(), 10, 50, 0, 0);
        const QString file = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        auto device = QPrinterDevice::pdf(file, QSizeF(100, 100), 300);
        preview.SetPrintDevice(device.get());
        ASSERT_TRUE(preview.Print());
        device.reset();
        QFile pdf(file);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // A raster picture leaves an image object in the PDF, and the metafiles must not.
        EXPECT_EQ(!pdf.readAll().contains("/Subtype /Image"), c.vector);
        if (!c.vector)
            continue;
        for (int dpi : {72, 600}) {
            SCOPED_TRACE(dpi);
            const QString png = dir.filePath(QStringLiteral("%1-%2").arg(QLatin1String(c.name)).arg(dpi));
            // The result of the external renderer is not checked here. A missing output file shows
            // up as a null image on the next lines.
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), file, png});
            const QImage page = QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(page.isNull());
            // Converts millimetres on the page to pixels at the resolution being rendered.
            const auto at = [&](Extended mm) { return static_cast<int>(mm * dpi / 25.4L); };
            EXPECT_EQ(page.pixel(at(25), at(65)), qRgb(255, 0, 0));
            // A millimetre inside and outside the square's edge.
            EXPECT_EQ(page.pixel(at(14), at(65)), qRgb(255, 0, 0));
            EXPECT_EQ(page.pixel(at(12), at(65)), qRgb(255, 255, 255));
        }
    }
}

// In layout 5 the thumbnail is drawn from the label's corner at (10, 10) mm. The 20 mm object at
// (20, 20) therefore covers pixels (20 − 10) × 2 = 20 to 60, and the metafile's own margin leaves
// 21 white.
TEST(Image, PaintAndThumbnailStretchThePicture)
{
    PictureTestHost host;
    host.layout = 5;
    host.shape = {10, 10, 100, 100};
    TVLImage image(&host);
    image.SetPicture(Picture::fromBytes(PictureKind::Metafile, samplemetafiles::redSquareWmf()));
    image.SetObjectBounds(20, 20, 20, 20);
    // The screen painting is offset by (50, 50), so the pixel just outside the top-left corner
    // stays white.
    const QImage screen = paintObject(image, QSize(200, 200), QPoint(50, 50));
    EXPECT_EQ(screen.pixel(50 + image.Width() / 2, 50 + image.Height() / 2), qRgb(255, 0, 0));
    EXPECT_EQ(screen.pixel(48, 48), qRgb(255, 255, 255));

    // A label image at 2 pixels per millimetre, from the label's corner.
    QImage thumb(100, 100, QImage::Format_RGB32);
    thumb.fill(Qt::white);
    {
        Canvas canvas(&thumb);
        image.DrawToCanvas(canvas, 2);
    }
    EXPECT_EQ(thumb.pixel(40, 40), qRgb(255, 0, 0));     // the centre of 20..60
    EXPECT_EQ(thumb.pixel(21, 40), qRgb(255, 255, 255)); // the metafile's margin
    EXPECT_EQ(thumb.pixel(70, 40), qRgb(255, 255, 255));
}

// Creating first asks for a file, starting in the clip-art folder, and then shows the picture
// dialog. Editing properties skips the file dialog. A confirmed dialog places the object in the
// label's box and fits it in proportion. The dialog sets mode 1 and, except when creating,
// replaces the picture with a 100 × 400 one.
TEST(Image, EditAsksForAFileThenTheDialog)
{
    QTemporaryDir dir;
    const QString photo = pngFile(dir, QStringLiteral("photo.png"), 400, 200);
    // The file dialog and prompter are shared across all rows, so the requests checked after the
    // loop are the ones made by the create rows.
    ScriptedPictureFileDialog files;
    ScriptedPrompterGuard prompts;

    struct Case
    {
        const char *name;
        EditAction action;
        QString file; // chosen in the file dialog (action 1)
        bool dialogOk;
        bool result;
        bool placed; // took the picture and the label's box
    };
    const Case cases[] = {
        {"creation cancelled in the file dialog", EditAction::Create, QString(), true, false, false},
        {"creation cancelled in the picture dialog", EditAction::Create, photo, false, false, false},
        {"creation confirmed", EditAction::Create, photo, true, true, true},
        {"properties cancelled", EditAction::Properties, QString(), false, true, false},
        {"properties confirmed", EditAction::Properties, QString(), true, true, true},
        {"dialog right after creation cancelled", EditAction::InPlace, QString(), false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PictureTestHost host;
        host.shape = {5, 5, 50, 50};
        TVLImage image(&host);
        image.SetClipArt(true);
        image.SetKindName(QStringLiteral("클립아트"));
        // The negative box marks the object as not yet placed. The rows that are not placed check
        // that it stays there.
        image.SetBoundsRect({-100, -100, -90, -90}); // not placed yet
        const Picture replacement = pngOf(100, 400);
        if (c.dialogOk)
            host.dialog = [&](PictureDialogValues &v) {
                if (c.action != EditAction::Create)
                    v.picture = replacement;
                v.sizeMode = 1;
            };
        if (c.action == EditAction::Create)
            files.enqueue(c.file);
        EXPECT_EQ(image.Edit(c.action), c.result);
        // No row should report a fault, including the cancelled ones.
        EXPECT_TRUE(host.faults.isEmpty());
        if (!c.placed) {
            EXPECT_EQ(host.labelImages, 0);
            EXPECT_LT(image.Left(), 0);
            continue;
        }
        ASSERT_EQ(host.dialogsShown.size(), 1);
        // The caption is built from the kind name set above followed by a fixed suffix.
        EXPECT_EQ(host.dialogsShown[0].caption, QStringLiteral("클립아트 등록정보"));
        EXPECT_EQ(host.dialogsShown[0].startFolder, QStringLiteral("/clip"));
        // Placed on the label, then fitted in proportion inside it.
        const Picture &shown = image.GetPicture();
        EXPECT_EQ(shown.size(), c.action == EditAction::Create ? QSize(400, 200) : QSize(100, 400));
        EXPECT_EQ(image.Left(), image.MMToPixels(5));
        const int side = image.MMToPixels(50);
        // Fitted into the 50 mm square, the 400 × 200 picture from the file becomes side × side /
        // 2, and the 100 × 400 replacement becomes side / 4 × side.
        EXPECT_EQ(QSize(image.Width(), image.Height()),
                  c.action == EditAction::Create ? QSize(side, side / 2) : QSize(side / 4, side));
        EXPECT_EQ(host.labelImages, 1);
        EXPECT_GT(host.modified, 0);
    }
    // The file dialog offered the picture kinds from the clip-art folder.
    ASSERT_FALSE(files.requests().isEmpty());
    EXPECT_EQ(files.requests()[0].startFolder, QStringLiteral("/clip"));
    EXPECT_TRUE(files.requests()[0].filter.contains(QLatin1String("*.wmf")));
    EXPECT_TRUE(prompts->calls().isEmpty());
}

// The JPEG is cut to half its bytes, so it cannot be decoded. Creating from it fails and keeps the
// earlier picture, and the designer gets one fault message. No prompt and no picture dialog are
// shown. The album's loader throws instead, and also keeps the picture.
TEST(Image, AFileThatIsNoPictureKeepsTheObjectAsItWas)
{
    QTemporaryDir dir;
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QImageWriter(&buffer, "jpeg").write(image);
    }
    const QString cut = writeFile(dir, QStringLiteral("cut.jpg"), jpeg.left(jpeg.size() / 2));
    ScriptedPictureFileDialog files;
    files.enqueue(cut);
    ScriptedPrompterGuard prompts;
    PictureTestHost host;
    host.dialog = [](PictureDialogValues &) {};
    TVLImage image(&host);
    const Picture before = pngOf(3, 3);
    image.SetPicture(before);
    EXPECT_FALSE(image.Edit(EditAction::Create));
    EXPECT_TRUE(image.GetPicture() == before);
    // The designer hears why; the object shows no box itself.
    EXPECT_TRUE(prompts->calls().isEmpty());
    ASSERT_EQ(host.faults.size(), 1);
    // The fault's caption comes from language text 5, and its text contains the given phrase.
    EXPECT_EQ(host.faults[0].caption, GetLanguageText(5));
    EXPECT_TRUE(host.faults[0].text.contains(QStringLiteral("중간에 끊겨")));
    EXPECT_TRUE(host.dialogsShown.isEmpty());

    image.SetObjectBounds(1, 2, 3, 4);
    host.designerRevision = DesignerRevision::Album;
    EXPECT_THROW(image.LoadPicture(cut), PictureLoadError);
    EXPECT_TRUE(image.GetPicture() == before);
}

// Ending an in-place edit switches to mode 1 and refits, so a 100 × 100 box holding a 400 × 200
// picture becomes 100 × 50. An action the object does not know returns false.
TEST(Image, EndOfEditRefitsInProportion)
{
    PictureTestHost host;
    TVLImage image(&host);
    image.SetPicture(pngOf(400, 200));
    image.SetSizeMode(2);
    image.SetBoundsRect({10, 10, 110, 110});
    EXPECT_TRUE(image.Edit(EditAction::EndInPlace));
    EXPECT_EQ(image.SizeMode(), 1);
    EXPECT_EQ(pixelRect(image), (DeviceRect{10, 10, 110, 60}));
    EXPECT_FALSE(image.Edit(static_cast<EditAction>(7)));
}

// The working copy is always 800 pixels wide, with its height scaled and rounded: 300 becomes 600,
// 1201 × 0.5 = 600.5 becomes 600, and 1 × 8 becomes 8. It is saved as JPEG under a fixed name in
// the given folder. An empty or missing folder throws.
TEST(Image, AlbumWorkingCopyIs800PixelsWideInThePrivateFolder)
{
    QTemporaryDir source;
    QTemporaryDir temp;
    struct Case
    {
        QSize size;
        QSize copy;
    };
    const Case cases[] = {{{400, 300}, {800, 600}}, {{1600, 1201}, {800, 600}}, {{100, 1}, {800, 8}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size.width());
        const QString file = pngFile(source, QStringLiteral("p.png"), c.size.width(), c.size.height());
        // The same folder is reused for every row, so each copy overwrites the file from the row
        // before.
        const Picture copy = TVLImage::MakeWorkingCopy(file, temp.path());
        EXPECT_EQ(copy.kind(), PictureKind::Jpeg);
        EXPECT_EQ(copy.size(), c.copy);
        QFile written(temp.filePath(QStringLiteral("AddTempImage.jpg")));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), copy.bytes());
    }
    const QString file = pngFile(source, QStringLiteral("p.png"), 40, 30);
    EXPECT_THROW(TVLImage::MakeWorkingCopy(file, QString()), PictureLoadError);
    EXPECT_THROW(TVLImage::MakeWorkingCopy(file, temp.filePath(QStringLiteral("missing"))), PictureLoadError);

    // Creating a picture object in the album goes through the copy.
    ScriptedPictureFileDialog files;
    // In the album, creating from a 400 × 300 file yields the 800 × 600 working copy, and its file
    // filter starts with the album's own list of picture kinds.
    files.enqueue(pngFile(source, QStringLiteral("q.png"), 400, 300));
    PictureTestHost host;
    host.designerRevision = DesignerRevision::Album;
    host.tempFolder = temp.path();
    host.dialog = [](PictureDialogValues &) {};
    TVLImage image(&host);
    ASSERT_TRUE(image.Edit(EditAction::Create));
    EXPECT_EQ(image.GetPicture().size(), QSize(800, 600));
    EXPECT_TRUE(files.requests()[0].filter.startsWith(QLatin1String("All (*.gif *.jpg *.jpeg *.bmp *.ico)")));
}

TEST(Image, AlbumLoadsPicturesWhereItIsTold)
{
    QTemporaryDir dir;
    const QString file = pngFile(dir, QStringLiteral("p.png"), 300, 150);
    PictureTestHost host;
    host.shape = {10, 10, 60, 40};
    TVLImage image(&host);
    // A default rectangle, which LoadPictureAt fills in when it succeeds.
    DeviceRect bounds;
    // The photo-sheet designer has none of these operations.
    EXPECT_FALSE(image.LoadPicture(file));
    EXPECT_FALSE(image.LoadPictureAt(bounds, file));
    EXPECT_FALSE(image.SetPixelBounds({1, 2, 3, 4}));

    host.designerRevision = DesignerRevision::Album;
    // An empty path is refused before anything is loaded.
    EXPECT_FALSE(image.LoadPicture(QString()));
    EXPECT_TRUE(image.LoadPicture(file));
    // A plain load stretches the picture and does not mark the design as modified.
    EXPECT_EQ(image.SizeMode(), 2);
    EXPECT_EQ(host.modified, 0);

    // The album form takes a width and height rather than a second corner, which is why the result
    // is a 40 × 30 box starting at (−5, 8).
    EXPECT_TRUE(image.SetPixelBounds({-5, 8, 40, 30})); // left, top, width, height
    EXPECT_EQ(image.GetObjectBounds(), QRect(-5, 8, 40, 30));
    image.SetSizeMode(1);
    // Loading at a rectangle places an unplaced object in the 60 × 40 mm label box and fits the
    // 300 × 150 picture in proportion. It hands back the object's left and top with the picture's
    // pixel size in the last two fields, and re-renders the label once.
    ASSERT_TRUE(image.LoadPictureAt(bounds, file));
    // Unplaced, it took the label's box, then fitted it in proportion.
    const int w = image.MMToPixels(60);
    EXPECT_EQ(image.GetObjectBounds(), QRect(image.MMToPixels(10), image.MMToPixels(10), w, w / 2));
    EXPECT_EQ(bounds, (DeviceRect{image.Left(), image.Top(), 300, 150}));
    EXPECT_EQ(host.labelImages, 1);
}
