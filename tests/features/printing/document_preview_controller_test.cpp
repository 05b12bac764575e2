// The preview's actions: what may run when, that they run one at a time, and what is reported.
#include "features/printing/presentation/document_preview_controller.h"

#include "gate.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace nelvo {
namespace {

// Ports that record what the page asked for; each asynchronous one can be held at a gate.
struct Recorder {
    // The ports append in call order; an empty list therefore proves that the controller did not
    // get as far as that port.
    std::vector<QString> printed, shared, copied, suggested, saved, written;
    std::vector<QString> errors;
    int copiedNotices = 0;
    // No value stands for a dismissed save dialog. The default lets a download run through to
    // writeFile.
    std::optional<QString> savePath = QStringLiteral("/tmp/out.pdf");
    std::optional<PreviewPrintFormat> format = PreviewPrintFormat::a4;
    test::Gate* printGate = nullptr;
    bool printFails = false;

    // The lambdas capture this and read the fields when they are called. A test can thus change
    // format or savePath between two actions, but the Recorder must stay in place for as long as
    // its ports are in use.
    DocumentPreviewPorts ports() {
        DocumentPreviewPorts p;
        p.printPdf = [this](QString job, QByteArray) -> QCoro::Task<bool> {
            // The gate comes before the failure check, so a held print throws only after the gate
            // opens. The test that closes the page during a print depends on this order.
            if (printGate) {
                co_await printGate->wait();
            }
            if (printFails) {
                throw std::runtime_error("printer jammed");
            }
            printed.push_back(job);
            co_return true;
        };
        p.chooseSavePath = [this](SaveFileRequest request) -> QCoro::Task<std::optional<QString>> {
            EXPECT_EQ(request.extension, QStringLiteral("pdf"));
            suggested.push_back(request.suggestedName);
            co_return savePath;
        };
        p.writeFile = [this](const QString& path, const QByteArray&) { written.push_back(path); };
        p.share = [this](QByteArray, QString name) -> QCoro::Task<bool> {
            shared.push_back(name);
            co_return true;
        };
        p.copyText = [this](const QString& text) { copied.push_back(text); };
        p.chooseFormat = [this](QString, QString) -> QCoro::Task<std::optional<PreviewPrintFormat>> {
            co_return format;
        };
        // Rethrowing is the way to read an exception_ptr. Only the what() text is kept, which is
        // what the tests compare.
        p.reportError = [this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                errors.push_back(QString::fromUtf8(e.what()));
            }
        };
        p.reportCopied = [this] { ++copiedNotices; };
        p.reportSaved = [this](const QString& path) { saved.push_back(path); };
        return p;
    }
};

// Without a gate buildPdf has nothing to wait for, and the tests that pass null act right after
// load(). The lambda is itself a coroutine, so its captures live in the closure and not in the
// coroutine frame: the buildPdf it was called through has to stay alive until the gate opens.
DocumentPreviewRequest requestBuiltAt(test::Gate* build, bool buildFails = false) {
    DocumentPreviewRequest r;
    r.documentNumber = QStringLiteral("INV-7");
    r.fileName = QStringLiteral("INV-7");
    r.buildPdf = [build, buildFails]() -> QCoro::Task<QByteArray> {
        if (build) {
            co_await build->wait();
        }
        if (buildFails) {
            throw std::runtime_error("font missing");
        }
        co_return QByteArray("%PDF-1.4");
    };
    return r;
}

TEST(DocumentPreviewController, PrintWaitsForTheBytesWhileCopyWorksAllAlong) {
    // The same steps run for a build that succeeds and one that fails. Copying needs only the
    // number, so it works in both, while print and download depend on the bytes.
    for (const bool fails : {false, true}) {
        test::Gate build;
        Recorder recorder;
        DocumentPreviewController controller(requestBuiltAt(&build, fails), recorder.ports());
        controller.load();
        EXPECT_TRUE(controller.loading());
        EXPECT_FALSE(controller.canUseDocument());
        controller.print();
        controller.download();
        EXPECT_TRUE(recorder.printed.empty());
        EXPECT_TRUE(recorder.saved.empty());

        controller.copyNumber();
        EXPECT_EQ(recorder.copied, std::vector<QString>{QStringLiteral("INV-7")});
        EXPECT_EQ(recorder.copiedNotices, 1);

        // The expectations follow directly, with no event loop run in between, so the held build
        // has to finish within this call.
        build.open();
        EXPECT_FALSE(controller.loading());
        EXPECT_EQ(controller.canUseDocument(), !fails);
        EXPECT_EQ(bool(controller.buildError()), fails);
        EXPECT_TRUE(controller.canCopy());
        controller.copyNumber();
        EXPECT_EQ(recorder.copiedNotices, 2);
    }
}

