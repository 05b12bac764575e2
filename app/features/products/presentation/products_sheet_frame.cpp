#include "features/products/presentation/products_sheet_frame.h"

#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_theme.h"

#include <QCoroSignal>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {

ProductsSheet::ProductsSheet(double heightShare, QWidget* parent)
    : QDialog(parent), heightShare_(heightShare), body_(nullptr) {
    setModal(true);
    setObjectName(QStringLiteral("productsSheet"));
    setAttribute(Qt::WA_StyledBackground, true);
    const NelvoTheme& theme = NelvoTheme::current();
    setStyleSheet(QStringLiteral("#productsSheet{background:%1;border-top-left-radius:20px;"
                                 "border-top-right-radius:20px;}")
                      .arg(QColor::fromRgba(theme.tokens.surface).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);
    auto* handle = new QWidget(this);
    handle->setObjectName(QStringLiteral("productsSheetHandle"));
    handle->setFixedSize(40, 4);
    handle->setAttribute(Qt::WA_StyledBackground, true);
    handle->setStyleSheet(QStringLiteral("#productsSheetHandle{background:%1;border-radius:2px;}")
                              .arg(QColor::fromRgba(theme.colorScheme.outlineVariant).name(QColor::HexArgb)));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);
    column->addLayout(body_, 1);
}

QCoro::Task<int> runProductsSheet(QWidget* context, QPointer<ProductsSheet> sheet) {
    if (!sheet) {
        co_return QDialog::Rejected;
    }
    const int result = co_await showInWindowUntilFinished(
        context, sheet.data(), InWindowPlacement::sheet(1080, sheet->heightShare()));
    co_return result;
}

}  // namespace nelvo
