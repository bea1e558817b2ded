#include "platform/imaging/fileio.h"
#include "platform/imaging/progress.h"
#include "platform/imaging/tests/imagingtest.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <numeric>
#include <optional>
#include <random>
#include <thread>
#include <vector>

using namespace imaging;

namespace {

// The sanitizers make each decode many times slower: there the loops run a
// tenth of the times, enough to meet every path, while the plain build runs
// them as often as it took the process to abort before.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kTimes = 2'000;
#else
constexpr int kTimes = 20'000;
#endif

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writtenTo(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << path.toStdString();
    return path;
}

// A JPEG that lost some bytes of its last rows and still ends with its end
// marker: its decoder tells of the damage only while decoding those rows.
QByteArray lostItsLastBytes(const QByteArray &jpeg)
{
    return QByteArray(jpeg).remove(jpeg.size() - 220, 200);
}

// What a read made of a file: empty when it gave a picture, otherwise the
// refusal's failure and detail.
std::optional<std::pair<Failure, QString>> verdict(const std::function<void()> &read)
{
    try {
        read();
        return std::nullopt;
    } catch (const ImagingError &e) {
        return std::make_pair(e.failure(), e.detail());
    }
}

// Lets one thread stop inside a decode until another has done its read.
struct Gate
{
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false, open = false, done = false;

    // Called from the held thread's progress: waits there until opened.
    void holdHere()
    {
        std::unique_lock lock(mutex);
        if (open)
            return;
        held = true;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
    }
    // The held thread's read is over (it may never have been held).
    void finished()
    {
        std::lock_guard lock(mutex);
        done = true;
        changed.notify_all();
    }
    void waitHeldOrDone()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return held || done; });
    }
    void release()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

// How many of times reads of the picture were refused as damaged (anything
// else, a picture or another failure, is not counted).
int refusedAsDamaged(int times, const std::function<void()> &read)
{
    int refused = 0;
    for (int i = 0; i < times; ++i) {
        try {
            read();
        } catch (const ImagingError &e) {
            refused += e.failure() == Failure::Corrupt;
        }
    }
    return refused;
}

// Runs read times in all, shared among threads, and answers how many
// of the reads were refused as damaged.
int refusedOnThreads(int threads, int times, const std::function<void(int thread)> &read)
{
    std::atomic<int> refused{0};
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&, t] { refused += refusedAsDamaged(times / threads, [&] { read(t); }); });
    for (std::thread &t : running)
        t.join();
    return refused;
}

// A JPEG whose Huffman table is damaged stops its decoder part-way. Decoded
// whole on libvips' pool, that stop could abort the process (about one load
// in ten thousand); every way the programs read a picture refuses it as
// damaged, every time: whole (the photo editors, picture insertion), shrunk
// (the picture holder of designs), as a thumbnail, and the album's
// thumbnails and working photos from several threads at once.
TEST(DamagedFiles, DamagedJpegNeverEndsTheProgram)
{
    const QString path = QStringLiteral(VL_TEST_DATA "/damaged-huffman.jpg");
    const QByteArray bytes = readAll(path);
    ASSERT_EQ(bytes.size(), 691);
    // Each load tells libvips' log why, which is not what this test reads.
    const guint quiet = g_log_set_handler(
        "VIPS", G_LOG_LEVEL_WARNING, [](const gchar *, GLogLevelFlags, const gchar *, gpointer) {}, nullptr);
    EXPECT_EQ(refusedAsDamaged(kTimes, [&] { load(path); }), kTimes);
    EXPECT_EQ(refusedAsDamaged(kTimes, [&] { decode(bytes); }), kTimes);
    // The slower ways (their decoders go on past the damage) share the
    // loads among four threads.
    EXPECT_EQ(refusedOnThreads(4, kTimes, [&](int) { decodeWithin(bytes, 1000); }), kTimes);
    EXPECT_EQ(refusedOnThreads(4, kTimes, [&](int) { thumbnail(path, 160, 120); }), kTimes);
    EXPECT_EQ(refusedOnThreads(4, kTimes,
                               [&](int t) {
                                   if (t % 2)
                                       thumbnail(path, 160, 120);
                                   else
                                       load(path);
                               }),
              kTimes);
    g_log_remove_handler("VIPS", quiet);
}

