// Designs of the older formats, every label holding a picture, a shape and
// a text, opened in the window: each label shows as the file holds it, and
// Ctrl+S and Save As write designs that open again with every label's
// objects and picture bytes.  A label that does not read is never saved as
// what was read of it: the save says which label and writes nothing.

#include "appkit/designfile/designfile.h"
#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/files/tests/oldfiles.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/image.h"
#include "photosheet/mainwindow/tests/navigatorfixture.h"
#include "platform/ui/filedialogrunner.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTabBar>

namespace {

using namespace oldfiles;

constexpr int kLabels = 6;

// What one label holds, bottom first: its kinds, its text, its picture's
// bytes, and every object's box on the label shape (hundredths of a mm).
struct Held
{
    QList<int> kinds;
    QString caption;
    QByteArray picture;
    QStringList boxes;
    bool operator==(const Held &) const = default;
};

void PrintTo(const Held &held, std::ostream *os)
{
    QStringList kinds;
    for (int kind : held.kinds)
        kinds << QString::number(kind);
    *os << kinds.join(u' ').toStdString() << " \"" << held.caption.toStdString() << "\" picture "
        << QCryptographicHash::hash(held.picture, QCryptographicHash::Md5).toHex().left(8).toStdString()
        << " (" << held.picture.size() << " bytes) " << held.boxes.join(u' ').toStdString();
}

template <typename Objects> Held heldIn(const Objects &objects, const TVLDesignerModel &designer)
{
    Held held;
    const auto mm = [](Extended v) { return QString::number(qint64(std::nearbyint(double(v) * 100))); };
    for (const TVLGraphic *object : objects) {
        held.kinds << static_cast<int>(object->ObjectType());
        if (const auto *text = dynamic_cast<const TVLCustomLabel *>(object))
            held.caption = text->Caption();
        if (const auto *image = dynamic_cast<const TVLImage *>(object))
            held.picture = image->GetPicture().bytes();
        held.boxes << mm(object->ObjectLeftMM() - designer.Sheet().LeftMM()) + u',' +
                          mm(object->ObjectTopMM() - designer.Sheet().TopMM()) + u' ' +
                          mm(object->ObjectWidthMM()) + u'x' + mm(object->ObjectHeightMM());
    }
    return held;
}

// What a sixth-format label n holds (0 the common objects), its boxes as
// given.
Held sixthLabel(int n, const QStringList &boxes)
{
    return {{static_cast<int>(TObjectType::otImage), static_cast<int>(TObjectType::otRect),
             static_cast<int>(TObjectType::otLabel)},
            labelCaption(n),
            sampleJpeg(labelColour(n)),
            boxes};
}

// One design of the fifth format: the bitmap, a rectangle, a text.
QByteArray fifthDesign()
{
    return version5File(bytesOf([](ByteWriter &out) {
        picture5(out, sampleBitmap());
        rect5(out);
        text5(out, "fifth");
    }));
}

// How a design lies on the labels once opened: one design shown on every
// label (the sixth format's one design), label 1's design (the fifth
// format's), or the common objects and every label's own.
enum class Lies : std::uint8_t { OnEvery, OnFirst, PerLabel };

struct Design
{
    std::string name;
    QByteArray bytes;
    Lies lies;
    Held first; // the design, or label 1's own objects; boxes as opened
    // What label n's own objects are (0: the common objects).
    Held label(int n) const
    {
        switch (lies) {
        case Lies::OnEvery:
            return first;
        case Lies::OnFirst:
            return n == 1 ? first : Held{};
        case Lies::PerLabel:
            break;
        }
        return sixthLabel(n, first.boxes);
    }
};

// Every format, version and layout the program opens, by the readers'
// thresholds: the fifth format, the sixth's one design from 110 to 230,
// and its labels of their own from 200 in each of the layouts 2 to 5.
std::vector<Design> everyOlderDesign()
{
    std::vector<Design> designs;
    designs.push_back({"fifth format",
                       fifthDesign(),
                       Lies::OnFirst,
                       {{static_cast<int>(TObjectType::otImage), static_cast<int>(TObjectType::otRect),
                         static_cast<int>(TObjectType::otLabel)},
                        QStringLiteral("fifth"),
                        sampleBitmap(),
                        {}}});
    for (std::uint16_t version : {110, 120, 130, 131, 143, 150, 200, 220, 222, 223, 230})
        designs.push_back({"sixth format " + std::to_string(version) + ", one design",
                           pictureLabelsDesign6(version, 1), Lies::OnEvery, sixthLabel(1, {})});
    for (std::uint16_t version : {200, 220, 222, 223, 230})
        for (std::uint8_t layout : {2, 3, 4, 5})
            designs.push_back(
                {"sixth format " + std::to_string(version) + ", layout " + std::to_string(layout),
                 pictureLabelsDesign6(version, layout, kLabels), Lies::PerLabel, sixthLabel(1, {})});
    return designs;
}

class OlderDesignsTest : public NavigatorTest
{
protected:
    OlderDesignsTest()
    {
        SetFileDialogRunner([this](QWidget *, const QString &, const QString &, const QString &, bool) {
            return dialogName;
        });
    }
    ~OlderDesignsTest() override { SetFileDialogRunner(nullptr); }

