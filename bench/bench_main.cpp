#include "core/startup/process_heap_policy.h"
#include "platform/platform_services.h"
#include "platform/register_platform_services.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

// One widget application for the whole run, made before any benchmark: the sale page and the
// receipts need a GUI application, the database's waits an event loop, and a benchmark that made
// its own of the wrong kind left every later one without what it needs. It is never destroyed:
// fixtures kept to the end of the process still hold widgets and database threads when static
// destructors run.
int main(int argc, char** argv) {
    nelvo::applyProcessHeapPolicy();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int qtArgc = 1;
    static char name[] = "nelvo_bench";
    static char* qtArgv[] = {name, nullptr};
    new QApplication(qtArgc, qtArgv);
    // Every benchmark's temporary folder is made inside this one, which goes when the run ends:
    // the fixtures kept to the end of the process never remove theirs, and a few runs of a shop
    // of 100,000 products left gigabytes behind.
    QTemporaryDir runFolder;
    if (runFolder.isValid()) {
        qputenv("TMPDIR", QFile::encodeName(runFolder.path()));
    }
    // The platform services the host registers before the module starts: a benchmark that reaches
    // secure storage or printing through the app's own code finds them as the application does.
    static QWidget* hostWindow = new QWidget;
    nelvo::registerPlatformServices(nelvo::PlatformServices::instance(), hostWindow, [](QWidget*) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
