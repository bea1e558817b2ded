#include "platform/core/fonts.h"
#include "platform/core/heap.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// The main() of every benchmark: pages are rendered with fonts and a
// screen, and a headless platform does for both.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The heap the programs run on (their main() prepares it first).
    PrepareHeap();
    QApplication app(argc, argv);
    installFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
