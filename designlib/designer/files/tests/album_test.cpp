// The album revision of the designer beside the photo-sheet one: the
// versions it writes and reads, its older-format details, and the
// operations the album program builds its pages with.

#include "designlib/designer/files/designpart.h"
#include "designlib/designer/files/sheetheader.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/designer/surface/paintbox.h"
#include "designlib/designer/surface/tests/streamtestdesign.h"
#include "designlib/designer/surface/tests/testsheets.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/records/objectrecords.h"
#include "designlib/objects/shapes.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/ui/scriptedprompter.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each revision's enum value is also that designer's own stream version; the tests compare it with
// ReadVersion.
constexpr auto kAlbum = DesignerRevision::Album;
constexpr auto kPhoto = DesignerRevision::PhotoSheet;

// A designer of either revision on a fresh library state, 96 dpi, zoom
// 100, with a visible 80 × 50 mm label shape and undo steps.
struct Design : StreamDesign
{
    explicit Design(DesignerRevision revision = kAlbum) : StreamDesign(revision)
    {
        // Ten undo levels give room for the UndoCount checks below.
        model.SetMaxUndoLevel(10);
    }
    TVLRect *rect(Extended left = 5, Extended top = 5) { return add(left, top); }
    // Each object made this way is 20 by 20, placed 5 in from the label shape's left and top, so
    // several of them overlap.
    TVLGraphic *make(TObjectType kind)
    {
        TVLGraphic *object = model.AddObject(model.CreateObject(kind));
        object->SetObjectBounds(model.Sheet().LeftMM() + 5, model.Sheet().TopMM() + 5, 20, 20);
        return object;
    }
    // Builds a standalone label and returns only its record bytes; the label is not added to the
    // design.
    QByteArray text(const QString &caption, TVLFontStyle style)
    {
        TVLLabel label(&model);
        label.SetCaption(caption);
        label.SetVLFontStyle(style);
        return item(label);
    }
    // Left, Top, Width and Height as one rectangle, used both for the expected bounds and for the
    // points the mouse tests send.
    QRect boundsOf(const TVLGraphic *o) const { return QRect(o->Left(), o->Top(), o->Width(), o->Height()); }
};

QString captionOf(const TVLGraphic *object)
{
    // A non-label object gives an empty string, which never equals an expected caption.
    const auto *label = dynamic_cast<const TVLLabel *>(object);
    // The caption with its style number appended, so a shade-styled label reads "사진2" when its
    // style byte survived and "사진0" when it did not.
    return label ? label->Caption() + QString::number(int(label->GetVLFontStyle())) : QString();
}

TEST(AlbumVersions, EveryWriterOfTheAlbumWrites400AndThePhotoSheet303)
{
    // Each word is the little-endian version: 9001 is 400, 2F01 is 303.
    for (const auto &[revision, word] : {std::pair{kAlbum, hex("9001")}, std::pair{kPhoto, hex("2F01")}}) {
        SCOPED_TRACE(int(revision));
        Design d(revision);
        EXPECT_EQ(designLibState().ReadVersion, static_cast<std::uint16_t>(revision));
        TVLRect *r = d.rect();
        d.model.SelectObject(r);
        // The whole-design writer and the selection writer must both open with the same word.
        EXPECT_EQ(d.write([&](ByteWriter &out) { d.model.WriteAllObjects(out); }).left(2), word);
        EXPECT_EQ(d.write([&](ByteWriter &out) { d.model.WriteSelection(out); }).left(2), word);

        // A design in one layout: byte 1, the sheet header, then the stream.
        d.model.LayoutMode = 1;
        // 302 is put in force just before saving, yet the part's stream still carries the
        // designer's own word.
        designLibState().ReadVersion = 302;
        const QByteArray part = d.write([&](ByteWriter &out) { SaveToStream(d.model, out); });
        // The header is written again on its own only to learn its length, so the word is looked
        // for at 1 plus that length.
        const QByteArray header =
            d.write([&](ByteWriter &out) { VLDFileStream::WriteSheetInfo(out, d.model); });
        EXPECT_EQ(part.mid(1 + header.size(), 2), word);

        // An explicit older version, then 0: the designer's own version again.
        d.model.SetStreamVersion(302);
        // 0 restores the designer's own version after an explicit older one.
        d.model.SetStreamVersion(0);
        EXPECT_EQ(designLibState().ReadVersion, static_cast<std::uint16_t>(revision));
        EXPECT_EQ(d.write([&](ByteWriter &out) { d.model.WriteAllObjects(out); }).left(2), word);
    }
}

