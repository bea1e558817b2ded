/*
 * Tests the MP3 track-list dialog TfrmReadMP3 and the helpers around it: time texts, the column
 * layout of the list, ID3v1 tag reading, and the designer object that takes the list as its
 * caption. Helpers build a 128-byte ID3v1 tag by hand, and make real MP3 files by writing a silent
 * WAV and encoding it with the lame program. Tests that need real audio skip themselves when lame
 * is absent. Prompts go to ScriptedPrompterGuard. The last test sets folder-picker and
 * modal-runner hooks and points XDG_CONFIG_HOME at a temporary folder, restoring it at the end.
 */
#include "designlib/designer/dialogs/mp3tracks.h"
#include "designlib/designer/dialogs/readmp3.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/listinglabel.h"
#include "designlib/objects/mp3foldersetting.h"
#include "platform/core/cp949.h"
#include "platform/media/mp3length.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QCheckBox>
#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// ID3v1 layout: 128 bytes opening with TAG, the title in bytes 3 to 32 and the artist in 33 to 62,
// the rest zero. Longer inputs are cut at 30 bytes and shorter ones stay zero-padded, so a 30-byte
// title has no terminator before the artist.
QByteArray id3v1(const QByteArray &title, const QByteArray &artist)
{
    QByteArray tag(128, '\0');
    tag.replace(0, 3, "TAG");
    tag.replace(3, std::min<int>(title.size(), 30), title.left(30));
    tag.replace(33, std::min<int>(artist.size(), 30), artist.left(30));
    return tag;
}

// Encodes `seconds` of silence with lame and appends tag (when given).
void makeMp3(const QString &path, int seconds, const QByteArray &tag)
{
    const int rate = 44100;
    const QString wav = path + QStringLiteral(".wav");
    {
        QFile f(wav);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QDataStream out(&f);
        out.setByteOrder(QDataStream::LittleEndian);
        // Mono 16-bit PCM at 44100 samples a second is 88200 bytes a second, e.g. 176400 for two
        // seconds; the RIFF size is that plus the 36 header bytes after the size field.
        const quint32 data = rate * 2 * seconds;
        out.writeRawData("RIFF", 4);
        out << quint32(36 + data);
        out.writeRawData("WAVEfmt ", 8);
        // fmt chunk: length 16, format 1 (PCM), one channel, sample rate, byte rate, block align 2
        // and 16 bits per sample.
        out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
            << quint16(16);
        out.writeRawData("data", 4);
        out << data;
        // All-zero samples, which is silence.
        f.write(QByteArray(data, '\0'));
    }
    QProcess lame;
    // Quiet output, constant 64 kbit/s, WAV in and MP3 path out.
    lame.start(QStringLiteral("lame"),
               {QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("64"), wav, path});
    // Waits up to 60 seconds for the encoder.
    ASSERT_TRUE(lame.waitForFinished(60000));
    ASSERT_EQ(lame.exitCode(), 0);
    QFile::remove(wav);
    // The tag goes at the very end, where ID3v1 readers look for the last 128 bytes.
    if (!tag.isEmpty()) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(tag);
    }
}

bool haveLame()
{
    return !QStandardPaths::findExecutable(QStringLiteral("lame")).isEmpty();
}

TCDContent track(const QString &number, const QString &title, const QString &artist, const QString &time)
{
    // Fields in the order number, title, artist, time.
    return {number, title, artist, time};
}

