// A photo's turns, flips and photo-editor results are undo steps of the
// design: Ctrl+Z takes them back one at a time, each with the picture and
// the box it had, before it takes the photo itself away.
#include "designlib/objects/image.h"
#include "photosheet/photoedit/imageedit.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/ui/picturefiledialog.h"
#include "screengrab.h"
#include "shownwindow.h"

#include <QAction>
#include <QApplication>

namespace {

const QColor kColours[] = {Qt::red, Qt::blue, Qt::gray, Qt::black};

class PictureUndoTest : public ShownWindowTest
{
protected:
    PictureUndoTest()
    {
        preparePaper(QStringLiteral("QX-4071"));
        // The picture dialog after the insertion is confirmed; the photo
        // editor greys the picture and the user applies it.
        DialogKit::setModalRunner([this](QDialog &dialog) {
            auto *editor = qobject_cast<TfrmImageEdit *>(&dialog);
            if (!editor)
                return int(QDialog::Accepted);
            editor->btnGray->click();
            prompts->enqueue(Prompter::Answer::Yes);
            editor->done(QDialog::Accepted);
            return editor->result();
        });
    }

    // The picture, its box, the design, the label's image and what the
    // designer shows, as they are.
    struct State
    {
        QByteArray picture;
        QRectF box;
        QByteArray design;
        QImage label, shown;
        bool operator==(const State &) const = default;
    };
    State state(const TVLImage &photo)
    {
        State s{photo.GetPicture().bytes(),
                QRectF(double(photo.ObjectLeftMM()), double(photo.ObjectTopMM()),
                       double(photo.ObjectWidthMM()), double(photo.ObjectHeightMM())),
                {},
                m().LabelImage(m().CurrentLabel),
                onScreen(w->Designer().viewport())};
        ByteWriter out(&s.design);
        m().WriteAllObjects(out);
        const QString dir = qEnvironmentVariable("VL_GRAB_DIR");
        if (!dir.isEmpty())
            s.shown.save(dir + QStringLiteral("/photo-undo-%1.png").arg(++m_shots));
        return s;
    }
    int m_shots = 0;
    // The quarter of the picture that is red: 0 top left, 1 top right,
    // 2 bottom left, 3 bottom right; -1 for none.
    static int redQuarter(const TVLImage &photo)
    {
        const QImage image = photo.GetPicture().image();
        for (int q = 0; q < 4; ++q) {
            const QPoint at((q % 2 * 2 + 1) * image.width() / 4, (q / 2 * 2 + 1) * image.height() / 4);
            if (samplepictures::nearest(image.pixelColor(at), kColours) == 0)
                return q;
        }
        return -1;
    }
    // Ctrl+Z as the keyboard sends it: to whatever has the focus after the
    // user's clicks on the pane's buttons.
    void undoKey()
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_EQ(focus, &w->Designer()) << (focus ? focus->metaObject()->className() : "nothing");
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
};

TEST_F(PictureUndoTest, TurnFlipAndEditorResultAreTakenBackOneAtATime)
{
    // Red in the top left quarter, blue elsewhere.
    QImage pixels(40, 20, QImage::Format_RGB32);
    pixels.fill(Qt::blue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            pixels.setPixelColor(x, y, Qt::red);
    const QString file = env.path("photo.jpg");
    ASSERT_TRUE(writeAll(file, samplepictures::encoded(pixels, "jpeg")));
    ScriptedPictureFileDialog files;
    files.enqueue(file);
    click("tbImage");
    ASSERT_EQ(m().ObjectCount(), 1);
    auto *photo = dynamic_cast<TVLImage *>(m().Objects().first());
    ASSERT_NE(photo, nullptr);
    ASSERT_EQ(m().UndoCount(), 1);

    // Where the red quarter is after the insertion, the turn, the flip and
    // the editor's black and white.
    const int redAt[] = {0, 1, 3, -1};
    std::vector<State> states{state(*photo)};
    for (const char *command : {"btn90", "btnVFlip", "btnImageEdit"}) {
        click(command);
        states.push_back(state(*photo));
        EXPECT_EQ(redQuarter(*photo), redAt[states.size() - 1]) << command;
        EXPECT_NE(states.back(), states[states.size() - 2]) << command;
        // The pane's buttons leave the keyboard with the design.
        EXPECT_EQ(QApplication::focusWidget(), &w->Designer()) << command;
    }
    EXPECT_EQ(photo->GetPicture().size(), QSize(20, 40));
    EXPECT_EQ(m().UndoCount(), 4);

    // Each Ctrl+Z gives back the picture before one command, box and all.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        SCOPED_TRACE(i);
        m().SetModified(false);
        undoKey();
        ASSERT_EQ(m().ObjectCount(), 1);
        EXPECT_EQ(state(*photo), states[i - 1]);
        EXPECT_EQ(redQuarter(*photo), redAt[i - 1]);
        EXPECT_TRUE(m().Modified());
    }
    EXPECT_EQ(photo->GetPicture().size(), QSize(40, 20));
    // The last one takes the photo away; the undo command is then off.
    ASSERT_TRUE(w->Action(QStringLiteral("EditCancelCmd"))->isEnabled());
    undoKey();
    EXPECT_EQ(m().ObjectCount(), 0);
    EXPECT_FALSE(w->Action(QStringLiteral("EditCancelCmd"))->isEnabled());
    m().SetModified(false);
}

TEST_F(PictureUndoTest, ACommandThatChangedNothingLeavesNoStep)
{
    const QString file = env.path("photo.jpg");
    ASSERT_TRUE(writeAll(file, samplepictures::encoded(QImage(8, 8, QImage::Format_RGB32), "jpeg")));
    ScriptedPictureFileDialog files;
    files.enqueue(file);
    click("tbImage");
    ASSERT_EQ(m().UndoCount(), 1);
    // The editor closed without a change applies nothing.
    DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
    click("btnImageEdit");
    EXPECT_EQ(m().UndoCount(), 1);
    m().SetModified(false);
}

} // namespace
