#include "designlib/objects/image.h"
#include "designlib/objects/texttable.h"
#include "navigatorfixture.h"
#include "platform/core/savefile.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/testmain/fulldisk.h"
#include "screengrab.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <cerrno>

namespace {

TEST_F(NavigatorTest, LabelImagesFollowEditsLabelSwitchesAndFiles)
{
    paintQuarter();
    EXPECT_TRUE(showsQuarter(shown(), 1));
    EXPECT_FALSE(showsQuarter(shown(), 2));

    clickLabel(2);
    EXPECT_EQ(m().CurrentLabel, 2);
    EXPECT_EQ(m().ObjectCount(), 0);
    EXPECT_TRUE(showsQuarter(shown(), 1));
    EXPECT_FALSE(showsQuarter(shown(), 2));
    paintQuarter();
    EXPECT_TRUE(showsQuarter(shown(), 2));

    // Deleted on the surface: the image follows.
    clickLabel(1);
    m().SelectAll();
    QTest::keyClick(w->Designer().viewport(), Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(showsQuarter(shown(), 1));
    EXPECT_TRUE(showsQuarter(shown(), 2));

    // Saved and opened again: the images come back with the file.
    const QString file = env.path("two.dgi");
    ASSERT_TRUE(w->FileCommands().SaveDesignFile(file));
    prompts->enqueue(Prompter::Answer::No);
    w->FileCommands().FileCloseCmdExecute();
    EXPECT_FALSE(showsQuarter(shown(), 2));
    // As the program opens a design named on its command line.
    w->FileCommands().OpenFromCommandLine(file);
    w->pnTool->setCurrentWidget(w->PaperSettings().npgCntrlSheet);
    QCoreApplication::processEvents();
    EXPECT_TRUE(showsQuarter(shown(), 2));
    EXPECT_FALSE(showsQuarter(shown(), 1));
}

// Moving to another label writes the label on the surface to its file
// first.  On a full disk the label is held in memory instead: the move goes
// on, the label comes back whole, and the user is told once, with the
// folder and why, when the click is over.  With room again its file is
// written.
TEST_F(NavigatorTest, AFullDiskHoldsTheLabelInMemoryMovesOnAndSaysWhyOnce)
{
    clickLabel(2);
    ASSERT_EQ(m().CurrentLabel, 2);
    paintQuarter();
    for (int i = 0; i < 30; ++i)
        m().AddObject(std::make_unique<TVLRect>(&m()))
            ->SetObjectBounds(m().Sheet().LeftMM() + 1 + i, 5, 3, 3);
    const int objects = m().ObjectCount();
    prompts->clear();
    {
        FullDisk disk(256);
        clickLabel(3);
        EXPECT_EQ(m().CurrentLabel, 3);
        EXPECT_NE(m().KeptLabel(2), nullptr);
        clickLabel(2);
        EXPECT_EQ(m().CurrentLabel, 2);
        EXPECT_EQ(m().ObjectCount(), objects);
        EXPECT_TRUE(showsQuarter(shown(), 2));
        clickLabel(4);
        EXPECT_EQ(m().CurrentLabel, 4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->calls().empty(); }, 2000));
        QTest::qWait(100);
    }
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls().back().text,
              QStringLiteral(
                  "레이블 디자인을 임시 파일에 저장하지 못했습니다. 디자인은 그대로 있으며 디자인 파일로 "
                  "저장할 수 있습니다.\n") +
                  QDir::toNativeSeparators(m().TempDir) + u'\n' + FileFailureReason(EFBIG));
    // With room again the label leaves for its file, and comes back whole.
    clickLabel(2);
    clickLabel(3);
    EXPECT_EQ(m().KeptLabel(2), nullptr);
    EXPECT_TRUE(QFile::exists(m().LabelFileName(2)));
    clickLabel(2);
    EXPECT_EQ(m().ObjectCount(), objects);
    EXPECT_TRUE(showsQuarter(shown(), 2));
    EXPECT_EQ(prompts->calls().size(), 1);
}

