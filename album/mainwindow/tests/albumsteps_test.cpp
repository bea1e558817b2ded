// The album's steps through the real window: photos put into the slots of
// step 2, the pages of step 3 with their cells, the print step's turns of
// the middle column and the way back.
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/tests/albumenv.h"
#include "album/albumfile/workingini.h"
#include "album/albumfile/workingphoto.h"
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "album/smallwindows/formwidgets.h"
#include "album/smallwindows/smallwindows.h"
#include "albumwindowfixture.h"
#include "appkit/common/colorselectpanel.h"
#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/wordart.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "platform/core/inifile.h"
#include "platform/core/savefile.h"
#include "platform/graphics/tests/samplemetafiles.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/qtedge.h"
#include "platform/testmain/fulldisk.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QFileSystemModel>
#include <QFontComboBox>
#include <QImageReader>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// The luminance table of a JPEG's first DQT segment (zig-zag order).
QList<int> lumaTable(const QByteArray &jpeg)
{
    const qsizetype at = jpeg.indexOf("\xFF\xDB");
    if (at < 0 || at + 5 + 64 > jpeg.size())
        return {};
    QList<int> table;
    for (int i = 0; i < 64; ++i)
        table.append(static_cast<unsigned char>(jpeg[at + 5 + i]));
    return table;
}

// The standard luminance table scaled for a quality, as every libjpeg
// writer scales it.
QList<int> lumaTableFor(int quality)
{
    static const int base[64] = {16, 11, 12,  14,  12,  10, 16, 14,  13,  14,  18,  17,  16, 19,  24,  40,
                                 26, 24, 22,  22,  24,  49, 35, 37,  29,  40,  58,  51,  61, 60,  57,  51,
                                 56, 55, 64,  72,  92,  78, 64, 68,  87,  69,  55,  56,  80, 109, 81,  87,
                                 95, 98, 103, 104, 103, 62, 77, 113, 121, 112, 100, 120, 92, 101, 103, 99};
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    QList<int> table;
    for (int v : base)
        table.append(std::clamp((v * scale + 50) / 100, 1, 255));
    return table;
}

class AlbumStepsTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumStepsTest()
    {
        openWindow();
        toPhotoStep();
    }
    ~AlbumStepsTest() override { closeWindow(); }
    // A JPEG of the size: red on its left half, blue on its right.
    QString photo(const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter(&image).fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
        const QString path = photoDir() + u'/' + name;
        EXPECT_TRUE(image.save(path, "JPEG", 95));
        showPhotos();
        return path;
    }
    void add(const QString &name)
    {
        selectPhoto(name);
        click(w->PhotoStep().btnSelectImageAdd2);
    }
    // A file dragged onto a widget as the window system delivers it: enter,
    // a move, the drop, each through the application.  True when the drop
    // was taken.
    static bool drop(QWidget *target, const QString &file)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        const QPointF at = QRectF(target->rect()).center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dropped);
        return dropped.isAccepted();
    }
    int markedSlot() const
    {
        for (int k = 1; k <= 12; ++k)
            if (w->PhotoStep().pnAddImage[static_cast<std::size_t>(k - 1)]->property("Marked").toBool())
                return k;
        return 0;
    }
    QString pageEntry(int k) const
    {
        return IniFile(w->AlbumDir + kWorkingIniName).readString(QStringLiteral("Page"), QString::number(k));
    }
    QStringList texts()
    {
        QStringList out;
        for (const auto &call : prompts.prompter().calls())
            out.append(call.text);
        return out;
    }
    // The objects of label n of the page designer, as stored or on the
    // surface when it is the current one.
    std::vector<std::unique_ptr<TVLGraphic>> stored(int n)
    {
        TVLDesignerModel &m = w->DesignStep().vlPgDesigner->Model();
        m.SaveCurrentLabel();
        return m.LoadLabelObjectList(n, false);
    }

    ScriptedPrompterGuard prompts;
};

