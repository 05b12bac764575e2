#pragma once

#include "core/state/async_notifier.h"
#include "core/state/provider.h"
#include "features/printing/domain/printing_settings.h"

#include <QCoroTask>
#include <QString>

namespace nelvo {

// The printing preferences of this device. Each setter makes the new value the state at once (so
// quick changes of different fields build on each other) and finishes once it is stored. A write
// that fails puts the state back to the value before it and reaches the caller, which reports it:
// the screen never shows a value as saved that the store does not hold.
class PrintingSettingsController final : public AsyncNotifier<PrintingSettings> {
public:
    QCoro::Task<PrintingSettings> build() override;

    // The loaded settings, or the defaults while they are loading or unreadable.
    PrintingSettings current() const;

    QCoro::Task<void> setAutoPrintReceiptAfterCheckout(bool enabled);
    QCoro::Task<void> setAutoPrintFormat(SalePrintFormat format);
    QCoro::Task<void> setShowCheckoutSuccessDialog(bool enabled);
    QCoro::Task<void> setReturnToPosAfterCheckout(bool enabled);
    // Trimmed; the empty name switches back to the automatic choice.
    QCoro::Task<void> setReceiptPrinterName(QString name);
    QCoro::Task<void> setReceiptPaperWidth(ReceiptPaperWidth width);

private:
    QCoro::Task<void> persist(PrintingSettings settings);
};

extern const AsyncNotifierProvider<PrintingSettingsController> printingSettingsProvider;
// The current settings, or the defaults while there are none (loading, or the load failed).
extern const Provider<PrintingSettings> printingSettingsValueProvider;

}  // namespace nelvo
