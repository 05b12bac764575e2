#include "features/marketplace/presentation/sheets/marketplace_sheet_host.h"

#include "design_system/overlay/in_window_dialog_layer.h"
#include "features/operations/presentation/components/operations_bottom_sheet.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace nelvo {
namespace {

constexpr int kSheetMaxWidth = 760;

}  // namespace

QCoro::Task<int> showMarketplaceSheet(QWidget* context, QDialog* sheet) {
    QPointer<QDialog> held(sheet);
    // A part of the window, not a window of its own.
    sheet->setWindowFlags(Qt::Widget);
    auto* layer = new OperationsBottomSheet(context->window(), sheet, kSheetMaxWidth);
    auto finished = std::make_shared<bool>(false);
    QObject::connect(sheet, &QDialog::finished, layer, [layer, finished](int) {
        *finished = true;
        layer->close();
    });
    // Dismissed beside the sheet or by Escape: the sheet finishes as rejected.
    QObject::connect(layer, &OperationsBottomSheet::closed, sheet, [sheet, finished] {
        if (!*finished) {
            sheet->reject();
        }
    });
    // A sheet outlives neither the screen that opened it nor that screen's page.
    QObject::connect(context, &QObject::destroyed, layer, [layer] { layer->close(); });
    const int result = co_await dialogFinished(held.data());
    co_return result;
}

}  // namespace nelvo