TEST_F(AlbumStepsTest, WorkingPhotosAre800PixelsWideAtQuality90)
{
    struct Case
    {
        int width, height, expectedHeight;
    };
    // 266.4 rounds down; 600.5 goes to the even 600; narrow photos grow.
    const Case cases[] = {{400, 300, 600}, {1000, 333, 266}, {1600, 1201, 600}};
    int slot = 1;
    for (const Case &c : cases) {
        const QString name = QStringLiteral("p%1x%2.jpg").arg(c.width).arg(c.height);
        photo(name, c.width, c.height);
        add(name);
        const QString working = w->TempDir + QString::number(slot) + QStringLiteral(".jpg");
        QImageReader reader(working);
        EXPECT_EQ(reader.format(), "jpeg") << name.toStdString();
        EXPECT_EQ(reader.size(), QSize(800, c.expectedHeight)) << name.toStdString();
        EXPECT_EQ(lumaTable(readAll(working)), lumaTableFor(90)) << name.toStdString();
        EXPECT_FALSE(reader.read().isNull());
        EXPECT_EQ(pageEntry(slot), photoDir() + u'/' + name);
        EXPECT_FALSE(w->PhotoStep().imgPgAdd[static_cast<std::size_t>(slot - 1)]->Picture().isNull());
        ++slot;
    }
    // Slots 1 to 3 filled one after another: slot 4 is next.
    EXPECT_EQ(markedSlot(), 4);
    EXPECT_TRUE(w->PhotoStep().btnSelectImageDelete2->isEnabled());
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
}

TEST_F(AlbumStepsTest, AllSlotsFilledMarksTheFirstAndAnUnreadableFileLeavesItsSlotAsItWas)
{
    photo(QStringLiteral("a.jpg"), 120, 90);
    for (int k = 1; k <= 12; ++k)
        add(QStringLiteral("a.jpg"));
    EXPECT_EQ(markedSlot(), 1);
    const QImage earlier = w->PhotoStep().imgPgAdd[0]->Picture();

    // Text named like a photo: said, and slot 1 keeps its photo, marked.
    writeAll(photoDir() + QStringLiteral("/.jpg"), "no picture here\n");
    showPhotos();
    add(QStringLiteral(".jpg"));
    EXPECT_EQ(texts().size(), 1);
    EXPECT_EQ(pageEntry(1), photoDir() + QStringLiteral("/a.jpg"));
    EXPECT_EQ(w->PhotoStep().imgPgAdd[0]->Picture(), earlier);
    EXPECT_EQ(markedSlot(), 1);

    // A strip one pixel wide would make an 800 × 80000 photo: refused.
    photo(QStringLiteral("strip.png"), 1, 100);
    add(QStringLiteral("strip.png"));
    EXPECT_EQ(texts().size(), 2);
    EXPECT_EQ(pageEntry(1), photoDir() + QStringLiteral("/a.jpg"));
    EXPECT_EQ(markedSlot(), 1);

    // A drop fills the slot it lands on, marked or not; the cover takes
    // none.  The dragged item is the list's chosen one, whatever the drag
    // carries.
    selectPhoto(QStringLiteral("a.jpg"));
    w->PhotoStep().MarkSlot(5);
    EXPECT_TRUE(drop(w->PhotoStep().imgPgAdd[0], env.path(QStringLiteral("elsewhere.jpg"))));
    EXPECT_TRUE(drop(w->PhotoStep().imgCvAdd1, photoDir() + QStringLiteral("/a.jpg")));
    EXPECT_EQ(pageEntry(1), photoDir() + QStringLiteral("/a.jpg"));
    EXPECT_FALSE(w->PhotoStep().imgPgAdd[0]->Picture().isNull());
    EXPECT_TRUE(IniFile(w->AlbumDir + kWorkingIniName)
                    .readString(QStringLiteral("Cover"), QStringLiteral("1"))
                    .isEmpty());

    // Delete acts on the marked slot only.
    w->PhotoStep().MarkSlot(2);
    click(w->PhotoStep().btnSelectImageDelete2);
    EXPECT_TRUE(pageEntry(2).isEmpty());
    EXPECT_TRUE(w->PhotoStep().imgPgAdd[1]->Picture().isNull());
    EXPECT_FALSE(pageEntry(3).isEmpty());
}