TEST(AlbumVersions, LabelFilesCarryAWordByTheVersionInForce)
{
    Design d;
    TVLRect *own = d.rect(); // the page tag: the current label's own
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("label.$$$"));
    struct Case
    {
        std::uint16_t inForce;
        QByteArray word;
        std::uint16_t after;
    };
    // Below 300 (an older design opened) the file is still in the current
    // layout, and the older version stays in force for the design's other
    // files.
    for (const Case &c : {Case{302, {}, 302}, Case{303, hex("9001"), 400}, Case{420, hex("9001"), 400},
                          Case{250, hex("9001"), 250}}) {
        SCOPED_TRACE(c.inForce);
        // The expected record is built at 400 when a word is expected, else at the version in
        // force, to match the layout SaveObjectsToFile uses.
        designLibState().ReadVersion = c.word.isEmpty() ? c.inForce : 400;
        const QByteArray record = d.item(*own);
        designLibState().ReadVersion = c.inForce;
        ASSERT_TRUE(d.model.SaveObjectsToFile(file, -2));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Compared as hex strings so a mismatch prints readable bytes.
        EXPECT_EQ(f.readAll().toHex().toStdString(), (c.word + record).toHex().toStdString());
        // Traced: 303 and 420 leave 400 in force after the save, while 302 and 250 keep their own.
        EXPECT_EQ(designLibState().ReadVersion, c.after);
    }
}

TEST(AlbumVersions, StreamsAreReadWithTheVersionTheCallerChose)
{
    // Album text records carry their style byte from 303 on: a record read
    // with the wrong version loses its text or takes its style for a type.
    struct Case
    {
        std::uint16_t writtenAt;
        const char *word;
        int chosen;
    };
    for (const Case &c :
         {Case{303, "2F01", 400}, Case{400, "9001", 303}, Case{301, "", 301}, Case{302, "", 302}}) {
        SCOPED_TRACE(c.writtenAt);
        Design d;
        designLibState().ReadVersion = c.writtenAt;
        // The first record is shade-styled, the second unstyled, so each can be checked by its
        // appended style number.
        const QByteArray stream = hex(c.word) + d.text(QStringLiteral("사진"), TVLFontStyle::vlfsShade) +
                                  d.text(QStringLiteral("액자"), TVLFontStyle::vlfsNone);
        d.model.SetStreamVersion(c.chosen);
        ByteReader in(stream);
        const QList<TVLGraphic *> read = d.model.ReadObjects(in, false);
        EXPECT_EQ(designLibState().ReadVersion, c.chosen);
        ASSERT_EQ(read.size(), 2);
        const bool styled = c.writtenAt >= 303;
        EXPECT_EQ(captionOf(read[0]), QStringLiteral("사진") + QString::number(styled ? 2 : 0));

        ByteReader again(stream);
        std::vector<std::unique_ptr<TVLGraphic>> list;
        // The same bytes through the list reader must leave the same version in force and read the
        // second record with style 0.
        d.model.ReadObjectList(again, list);
        EXPECT_EQ(designLibState().ReadVersion, c.chosen);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(captionOf(list[1].get()), QStringLiteral("액자0"));
    }
}