TEST_F(NavigatorTest, ARightClickOffersTheLabelCommands)
{
    paintQuarter();
    const QStringList commands = {QStringLiteral("잘라내기"), QStringLiteral("복사"),
                                  QStringLiteral("붙여넣기"), QStringLiteral("현재 페이지에만 전체 붙여넣기"),
                                  QStringLiteral("지우기")};
    auto *fill = w->findChild<QPushButton *>(QStringLiteral("btnPasteAll"));
    EXPECT_FALSE(fill->isEnabled());
    EXPECT_EQ(popupItems([&] { clickLabel(1, Qt::RightButton); }, QStringLiteral("복사")), commands);
    EXPECT_TRUE(fill->isEnabled());

    // Pasted onto label 3, which becomes current with one red outline.
    EXPECT_EQ(popupItems([&] { clickLabel(3, Qt::RightButton); }, QStringLiteral("붙여넣기")), commands);
    EXPECT_EQ(m().CurrentLabel, 3);
    EXPECT_EQ(m().ObjectCount(), 1);
    QImage image = shown();
    EXPECT_TRUE(showsQuarter(image, 3));
    EXPECT_TRUE(showsQuarter(image, 1));
    const auto redEdge = [&](int n) {
        const QRect box = labelBox(n);
        const QRgb p = image.pixel(box.left() + box.width() / 2, box.bottom());
        return qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80;
    };
    EXPECT_TRUE(redEdge(3));
    EXPECT_FALSE(redEdge(1));

    // The fill button gives every label the current label's design.
    prompts->enqueue(Prompter::Answer::Yes);
    QTest::mouseClick(fill, Qt::LeftButton);
    QCoreApplication::processEvents();
    image = shown();
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(showsQuarter(image, n)) << n;

    // Deleting a label's design asks first.
    prompts->enqueue(Prompter::Answer::Yes);
    popupItems([&] { clickLabel(2, Qt::RightButton); }, QStringLiteral("지우기"));
    EXPECT_EQ(prompts->calls().last().text, GetLanguageText(36));
    EXPECT_FALSE(m().LabelContent(2));
    EXPECT_FALSE(showsQuarter(shown(), 2));
    EXPECT_EQ(m().ObjectCount(), 0);
}

TEST_F(NavigatorTest, TheNavigatorAndTheStatusBarFollowTheOrientationAndTheClose)
{
    const QString portrait = w->sbInform1->text();
    EXPECT_TRUE(portrait.contains(QStringLiteral("[210.0 x 297.0 mm], Size: 99.00 x 142.50 mm")))
        << portrait.toStdString();
    const auto landscape = [&](bool on) {
        reveal(w->PaperChoice().chkSheet);
        QTest::mouseClick(w->PaperChoice().chkSheet, Qt::LeftButton, {},
                          QPoint(8, w->PaperChoice().chkSheet->height() / 2));
        EXPECT_EQ(m().Orientation, on ? 1 : 0);
        w->pnTool->setCurrentWidget(w->PaperSettings().npgCntrlSheet);
        QCoreApplication::processEvents();
    };
    landscape(true);
    EXPECT_TRUE(w->sbInform1->text().contains(QStringLiteral("[297.0 x 210.0 mm], Size: 142.50 x 99.00 mm")))
        << w->sbInform1->text().toStdString();
    // The label lies as it is designed and prints: wider than high, and
    // what is drawn at its top left shows at its top left.
    EXPECT_GT(labelBox(1).width(), labelBox(1).height());
    paintQuarter();
    EXPECT_TRUE(showsQuarter(shown(), 1));
    // Turned as the page prints: the first column at the bottom, the first
    // row at the left.
    EXPECT_LT(labelBox(2).top(), labelBox(1).top());
    EXPECT_EQ(labelBox(2).left(), labelBox(1).left());
    EXPECT_GT(labelBox(3).left(), labelBox(1).left());
    EXPECT_EQ(labelBox(3).top(), labelBox(1).top());
    clickLabel(2);
    EXPECT_EQ(m().CurrentLabel, 2);
    EXPECT_TRUE(showsQuarter(shown(), 1));

    landscape(false);
    EXPECT_TRUE(w->sbInform1->text().contains(QStringLiteral("[210.0 x 297.0 mm], Size: 99.00 x 142.50 mm")));
    EXPECT_LT(labelBox(1).width(), labelBox(1).height());

    // Without a design the navigator shows no paper, not even its shadow.
    prompts->enqueue(Prompter::Answer::No);
    w->FileCommands().FileCloseCmdExecute();
    QCoreApplication::processEvents();
    const QImage closed = shown();
    int marks = 0;
    for (int y = 0; y < closed.height(); ++y)
        for (int x = 0; x < closed.width(); ++x)
            marks += closed.pixel(x, y) != closed.pixel(0, 0);
    EXPECT_EQ(marks, 0);
}