TEST(Mp3List, TimeTexts)
{
    // The text is minutes, two-digit seconds and two-digit hundredths: 123 ms gives 12, 7 gives
    // 07. Hundredths are cut, not rounded, so 999 ms gives 99, and minutes never roll into hours,
    // so 125 stays 125.
    const struct
    {
        std::int64_t ms;
        const char *text;
    } cases[] = {
        {4 * 60000 + 5000 + 123, "4:05:12"},        {4 * 60000 + 5000 + 7, "4:05:07"},
        {4 * 60000 + 5000 + 50, "4:05:50"},         {0, "0:00:00"},
        {125 * 60000 + 59999 - 59000, "125:00:99"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Mp3TimeText(c.ms), QLatin1String(c.text)) << c.ms;
}

TEST(Mp3List, EightColumnLayouts)
{
    // The Korean title is six bytes wide: the widest title.
    const QList<TCDContent> tracks{track(QStringLiteral("1"), QStringLiteral("봄날은"), QStringLiteral("Kim"),
                                         QStringLiteral("4:05:12")),
                                   track(QStringLiteral("10"), QStringLiteral("Rain"),
                                         QStringLiteral("Non Artist"), QStringLiteral("0:02:00"))};
    // t, a and m tick title, artist and time. Numbers are right-aligned before a point and two
    // spaces, and later columns are padded so they start at the same byte offset on both lines.
    // With all three ticked, the time starts 25 bytes in on each line; with none ticked, the line
    // is empty.
    const struct
    {
        bool t, a, m;
        QString first, second;
    } cases[] = {
        {true, true, true, QStringLiteral(" 1.  봄날은 / Kim        4:05:12 "),
         QStringLiteral("10.  Rain / Non Artist   0:02:00 ")},
        {true, true, false, QStringLiteral(" 1.  봄날은 / Kim       "),
         QStringLiteral("10.  Rain / Non Artist  ")},
        {true, false, true, QStringLiteral(" 1.  봄날은 4:05:12 "), QStringLiteral("10.  Rain   0:02:00 ")},
        {false, true, true, QStringLiteral(" 1.  Kim        4:05:12 "),
         QStringLiteral("10.  Non Artist 0:02:00 ")},
        {false, true, false, QStringLiteral(" 1.  Kim                "),
         QStringLiteral("10.  Non Artist         ")},
        {true, false, false, QStringLiteral(" 1.  봄날은"), QStringLiteral("10.  Rain  ")},
        {false, false, true, QStringLiteral(" 1.             4:05:12 "),
         QStringLiteral("10.             0:02:00 ")},
        {false, false, false, QString(), QString()},
    };
    for (const auto &c : cases) {
        const QStringList lines = LayoutTrackList(tracks, c.t, c.a, c.m);
        // Four lines of heading come before the two track lines, whatever is ticked.
        ASSERT_EQ(lines.size(), 6);
        EXPECT_EQ(lines[0], QStringLiteral("MP3 Files"));
        // The separator: the longest title and artist with 18 to spare.
        EXPECT_EQ(lines[2], QString(6 + 10 + 18, QLatin1Char('=')));
        EXPECT_EQ(lines[4], c.first) << c.t << c.a << c.m;
        EXPECT_EQ(lines[5], c.second) << c.t << c.a << c.m;
    }
}

TEST(Mp3List, TagsAreBoundedAndFallBackToTheFileName)
{
    QTemporaryDir dir;
    const QString tagged = dir.filePath(QStringLiteral("a.mp3"));
    QFile f(tagged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 500 filler bytes, so the tag sits at the end of a longer file, as in a real one.
    f.write(QByteArray(500, 'x'));
    // A title filling all 30 bytes runs straight into the artist field.
    f.write(id3v1(QByteArray(30, 'T'), encodeCp949(QStringLiteral("가수"))));
    f.close();
    ID3v1Tag tag = ReadID3v1(tagged, QStringLiteral("a"));
    EXPECT_EQ(tag.Title, QString(30, QLatin1Char('T')));
    EXPECT_EQ(tag.Artist, QStringLiteral("가수"));

    const QString shortFile = dir.filePath(QStringLiteral("b.mp3"));
    QFile s(shortFile);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    // Eight bytes, shorter than a tag but opening with TAG; the title must still be read from the
    // bytes there are.
    s.write("TAGshort");
    s.close();
    tag = ReadID3v1(shortFile, QStringLiteral("b"));
    EXPECT_EQ(tag.Title, QStringLiteral("short"));

    // A missing file gives the default artist.
    EXPECT_EQ(ReadID3v1(dir.filePath(QStringLiteral("none.mp3")), QStringLiteral("none")).Artist,
              QStringLiteral("Non Artist"));
    // A blank title falls back to the file name, with the leading space and both dotted suffixes
    // dropped.
    const TCDContent blank =
        MakeTrack(0, QStringLiteral(" 01 봄.live.mp3"), {QStringLiteral("   "), {}}, 1000);
    EXPECT_EQ(blank.Title, QStringLiteral("01 봄"));
    EXPECT_EQ(blank.Artist, QStringLiteral("Non Artist"));
    EXPECT_EQ(blank.Number, QStringLiteral("1"));
}

// Two real files: a two-second one with a CP949 tag and a one-second untagged one, so one title
// comes from the tag and the other from the file name.
struct Mp3Folder
{
    QTemporaryDir dir;
    QString folder;
    Mp3Folder()
    {
        folder = dir.path() + QLatin1Char('/');
        makeMp3(folder + QStringLiteral("01 봄.mp3"), 2,
                id3v1(encodeCp949(QStringLiteral("봄날")), encodeCp949(QStringLiteral("아티스트"))));
        makeMp3(folder + QStringLiteral("02 rain.mp3"), 1, {});
    }
};

TEST(Mp3List, ReadsAFolderOfRealFiles)
{
    if (!haveLame())
        GTEST_SKIP() << "lame is not installed";
    Mp3Folder m;
    // Allows 60 ms either way around the 2000 ms of encoded silence.
    EXPECT_NEAR(static_cast<double>(Mp3LengthMs(m.folder + QStringLiteral("01 봄.mp3"))), 2000.0, 60.0);

    ScriptedPrompterGuard prompts;
    TfrmReadMP3 dialog;
    // OK starts disabled and is enabled once a folder has yielded tracks.
    EXPECT_FALSE(dialog.btnOK->isEnabled());
    dialog.ReadFolder(m.folder);
    EXPECT_TRUE(dialog.btnOK->isEnabled());
    EXPECT_EQ(dialog.odMP3->text(), m.folder);
    ASSERT_EQ(dialog.Tracks().size(), 2);
    EXPECT_EQ(dialog.Tracks()[0].Title, QStringLiteral("봄날"));
    EXPECT_EQ(dialog.Tracks()[0].Artist, QStringLiteral("아티스트"));
    // Only the start is checked because the measured length is approximate; about two seconds
    // reads as 0:0 followed by the second digit.
    EXPECT_TRUE(dialog.Tracks()[0].Time.startsWith(QStringLiteral("0:0")))
        << dialog.Tracks()[0].Time.toStdString();
    EXPECT_EQ(dialog.Tracks()[1].Title, QStringLiteral("02 rain"));
    EXPECT_EQ(dialog.Tracks()[1].Artist, QStringLiteral("Non Artist"));

    // Unticking every column is refused and leaves the list.
    const QString before = dialog.memMP3Dsp->toPlainText();
    dialog.chkTitle->click();
    EXPECT_NE(dialog.memMP3Dsp->toPlainText(), before);
    dialog.chkArtist->click();
    const QString timesOnly = dialog.memMP3Dsp->toPlainText();
    // This third click would leave no column ticked.
    dialog.chkTime->click();
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].text, QStringLiteral("Title, Artist, Time 중 하나는 체크 되어야 합니다."));
    EXPECT_EQ(dialog.memMP3Dsp->toPlainText(), timesOnly);
}

