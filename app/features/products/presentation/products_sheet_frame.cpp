/*
 * Sets up a sheet that knows its share of the window height, and runs it as an awaitable dialog.
 */
#include "features/products/presentation/products_sheet_frame.h"

#include "design_system/overlay/in_window_dialog_layer.h"

#include <QVBoxLayout>

namespace nelvo {

ProductsSheet::ProductsSheet(double heightShare, QWidget* parent)
    : NelvoSheet(QString(), Look::plainWithHandle(), parent), heightShare_(heightShare) {
    setObjectName(QStringLiteral("productsSheet"));
}

QCoro::Task<int> runProductsSheet(QWidget* context, QPointer<ProductsSheet> sheet) {
    // A sheet destroyed before it could be shown counts as dismissed, so callers need no separate
    // check.
    if (!sheet) {
        co_return QDialog::Rejected;
    }
    const int result = co_await showInWindowUntilFinished(
        context, sheet.data(), InWindowPlacement::sheet(1080, sheet->heightShare()));
    co_return result;
}

}  // namespace nelvo