TEST(AlbumVersions, APerLabelDesignOf302SurvivesTwoSavesAndAReload)
{
    Design d;
    ASSERT_EQ(d.model.SetSheetInfo(twoByTwo()), SheetInfoFault::None);
    d.model.Sheet().SetVisible(true);
    // Both the layout mode and the forced mode are 5, so the design is saved and reloaded label by
    // label.
    d.model.LayoutMode = d.model.ForcedLayoutMode = 5;
    // Labels edited while a 302 design is in force: their files carry no
    // version word and text records without a style byte.
    d.model.SetStreamVersion(302);
    const QStringList captions = {QStringLiteral("하나"), QStringLiteral("둘"), QStringLiteral("셋")};
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(d.model.SwitchToLabel(n));
        TVLGraphic *label = d.make(TObjectType::otLabel);
        static_cast<TVLLabel *>(label)->SetCaption(captions[n - 1]);
        static_cast<TVLLabel *>(label)->SetVLFontStyle(TVLFontStyle::vlfsShade);
        // Each label object is tagged with the page it was made on.
        label->SetLabelNo(d.model.PageTag);
    }
    ASSERT_TRUE(d.model.SwitchToLabel(1));

    QByteArray part;
    for (int save = 0; save < 2; ++save) {
        // Cleared each round so only the second save's bytes are reloaded.
        part.clear();
        ByteWriter out(&part);
        ASSERT_FALSE(SaveToStream(d.model, out).isEmpty());
    }
    // After the saves the design's stream version has moved up from 302 to 400.
    EXPECT_EQ(d.model.StreamVersion, 400);

    Design reloaded;
    ASSERT_EQ(reloaded.model.SetSheetInfo(twoByTwo()), SheetInfoFault::None);
    reloaded.model.ForcedLayoutMode = 5;
    // The guard records any prompt; the design must reload without asking anything.
    ScriptedPrompterGuard prompter;
    ByteReader in(part);
    LoadFromStream(reloaded.model, in, 400);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const auto objects = reloaded.model.LoadLabelObjectList(n, false);
        ASSERT_EQ(objects.size(), 1u);
        // The 302 files never held the style; nothing else was lost.
        EXPECT_EQ(captionOf(objects[0].get()), captions[n - 1] + QStringLiteral("0"));
    }
    EXPECT_TRUE(prompter->calls().isEmpty());
}

TEST(AlbumOlderFormats, OldTypeCodesMapByTheOlderLayoutsVersion)
{
    struct Case
    {
        int code, from222, before222;
    };
    // Read from the table: before 222, 13 and 21 move up by one; from 222 on, 22 to 24 rotate;
    // every code from 25 to 127 ends at 24; the high bit is dropped, so 141 maps like 13 and 128
    // like 0.
    const Case cases[] = {{0, 0, 0},     {12, 12, 12},       {13, 13, 14}, {21, 21, 22},
                          {22, 24, 24},  {23, 22, 23},       {24, 23, 24}, {25, 24, 24},
                          {127, 24, 24}, {128 + 13, 13, 14}, {128, 0, 0}};
    for (const Case &c : cases) {
        const auto code = static_cast<std::uint8_t>(c.code);
        EXPECT_EQ(TVLDesignerModel::MapOldTypeCode(code, 222), c.from222) << c.code;
        EXPECT_EQ(TVLDesignerModel::MapOldTypeCode(code, 230), c.from222) << c.code;
        EXPECT_EQ(TVLDesignerModel::MapOldTypeCode(code, 220), c.before222) << c.code;
        // With no version given, the mapping is the one from 222 on.
        EXPECT_EQ(TVLDesignerModel::MapOldTypeCode(code), c.from222) << c.code; // the photo sheet's
    }
}

TEST(AlbumOlderFormats, Byte19IsAGroupOnlyInThePhotoSheetsOldStreams)
{
    for (const DesignerRevision revision : {kPhoto, kAlbum}) {
        SCOPED_TRACE(int(revision));
        Design d(revision);
        Design source(revision);
        // After one rectangle record comes byte 19 with four zero bytes: the photo sheet reads it
        // as a group marker, the album throws on it.
        const QByteArray stream = hex("DE00") + source.item(*source.rect()) + hex("13 00000000");
        ByteReader in(stream);
        if (revision == kPhoto)
            EXPECT_EQ(d.model.ReadObjectsOld(in, false).size(), 1);
        else
            EXPECT_THROW(d.model.ReadObjectsOld(in, false), RecordReadError);
        // Either way the rectangle read before that byte stays on the designer.
        EXPECT_EQ(d.model.ObjectCount(), 1);
    }
}