    // Ctrl+O, Ctrl+S and the menu's Save As, the file dialog answering name.
    void keys(const QKeySequence &sequence)
    {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QTest::keySequence(w.get(), sequence);
        QCoreApplication::processEvents();
    }
    void open(const QString &name)
    {
        dialogName = name;
        keys(QKeySequence::Open);
        w->pnTool->setCurrentWidget(w->PaperSettings().npgCntrlSheet);
        QCoreApplication::processEvents();
    }
    void saveAs(const QString &name)
    {
        dialogName = name;
        w->Action(QStringLiteral("FileSaveAsCmd"))->trigger();
        QCoreApplication::processEvents();
    }
    // The tab "인쇄 미리보기" clicked, which builds a page of every label,
    // and the design shown again.
    void preview()
    {
        QTabBar *tabs = w->tbEditImage;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCoreApplication::processEvents();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCoreApplication::processEvents();
    }
    QStringList told()
    {
        QStringList texts;
        for (const ScriptedPrompter::Call &call : prompts->calls())
            texts << call.text;
        prompts->clear();
        return texts;
    }

    // What the surface shows: the common objects or the label's own.
    Held shown(bool common)
    {
        std::vector<const TVLGraphic *> objects;
        for (const TVLGraphic *object : m().Objects())
            if (m().LayoutMode == 1 || (object->LabelNo() > 10000) != common)
                objects.push_back(object);
        return heldIn(objects, m());
    }
    // The label clicked on the navigator shows as the design holds it.
    void expectShown(const Design &d, int n)
    {
        SCOPED_TRACE("label " + std::to_string(n));
        clickLabel(n);
        EXPECT_EQ(m().CurrentLabel, n);
        expectSurface(d, n);
    }
    void expectSurface(const Design &d, int n)
    {
        EXPECT_EQ(shown(false), d.label(n));
        if (d.lies == Lies::PerLabel)
            EXPECT_EQ(shown(true), d.label(0));
    }

    // A saved design as a designer of its own reads it: every label.
    void expectSaved(const Design &d, const QString &name)
    {
        SCOPED_TRACE(name.toStdString());
        const std::uint16_t version = designLibState().ReadVersion;
        TVLDesignerModel reader;
        reader.LabelImages = false;
        DesignerPart part(reader);
        {
            ScriptedPrompterGuard quiet;
            ASSERT_EQ(DesignFile::Load(DesignFile::kPhotoFormat, {&part}, name, nullptr).result,
                      DesignFile::LoadResult::Loaded);
        }
        if (d.lies == Lies::OnEvery) {
            EXPECT_EQ(reader.LayoutMode, 1);
            EXPECT_EQ(heldIn(reader.Objects(), reader), d.first);
        }
        for (int n = 0; d.lies != Lies::OnEvery && n <= kLabels; ++n) {
            SCOPED_TRACE("label " + std::to_string(n));
            std::vector<const TVLGraphic *> objects;
            std::vector<std::unique_ptr<TVLGraphic>> list;
            try {
                list = reader.LoadLabelObjectList(n, false);
            } catch (const StreamError &e) {
                ADD_FAILURE() << e.what();
            }
            for (const auto &object : list)
                objects.push_back(object.get());
            EXPECT_EQ(heldIn(objects, reader), d.label(n));
        }
        designLibState().ReadVersion = version;
    }

