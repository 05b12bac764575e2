#include "features/marketplace/presentation/sheets/marketplace_sheet_host.h"

#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/nelvo_sheet.h"

#include <QDialog>
#include <QPointer>

namespace nelvo {
namespace {

constexpr int kSheetMaxWidth = 760;

}  // namespace

QCoro::Task<int> showMarketplaceSheet(QWidget* context, NelvoSheet* sheet) {
    QPointer<NelvoSheet> held(sheet);
    showInWindow(context, sheet, InWindowPlacement::sheet(kSheetMaxWidth).dismissedByPressBeside());
    // A sheet outlives neither the screen that opened it nor that screen's page.
    if (held) {
        QObject::connect(context, &QObject::destroyed, held.data(), [held] {
            if (held) {
                held->reject();
            }
        });
    }
    const int result = co_await dialogFinished(held.data());
    co_return result;
}

}  // namespace nelvo
