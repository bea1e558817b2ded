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

// A JPEG whose Huffman table is damaged stops its decoder part-way. Decoded
// whole on libvips' pool, that stop could abort the process (about one load
// in ten thousand); every way the programs read a picture refuses it as
// damaged, every time, the album's thumbnails from several threads at once.
TEST(DamagedFiles, DamagedJpegNeverEndsTheProgram)
{
    const QString path = QStringLiteral(VL_TEST_DATA "/damaged-huffman.jpg");
    const QByteArray bytes = readAll(path);
    ASSERT_EQ(bytes.size(), 691);
    struct Way
    {
        const char *name;
        std::function<void()> read;
    };
    const Way ways[] = {
        {"whole, from the file", [&] { load(path); }},
        {"whole, from the bytes", [&] { decode(bytes); }},
        {"shrunk", [&] { decodeWithin(bytes, 1000); }},
        {"thumbnail", [&] { thumbnail(path, 160, 120); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        EXPECT_EQ(refusedAsDamaged(kTimes, way.read), kTimes);
    }
    constexpr int kThreads = 4;
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            refused += refusedAsDamaged(kTimes / kThreads, [&] {
                if (t % 2)
                    thumbnail(path, 160, 120);
                else
                    load(path);
            });
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(refused, kTimes);
}

} // namespace
