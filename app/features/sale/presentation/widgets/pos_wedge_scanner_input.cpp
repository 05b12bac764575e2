/*
 * Turns key presses seen by an application-wide event filter into barcode lookups that fill the
 * cart. A press is first checked for its target; a printable one then feeds the burst detector,
 * and Enter asks the detector for a finished code, which a guarded coroutine resolves through the
 * shared adapter. Text handed over from the search skips the detector and goes to a second
 * coroutine that answers whether it was taken. Both routes report through the same two notice
 * callbacks.
 */
#include "features/sale/presentation/widgets/pos_wedge_scanner_input.h"

#include "core/async/start_guarded.h"
#include "features/sale/presentation/controllers/pos_scanner_cart_adapter.h"
#include "features/sale/presentation/widgets/barcode_cart_resolver.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <utility>

namespace nelvo {

namespace {

bool isTextInput(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

// Holds the adapter for as long as the code is being resolved, even past the page.
QCoro::Task<void> resolveHeld(std::shared_ptr<PosScannerCartAdapter> adapter, const AppLocalizations* texts,
                              std::function<void(const CameraScannerFeedback&)> onFeedback, QString code) {
    co_await resolvePosBarcodeIntoCart(
        *adapter, *texts, [](const QString&) {}, std::move(onFeedback), std::move(code));
}

// Takes its own share of the adapter by value, so the coroutine frame keeps it alive until the
// lookup has answered.
QCoro::Task<bool> resolveSearchHeld(std::shared_ptr<PosScannerCartAdapter> adapter,
                                    const AppLocalizations* texts,
                                    std::function<void(const CameraScannerFeedback&)> onFeedback,
                                    QString code) {
    QCoro::Task<bool> scanning = resolveSearchTextIntoCart(*adapter, *texts, std::move(onFeedback), code);
    co_return co_await std::move(scanning);
}

}  // namespace

PosWedgeScannerInput::PosWedgeScannerInput(PosWedgeScannerInputs inputs, QWidget* page)
    : QObject(page), inputs_(std::move(inputs)), page_(page) {
    // Reads from `inputs_` because the parameter has already been moved from; the container is
    // dereferenced here, so it can't be null.
    scanner_ = std::make_shared<PosScannerCartAdapter>(*inputs_.container, inputs_.reportError,
                                                       inputs_.configureProduct);
    scanner_->attachPage(page);
    // A filter on the application object sees events before the widgets they are meant for.
    qApp->installEventFilter(this);
}

PosWedgeScannerInput::~PosWedgeScannerInput() {
    qApp->removeEventFilter(this);
}

// Returning true stops the press from reaching its widget, so a swallowed key has no other effect
// on the page.
bool PosWedgeScannerInput::eventFilter(QObject* watched, QEvent* event) {
    return event->type() == QEvent::KeyPress && handleKey(watched, *static_cast<QKeyEvent*>(event));
}

bool PosWedgeScannerInput::handleKey(QObject* watched, const QKeyEvent& key) {
    // A key travels up from the focused widget; only its first stop counts.
    auto* target = qobject_cast<QWidget*>(watched);
    QWidget* focused = QApplication::focusWidget();
    // With a focused widget only that widget counts as the target; with no focus at all the page
    // itself has to be. Text inputs are left out so that typing in a field is not held back.
    if (!target || !page_->isVisible() || (focused ? target != focused : target != page_) ||
        !(target == page_ || page_->isAncestorOf(target)) || isTextInput(target)) {
        return false;
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        // Enter is swallowed only when it ends a code; otherwise it passes on and keeps its usual
        // effect on the focused widget.
        std::optional<QString> code = wedge_.finish(inputs_.nowMs());
        if (!code)
            return false;
        resolveCode(std::move(*code));
        return true;
    }
    // Only the first character is tested. A space is left out, so it never joins a code and can
    // still press a focused button.
    const QString text = key.text();
    const bool printable = !text.isEmpty() && !text.at(0).isSpace() && text.at(0).isPrint() &&
                           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!printable)
        return false;
    return wedge_.addText(text, inputs_.nowMs());
}

void PosWedgeScannerInput::showFeedback(const CameraScannerFeedback& feedback) {
    if (feedback.tone == CameraScannerFeedbackTone::error)
        inputs_.showErrorNotice(feedback.title, feedback.message);
    else
        inputs_.showSuccessNotice(feedback.title, feedback.message);
}

void PosWedgeScannerInput::resolveCode(QString code) {
    const AppLocalizations* texts = &localizationsOf(page_);
    // The notice stands in for the camera scanner's banner; the scan sound has already played.
    auto onFeedback = [this](const CameraScannerFeedback& feedback) { showFeedback(feedback); };
    startGuarded(
        this, resolveHeld(scanner_, texts, std::move(onFeedback), std::move(code)), {},
        [this](std::exception_ptr e) { inputs_.reportError(e); }, "sale page wedge scan");
}

// Not a coroutine itself: the texts and the callback are gathered at once, and the returned task
// is the one that holds the adapter.
QCoro::Task<bool> PosWedgeScannerInput::scanSearchText(QString code) {
    const AppLocalizations* texts = &localizationsOf(page_);
    auto onFeedback = [this](const CameraScannerFeedback& feedback) { showFeedback(feedback); };
    return resolveSearchHeld(scanner_, texts, std::move(onFeedback), std::move(code));
}

}  // namespace nelvo