TEST(Mp3List, AFileVanishingDuringTheReadLeavesTheDialogUsable)
{
    ScriptedPrompterGuard prompts;
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    for (const char *name : {"a.mp3", "b.mp3"}) {
        QFile f(folder + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not audio");
    }
    TfrmReadMP3 dialog;
    // The replacement reader lets the files be plain text; its first call deletes b.mp3, so b is
    // gone by the time the dialog reaches it.
    dialog.SetLengthReader([&](const QString &) {
        QFile::remove(folder + QStringLiteral("b.mp3"));
        return std::int64_t{1000};
    });
    dialog.ReadFolder(folder);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].text,
              QStringLiteral("MP3 file \n") + folder + QStringLiteral("b.mp3\ndoes not exist!"));
    // After the failure, reading again stays possible, while OK stays off.
    EXPECT_TRUE(dialog.btnReadMP3->isEnabled());
    EXPECT_FALSE(dialog.btnOK->isEnabled());

    // An empty folder: the box, and still nothing to confirm.
    QFile::remove(folder + QStringLiteral("a.mp3"));
    dialog.ReadFolder(folder);
    ASSERT_EQ(prompts->calls().size(), 2);
    EXPECT_EQ(prompts->calls()[1].text, QStringLiteral("선택된 폴더에는 MP3파일이 존재 하지 않습니다."));
    EXPECT_FALSE(dialog.btnOK->isEnabled());
}

