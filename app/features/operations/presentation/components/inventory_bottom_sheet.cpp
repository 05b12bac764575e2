/*
 * Builds a modal dialog shaped like a sheet, and a coroutine that lays it along the bottom edge of
 * a window and waits for its result. Callers fill the empty layout from body() before starting the
 * coroutine, because a height share of 0 measures the content at that moment. One flag guards both
 * rejecting and closing, so a sheet held open must be released before the user can dismiss it.
 */
#include "features/operations/presentation/components/inventory_bottom_sheet.h"

#include "design_system/theme/nelvo_theme.h"

#include <QCloseEvent>
#include <QCoroSignal>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {

InventoryBottomSheet::InventoryBottomSheet(QWidget* parent) : QDialog(parent), body_(nullptr) {
    setModal(true);
    setObjectName(QStringLiteral("operationsBottomSheet"));
    setAttribute(Qt::WA_StyledBackground, true);
    const NelvoTheme& theme = NelvoTheme::current();
    setStyleSheet(QStringLiteral("#operationsBottomSheet{background:%1;border-top-left-radius:20px;"
                                 "border-top-right-radius:20px;}")
                      .arg(QColor::fromRgba(theme.tokens.surface).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);
    auto* handle = new QWidget(this);
    handle->setObjectName(QStringLiteral("operationsSheetHandle"));
    handle->setFixedSize(40, 4);
    handle->setAttribute(Qt::WA_StyledBackground, true);
    handle->setStyleSheet(QStringLiteral("#operationsSheetHandle{background:%1;border-radius:2px;}")
                              .arg(QColor::fromRgba(theme.colorScheme.outlineVariant).name(QColor::HexArgb)));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);
    column->addLayout(body_, 1);
}

// QDialog turns Escape into this call. accept() and done() do not pass through here, so code can
// still finish a sheet that is held open.
void InventoryBottomSheet::reject() {
    if (dismissible_) {
        QDialog::reject();
    }
}

void InventoryBottomSheet::closeEvent(QCloseEvent* event) {
    if (!dismissible_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

QCoro::Task<int> runInventoryBottomSheet(QWidget* context, QPointer<InventoryBottomSheet> sheet,
                                         double heightShare) {
    if (!sheet) {
        co_return QDialog::Rejected;
    }
    if (QWidget* window = context ? context->window() : nullptr) {
        const QRect frame = window->geometry();
        const int width = std::min(frame.width(), 1080);
        sheet->setFixedWidth(width);
        const int wanted = heightShare > 0 ? int(frame.height() * heightShare) : sheet->sizeHint().height();
        // The lower bound shrinks with the window, since std::clamp needs it not to exceed the
        // upper one. In a window 800 high, a share of 0.25 wants 200 and gets 360.
        const int height = std::clamp(wanted, std::min(360, frame.height()), frame.height());
        sheet->setGeometry(frame.x() + (frame.width() - width) / 2, frame.bottom() - height + 1, width,
                           height);
    }
    sheet->open();
    co_await qCoro(sheet.data(), &QDialog::finished);
    // The sheet can be destroyed while the coroutine is suspended, so the guarded pointer is
    // tested again before the result is read.
    co_return sheet ? sheet->result() : int(QDialog::Rejected);
}

}  // namespace nelvo
