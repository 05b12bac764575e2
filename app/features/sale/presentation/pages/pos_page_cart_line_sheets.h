#pragma once

#include "core/format/format_context.h"
#include "design_system/overlay/side_sheet_overlay.h"
#include "features/sale/domain/cart_line.h"
#include "features/sale/presentation/controllers/pos_product_entry_flow.h"
#include "features/sale/presentation/widgets/pos_screen_services.h"

#include <QColor>
#include <QCoroTask>
#include <QFrame>
#include <QPropertyAnimation>

#include <functional>
#include <optional>
#include <string>

namespace nelvo {

class ProviderContainer;

// The stock colour of the detail sheet: error at or below the low threshold, amber up to twice
// it, else the tertiary colour (the secondary one when the theme has none).
QColor cartLineStockColor(double stockOnHand, double lowThreshold);

// Everything the cart knows of one line and its product, read-only.
class CartLineDetailSheet final : public QFrame {
    Q_OBJECT
public:
    CartLineDetailSheet(const CartLine& line, const FormatContext& format, QWidget* parent = nullptr);
    bool showsLineOptions() const { return lineOptions_; }

signals:
    void closeRequested();

private:
    bool lineOptions_ = false;
};

// The action the line edit sheet submits to; it completes once the line is updated.
using CartLineSubmit = std::function<QCoro::Task<void>(ProductConfigurationChoice)>;

SideSheetOverlay* showCartLineSheet(QWidget* context, const CartLine& line, const FormatContext& format);
SideSheetOverlay* showCartLineEditSheet(QWidget* context, ProviderContainer& container, const CartLine& line,
                                        std::optional<std::string> branchId, CartLineSubmit submit,
                                        PosScreenServices services);

}  // namespace nelvo