TEST(AlbumOlderFormats, TheOldListReaderAsksOnlyAboveTheDesignersOwnVersion)
{
    struct Case
    {
        DesignerRevision revision;
        const char *word;
        bool asks;
    };
    // 9101 is 401 and 3001 is 304, each one above that revision's own version, so only they
    // prompt.
    for (const Case &c : {Case{kAlbum, "9001", false}, Case{kAlbum, "9101", true},
                          Case{kPhoto, "2F01", false}, Case{kPhoto, "3001", true}}) {
        SCOPED_TRACE(c.word);
        Design d(c.revision);
        ScriptedPrompterGuard prompter;
        // A No is queued so a prompt would be declined; the test counts prompts, not what follows.
        prompter->enqueue(Prompter::Answer::No);
        ByteReader in(hex(c.word));
        std::vector<std::unique_ptr<TVLGraphic>> list;
        d.model.ReadObjectListOld(in, list);
        EXPECT_EQ(prompter->calls().size(), c.asks ? 1 : 0);
    }
}

TEST(AlbumDesigner, OrientationAppliesWithoutTheProgramsTag)
{
    for (const DesignerRevision revision : {kPhoto, kAlbum}) {
        SCOPED_TRACE(int(revision));
        Design d(revision);
        TVLSheetInfo info = twoByTwo(); // 50 × 30 mm labels
        ASSERT_EQ(d.model.SetSheetInfo(info), SheetInfoFault::None);
        d.model.Tag = 0;
        d.model.SetOrientation(1);
        // Only the album applies the orientation with Tag 0; its 50 × 30 mm label then becomes 30
        // wide and 50 high.
        const bool applied = revision == kAlbum;
        EXPECT_EQ(d.model.Orientation, applied ? 1 : 0);
        if (applied) {
            EXPECT_EQ(d.model.Sheet().WidthMM(), 30);
            EXPECT_EQ(d.model.Sheet().HeightMM(), 50);
        }
    }
}

TEST(AlbumDesigner, DeletingNotifiesAgainOnceTheLabelImageShowsIt)
{
    for (const DesignerRevision revision : {kPhoto, kAlbum}) {
        SCOPED_TRACE(int(revision));
        Design d(revision);
        ASSERT_EQ(d.model.SetSheetInfo(twoByTwo()), SheetInfoFault::None);
        d.model.Sheet().SetVisible(true);
        // The image box is sized so a label image can be rendered and compared.
        d.model.SetImageBoxSize(200, 200);
        TVLRect *r = d.rect(10, 10);
        r->SetBrush({clRed, BrushStyle::Solid});
        d.model.RenderCurrentLabelImage();
        const QImage before = d.model.LabelImage(d.model.CurrentLabel);
        ASSERT_FALSE(before.isNull());
        QList<QImage> seen;
        QObject::connect(&d.model, &TVLDesignerModel::ChangeModified,
                         [&] { seen.append(d.model.LabelImage(d.model.CurrentLabel)); });
        d.model.SelectObject(r);
        d.model.DeleteSelection();
        // The album notifies a second time after re-rendering, so seen[1] no longer shows the
        // rectangle; the photo sheet notifies once, while the old image still shows it.
        ASSERT_EQ(seen.size(), revision == kAlbum ? 2 : 1);
        EXPECT_EQ(seen[0], before);
        if (revision == kAlbum)
            EXPECT_NE(seen[1], before);
    }
}

TEST(AlbumDesigner, MovingAndResizingNotifyAgainAfterTheImage)
{
    for (const DesignerRevision revision : {kPhoto, kAlbum}) {
        SCOPED_TRACE(int(revision));
        Design d(revision);
        TVLRect *r = d.rect(10, 10);
        d.model.SelectObject(r);
        QSignalSpy modified(&d.model, &TVLDesignerModel::ChangeModified);
        const QPoint inside = d.boundsOf(r).center();
        auto send = [&](DesignerMouseAction action, QPoint p) {
            d.model.HandleMouse(action, p, Qt::LeftButton, {}, TObjectType::otDesigner);
        };
        send(DesignerMouseAction::Down, inside);
        send(DesignerMouseAction::Move, inside + QPoint(10, 5));
        // A press, a drag of 10 by 5 and a release: one move of the selected rectangle.
        send(DesignerMouseAction::Up, inside + QPoint(10, 5));
        EXPECT_EQ(modified.count(), revision == kAlbum ? 2 : 1);

        modified.clear();
        // The bottom-right handle of the first handle set, which belongs to the selected
        // rectangle.
        TGrabHandle *handle = &d.model.HandlesAt(0)->Handle(THandlePosition::BottomRight);
        const QPoint corner = d.boundsOf(r).bottomRight();
        d.model.HandleGrabMouseDown(*handle, Qt::LeftButton, {}, corner.x(), corner.y());
        d.model.HandleGrabMouseMove(*handle, {}, corner.x() + 8, corner.y() + 8);
        // A resize by 8 by 8 counts the same way as the move.
        d.model.HandleGrabMouseUp(*handle, Qt::LeftButton, {}, corner.x() + 8, corner.y() + 8);
        EXPECT_EQ(modified.count(), revision == kAlbum ? 2 : 1);
    }
}