    QString dialogName;
};

// Open, the print preview, Ctrl+S over the user's own file; the original
// opened again, a switch and Save As; a switch to each label and Save As;
// the design saved first opened once more, label by label.  Nothing is
// said on the way.
TEST_F(OlderDesignsTest, EveryLabelOfEveryOlderDesignReadsAndSavesWhole)
{
    int row = 0;
    for (Design &d : everyOlderDesign()) {
        SCOPED_TRACE(d.name);
        ++row;
        const QString own = env.path(QStringLiteral("own%1.dgi").arg(row));
        const QString original = env.path(QStringLiteral("original%1.dg6").arg(row));
        for (const QString &name : {own, original}) {
            QFile::remove(name);
            writeAll(name, d.bytes);
        }
        open(own);
        ASSERT_EQ(w->FileCommands().DesignFileName(), own);
        d.first.boxes = shown(false).boxes;
        expectSurface(d, 1);
        preview();
        EXPECT_EQ(told(), QStringList{});
        keys(QKeySequence::Save);
        EXPECT_EQ(told(), QStringList{});
        EXPECT_FALSE(m().Modified());
        expectSaved(d, own);

        open(original);
        expectShown(d, 3);
        const QString switched = env.path(QStringLiteral("switched%1.dgi").arg(row));
        saveAs(switched);
        EXPECT_EQ(w->FileCommands().DesignFileName(), switched);
        expectSaved(d, switched);
        for (int n = 1; n <= kLabels; ++n)
            expectShown(d, n);
        const QString each = env.path(QStringLiteral("each%1.dgi").arg(row));
        saveAs(each);
        expectSaved(d, each);
        EXPECT_EQ(told(), QStringList{});

        open(own);
        ASSERT_EQ(w->FileCommands().DesignFileName(), own);
        for (int n : {2, kLabels, 1})
            expectShown(d, n);
        EXPECT_EQ(told(), QStringList{});
    }
}

// A label of a sixth-format design cut short in its text: the design opens
// as far as it reads, and the label is never saved as what was read of it.
// Ctrl+S right after the open, and Save As after a switch to the label and
// away, write nothing and name it; once the user draws on the label it is
// what the surface shows, and the design saves.
TEST_F(OlderDesignsTest, ALabelThatDoesNotReadIsNeverSavedAsWhatWasReadOfIt)
{
    QByteArray blocks;
    for (int n = 1; n <= kLabels; ++n)
        blocks +=
            labelBlock(n, n == 3 ? pictureLabelStream6(222, n).chopped(8) : pictureLabelStream6(222, n));
    const QByteArray bytes = designFile(kVersion6, 222, 2, blocks);
    const QString own = env.path("cut.dgi");
    writeAll(own, bytes);
    const auto refused = [&] {
        const QStringList texts = told();
        const QString unread =
            m().UnreadLabelsText({3}, QStringLiteral("디자인을 저장하지 않았습니다."));
        return texts.size() == 1 && texts.front().contains(unread);
    };

    open(own);
    ASSERT_EQ(w->FileCommands().DesignFileName(), own);
    told(); // the damage, said by the open
    preview();
    EXPECT_EQ(told(), QStringList{QStringLiteral("레이블 3의 디자인을 읽지 못했습니다.")});
    keys(QKeySequence::Save);
    EXPECT_TRUE(refused());
    EXPECT_EQ(readAll(own), bytes);
    EXPECT_TRUE(m().Modified());

    clickLabel(3);
    EXPECT_EQ(told(), QStringList{QStringLiteral("레이블 3의 디자인을 읽지 못했습니다.")});
    const QList<int> read{static_cast<int>(TObjectType::otImage), static_cast<int>(TObjectType::otRect)};
    EXPECT_EQ(shown(false).kinds, read);
    clickLabel(1);
    const QString other = env.path("other.dgi");
    saveAs(other);
    EXPECT_TRUE(refused());
    EXPECT_FALSE(QFile::exists(other));
    clickLabel(3);
    EXPECT_EQ(shown(false).kinds, read);

    told();
    paintQuarter();
    clickLabel(1);
    saveAs(other);
    EXPECT_EQ(told(), QStringList{});
    EXPECT_EQ(w->FileCommands().DesignFileName(), other);
    Design drawn{"", {}, Lies::PerLabel, sixthLabel(1, shown(false).boxes)};
    TVLDesignerModel reader;
    reader.LabelImages = false;
    DesignerPart part(reader);
    ASSERT_EQ(DesignFile::Load(DesignFile::kPhotoFormat, {&part}, other, nullptr).result,
              DesignFile::LoadResult::Loaded);
    for (int n = 1; n <= kLabels; ++n) {
        const auto list = reader.LoadLabelObjectList(n, false);
        std::vector<const TVLGraphic *> objects;
        for (const auto &object : list)
            objects.push_back(object.get());
        const Held held = heldIn(objects, reader);
        if (n == 3)
            EXPECT_EQ(held.kinds, read + QList<int>{static_cast<int>(TObjectType::otRect)});
        else
            EXPECT_EQ(held, drawn.label(n)) << n;
    }
}

} // namespace
