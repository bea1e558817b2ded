// Starting the real photo-sheet program (offscreen) until its main window
// is first painted, as the program itself reports it
// (QT_LOGGING_RULES="pelorin.startup.info=true"): a first start in a clean
// home folder, and a later start in the home folder a start has filled.
// Each start is stopped once painted.  The counters give each start's time
// over its goal (0.5 s first, 0.25 s later) and the later start's over the
// first's measured in the same run.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr double kFirstGoalMs = 500;
constexpr double kLaterGoalMs = 250;

// A home folder of its own: settings, documents and runtime folder.
QProcessEnvironment homeIn(const QTemporaryDir &dir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("pelorin.startup.info=true"));
    return env;
}

// Milliseconds from the start of the program to its first paint; negative
// when it was not painted within 30 s.
double startToPaint(const QProcessEnvironment &env)
{
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral(PELORIN_PROGRAM), {});
    QByteArray said;
    double ms = -1;
    while (clock.elapsed() < 30000 && program.state() != QProcess::NotRunning) {
        program.waitForReadyRead(100);
        said += program.readAllStandardError();
        if (said.contains("first paint")) {
            ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            break;
        }
    }
    program.terminate();
    if (!program.waitForFinished(5000)) {
        program.kill();
        program.waitForFinished(5000);
    }
    return ms;
}

double &firstStartMs()
{
    static double ms = 0;
    return ms;
}

void BM_FirstStart(benchmark::State &state)
{
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QProcessEnvironment env = homeIn(dir);
        state.ResumeTiming();
        const double ms = startToPaint(env);
        if (ms < 0) {
            state.SkipWithError("the program was not painted");
            return;
        }
        total += ms;
        state.SetIterationTime(ms / 1000);
    }
    const double mean = total / static_cast<double>(state.iterations());
    firstStartMs() = mean;
    state.counters["paint_ms"] = mean;
    state.counters["vs_goal"] = mean / kFirstGoalMs;
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_LaterStart(benchmark::State &state)
{
    QTemporaryDir dir;
    const QProcessEnvironment env = homeIn(dir);
    if (startToPaint(env) < 0) {
        state.SkipWithError("the program was not painted");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        const double ms = startToPaint(env);
        if (ms < 0) {
            state.SkipWithError("the program was not painted");
            return;
        }
        total += ms;
        state.SetIterationTime(ms / 1000);
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["paint_ms"] = mean;
    state.counters["vs_goal"] = mean / kLaterGoalMs;
    if (firstStartMs() > 0)
        state.counters["vs_first_start"] = mean / firstStartMs();
}
BENCHMARK(BM_LaterStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