// An open shows the design before its labels' files are written: the window
// reads them from what the open read, and writes the files a moment later.
// A full disk opens the design all the same, is told with the folder and
// why when the files cannot be written, and loses no label: the label comes
// back whole and the design saves as it was.
TEST_F(NavigatorTest, AnOpenShowsTheDesignFirstAndAFullDiskLaterLosesNoLabel)
{
    clickLabel(2);
    paintQuarter();
    clickLabel(1);
    const QString file = env.path("kept.dgi");
    const QByteArray saved = savedBytes("kept.dgi");
    w->FileCommands().FileCloseCmdExecute();
    prompts->clear();

    {
        FullDisk disk(8);
        w->FileCommands().OpenFromCommandLine(file);
        w->pnTool->setCurrentWidget(w->PaperSettings().npgCntrlSheet);
        QCoreApplication::processEvents();
        EXPECT_TRUE(showsQuarter(shown(), 2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->calls().empty(); }, 5000));
    }
    EXPECT_EQ(prompts->calls().back().text,
              QStringLiteral(
                  "레이블 디자인을 임시 파일에 저장하지 못했습니다. 디자인은 그대로 있으며 디자인 파일로 "
                  "저장할 수 있습니다.\n") +
                  QDir::toNativeSeparators(m().TempDir) + u'\n' + FileFailureReason(EFBIG));
    EXPECT_NE(m().KeptLabel(2), nullptr);
    EXPECT_EQ(savedBytes("kept-again.dgi"), saved);
    clickLabel(2);
    EXPECT_EQ(m().CurrentLabel, 2);
    EXPECT_EQ(m().ObjectCount(), 1);
    EXPECT_TRUE(showsQuarter(shown(), 2));

    // With room again the next open's labels reach their files.
    w->FileCommands().OpenFromCommandLine(file);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m().KeptLabelCount() == 0; }, 5000));
    EXPECT_TRUE(QFile::exists(m().LabelFileName(2)));
    EXPECT_EQ(savedBytes("kept-stored.dgi"), saved);
}

// Opening a design draws no label's image until the navigator shows it, and
// a zoom draws none but the current label's again: the navigator shows the
// same sheet throughout, and the design's bytes stay as they were.
TEST_F(NavigatorTest, OpeningAndZoomingShowTheSameLabelImagesDrawnOnce)
{
    const int labels = GridOf(nav().SheetInfo()).count();
    for (int n = labels; n >= 1; --n) {
        clickLabel(n);
        const QRect sheet = w->Designer().PaintBox().ClientBounds();
        auto rect = std::make_unique<TVLRect>(&m());
        rect->SetBrush(CanvasBrush{RGB(50 * n, 220 - 40 * n, 90), BrushStyle::Solid});
        TVLGraphic *placed = m().AddObject(std::move(rect));
        placed->SetBoundsRect(DeviceRect{sheet.left() + 10 * n, sheet.top() + 8, sheet.left() + 10 * n + 60,
                                         sheet.top() + 8 + 30 + 5 * n});
        m().SetModified(true);
    }
    ASSERT_EQ(m().CurrentLabel, 1);
    const QImage before = shown();
    const QString file = env.path("four.dgi");
    const QByteArray saved = savedBytes("four.dgi");

    w->FileCommands().FileCloseCmdExecute();
    // As the program opens a design named on its command line.
    w->FileCommands().OpenFromCommandLine(file);
    EXPECT_EQ(m().PendingLabelImages(), labels - 1);
    w->pnTool->setCurrentWidget(w->PaperSettings().npgCntrlSheet);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(m().PendingLabelImages(), 0);

    QSignalSpy drawn(&m(), &TVLDesignerModel::LabelImageChanged);
    for (const char *button : {"btnZoomIn", "btnZoomIn", "btnZoomOut", "btnZoomReal"})
        click(button);
    w->pnTool->setCurrentWidget(w->PaperSettings().npgCntrlSheet);
    QCoreApplication::processEvents();
    for (const QList<QVariant> &call : drawn)
        EXPECT_EQ(call.front().toInt(), 1);
    EXPECT_EQ(m().PendingLabelImages(), 0);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(savedBytes("four-zoomed.dgi"), saved);
}