TEST(Mp3List, ARememberedFolderThatIsGoneUnticksTheSetting)
{
    ScriptedPrompterGuard prompts;
    TVLAutoCD object;
    MP3ListResult start;
    start.Folder = QStringLiteral("/no/such/folder/");
    start.SaveFolder = true;
    TfrmReadMP3 dialog;
    // fillFrom takes the remembered folder and save flag from start; reading from a folder that no
    // longer exists must prompt and untick saving.
    dialog.fillFrom(object, start);
    EXPECT_TRUE(dialog.chkMP3PSave->isChecked());
    dialog.btnReadMP3Click();
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_TRUE(
        prompts->calls()[0].text.startsWith(QStringLiteral("저장된 경로가 삭제 되었거나 이동 되었습니다.")));
    EXPECT_FALSE(dialog.chkMP3PSave->isChecked());
}

TEST(Mp3List, TheDesignersObjectTakesTheTrackListAndRemembersTheFolder)
{
    if (!haveLame())
        GTEST_SKIP() << "lame is not installed";
    Mp3Folder m;
    QTemporaryDir config;
    // Saved so the variable can be restored at the end.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());

    TVLDesigner designer;
    auto *cd =
        static_cast<TVLAutoCD *>(designer.Model().AddObject(std::make_unique<TVLAutoCD>(&designer.Model())));
    // Returns the path without a trailing slash; the stored folder is expected with one, as
    // m.folder has.
    DialogKit::setFolderPicker([&](const QString &title, const QString &, QWidget *) {
        EXPECT_EQ(title, QStringLiteral("Choose a folder with mp3 files"));
        return m.dir.path();
    });
    // Plays the user: read the picked folder, tick the save box, then answer OK only if reading
    // enabled it.
    DialogKit::setModalRunner([](QDialog &d) {
        auto &dialog = static_cast<TfrmReadMP3 &>(d);
        dialog.btnReadMP3->click();
        dialog.chkMP3PSave->click();
        if (qEnvironmentVariableIsSet("VL_GRAB_DIALOGS"))
            d.grab().save(QStringLiteral("/tmp/frmReadMP3.png"));
        return dialog.btnOK->isEnabled() ? QDialog::Accepted : QDialog::Rejected;
    });
    EXPECT_TRUE(cd->Edit(EditAction::Properties));
    // The layout lines joined with CRLF: the heading, an empty line, then the separator.
    EXPECT_TRUE(cd->Caption().startsWith(QStringLiteral("MP3 Files\r\n\r\n====")));
    EXPECT_TRUE(cd->Caption().contains(QStringLiteral(" 1.  봄날 / 아티스트 ")));
    const MP3FolderSetting stored = MP3FolderSetting::read();
    EXPECT_TRUE(stored.MP3PathSave);
    EXPECT_EQ(stored.MP3Path, m.folder);

    DialogKit::setModalRunner(nullptr);
    DialogKit::setFolderPicker(nullptr);
    // Restores the variable saved above, so later tests see the environment as it was.
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

} // namespace