// While one action runs the others are dropped, not queued. After the gate opens there is one
// printed job, and the only shared name comes from the share() made afterwards. Copying is blocked
// too for that time.
TEST(DocumentPreviewController, ASecondActionWhileOneRunsIsIgnored) {
    test::Gate print;
    Recorder recorder;
    recorder.printGate = &print;
    DocumentPreviewController controller(requestBuiltAt(nullptr), recorder.ports());
    controller.load();
    controller.print();
    EXPECT_TRUE(controller.busy());
    EXPECT_FALSE(controller.canCopy());
    controller.share();
    controller.download();
    // A second print that got through would wait at the same gate and leave two entries in printed
    // once it opens.
    controller.print();
    EXPECT_TRUE(recorder.shared.empty());
    EXPECT_TRUE(recorder.suggested.empty());
    print.open();
    EXPECT_FALSE(controller.busy());
    EXPECT_EQ(recorder.printed, std::vector<QString>{QStringLiteral("INV-7")});
    controller.share();
    // The shared name carries the .pdf ending, although the request's fileName is plain INV-7.
    EXPECT_EQ(recorder.shared, std::vector<QString>{QStringLiteral("INV-7.pdf")});
}

TEST(DocumentPreviewController, ABlankSavePathWritesNothingAndSaysNothing) {
    const struct {
        std::optional<QString> path;
        bool written;
    } cases[] = {
        {std::nullopt, false}, {QStringLiteral("   "), false}, {QStringLiteral("/tmp/a b.pdf"), true}};
    for (const auto& c : cases) {
        Recorder recorder;
        recorder.savePath = c.path;
        DocumentPreviewController controller(requestBuiltAt(nullptr), recorder.ports());
        controller.load();
        controller.download();
        EXPECT_EQ(recorder.written.empty(), !c.written) << c.path.value_or("none").toStdString();
        // The dialog is asked in each of the three cases, so the suggested name is recorded even
        // when nothing is written.
        EXPECT_EQ(recorder.suggested, std::vector<QString>{QStringLiteral("INV-7.pdf")});
        // The notice names the path, only when one was written.
        EXPECT_EQ(recorder.saved.size(), c.written ? 1u : 0u);
        EXPECT_FALSE(controller.busy());
    }
}

TEST(DocumentPreviewController, ClosingDuringAPrintLeavesNoNotification) {
    test::Gate print;
    Recorder recorder;
    recorder.printGate = &print;
    recorder.printFails = true;
    // Held by pointer so that the controller can be destroyed while its print still waits at the
    // gate.
    auto controller = std::make_unique<DocumentPreviewController>(requestBuiltAt(nullptr), recorder.ports());
    controller->load();
    controller->print();
    controller.reset();
    // The print resumes after its controller is gone and then throws "printer jammed". That error
    // must end there, as the page that would show it is closed.
    print.open();
    EXPECT_TRUE(recorder.errors.empty());
}

TEST(DocumentPreviewController, AFailedThermalPrintIsReportedAndCountsAsNoPrint) {
    int printedCalls = 0;
    Recorder recorder;
    recorder.format = PreviewPrintFormat::thermal;
    DocumentPreviewRequest request = requestBuiltAt(nullptr);
    request.thermalPrintAction = []() -> QCoro::Task<void> {
        throw std::runtime_error("Could not send the receipt to the printer.");
        // Never reached, but a co_ keyword in the body is what makes the lambda a coroutine.
        // Without it the exception would leave the call itself instead of arriving through the
        // task.
        co_return;
    };
    // Counts successful prints only: still 0 after the thermal failure, 1 after the A4 print.
    request.onPrinted = [&printedCalls] { ++printedCalls; };
    DocumentPreviewController controller(request, recorder.ports());
    controller.load();
    controller.print();
    EXPECT_EQ(recorder.errors,
              std::vector<QString>{QStringLiteral("Could not send the receipt to the printer.")});
    EXPECT_EQ(printedCalls, 0);
    EXPECT_FALSE(controller.busy());

    // A4 from the same choice prints the bytes; a dismissed choice prints nothing.
    recorder.format = PreviewPrintFormat::a4;
    controller.print();
    EXPECT_EQ(recorder.printed.size(), 1u);
    EXPECT_EQ(printedCalls, 1);
    recorder.format.reset();
    controller.print();
    EXPECT_EQ(recorder.printed.size(), 1u);
}

}  // namespace
}  // namespace nelvo