TEST_F(AlbumStepsTest, PhotosLandOnTheirPagesAndTheCellsFollowEachEdit)
{
    photo(QStringLiteral("a.jpg"), 400, 300);
    for (int k = 1; k <= 12; ++k)
        add(QStringLiteral("a.jpg"));
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);

    TVLDesignerModel &pages = w->DesignStep().vlPgDesigner->Model();
    EXPECT_EQ(pages.GetLabelWidth(), 60);
    EXPECT_EQ(pages.GetLabelHeight(), 60);
    EXPECT_EQ(w->DesignStep().vlCvDesigner->Model().GetLabelWidth(), 109);
    EXPECT_EQ(w->DesignStep().vlCvDesigner->Model().GetLabelHeight(), 193);
    EXPECT_EQ(w->DesignStep().PageThumbDesigner(1)->GetLabelWidth(), 42);
    EXPECT_EQ(w->DesignStep().PageThumbDesigner(1)->GetLabelHeight(), 42);
    EXPECT_EQ(pages.CurrentLabel, 1);
    EXPECT_EQ(w->DesignStep().shpLbl[0]->PenColor(), clRed);

    for (int label = 1; label <= 12; ++label) {
        const auto objects = stored(label);
        ASSERT_EQ(objects.size(), 1u) << label;
        EXPECT_NE(dynamic_cast<TVLImage *>(objects.front().get()), nullptr);
    }
    // A cell's picture covers the cell's label: page 1's photo fills its
    // width, its red half on the left and its blue half on the right.
    TVLDesignerModel &thumb = *w->DesignStep().PageThumbDesigner(1);
    const QImage cell = thumb.LabelImage(1);
    EXPECT_NEAR(cell.width(), thumb.GetLabelWidth() * thumb.ImageScale(), 1.0);
    EXPECT_NEAR(cell.height(), thumb.GetLabelHeight() * thumb.ImageScale(), 1.0);
    const QRgb left = cell.pixel(cell.width() / 4, cell.height() / 2);
    const QRgb right = cell.pixel(cell.width() * 3 / 4, cell.height() / 2);
    EXPECT_GT(qRed(left), 200);
    EXPECT_LT(qBlue(left), 60);
    EXPECT_GT(qBlue(right), 200);
    EXPECT_LT(qRed(right), 60);
    // Page 5 on label 11, page 8 on label 2: the table both ways.
    EXPECT_EQ(kPageLabels[4], 11);
    EXPECT_EQ(kPageLabels[7], 2);
    EXPECT_EQ(PageOfLabel(11), 5);
    EXPECT_EQ(PageOfLabel(2), 8);

    // Frame 5 opens label 11 and turns red alone.
    click(w->DesignStep().shpLbl[4]);
    EXPECT_EQ(pages.CurrentLabel, 11);
    EXPECT_EQ(w->DesignStep().CurrentLabel(), 11);
    EXPECT_EQ(w->DesignStep().shpLbl[4]->PenColor(), clRed);
    EXPECT_EQ(w->DesignStep().shpLbl[0]->PenColor(), clBlack);

    // An edit on label 2 (page 8) repaints cell 8 with the label's picture.
    click(w->DesignStep().shpLbl[7]);
    ASSERT_EQ(pages.CurrentLabel, 2);
    const QImage before = w->DesignStep().PageThumbDesigner(8)->LabelImage(1);
    pages.SelectAll();
    pages.DeleteSelection();
    const QImage after = w->DesignStep().PageThumbDesigner(8)->LabelImage(1);
    EXPECT_FALSE(after.isNull());
    EXPECT_NE(after, before);
    EXPECT_EQ(after, pages.LabelImage(2));
    keepGrab(w->grab().toImage(), QStringLiteral("step3"));
}

TEST_F(AlbumStepsTest, PrevWithAFailedSaveKeepsTheDesignStep)
{
    photo(QStringLiteral("a.jpg"), 400, 300);
    add(QStringLiteral("a.jpg"));
    w->FileName = w->DesignDir + QStringLiteral("새 디자인.mfb");
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    TVLDesignerModel &pages = w->DesignStep().vlPgDesigner->Model();
    const int objects = pages.ObjectCount();
    ASSERT_EQ(objects, 1);

    // Yes, and the save dialog cancelled: nothing stored, nothing cleared.
    prompts->enqueue(Prompter::Answer::Yes);
    click(w->btnPrev);
    EXPECT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    EXPECT_EQ(pages.ObjectCount(), objects);
    // Cancel keeps it too; No goes back with the photos in their slots.
    prompts->enqueue(Prompter::Answer::Cancel);
    click(w->btnPrev);
    EXPECT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    prompts->enqueue(Prompter::Answer::No);
    click(w->btnPrev);
    EXPECT_EQ(w->pgMain->currentWidget(), w->tbStep2);
    EXPECT_EQ(pages.ObjectCount(), 0);
    EXPECT_FALSE(pageEntry(1).isEmpty());
    EXPECT_FALSE(w->btnPrev->isEnabled());
    keepGrab(w->grab().toImage(), QStringLiteral("step2"));
}

