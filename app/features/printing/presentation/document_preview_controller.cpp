/*
 * Builds a PDF once and lets the user print, share or save it, keeping the state a page needs to
 * draw itself. load() fills either the bytes or the build error; print, share and download then
 * take their own copy of the bytes and go through runBusy(), which lets one action run at a time.
 * Work that waits holds the controller by QPointer and checks it afterwards, as the controller may
 * be destroyed meanwhile. changed() follows each change of the loading or busy state.
 */
#include "features/printing/presentation/document_preview_controller.h"

#include <QPointer>

#include <stdexcept>

namespace nelvo {

DocumentPreviewController::DocumentPreviewController(DocumentPreviewRequest request,
                                                     DocumentPreviewPorts ports, QObject* parent)
    : QObject(parent), request_(std::move(request)), ports_(std::move(ports)) {}

void DocumentPreviewController::load() {
    // Never reset, so a failed build is not tried again by a second call.
    if (started_) {
        return;
    }
    started_ = true;
    loading_ = true;
    emit changed();
    // The lambda captures nothing and takes what it needs as parameters: those are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the end of this
    // statement, possibly before the build has finished.
    [](QPointer<DocumentPreviewController> self,
       std::function<QCoro::Task<QByteArray>()> build) -> QCoro::Task<> {
        std::optional<QByteArray> built;
        std::exception_ptr error;
        try {
            if (!build) {
                throw std::logic_error("No document to preview.");
            }
            built = co_await build();
        } catch (...) {
            error = std::current_exception();
        }
        if (!self) {
            co_return;
        }
        self->loading_ = false;
        // Exactly one of the two is set from here on: a build that threw leaves `built` empty, and
        // one that succeeded leaves the error null.
        self->bytes_ = std::move(built);
        self->buildError_ = error;
        emit self->changed();
    }(this, request_.buildPdf);
}

void DocumentPreviewController::runBusy(std::function<QCoro::Task<void>()> action) {
    if (busy_) {
        return;
    }
    // Set before the signal, so a listener that starts another action from changed() is turned
    // away.
    busy_ = true;
    emit changed();
    // `run` lives in this frame until the action ends. The actions are coroutine lambdas with
    // captures, so their closure must stay alive while they are suspended.
    [](QPointer<DocumentPreviewController> self, std::function<QCoro::Task<void>()> run,
       std::function<void(std::exception_ptr)> report) -> QCoro::Task<> {
        std::exception_ptr error;
        try {
            co_await run();
        } catch (...) {
            error = std::current_exception();
        }
        if (!self) {
            co_return;
        }
        if (error && report) {
            report(error);
        }
        self->busy_ = false;
        emit self->changed();
    }(this, std::move(action), ports_.reportError);
}

void DocumentPreviewController::print() {
    if (!canUseDocument()) {
        return;
    }
    const QByteArray bytes = *bytes_;
    auto a4 = [bytes, printPdf = ports_.printPdf, jobName = request_.fileName,
               onPrinted = request_.onPrinted]() -> QCoro::Task<void> {
        // False ends the action quietly: no callback and no error.
        const bool printed = co_await printPdf(jobName, bytes);
        if (printed && onPrinted) {
            onPrinted();
        }
    };
    if (!request_.thermalPrintAction) {
        runBusy(a4);
        return;
    }
    // The thermal action returns no result, so finishing without an exception counts as printed.
    auto thermal = [action = request_.thermalPrintAction,
                    onPrinted = request_.onPrinted]() -> QCoro::Task<void> {
        co_await action();
        if (onPrinted) {
            onPrinted();
        }
    };
    // The choice is asked before the busy guard, as it prints nothing itself.
    [](QPointer<DocumentPreviewController> self, DocumentPreviewPorts ports,
       std::function<QCoro::Task<void>()> a4Run, std::function<QCoro::Task<void>()> thermalRun,
       QString thermalLabel, QString a4Label) -> QCoro::Task<> {
        std::optional<PreviewPrintFormat> format;
        try {
            if (ports.chooseFormat) {
                format = co_await ports.chooseFormat(thermalLabel, a4Label);
            }
        } catch (...) {
            if (self && ports.reportError) {
                ports.reportError(std::current_exception());
            }
        }
        // A closed choice, a failed one and a missing chooseFormat port all leave `format` empty
        // and end here.
        if (!self || !format) {
            co_return;
        }
        // runBusy() checks the busy flag again, so a pick made after another action began while
        // the choice was open is ignored.
        self->runBusy(*format == PreviewPrintFormat::thermal ? thermalRun : a4Run);
    }(this, ports_, a4, thermal, request_.thermalPrintLabel.value_or(QString()),
                                              request_.a4PrintLabel.value_or(QString()));
}

void DocumentPreviewController::share() {
    if (!canUseDocument()) {
        return;
    }
    runBusy([bytes = *bytes_, sharePdf = ports_.share, name = request_.fileName,
             onShared = request_.onShared]() -> QCoro::Task<void> {
        // Arguments are made before the wait: temporaries inside a co_await expression are not safe
        // with every compiler we build on.
        QCoro::Task<bool> sharing = sharePdf(bytes, name + QStringLiteral(".pdf"));
        const bool shared = co_await std::move(sharing);
        if (shared && onShared) {
            onShared();
        }
    });
}

void DocumentPreviewController::download() {
    if (!canUseDocument()) {
        return;
    }
    // The bytes and ports are copies, so a file is still written if the controller goes away while
    // the save dialog is open; only the report is skipped.
    runBusy([self = QPointer<DocumentPreviewController>(this), bytes = *bytes_, ports = ports_,
             name = request_.fileName]() -> QCoro::Task<void> {
        QCoro::Task<std::optional<QString>> choosing = ports.chooseSavePath(
            SaveFileRequest{ports.downloadTitle, name + QStringLiteral(".pdf"), QStringLiteral("pdf")});
        const std::optional<QString> path = co_await std::move(choosing);
        // The trimming serves the test alone: "  " counts as no path, while any other path is used
        // exactly as given.
        if (!path || path->trimmed().isEmpty()) {
            co_return;
        }
        // An exception here skips the saved report and reaches the error report in runBusy().
        ports.writeFile(*path, bytes);
        if (self && ports.reportSaved) {
            ports.reportSaved(*path);
        }
    });
}

// Needs the number only, so it works while the document is still being built or after its build
// failed. It finishes at once and therefore does not go through runBusy().
void DocumentPreviewController::copyNumber() {
    if (busy_) {
        return;
    }
    if (ports_.copyText) {
        ports_.copyText(request_.documentNumber);
    }
    if (ports_.reportCopied) {
        ports_.reportCopied();
    }
}

}  // namespace nelvo
