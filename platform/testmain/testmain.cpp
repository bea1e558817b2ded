#include "platform/core/fonts.h"

#include <cstdio>
#include <gtest/gtest.h>

// The headless main runs its tests under a QGuiApplication, where making any
// QWidget aborts the run: what they exercise is shown to need no window.
#ifdef VL_HEADLESS_MAIN
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif

namespace {

// In CI every tool and font a test needs is installed (scripts/install-deps),
// so a test that skipped for want of one is a failure there: it would
// otherwise pass having proved nothing.
int skippedInCi(const ::testing::UnitTest &run)
{
    if (qEnvironmentVariable("CI") != QLatin1String("true") || run.skipped_test_count() == 0)
        return 0;
    for (int s = 0; s < run.total_test_suite_count(); ++s) {
        const ::testing::TestSuite &suite = *run.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t)
            if (const ::testing::TestInfo &test = *suite.GetTestInfo(t); test.result()->Skipped())
                std::fprintf(stderr, "skipped in CI: %s.%s\n", suite.name(), test.name());
    }
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    installFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    return failed ? failed : skippedInCi(*::testing::UnitTest::GetInstance());
}