TEST_F(AlbumStepsTest, PhotosGoneBeforeTheDesignStepAreNamedAndTheCoverIsKeptAtAdd)
{
    photo(QStringLiteral("a.jpg"), 400, 300);
    const QString second = photo(QStringLiteral("b.jpg"), 400, 300);
    const QString cover = photo(QStringLiteral("cover.jpg"), 300, 400);
    add(QStringLiteral("a.jpg"));
    add(QStringLiteral("b.jpg"));
    selectPhoto(QStringLiteral("cover.jpg"));
    click(w->PhotoStep().btnSelectImageAdd1);
    ASSERT_FALSE(w->PhotoStep().imgCvAdd1->Picture().isNull());
    ASSERT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();

    // The card with the cover photo is taken out; page 2's working photo
    // is lost from the temporary folder.
    ASSERT_TRUE(QFile::remove(cover));
    ASSERT_TRUE(QFile::remove(w->TempDir + QStringLiteral("2.jpg")));
    w->FileName = w->DesignDir + QStringLiteral("봄.mfb");
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    TVLDesignerModel &covers = w->DesignStep().vlCvDesigner->Model();
    ASSERT_EQ(covers.ObjectCount(), 1);
    const auto *shown = dynamic_cast<const TVLImage *>(covers.Objects().first());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetPicture().size(), QSize(300, 400));
    EXPECT_EQ(stored(kPageLabels[0]).size(), 1u);
    EXPECT_TRUE(stored(kPageLabels[1]).empty());
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].caption, QStringLiteral("오류"));
    EXPECT_TRUE(texts()[0].endsWith(QStringLiteral("\r\n\r\n2 페이지: ") + second))
        << texts()[0].toStdString();
    keepGrab(w->grab().toImage(), QStringLiteral("step3-cover-kept"));

    // Without the kept copy the cover is named too, never left empty unsaid.
    prompts->enqueue(Prompter::Answer::No);
    click(w->btnPrev);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep2);
    ASSERT_TRUE(QFile::remove(w->TempDir + kCoverPhotoName));
    prompts->clear();
    click(w->btnNext);
    EXPECT_EQ(covers.ObjectCount(), 0);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_TRUE(
        texts()[0].endsWith(QStringLiteral("2 페이지: ") + second + QStringLiteral("\r\n커버: ") + cover))
        << texts()[0].toStdString();
}

TEST_F(AlbumStepsTest, ACoverTheDesignerCannotReadIsRefusedAtAdd)
{
    // A picture of a kind the photo kit shows but the design does not take.
    const QString path = photoDir() + QStringLiteral("/tiff.jpg");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    imaging::save(imaging::fromQImage(image), path, imaging::FileFormat::Tiff);
    showPhotos();
    selectPhoto(QStringLiteral("tiff.jpg"));
    click(w->PhotoStep().btnSelectImageAdd1);
    EXPECT_EQ(texts().size(), 1);
    EXPECT_TRUE(w->PhotoStep().imgCvAdd1->Picture().isNull());
    EXPECT_TRUE(IniFile(w->AlbumDir + kWorkingIniName)
                    .readString(QStringLiteral("Cover"), QStringLiteral("1"))
                    .isEmpty());
    EXPECT_FALSE(QFile::exists(w->TempDir + kCoverPhotoName));
}

