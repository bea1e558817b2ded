// What the heap keeps once large work is over, each piece of work run as a
// program does it: this benchmark starts itself again for every run, with
// the heap every program of ours makes at its start (PrepareHeap), does the
// one piece of work, lets its result go and says what the process still
// holds.  Counters: kept_MB, the resident memory after the work against
// before it (what a user sees the program keep); peak_MB, the most it held
// meanwhile; user_ms and sys_ms, its processor time (system time grows when
// the heap hands memory back and takes it again).
//
// The work: a thumbnail of a 14000 x 14000 progressive JPEG (libjpeg holds
// every coefficient of a progressive file, over a gigabyte here); loading a
// 24-megapixel progressive JPEG; and a photo pass as the editors run it
// (load, average 5 x 5, sharpen, save).

#include "bench/peakmemory.h"
#include "bench/syntheticphoto.h"
#include "platform/core/heap.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/filters.h"

#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

using namespace imaging;

namespace {

constexpr const char *kWorkFlag = "--heap-work";

struct Fixture
{
    QTemporaryDir dir;
    QString huge, photo;

    Fixture()
    {
        ensureVips();
        const auto progressive = [&](const char *name, int width, int height) {
            const QString plain = dir.filePath(QStringLiteral("plain.jpg"));
            writeSyntheticPhoto(plain, {width, height, 0.05, 1.0, 4.0});
            const QString path = dir.filePath(QString::fromLatin1(name));
            vips::VImage::new_from_file(plain.toUtf8().constData(),
                                        vips::VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL))
                .jpegsave(path.toUtf8().constData(),
                          vips::VImage::option()->set("Q", 90)->set("interlace", true));
            return path;
        };
        huge = progressive("huge.jpg", 14000, 14000);
        photo = progressive("photo.jpg", 6000, 4000);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The work a child run does, by name; false when it failed.
bool work(const std::string &name, const std::string &file, const std::string &out)
{
    try {
        const QString path = QString::fromStdString(file);
        if (name == "thumbnail")
            return !thumbnail(path, 200, 200).isNull();
        if (name == "load")
            return !load(path).isNull();
        if (name == "photo_pass") {
            save(sharpen(averageFilter(load(path), 5), 500), QString::fromStdString(out), FileFormat::Jpeg);
            return true;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return false;
}

double rusageMs(const timeval &t)
{
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
}

// The child: the work once, then what it keeps, on stdout.
int runWork(int argc, char **argv)
{
    if (argc < 5)
        return 2;
    PrepareHeap();
    ensureVips();
    const double before = statusMB("VmRSS:");
    if (!work(argv[2], argv[3], argv[4]))
        return 1;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%f %f %f %f\n", statusMB("VmRSS:") - before, peakMemoryMB(), rusageMs(usage.ru_utime),
                rusageMs(usage.ru_stime));
    return 0;
}

struct ChildFigures
{
    double keptMb = 0, peakMb = 0, userMs = 0, sysMs = 0;
    bool ok = false;
};

ChildFigures runChild(const std::string &name, const QString &file)
{
    const QString out = fixture().dir.filePath(QStringLiteral("out.jpg"));
    const QString figures = fixture().dir.filePath(QStringLiteral("figures.txt"));
    std::vector<std::string> args{"/proc/self/exe", kWorkFlag, name, file.toStdString(), out.toStdString()};
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, figures.toLocal8Bit().constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ChildFigures result;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return result;
    int status = 0;
    waitpid(pid, &status, 0);
    if (FILE *in = std::fopen(figures.toLocal8Bit().constData(), "r")) {
        result.ok = std::fscanf(in, "%lf %lf %lf %lf", &result.keptMb, &result.peakMb, &result.userMs,
                                &result.sysMs) == 4 &&
                    WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::fclose(in);
    }
    return result;
}

void BM_HeapKept(benchmark::State &state, const std::string &name, bool huge)
{
    const QString file = huge ? fixture().huge : fixture().photo;
    ChildFigures worst;
    for (auto _ : state) {
        const ChildFigures run = runChild(name, file);
        if (!run.ok) {
            state.SkipWithError("the child run failed");
            return;
        }
        worst.keptMb = std::max(worst.keptMb, run.keptMb);
        worst.peakMb = std::max(worst.peakMb, run.peakMb);
        worst.userMs = std::max(worst.userMs, run.userMs);
        worst.sysMs = std::max(worst.sysMs, run.sysMs);
    }
    state.counters["kept_MB"] = worst.keptMb;
    state.counters["peak_MB"] = worst.peakMb;
    state.counters["user_ms"] = worst.userMs;
    state.counters["sys_ms"] = worst.sysMs;
}

struct Registrar
{
    Registrar()
    {
        struct Row
        {
            const char *name, *work;
            bool huge;
        };
        static const Row rows[] = {
            {"thumbnail_progressive_14000", "thumbnail", true},
            {"load_progressive_24mp", "load", false},
            {"photo_pass_progressive_24mp", "photo_pass", false},
        };
        for (const Row &row : rows)
            benchmark::RegisterBenchmark(
                (std::string("BM_HeapKept/") + row.name).c_str(),
                [&row](benchmark::State &state) { BM_HeapKept(state, row.work, row.huge); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(3);
    }
} registrar;

} // namespace

// Its own main(): a child run makes its heap as a program does, before
// anything else allocates, and leaves once its work is done.
int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], kWorkFlag) == 0)
        return runWork(argc, argv);
    PrepareHeap();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
