#include "platform/imaging/fileio.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/tests/imagingtest.h"
#include "platform/imaging/vectorcode.h"

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>
#include <vips/vector.h>

using namespace imaging;
using imaging::test::pixels;

namespace {

// Rounds of each thread: each pass makes and frees vector code two or three
// times. The sanitizers make a pass twenty times slower; there the rounds
// are fewer. Before the lock, eight threads crashed liborc within 1,500
// rounds under AddressSanitizer; the free held at its moment below shows
// the lock every time.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 200;
#else
constexpr int kRounds = 1'000;
#endif
constexpr int kThreads = 8;

// The vector code stays on in every build. Where the libvips this is built
// with uses liborc (liborc is then in the process, found here by a function
// the kit does not stand in front of), the kit's compile and free stand
// before liborc's; where it does not, liborc is not in the process and the
// kit stands in front of nothing.
TEST(VectorCode, StaysOnWithTheGuardInFrontWhereLibvipsUsesLiborc)
{
    ensureVips();
    const bool liborcLoaded = dlsym(RTLD_DEFAULT, "orc_init") != nullptr;
    EXPECT_EQ(bool(VL_VIPS_LIBORC), liborcLoaded);
    EXPECT_EQ(detail::vectorCodeNeedsGuard(), liborcLoaded);
    EXPECT_EQ(detail::vectorCodeGuarded(), liborcLoaded);
    EXPECT_TRUE(vips_vector_isenabled());
}

// libvips makes vector code for each convolution and each vertical
// reduction of 8-bit pictures it builds, and frees it when the operation
// goes: thumbnails made on some threads while editor passes run on others
// make and free code on all of them at once. Small pictures make that
// most of the work. Every result must be the one made alone, and the
// process must live.
TEST(VectorCode, ThumbnailsBesideEditorPassesOnThreads)
{
    ensureVips();
    EXPECT_TRUE(vips_vector_isenabled());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("photo.jpg"));
    const Image photo = test::ramp(16, 12);
    save(photo, file, FileFormat::Jpeg);
    struct Pass
    {
        std::function<Image()> run;
        std::vector<unsigned> alone;
    };
    std::vector<Pass> passes = {
        {[&] { return thumbnail(file, 10, 8); }, {}},
        {[&] { return averageFilter(photo, 3); }, {}},
        {[&] { return sharpen(photo, 500); }, {}},
        {[&] { return thumbnail(file, 6, 4); }, {}},
    };
    for (Pass &p : passes)
        p.alone = pixels(p.run());
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                const Pass &p = passes[size_t(t + round) % passes.size()];
                wrong += pixels(p.run()) != p.alone;
            }
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(wrong, 0);
}

#if VL_VIPS_LIBORC
// Where the kit stands in front of liborc, the moment that matters: an
// operation whose vector code is made is let go on one thread while code is
// made on another. The free waits.
TEST(VectorCode, CodeIsFreedOnlyWhileNoneIsMade)
{
    ensureVips();
    ASSERT_TRUE(vips_vector_isenabled());
    std::vector<double> box(9, 1.0);
    vips::VImage mask = vips::VImage::new_matrix(3, 3, box.data(), int(box.size()));
    mask.set("scale", 9.0);
    vips::VImage blurred = test::ramp(32, 24).pixels().conv(
        mask, vips::VImage::option()->set("precision", VIPS_PRECISION_INTEGER));
    std::atomic<bool> freed{false};
    std::unique_lock making(detail::vectorCodeLock());
    std::thread letGo([&] {
        blurred = vips::VImage();
        freed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(freed);
    making.unlock();
    letGo.join();
    EXPECT_TRUE(freed);
}
#endif

} // namespace