// Labels 2, 5, 8 and 11 of the middle column each hold something the print
// step turns: a photo, a metafile, word art grouped with a photo, a frame
// beside other clip art.
TEST_F(AlbumStepsTest, ThePrintStepTurnsTheMiddleColumnAndTheWayBackChangesNoPage)
{
    photo(QStringLiteral("a.jpg"), 400, 300);
    add(QStringLiteral("a.jpg"));
    w->PhotoStep().MarkSlot(8); // page 8 lies on label 2
    add(QStringLiteral("a.jpg"));
    w->FileName = w->DesignDir + QStringLiteral("여름.mfb");
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    TVLDesignerModel &m = w->DesignStep().vlPgDesigner->Model();

    const QString wmf = env.path(QStringLiteral("square.wmf"));
    writeAll(wmf, samplemetafiles::redSquareWmf());
    const QString clip = env.path(QStringLiteral("clip.wmf"));
    writeAll(clip, samplemetafiles::redSquareWmf(90));
    // The frame pair: upright on the page, turned for printing.
    writeAll(w->TemplateDir + QStringLiteral("rose.wmf"), samplemetafiles::redSquareWmf(80));
    writeAll(w->TemplateDir + QStringLiteral("rose_.wmf"), samplemetafiles::redSquareWmf(70));
    QStringList frames(12, QString());
    frames[4] = QStringLiteral("rose_.wmf"); // page 5, label 11
    ASSERT_TRUE(WriteFrameEntries(w->AlbumDir, frames));

    const auto put = [&](TObjectType type, const QString &file, int left, int top) {
        TVLGraphic *object = m.AddObjectFromFile(type, file, DeviceRect{0, 0, 40, 30});
        EXPECT_NE(object, nullptr);
        object->SetObjectBounds(m.Sheet().LeftMM() + left, m.Sheet().TopMM() + top, 20, 15);
        object->UpdateBounds();
        return object;
    };
    click(w->DesignStep().shpLbl[6]); // page 7: label 5
    ASSERT_EQ(m.CurrentLabel, 5);
    put(TObjectType::otImage, wmf, 3, 4);
    click(w->DesignStep().shpLbl[5]); // page 6: label 8
    ASSERT_EQ(m.CurrentLabel, 8);
    auto art = std::make_unique<TVLWordArt>(&m);
    art->SetCaption(QStringLiteral("바다"));
    const int angle = art->Angle();
    TVLGraphic *wordArt = m.AddObject(std::move(art));
    wordArt->SetObjectBounds(m.Sheet().LeftMM() + 5, m.Sheet().TopMM() + 40, 30, 10);
    TVLGraphic *grouped = put(TObjectType::otImage, photoDir() + QStringLiteral("/a.jpg"), 30, 6);
    m.ClearSelection();
    m.SelectObject(wordArt);
    m.SelectObject(grouped);
    m.GroupSelection();
    click(w->DesignStep().shpLbl[4]); // page 5: label 11
    ASSERT_EQ(m.CurrentLabel, 11);
    put(TObjectType::otClipArt, w->TemplateDir + QStringLiteral("rose.wmf"), 0, 0)
        ->SetObjectBounds(m.Sheet().LeftMM(), m.Sheet().TopMM(), 60, 60);
    put(TObjectType::otClipArt, clip, 40, 44);
    click(w->DesignStep().shpLbl[0]);

    // As the Save command writes it, frame list included.
    const auto save = [this](const QString &name) {
        w->JoinFrameList();
        return w->SaveAlbumFile(name);
    };
    struct Place
    {
        TObjectType type;
        QByteArray picture;
        Extended left, top, width, height;
    };
    const auto places = [&](int label) {
        std::vector<Place> out;
        for (const auto &object : stored(label)) {
            const auto *image = dynamic_cast<const TVLImage *>(object.get());
            out.push_back({object->ObjectType(), image ? image->GetPicture().bytes() : QByteArray(),
                           object->ObjectLeftMM(), object->ObjectTopMM(), object->ObjectWidthMM(),
                           object->ObjectHeightMM()});
        }
        // The exchanged frame comes on top: compare by kind and size.
        std::sort(out.begin(), out.end(), [](const Place &a, const Place &b) {
            return std::pair(a.type, a.width) < std::pair(b.type, b.width);
        });
        return out;
    };
    std::map<int, std::vector<Place>> upright;
    for (int label : {2, 5, 8, 11})
        upright[label] = places(label);
    const Extended sheetLeft = m.Sheet().LeftMM(), sheetTop = m.Sheet().TopMM();
    const Extended sheetWidth = m.Sheet().WidthMM(), sheetHeight = m.Sheet().HeightMM();

    // Zoomed in and scrolled: the turn must not depend on the view.
    m.SetZoom(250);
    QApplication::processEvents();
    w->DesignStep().vlPgDesigner->horizontalScrollBar()->setValue(
        w->DesignStep().vlPgDesigner->horizontalScrollBar()->maximum() / 3);
    w->DesignStep().vlPgDesigner->verticalScrollBar()->setValue(
        w->DesignStep().vlPgDesigner->verticalScrollBar()->maximum());
    // The zoom and the view are stored with the pages: the album as it
    // stands before the trips.
    const QString zoomed = env.path(QStringLiteral("zoomed.mfb"));
    ASSERT_TRUE(save(zoomed));
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    EXPECT_EQ(m.Orientation, 1);
    EXPECT_EQ(w->DesignStep().CurrentLabel(), 1);
    // A resize in the print step keeps the turned landscape design.
    w->resize(w->width() - 40, w->height() - 30);
    QApplication::processEvents();
    EXPECT_EQ(m.Orientation, 1);
    keepGrab(w->grab().toImage(), QStringLiteral("step4"));

    // Positions are on the surface; the label shape moved with the zoom.
    const Extended shiftX = m.Sheet().LeftMM() - sheetLeft, shiftY = m.Sheet().TopMM() - sheetTop;
    for (int label : {2, 5, 8, 11}) {
        const std::vector<Place> turned = places(label);
        ASSERT_EQ(turned.size(), upright[label].size()) << label;
        for (std::size_t i = 0; i < turned.size(); ++i) {
            const Place &was = upright[label][i];
            const Place &now = turned[i];
            if (was.type == TObjectType::otImage || was.type == TObjectType::otWordArt) {
                // Mirrored through the label's centre, in millimetres.
                EXPECT_NEAR(now.left - shiftX, 2 * sheetLeft + sheetWidth - was.left - was.width, 0.01)
                    << label;
                EXPECT_NEAR(now.top - shiftY, 2 * sheetTop + sheetHeight - was.top - was.height, 0.01)
                    << label;
                EXPECT_NEAR(now.width, was.width, 0.01);
            }
        }
    }
    // The photo on label 2 is turned: its blue half is on the left now.
    const auto label2 = stored(2);
    const auto *turnedPhoto = dynamic_cast<const TVLImage *>(label2.front().get());
    ASSERT_NE(turnedPhoto, nullptr);
    const QImage pixels = QImage::fromData(turnedPhoto->GetPicture().bytes());
    ASSERT_FALSE(pixels.isNull());
    EXPECT_GT(qBlue(pixels.pixel(10, pixels.height() / 2)), 200);
    EXPECT_LT(qRed(pixels.pixel(10, pixels.height() / 2)), 60);
    // The photo editor's turn: the metafile on label 5 comes back as the
    // JPEG the editor writes for one, turned about its own centre.
    const auto label5 = stored(5);
    ASSERT_EQ(label5.size(), 1u);
    const QByteArray metafileTurned =
        dynamic_cast<const TVLImage *>(label5.front().get())->GetPicture().bytes();
    EXPECT_TRUE(metafileTurned.startsWith("\xFF\xD8")) << metafileTurned.left(8).toHex().toStdString();
    EXPECT_FALSE(QImage::fromData(metafileTurned).isNull());
    // Label 11's frame is the turned file, the other clip art kept.
    const auto label11 = stored(11);
    ASSERT_EQ(label11.size(), 2u);
    QList<QByteArray> clips;
    for (const auto &object : label11)
        clips.append(dynamic_cast<const TVLImage *>(object.get())->GetPicture().bytes());
    EXPECT_TRUE(clips.contains(samplemetafiles::redSquareWmf(70)));
    EXPECT_TRUE(clips.contains(samplemetafiles::redSquareWmf(90)));
    // The word art on label 8 reads upside down.
    for (const auto &object : stored(8)) {
        if (auto *art8 = dynamic_cast<TVLWordArt *>(object.get())) {
            EXPECT_EQ(art8->Angle(), (angle + 180) % 360);
        }
    }

    click(w->btnPrev);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    EXPECT_EQ(m.Orientation, 0);
    const QString once = env.path(QStringLiteral("once.mfb"));
    ASSERT_TRUE(save(once));
    EXPECT_EQ(readAll(once), readAll(zoomed));
    for (int i = 1; i < 10; ++i) {
        click(w->btnNext);
        click(w->btnPrev);
    }
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    const QString after = env.path(QStringLiteral("after.mfb"));
    ASSERT_TRUE(save(after));
    EXPECT_EQ(readAll(after), readAll(zoomed));
}