// Picture files of the album tests.
struct Pictures
{
    // The file lives in dir and goes when the Pictures value is destroyed.
    QString make(const char *name, int w, int h)
    {
        const QString file = dir.filePath(QString::fromLatin1(name));
        samplepictures::filled(w, h, Qt::darkGreen).save(file);
        return file;
    }
    QTemporaryDir dir;
};

TEST(AlbumDesigner, CentredPicturesAre60MillimetresOnTheirLongerSide)
{
    Pictures pictures;
    const QString wide = pictures.make("wide.jpg", 4000, 3000);
    const QString tall = pictures.make("tall.jpg", 3000, 4000);
    const QString square = pictures.make("square.png", 500, 500);
    struct Case
    {
        const QString &file;
        int w, h;
        TObjectType kind;
        QRect expected; // relative to the label shape's paint box: dx, dy from centred, w, h
    };
    // 60 mm at 96 dpi are 227 pixels; the other side Round(227 / 4000 × 3000)
    // = 170.  The longer side starts one pixel before the centre and keeps
    // all of its 227 pixels.
    const Case cases[] = {
        {wide, 4000, 3000, TObjectType::otImage, QRect(-1, 0, 227, 170)},
        {tall, 3000, 4000, TObjectType::otImage, QRect(0, -1, 170, 227)},
        {square, 500, 500, TObjectType::otClipArt, QRect(0, 0, 227, 227)},
    };
    // Each case runs unscrolled and scrolled; the paint box bounds are taken after scrolling, so
    // the expected place follows them.
    for (const QPoint scroll : {QPoint(0, 0), QPoint(37, 21)}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " scrolled " << scroll.x());
            Design d;
            d.model.ScrollChanged(scroll);
            ASSERT_EQ(d.model.UnitsToPixels(60), 227);
            const QRect box = TVLPaintBox(d.model).ClientBounds();
            TVLGraphic *object = d.model.AddCenteredObject(c.kind, c.file);
            ASSERT_TRUE(object);
            // The longer side of the box is 227 and the shorter the expected size, e.g. wide gives
            // 227 × 170, centred at box.left() + (box.width() − 227) / 2.
            const int boxW = c.w >= c.h ? 227 : c.expected.width();
            const int boxH = c.h >= c.w ? 227 : c.expected.height();
            const QPoint centred(box.left() + (box.width() - boxW) / 2,
                                 box.top() + (box.height() - boxH) / 2);
            EXPECT_EQ(d.boundsOf(object),
                      QRect(centred + c.expected.topLeft(), QSize(c.expected.width(), c.expected.height())));
            // Both kinds make an image object; only clip art sets its ClipArt flag.
            EXPECT_EQ(static_cast<TVLImage *>(object)->ClipArt(), c.kind == TObjectType::otClipArt);
            EXPECT_EQ(d.model.Selection(), QList<DesignItem>{object});
            EXPECT_TRUE(d.model.Modified());
            // Placing a picture is a single undo step.
            EXPECT_EQ(d.model.UndoCount(), 1);
        }
    }
}

