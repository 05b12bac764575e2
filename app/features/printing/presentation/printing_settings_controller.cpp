/*
 * Loads the printing preferences from the device's store and writes changes back. The setters
 * share one path: each takes current(), replaces one field and hands the whole value to persist,
 * which updates the state before it writes. printingSettingsValueProvider watches that state, so
 * its readers get a plain value and need not handle loading or failure.
 */
#include "features/printing/presentation/printing_settings_controller.h"

#include "core/text/trimmed_text.h"
#include "features/printing/data/datasources/printing_settings_store.h"
#include "platform/preferences_store_provider.h"

namespace nelvo {

const AsyncNotifierProvider<PrintingSettingsController> printingSettingsProvider{"printingSettingsProvider"};

const Provider<PrintingSettings> printingSettingsValueProvider{
    "printingSettingsValueProvider", [](Ref& ref) {
        // Kept in a local: the value points into the state it came from.
        const AsyncValue<PrintingSettings> state = ref.watch(printingSettingsProvider);
        const PrintingSettings* loaded = state.valueOrNull();
        return loaded ? *loaded : PrintingSettings::defaults();
    }};

QCoro::Task<PrintingSettings> PrintingSettingsController::build() {
    const auto store = ref().read(preferencesStoreProvider);
    co_return readPrintingSettings(*store);
}

PrintingSettings PrintingSettingsController::current() const {
    const PrintingSettings* loaded = isMounted() ? state().valueOrNull() : nullptr;
    return loaded ? *loaded : PrintingSettings::defaults();
}

QCoro::Task<void> PrintingSettingsController::persist(PrintingSettings settings) {
    const auto store = ref().read(preferencesStoreProvider);
    // Must be read before setState, or the rollback below would put back the new value instead of
    // the old one.
    const PrintingSettings before = current();
    setState(AsyncValue<PrintingSettings>::data(settings));
    try {
        writePrintingSettings(*store, settings);
    } catch (...) {
        // The whole previous value returns, not just one field. The rethrow then stores the
        // original exception in the task, and awaiting it in the setter passes it on to the
        // caller.
        setState(AsyncValue<PrintingSettings>::data(before));
        throw;
    }
    co_return;
}

// Tasks are made before they are awaited: GCC 12 destroys the temporaries of a co_await expression
// twice.

QCoro::Task<void> PrintingSettingsController::setAutoPrintReceiptAfterCheckout(bool enabled) {
    // current() is read at the call, so quick changes add up: turning this on and then choosing A4
    // stores both.
    auto write = persist(current().copyWith({.autoPrintReceiptAfterCheckout = enabled}));
    co_await std::move(write);
}

QCoro::Task<void> PrintingSettingsController::setAutoPrintFormat(SalePrintFormat format) {
    auto write = persist(current().copyWith({.autoPrintFormat = format}));
    co_await std::move(write);
}

QCoro::Task<void> PrintingSettingsController::setShowCheckoutSuccessDialog(bool enabled) {
    auto write = persist(current().copyWith({.showCheckoutSuccessDialog = enabled}));
    co_await std::move(write);
}

QCoro::Task<void> PrintingSettingsController::setReturnToPosAfterCheckout(bool enabled) {
    auto write = persist(current().copyWith({.returnToPosAfterCheckout = enabled}));
    co_await std::move(write);
}

QCoro::Task<void> PrintingSettingsController::setReceiptPrinterName(QString name) {
    // Trimmed before persist, so the state and the store get the same text; a name of blanks
    // becomes the empty one.
    auto write = persist(current().copyWith({.receiptPrinterName = trimmedText(name)}));
    co_await std::move(write);
}

QCoro::Task<void> PrintingSettingsController::setReceiptPaperWidth(ReceiptPaperWidth width) {
    auto write = persist(current().copyWith({.receiptPaperWidth = width}));
    co_await std::move(write);
}

}  // namespace nelvo