// The way back from the print step onto a full disk: a turned label goes
// back upright as it was before the print step, though not one byte can be
// written, and nothing needs saying.  Its file, which held it turned, is
// gone meanwhile (the label is held in memory), and is written upright,
// byte for byte as before, once there is room.
TEST_F(AlbumStepsTest, TheWayBackOntoAFullDiskPutsTheTurnedLabelBackWhole)
{
    photo(QStringLiteral("a.jpg"), 400, 300);
    w->PhotoStep().MarkSlot(8); // page 8 lies on label 2
    add(QStringLiteral("a.jpg"));
    w->FileName = w->DesignDir + QStringLiteral("여름.mfb");
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    TVLDesignerModel &m = w->DesignStep().vlPgDesigner->Model();
    const QString file = m.LabelFileName(2);
    const QByteArray upright = readAll(file);
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    const QByteArray turned = readAll(file);
    ASSERT_GT(turned.size(), 1000);
    ASSERT_NE(turned, upright);
    ASSERT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();

    {
        const FullDisk disk(0);
        click(w->btnPrev);
    }
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    EXPECT_EQ(readAll(file), QByteArray("<missing>"));
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    // The label reads upright: its photo's red half on the left.
    const auto label2 = stored(2);
    ASSERT_EQ(label2.size(), 1u);
    const QImage pixels =
        QImage::fromData(dynamic_cast<const TVLImage *>(label2.front().get())->GetPicture().bytes());
    ASSERT_FALSE(pixels.isNull());
    EXPECT_GT(qRed(pixels.pixel(10, pixels.height() / 2)), 200);
    // Page 8 opened and left with room again.
    click(w->DesignStep().shpLbl[7]);
    ASSERT_EQ(m.CurrentLabel, 2);
    click(w->DesignStep().shpLbl[0]);
    EXPECT_EQ(readAll(file), upright);
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
}