TEST(AlbumDesigner, APictureThatCannotBePlacedChangesNothing)
{
    Pictures pictures;
    const QString photo = pictures.make("photo.png", 40, 30);
    QFile notAPicture(pictures.dir.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture");
    notAPicture.close();
    struct Case
    {
        TObjectType kind;
        QString file;
    };
    const Case cases[] = {
        {TObjectType::otImage, pictures.dir.filePath(QStringLiteral("missing.png"))},
        {TObjectType::otClipArt, notAPicture.fileName()},
        {TObjectType::otImage, QString()},
        {TObjectType::ot2DBarcode, photo}, // a kind that makes no object
        {TObjectType::otRect, photo},      // a kind without a picture size
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.file.toStdString());
        Design d;
        TVLRect *kept = d.rect();
        d.model.SelectObject(kept);
        // Modified is cleared first so any change made by a failed call would show.
        d.model.SetModified(false);
        EXPECT_EQ(d.model.AddCenteredObject(c.kind, c.file), nullptr);
        // The rectangle kind is skipped here because from a file it takes a client rectangle and
        // is made (see the next test).
        if (c.kind != TObjectType::otRect)
            EXPECT_EQ(d.model.AddObjectFromFile(c.kind, c.file, {1, 2, 30, 20}), nullptr);
        EXPECT_EQ(d.model.ObjectCount(), 1);
        EXPECT_EQ(d.model.Selection(), QList<DesignItem>{kept});
        EXPECT_FALSE(d.model.Modified());
        EXPECT_EQ(d.model.UndoCount(), 0);
    }
}

TEST(AlbumDesigner, ObjectsFromFilesTakeTheirBoxByKind)
{
    Pictures pictures;
    const QString frame = pictures.make("frame.png", 60, 40);
    Design d;
    d.model.ScrollChanged({15, 10});
    // Pictures: left, top, width and height as given, no scroll added.
    TVLGraphic *picture = d.model.AddObjectFromFile(TObjectType::otClipArt, frame, {12, 8, 90, 60});
    ASSERT_TRUE(picture);
    EXPECT_EQ(d.boundsOf(picture).size(), QSize(90, 60));
    // The scroll of 15 by 10 is not added: the left is exactly 12 pixels in millimetres.
    EXPECT_EQ(picture->ObjectLeftMM(), picture->PixelsToMM(12));
    EXPECT_FALSE(static_cast<TVLImage *>(picture)->GetPicture().isEmpty());
    // Other kinds: a client rectangle, left, top, right and bottom.
    TVLGraphic *shape = d.model.AddObjectFromFile(TObjectType::otRect, frame, {12, 8, 90, 60});
    ASSERT_TRUE(shape);
    // {12, 8, 90, 60} as left, top, right, bottom gives 78 by 52.
    EXPECT_EQ(d.boundsOf(shape), QRect(12, 8, 78, 52));
    EXPECT_EQ(d.model.Selection(), QList<DesignItem>{shape});
    // One undo step for each object made.
    EXPECT_EQ(d.model.UndoCount(), 2);
    EXPECT_TRUE(d.model.Modified());
}

TEST(AlbumDesigner, ClipArtSelectionTakesTheFreeFrameAndTheGroupOfTheOther)
{
    Design d;
    TVLGraphic *photo = d.make(TObjectType::otImage);
    d.make(TObjectType::otWordArt);
    TVLGraphic *grouped = d.make(TObjectType::otClipArt);
    TVLGraphic *free = d.make(TObjectType::otClipArt);
    d.model.SelectObject(photo);
    d.model.SelectObject(grouped);
    d.model.GroupSelection();
    TGroupInfo *group = d.model.Groups().FindTopGroup(grouped);
    ASSERT_TRUE(group);
    d.model.ClearSelection();

    QSignalSpy changes(&d.model, &TVLDesignerModel::AfterSelectedChange);
    // Expected: the group that holds both the photo and the grouped frame, plus the free frame;
    // the word art and the ungrouped photo alone are never taken.
    d.model.SelectClipArtObjects();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(d.model.Selection(), (QList<DesignItem>{group, free}));
    EXPECT_EQ(d.model.HandleCount(), 2);
}

