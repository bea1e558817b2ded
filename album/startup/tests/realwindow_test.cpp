// The real program on a private X server: what its windows show is read
// with the server's own tools, keys and clicks go to it as a user's would.
#include "album/albumfile/albumfile.h"
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/tests/albumenv.h"
#include "album/albumfile/tests/albumfixtures.h"
#include "album/albumfile/workingini.h"
#include "appkit/settings/programsettings.h"
#include "designlib/designer/files/designerpart.h"
#include "platform/core/inifile.h"
#include "platform/core/settingsstore.h"
#include "platform/core/tests/nonregularfiles.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An X server of the test's own, on the first free display.
class XServer
{
public:
    XServer()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            return;
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1280x1024x24")});
        QDeadlineTimer deadline(20000);
        while (!m_server.canReadLine() && !deadline.hasExpired() && m_server.state() != QProcess::NotRunning)
            m_server.waitForReadyRead(200);
        const QByteArray line = m_server.readLine().trimmed();
        if (!line.isEmpty())
            m_display = QStringLiteral(":") + QString::fromLatin1(line);
    }
    ~XServer()
    {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    bool running() const { return !m_display.isEmpty(); }
    const QString &display() const { return m_display; }

    QString tool(const QString &program, const QStringList &arguments) const
    {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("DISPLAY"), m_display);
        p.setProcessEnvironment(e);
        p.start(program, arguments);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // The titles of the windows shown, with their ids (by class: a window
    // without a title of its own has no name to search for).
    QList<std::pair<QString, QString>> windows() const
    {
        QList<std::pair<QString, QString>> out;
        const QStringList ids =
            tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--class"), QStringLiteral(".")})
                .split(u'\n', Qt::SkipEmptyParts);
        for (const QString &id : ids)
            out.append({id, tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id})});
        return out;
    }
    QStringList titles() const
    {
        QStringList out;
        for (const auto &[id, title] : windows())
            out.append(title);
        out.sort();
        return out;
    }
    // The id of the first window with this title, once one shows.
    QString waitFor(const QString &title, int ms = 20000) const
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            for (const auto &[id, shown] : windows())
                if (shown == title)
                    return id;
            QTest::qWait(200);
        }
        return {};
    }
    void key(const QString &name) const { tool(QStringLiteral("xdotool"), {QStringLiteral("key"), name}); }
    void type(const QString &text) const
    {
        tool(QStringLiteral("xdotool"),
             {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
    }
    void click(const QString &window, int x, int y) const
    {
        tool(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
              QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
    }
    // The screen, to look at (kept when VL_GRAB_DIR names a folder).
    void grab(const QString &name) const
    {
        const QString dir = qEnvironmentVariable("VL_GRAB_DIR");
        if (!dir.isEmpty())
            tool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                            dir + u'/' + name + QStringLiteral(".png")});
    }

private:
    QProcess m_server;
    QString m_display;
};

const QString kMain = QStringLiteral("Mireva Folibook Pro");
// The start window has no title of its own: it shows the program's name.
const QString kStartWindow = QStringLiteral("MirevaFolibook");

class AlbumRealWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!x.running())
            GTEST_SKIP() << "no Xvfb and xdotool (scripts/install-deps installs them)";
    }
    void TearDown() override
    {
        program.kill();
        program.waitForFinished(5000);
    }
    void startProgram(const QStringList &arguments)
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        e.insert(QStringLiteral("DISPLAY"), x.display());
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "HOME"})
            e.insert(QLatin1String(name), qEnvironmentVariable(name));
        program.setProcessEnvironment(e);
        program.start(QStringLiteral(ALBUM_PROGRAM), arguments);
    }
    // Return closes the error box shown (sent again while the box may not
    // take keys yet).
    void closeErrorBox()
    {
        QDeadlineTimer settled(20000);
        while (x.titles().contains(QStringLiteral("오류")) && !settled.hasExpired()) {
            x.key(QStringLiteral("Return"));
            QDeadlineTimer gone(4000);
            while (x.titles().contains(QStringLiteral("오류")) && !gone.hasExpired())
                QTest::qWait(200);
        }
    }
    QStringList frameEntries() const
    {
        const IniFile ini(env.albumDir() + kWorkingIniName);
        QStringList values;
        for (int label = 1; label <= 12; ++label)
            values.append(ini.readString(QStringLiteral("Frame"), QString::number(label)));
        return values;
    }

    AlbumTestEnv env;
    XServer x;
    QProcess program;
};

