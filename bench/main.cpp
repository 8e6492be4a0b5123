// The benchmarks run in one QApplication on Qt's offscreen platform, with a
// screen of 1920 x 1080 so that a maximised window is as big as on a 1080p
// display. After Google Benchmark's own output comes the summary of ratios.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryFile>
#include <chrono>
#include <iostream>

#include "bench_support.h"
#include "platform/application.h"
#include "summary.h"
#include "year/year_screen.h"

namespace {

// The offscreen platform reads its screens from a file named in the platform
// option; without one its only screen is 800 x 600 with frame margins.
bool useFullHdOffscreenScreen(QTemporaryFile& config) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen") return false;
    if (!config.open()) return false;
    config.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": false,
 "screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    return true;
}

// The offscreen platform says so at every show of a window; nothing else it
// says is left out.
QtMessageHandler previousHandler = nullptr;

void quietAboutRaise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("does not support raise()"))) return;
    if (previousHandler) previousHandler(type, context, text);
}

// The first start in this process, cold: from before the application is made
// to the year screen's first painted frame.
double firstStartMs(std::chrono::steady_clock::time_point since) {
    velorina::ScreenList screens;
    velorina::year::YearScreen screen{screens};
    screen.show();
    velorina::bench::settle();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
    screen.unload();
    velorina::bench::settle();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryFile config;
    if (!useFullHdOffscreenScreen(config))
        std::cerr << "bench: QT_QPA_PLATFORM is " << qgetenv("QT_QPA_PLATFORM").constData()
                  << "; the figures are for the offscreen platform\n";
    benchmark::Initialize(&argc, argv);
    const auto start = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    previousHandler = qInstallMessageHandler(quietAboutRaise);
    velorina::configureApplication();

    velorina::bench::SummaryReporter reporter;
    reporter.addOnce("FirstStart", firstStartMs(start));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary(std::cout);
    benchmark::Shutdown();
    return 0;
}