// The first click on the navigator after an open answers at once: the
// photos of the labels it shows are decoded aside (held here at the gate,
// the moment the click comes), the label clicked is entered meanwhile, and
// each label shows its photo once decoded, the navigator then as it was
// before the design was saved.
TEST_F(NavigatorTest, TheFirstClickAfterAnOpenDoesNotWaitForThePhotos)
{
    const QColor colours[] = {Qt::white, Qt::red, Qt::green, Qt::blue, Qt::magenta};
    const int labels = GridOf(nav().SheetInfo()).count();
    ASSERT_EQ(labels, 4);
    for (int n = labels; n >= 1; --n) {
        clickLabel(n);
        // A photo of more than a megapixel, in the label's proportions.
        const QString file = env.path(QStringLiteral("photo%1.jpg").arg(n));
        ASSERT_TRUE(
            writeAll(file, samplepictures::encoded(samplepictures::filled(990, 1425, colours[n]), "jpeg")));
        auto photo = std::make_unique<TVLImage>(&m());
        photo->SetPicture(Picture::load(file));
        static_cast<TVLImage *>(m().AddObject(std::move(photo)))->FitToSheet();
        m().SetModified(true);
    }
    clickLabel(3);
    // The colour in the middle of label n on the navigator.
    const auto middle = [&](const QImage &shown, int n) {
        return samplepictures::nearest(shown.pixelColor(labelBox(n).center()), colours);
    };
    const QImage before = onScreen(&nav());
    for (int n = 1; n <= labels; ++n)
        ASSERT_EQ(middle(before, n), n);
    const QString file = env.path("photos.dgi");
    const QByteArray saved = savedBytes("photos.dgi");
    w->FileCommands().FileCloseCmdExecute();

    auto gate = std::make_shared<ThreadGate>();
    gate->Close();
    m().SetLabelPictureGate(gate);
    w->FileCommands().OpenFromCommandLine(file);
    w->pnTool->setCurrentWidget(w->PaperSettings().npgCntrlSheet);
    QCoreApplication::processEvents();
    ASSERT_TRUE(gate->Arrived(1, 10000));
    const QImage waiting = onScreen(&nav());
    EXPECT_EQ(middle(waiting, 1), 1);
    for (int n = 2; n <= labels; ++n)
        EXPECT_EQ(middle(waiting, n), 0) << n;
    EXPECT_EQ(m().PendingLabelImages(), labels - 1);

    clickLabel(3);
    EXPECT_EQ(m().CurrentLabel, 3);
    ASSERT_EQ(m().ObjectCount(), 1);
    EXPECT_EQ(dynamic_cast<TVLImage *>(m().Objects().first())->GetPicture().bytes(),
              readAll(env.path("photo3.jpg")));
    gate->Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m().PendingLabelImages() == 0; }, 10000));
    EXPECT_EQ(onScreen(&nav()), before);
    EXPECT_EQ(savedBytes("photos-again.dgi"), saved);
}

} // namespace