TEST_F(AlbumRealWindowTest, TheDirectSwitchOpensTheNamedAlbumWithItsCaption)
{
    TVLDesignerModel page(nullptr, DesignerRevision::Album), cover(nullptr, DesignerRevision::Album);
    for (TVLDesignerModel *d : {&page, &cover})
        d->LayoutMode = d->ForcedLayoutMode = 5;
    fillAlbum(page, cover);
    page.SetFrameList(QStringLiteral("rose_.wmf|*|*|*|shell_.wmf|*|*|*|*|*|*|leaf_.wmf"));
    const QString album = env.docs() + QStringLiteral("여름.mfb");
    ASSERT_TRUE(AlbumFile::Write(page, cover, album, true));
    const QByteArray bytes = readAll(album);
    SettingsStore::open(kAlbumSettingsKey, true)->writeString(QStringLiteral("DirectFileName"), album);

    startProgram({QStringLiteral("/mj")});
    ASSERT_FALSE(x.waitFor(kMain + QStringLiteral(" [여름.mfb]")).isEmpty())
        << x.titles().join(u'|').toStdString();
    QStringList frames(12, QString());
    frames[0] = QStringLiteral("rose_.wmf");   // page 1, label 1
    frames[10] = QStringLiteral("shell_.wmf"); // page 5, label 11
    frames[11] = QStringLiteral("leaf_.wmf");  // page 12, label 12
    // The album is open once its frames are in the working INI; by then no
    // start window and no message came.
    const QStringList shown{kMain + QStringLiteral(" [여름.mfb]")};
    EXPECT_TRUE(QTest::qWaitFor([&] { return frameEntries() == frames && x.titles() == shown; }, 20000));
    x.grab(QStringLiteral("album-real-direct"));
    EXPECT_EQ(x.titles(), shown);
    EXPECT_EQ(frameEntries(), frames);
    EXPECT_EQ(readAll(album), bytes);
}

// A FIFO handed over as the album: the program started on it waits for no
// writer, says so, and once the box is closed shows its window unnamed
// with the start window.
TEST_F(AlbumRealWindowTest, TheDirectSwitchOnAFifoIsRefusedAndTheProgramStarts)
{
    const QString pipe = env.docs() + QStringLiteral("pipe.mfb");
    Fifo fifo(pipe);
    ASSERT_TRUE(fifo.made());
    SettingsStore::open(kAlbumSettingsKey, true)->writeString(QStringLiteral("DirectFileName"), pipe);

    startProgram({QStringLiteral("/mj")});
    ASSERT_FALSE(x.waitFor(QStringLiteral("오류")).isEmpty()) << x.titles().join(u'|').toStdString();
    x.grab(QStringLiteral("album-real-fifo"));
    EXPECT_FALSE(fifo.waited());
    closeErrorBox();
    const QStringList shown{kMain, kStartWindow};
    EXPECT_TRUE(QTest::qWaitFor([&] { return x.titles() == shown; }, 20000));
    EXPECT_EQ(x.titles(), shown);
    EXPECT_EQ(program.state(), QProcess::Running);
}

TEST_F(AlbumRealWindowTest, APhotoSheetDesignNamedLikeAnAlbumIsRefusedFromTheStartWindow)
{
    TVLDesignerModel photo;
    ASSERT_EQ(photo.SetSheetInfo(albumPageSheet()), SheetInfoFault::None);
    photo.LayoutMode = 1;
    photo.AddObject(std::make_unique<TVLRect>(&photo));
    DesignerPart part(photo);
    const QString design = env.path(QStringLiteral("photo.mfb"));
    ASSERT_TRUE(DesignFile::Save(DesignFile::kPhotoFormat, {&part}, design));
    const QByteArray bytes = readAll(design);

    startProgram({QStringLiteral("/domj")});
    // The splash has no title either: the start window comes after the
    // main window.
    ASSERT_FALSE(x.waitFor(kMain).isEmpty()) << x.titles().join(u'|').toStdString();
    const QString start = x.waitFor(kStartWindow);
    ASSERT_FALSE(start.isEmpty()) << x.titles().join(u'|').toStdString();
    // "열기", the middle one of the three buttons (clicked again while the
    // new window may not take clicks yet).
    QString dialog;
    for (int tries = 0; tries < 4 && dialog.isEmpty(); ++tries) {
        x.click(start, 166, 90);
        dialog = x.waitFor(QStringLiteral("열기"), 6000);
    }
    ASSERT_FALSE(dialog.isEmpty()) << x.titles().join(u'|').toStdString();
    QTest::qWait(500);
    ASSERT_EQ(x.titles().count(QStringLiteral("열기")), 1) << x.titles().join(u'|').toStdString();
    x.type(design);
    // The name's completion list can take the first Return; the dialog
    // goes with the next.
    QDeadlineTimer accepted(20000);
    QString refused;
    auto dialogShown = [&] {
        for (const auto &[id, title] : x.windows())
            if (id == dialog)
                return true;
        return false;
    };
    while (refused.isEmpty() && !accepted.hasExpired()) {
        if (dialogShown())
            x.key(QStringLiteral("Return"));
        refused = x.waitFor(QStringLiteral("오류"), 4000);
    }
    ASSERT_FALSE(refused.isEmpty()) << x.titles().join(u'|').toStdString();
    x.grab(QStringLiteral("album-real-refused"));
    closeErrorBox();
    // The album's window unnamed, the start window once (back after the box).
    const QStringList shown{kMain, kStartWindow};
    EXPECT_TRUE(QTest::qWaitFor([&] { return x.titles() == shown; }, 20000));
    EXPECT_EQ(x.titles(), shown);
    EXPECT_EQ(readAll(design), bytes);
    EXPECT_EQ(program.state(), QProcess::Running);
}

} // namespace