// Entering the print step builds the page preview under the busy window,
// with the page builder's progress and its abort button; an abort ends the
// build early and leaves the album as it was and the window usable.
TEST_F(AlbumStepsTest, ThePrintStepsBuildShowsItsProgressAndAnAbortChangesNothing)
{
    photo(QStringLiteral("a.jpg"), 400, 300);
    for (int k = 1; k <= 12; ++k)
        add(QStringLiteral("a.jpg"));
    w->FileName = w->DesignDir + QStringLiteral("겨울.mfb");
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    TVLDesignerModel &m = w->DesignStep().vlPgDesigner->Model();
    const auto save = [this](const QString &name) {
        w->JoinFrameList();
        return w->SaveAlbumFile(name);
    };
    const QString before = env.path(QStringLiteral("before.mfb"));
    ASSERT_TRUE(save(before));

    // What the user sees while the pages are built, and the abort pressed
    // as soon as the first label is under way.
    struct Seen
    {
        bool progress = false, busy = false, covered = false;
        int position = 0, maximum = 0;
    } seen;
    QTimer user;
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
        TfrmPrintProg *progress = TfrmPrintProg::Current();
        if (!progress || !progress->isVisible() || progress->pbProgress()->value() < 1)
            return;
        seen.progress = true;
        seen.position = progress->pbProgress()->value();
        seen.maximum = progress->pbProgress()->maximum();
        for (auto *busy : w->findChildren<TfrmPreviewSet *>()) {
            seen.busy =
                seen.busy || (busy->isVisible() &&
                              busy->windowTitle() == QStringLiteral("미리보기를 위한 환경 설정 중..."));
            // Both windows' texts can be read: neither covers the other.
            seen.covered = seen.covered || busy->frameGeometry().intersects(progress->frameGeometry());
        }
        keepGrab(progress->grab().toImage(), QStringLiteral("step4-progress"));
        // The abort button takes the click; everything else is shut off.
        click(w->btnPrev);
        EXPECT_EQ(w->pgMain->currentWidget(), w->tbStep4);
        click(progress->btAbort());
        user.stop();
    });
    user.start();
    click(w->btnNext);
    user.stop();

    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    EXPECT_TRUE(seen.progress);
    EXPECT_TRUE(seen.busy);
    EXPECT_FALSE(seen.covered);
    EXPECT_EQ(seen.position, 1);
    EXPECT_EQ(seen.maximum, 12);
    EXPECT_TRUE(m.Print.PrintAborted);
    EXPECT_EQ(TfrmPrintProg::Current(), nullptr);
    ASSERT_EQ(w->PrintStep().vlPgPreview->GetPageCount(), 1);
    const std::size_t partial = w->PrintStep().vlPgPreview->GetPage(1)->Objects().size();

    // The window takes clicks again: back to the pages, which are as they
    // were, and forward once more to the whole sheet.
    click(w->btnPrev);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    const QString after = env.path(QStringLiteral("after.mfb"));
    ASSERT_TRUE(save(after));
    EXPECT_EQ(readAll(after), readAll(before));
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    EXPECT_FALSE(m.Print.PrintAborted);
    ASSERT_EQ(w->PrintStep().vlPgPreview->GetPageCount(), 1);
    EXPECT_GT(w->PrintStep().vlPgPreview->GetPage(1)->Objects().size(), partial);
    keepGrab(w->grab().toImage(), QStringLiteral("step4-built"));
}