TEST(AlbumDesigner, DeletingClipArtTakesOnlyTheFramesInOneUndoStep)
{
    Design d;
    TVLGraphic *photo = d.make(TObjectType::otImage);
    TVLGraphic *words = d.make(TObjectType::otWordArt);
    TVLGraphic *grouped = d.make(TObjectType::otClipArt);
    d.make(TObjectType::otClipArt);
    d.model.SelectObject(photo);
    d.model.SelectObject(grouped);
    d.model.GroupSelection();
    TGroupInfo *group = d.model.Groups().FindTopGroup(photo);
    ASSERT_TRUE(group);
    d.model.SetModified(false);
    const int steps = d.model.UndoCount(); // grouping is a step of its own

    // The frame inside the group goes, the photo beside it stays grouped.
    EXPECT_EQ(d.model.DeleteClipArtObjects(), 2);
    EXPECT_EQ(d.model.Objects(), (QList<TVLGraphic *>{photo, words}));
    EXPECT_EQ(d.model.Groups().FindTopGroup(photo), group);
    EXPECT_EQ(group->GetObjects(), QList<TVLGraphic *>{photo});
    EXPECT_TRUE(d.model.Modified());
    EXPECT_EQ(d.model.UndoCount(), steps + 1);

    // One undo brings both frames back, and nothing else twice.
    d.model.Undo();
    EXPECT_EQ(d.model.ObjectCount(), 4);
    int frames = 0;
    // Clip-art objects report otImage and are told apart from the photo only by ClipArt().
    for (TVLGraphic *object : d.model.Objects())
        frames += object->ObjectType() == TObjectType::otImage && static_cast<TVLImage *>(object)->ClipArt();
    EXPECT_EQ(frames, 2);

    // Nothing to delete: no step, nothing modified.
    Design empty;
    empty.make(TObjectType::otImage);
    empty.model.SetModified(false);
    EXPECT_EQ(empty.model.DeleteClipArtObjects(), 0);
    EXPECT_EQ(empty.model.UndoCount(), 0);
    EXPECT_FALSE(empty.model.Modified());
}

TEST(AlbumDesigner, AClipFileHoldsTheSelectionAndAFailedSaveKeepsTheOldFile)
{
    Design d;
    TVLRect *a = d.rect(5, 5);
    d.rect(30, 5);
    TVLRect *b = d.rect(60, 5);
    d.model.SelectObject(a);
    d.model.SelectObject(b);
    d.model.GroupSelection();
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("frame.clp"));
    ASSERT_TRUE(d.model.SaveSelectionToFile(clip));

    Design reader;
    // The clip file is read back into a second designer, which must see both rectangles and their
    // group.
    ASSERT_TRUE(reader.model.LoadObjectsFromFile(clip, true));
    ASSERT_EQ(reader.model.ObjectCount(), 2);
    EXPECT_EQ(reader.model.Objects()[0]->ObjectLeftMM(), a->ObjectLeftMM());
    EXPECT_EQ(reader.model.Objects()[1]->ObjectLeftMM(), b->ObjectLeftMM());
    EXPECT_EQ(reader.model.Groups().Count(), 1);

    // A selection that cannot be written whole (an object of no kind has
    // no record): false, and the clip file stays as it was.
    QFile kept(clip);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray before = kept.readAll();
    kept.close();
    d.model.ClearSelection();
    // A plain object with no kind is selected alone, so the write fails before the file is
    // replaced.
    d.model.SelectObject(d.model.AddObject(std::make_unique<TVLGraphic>()));
    EXPECT_FALSE(d.model.SaveSelectionToFile(clip));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);
    // A path inside a missing folder also gives false.
    EXPECT_FALSE(d.model.SaveSelectionToFile(dir.filePath(QStringLiteral("no/such/folder.clp"))));
}

TEST(AlbumDesigner, APhotoSheetDesignerAfterAnAlbumOneWrites303Again)
{
    Design album;
    album.rect();
    // Writing from the album designer leaves 400 in force.
    album.write([&](ByteWriter &out) { album.model.WriteAllObjects(out); });
    TVLDesignerModel photo;
    EXPECT_EQ(designLibState().ReadVersion, 303);
    QByteArray bytes;
    ByteWriter out(&bytes);
    photo.WriteAllObjects(out);
    // A designer built with no revision argument puts 303 back in force, and with no objects its
    // stream is only the word.
    EXPECT_EQ(bytes, hex("2F01"));
}

} // namespace
