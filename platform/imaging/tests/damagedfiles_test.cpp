#include "platform/imaging/fileio.h"

#include <QFile>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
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

} // namespace