// The window's answers to the selection, one row a selection.
TEST_F(AlbumStepsTest, TheSelectionSetsTheFontAndPhotoCommands)
{
    w->pgMain->setCurrentWidget(w->tbStep3);
    w->SetupAlbumSheets();
    w->SetupThumbnailSheet();
    w->ApplySheetsToDesigners();
    w->DesignStep().pgDesigner->setCurrentWidget(w->DesignStep().tbPageDesigner);
    TVLDesignerModel &m = w->DesignStep().vlPgDesigner->Model();
    m.SetMaxUndoLevel(10);
    const QString clip = env.path(QStringLiteral("clip.wmf"));
    writeAll(clip, samplemetafiles::redSquareWmf());
    const QString jpeg = photo(QStringLiteral("a.jpg"), 40, 30);
    TVLGraphic *frame = m.AddObjectFromFile(TObjectType::otClipArt, clip, DeviceRect{0, 0, 40, 40});
    TVLGraphic *picture = m.AddObjectFromFile(TObjectType::otImage, jpeg, DeviceRect{0, 0, 40, 30});
    auto made = std::make_unique<TVLWordArt>(&m);
    made->SetCaption(QStringLiteral("가을"));
    TVLGraphic *art = m.AddObject(std::move(made));
    auto made2 = std::make_unique<TVLWordArt>(&m);
    made2->SetCaption(QStringLiteral("겨울"));
    TVLGraphic *art2 = m.AddObject(std::move(made2));
    ASSERT_TRUE(frame && picture);
    const auto on = [this](const char *name) { return w->Action(QLatin1String(name))->isEnabled(); };

    struct Row
    {
        const char *what;
        QList<TVLGraphic *> selection;
        bool font, colourPanel, quarterTurn, photoEdit, properties;
    };
    // Each command is on exactly where it acts: the font tools and the
    // colour on a text in front, the quarter turns on any photo behind no
    // frame, the other photo commands on a photo in front.
    const Row rows[] = {
        {"nothing", {}, false, false, false, false, false},
        // Word art twice without an empty selection between: still on.
        {"word art", {art}, true, true, false, false, true},
        {"word art again", {art2}, true, true, false, false, true},
        {"clip art before a photo", {frame, picture}, false, false, false, false, false},
        {"a photo", {picture}, false, false, true, true, true},
        {"word art before a photo", {art, picture}, true, true, true, false, true},
    };
    for (const Row &row : rows) {
        // The designer's event, one change after the other.
        QList<DesignItem> items;
        for (TVLGraphic *object : row.selection)
            items.append(DesignItem(object));
        emit m.AfterSelectedChange(items, static_cast<int>(items.size()));
        EXPECT_EQ(on("FontNameCmd"), row.font) << row.what;
        EXPECT_EQ(w->DesignStep().pnColorSelect->isEnabled(), row.colourPanel) << row.what;
        EXPECT_EQ(on("Image90CWCmd"), row.quarterTurn) << row.what;
        EXPECT_EQ(on("ImageEditCmd"), row.photoEdit) << row.what;
        EXPECT_EQ(on("EditPropertyCmd"), row.properties) << row.what;
    }

    // A colour chosen with a photo selected: one undo step, modified, and
    // the photo as it was.
    const QByteArray before = static_cast<TVLImage *>(picture)->GetPicture().bytes();
    const int steps = m.UndoCount();
    m.SetModified(false);
    emit m.AfterSelectedChange({DesignItem(picture)}, 1);
    w->DesignStep().pnColorSelect->SetColor(clRed);
    EXPECT_EQ(m.UndoCount(), steps + 1);
    EXPECT_TRUE(m.Modified());
    EXPECT_EQ(static_cast<TVLImage *>(picture)->GetPicture().bytes(), before);

    // A group in front is no object the commands could act on: grouped by
    // the designer, which reports the group as its selection, every
    // object command is off.
    m.ClearSelection();
    m.SelectObject(art);
    m.SelectObject(picture);
    emit m.AfterSelectedChange(m.Selection(), static_cast<int>(m.Selection().size()));
    ASSERT_TRUE(on("FontNameCmd"));
    m.GroupSelection();
    ASSERT_FALSE(m.Selection().isEmpty());
    ASSERT_TRUE(m.Selection().first().IsGroup());
    for (const char *name :
         {"FontNameCmd", "ImageEditCmd", "Image90CWCmd", "ImageHFlipCmd", "EditPropertyCmd"})
        EXPECT_FALSE(on(name)) << name;
    EXPECT_FALSE(w->DesignStep().pnColorSelect->isEnabled());
    EXPECT_FALSE(w->DesignStep().CBFontName->isEnabled());
}

} // namespace
