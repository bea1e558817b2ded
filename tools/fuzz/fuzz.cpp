// The project's mutation fuzzing loop: for each target (one per reader of
// stored bytes), mutated copies of the bytes our own writers produce are
// fed to the reader and whatever it read is drawn or written back.
//
//   vl_fuzz [--iterations N] [--seed S] [--only I] [--input FILE] [TARGET ...]
//
// Every input follows from the seed, its number and the seeds the writers
// made (which hold the scratch folder's and the working folder's names), so
// "--seed S --only I" runs input I alone again from the same folder, and
// "--input FILE TARGET" runs a written input as it was.  Run it in the
// sanitizer build: a memory error or undefined behaviour ends the run with
// the sanitizer's report, after the failing input is written to
// fuzz-<target>-<seed>-<number>.bin.  A broken invariant, or an input that
// takes more than --slow-ms of processor time (the clock's time is
// stretched by a loaded machine), is reported the same way and the program
// exits with 1; a wait that never ends is left to the test's time limit.

#include "platform/core/fonts.h"
#include "tools/fuzz/mutator.h"
#include "tools/fuzz/targets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

struct Current
{
    const char *target = nullptr;
    std::uint64_t seed = 0;
    std::uint64_t index = 0;
    QByteArray input;
};
Current current;

void saveCurrentInput()
{
    if (!current.target)
        return;
    const QString name = QStringLiteral("fuzz-%1-%2-%3.bin")
                             .arg(QString::fromLatin1(current.target))
                             .arg(current.seed)
                             .arg(current.index);
    QFile file(name);
    if (file.open(QIODevice::WriteOnly))
        file.write(current.input);
    std::fprintf(stderr, "fuzz: target %s, seed %llu, input %llu written to %s\n", current.target,
                 static_cast<unsigned long long>(current.seed),
                 static_cast<unsigned long long>(current.index), name.toLocal8Bit().constData());
}

struct Options
{
    std::uint64_t iterations = 1000;
    std::uint64_t seed = 1;
    long long only = -1;
    qint64 slowMs = 5000;
    QString input;
    std::vector<std::string> targets;
};

Options parse(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--iterations" && hasValue)
            o.iterations = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--seed" && hasValue)
            o.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--only" && hasValue)
            o.only = std::strtoll(argv[++i], nullptr, 10);
        else if (arg == "--input" && hasValue)
            o.input = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--slow-ms" && hasValue)
            o.slowMs = std::strtoll(argv[++i], nullptr, 10);
        else if (arg.rfind("--", 0) == 0) {
            std::fprintf(stderr,
                         "usage: %s [--iterations N] [--seed S] [--only I] [--slow-ms MS] [--input FILE] [TARGET ...]\n",
                         argv[0]);
            std::exit(2);
        } else
            o.targets.push_back(arg);
    }
    return o;
}

bool wanted(const Options &o, const char *name)
{
    if (o.targets.empty())
        return true;
    for (const std::string &t : o.targets)
        if (t == name)
            return true;
    return false;
}

// Processor time of the whole process (every thread) in milliseconds.
qint64 processorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Runs one target; false on a finding.
bool runTarget(const FuzzTarget &target, const Options &o, const std::optional<QByteArray> &input)
{
    const std::vector<QByteArray> seeds = target.seeds();
    QElapsedTimer total;
    total.start();
    qint64 slowest = 0;
    std::uint64_t accepted = 0;
    const std::uint64_t first = o.only >= 0 ? static_cast<std::uint64_t>(o.only) : 0;
    const std::uint64_t end =
        o.only >= 0 || input ? first + 1
                    : std::max<std::uint64_t>(1, o.iterations / std::uint64_t(std::max(1, target.share)));
    // The seeds themselves go first: they must pass before any mutation.
    for (std::uint64_t i = first; i < end; ++i) {
        current.target = target.name;
        current.seed = o.seed;
        current.index = i;
        if (input)
            current.input = *input;
        else
            current.input = i < seeds.size() && o.only < 0 ? seeds[i] : Mutator(o.seed, i).next(seeds);
        const qint64 before = processorMs();
        try {
            accepted += target.run(current.input) ? 1 : 0;
        } catch (const FuzzFinding &finding) {
            std::fprintf(stderr, "fuzz: %s: %s\n", target.name, finding.what);
            saveCurrentInput();
            return false;
        }
        const qint64 ms = processorMs() - before;
        slowest = std::max(slowest, ms);
        if (ms > o.slowMs) {
            std::fprintf(stderr, "fuzz: %s: one input took %lld ms\n", target.name,
                         static_cast<long long>(ms));
            saveCurrentInput();
            return false;
        }
    }
    current.target = nullptr;
    std::printf("%-14s %8llu inputs  %8llu taken  %7.1f s  slowest %lld ms of processor\n", target.name,
                static_cast<unsigned long long>(end - first), static_cast<unsigned long long>(accepted),
                total.elapsed() / 1000.0, static_cast<long long>(slowest));
    std::fflush(stdout);
    return true;
}

// What the readers tell as they go (the update client's log lines) is
// left out; warnings and worse still show.
void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The readers of settings, lists and archives write many small files
    // per input; in a memory folder the loop does not wait for the disc.
    if (qEnvironmentVariableIsEmpty("TMPDIR") && QFileInfo(QStringLiteral("/dev/shm")).isDir() &&
        QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    QApplication app(argc, argv);
    qInstallMessageHandler(quietMessages);
    installFontSubstitutes();
    const Options options = parse(argc, argv);
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(saveCurrentInput);
    std::optional<QByteArray> input;
    if (!options.input.isEmpty()) {
        QFile file(options.input);
        if (options.targets.empty() || !file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: --input needs a readable file and the target to run it\n", argv[0]);
            return 2;
        }
        input = file.readAll();
    }
    bool clean = true;
    for (const FuzzTarget &target : fuzzTargets())
        if (wanted(options, target.name))
            clean = runTarget(target, options, input) && clean;
    return clean ? 0 : 1;
}