// libvips keeps one error buffer for every thread. A read is held in the
// middle of its decoding while another thread reads another file; the held
// read's verdict is its own file's: a good photo is taken though a damaged
// one failed beside it, a damaged one refused though a good one was read
// beside it (which once emptied the buffer), each refusal in its own words.
// A damaged photo held mid-way has its decoder stopped above the damage, the
// rows read so far good, while the other read runs.
TEST(DamagedFiles, ReadHeldWhileAnotherThreadReadsKeepsItsOwnVerdict)
{
    const QByteArray good = encode(test::ramp(800, 600), FileFormat::Jpeg, 24);
    const QByteArray fixture = readAll(QStringLiteral(VL_TEST_DATA "/damaged-huffman.jpg"));
    const QByteArray lost = lostItsLastBytes(good);
    struct Case
    {
        const char *name;
        QByteArray held, beside;
        // The percentage at which the held read stops: mid-way, or with
        // every row decoded.
        int holdAt;
    };
    const Case cases[] = {
        {"good photo held while the damaged fixture is read", good, fixture, 1},
        {"photo that lost its last bytes held while a good one is read", lost, good, 100},
        {"photo that lost its last bytes held mid-way while a good one is read", lost, good, 1},
        {"photo that lost its last bytes held mid-way while the damaged fixture is read", lost, fixture, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto alone = verdict([&] { decode(c.held); });
        const auto besideAlone = verdict([&] { decode(c.beside); });
        Gate gate;
        std::optional<std::pair<Failure, QString>> held, beside;
        std::thread reader([&] {
            ProgressScope scope([&](int percent) {
                if (percent >= c.holdAt)
                    gate.holdHere();
                return true;
            });
            held = verdict([&] { decode(c.held); });
            gate.finished();
        });
        gate.waitHeldOrDone();
        beside = verdict([&] { decode(c.beside); });
        const bool wasHeld = [&] {
            std::lock_guard lock(gate.mutex);
            return gate.held;
        }();
        gate.release();
        reader.join();
        if (c.holdAt < 100)
            EXPECT_TRUE(wasHeld);
        EXPECT_EQ(held, alone);
        EXPECT_EQ(beside, besideAlone);
    }
    EXPECT_FALSE(verdict([&] { decode(good); }));
    const auto lostAlone = verdict([&] { decode(lost); });
    ASSERT_TRUE(lostAlone);
    EXPECT_EQ(lostAlone->first, Failure::Corrupt);
}

// Good and damaged files read together on four threads, every way the kit
// reads, thousands of times: no good file is refused, no damaged one taken,
// and each refusal is the one its file gets when read alone (naming the
// file where the read had one).
TEST(DamagedFiles, FilesReadTogetherOnThreadsAreEachJudgedAlone)
{
    QTemporaryDir dir;
    const QByteArray goodJpeg = encode(test::ramp(160, 120), FileFormat::Jpeg, 24);
    const QByteArray goodPng = encode(test::ramp(160, 120), FileFormat::Png, 24);
    struct File
    {
        const char *name;
        QByteArray bytes;
        bool good;
    };
    const std::vector<File> files = {
        {"good.jpg", goodJpeg, true},
        {"good.png", goodPng, true},
        {"damaged-huffman.jpg", readAll(QStringLiteral(VL_TEST_DATA "/damaged-huffman.jpg")), false},
        {"lost-last-bytes.jpg", lostItsLastBytes(goodJpeg), false},
        {"cut.jpg", goodJpeg.left(goodJpeg.size() / 2), false},
        {"cut.png", goodPng.left(goodPng.size() / 2), false},
    };
    using Read = std::function<void(const QByteArray &bytes, const QString &path)>;
    const std::vector<std::pair<const char *, Read>> ways = {
        {"decode", [](const QByteArray &bytes, const QString &) { decode(bytes); }},
        {"load", [](const QByteArray &, const QString &path) { load(path); }},
        {"decodeWithin", [](const QByteArray &bytes, const QString &) { decodeWithin(bytes, 2000); }},
        {"thumbnail", [](const QByteArray &, const QString &path) { thumbnail(path, 40, 30); }},
    };
    // Each way of reading each file, with the verdict it gets alone.
    struct Known
    {
        const File *file;
        const Read *read;
        QString path;
        std::optional<std::pair<Failure, QString>> alone;
    };
    std::vector<Known> reads;
    for (const File &file : files) {
        const QString path = writtenTo(dir.filePath(QString::fromLatin1(file.name)), file.bytes);
        for (const auto &[way, read] : ways) {
            SCOPED_TRACE(std::string(way) + " " + file.name);
            const auto alone = verdict([&] { read(file.bytes, path); });
            EXPECT_EQ(!alone, file.good);
            if (alone && (way == std::string("load") || way == std::string("thumbnail")))
                EXPECT_TRUE(alone->second.startsWith(path + QStringLiteral(": ")))
                    << alone->second.toStdString();
            if (alone)
                EXPECT_EQ(alone->first, Failure::Corrupt);
            reads.push_back({&file, &read, path, alone});
        }
    }
    const int rounds = kTimes / 40 / int(reads.size()) + 1;
    std::atomic<int> wrong{0};
    std::vector<std::thread> running;
    for (int t = 0; t < 4; ++t)
        running.emplace_back([&, t] {
            // Each thread goes through the reads in an order of its own.
            std::vector<size_t> order(reads.size());
            std::iota(order.begin(), order.end(), size_t(0));
            std::mt19937 random{unsigned(t)};
            for (int round = 0; round < rounds; ++round) {
                std::shuffle(order.begin(), order.end(), random);
                for (size_t i : order)
                    wrong += verdict([&] { (*reads[i].read)(reads[i].file->bytes, reads[i].path); }) !=
                             reads[i].alone;
            }
        });
    for (std::thread &t : running)
        t.join();
    EXPECT_EQ(wrong, 0) << "of " << 4 * rounds * reads.size() << " reads";
}

} // namespace
