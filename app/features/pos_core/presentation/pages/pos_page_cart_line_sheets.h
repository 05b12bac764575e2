#pragma once

#include "core/format/format_context.h"
#include "features/pos_core/domain/cart_line.h"
#include "features/pos_core/presentation/controllers/pos_product_entry_flow.h"
#include "features/pos_core/presentation/widgets/pos_screen_services.h"

#include <QColor>
#include <QCoroTask>
#include <QFrame>
#include <QPropertyAnimation>

#include <functional>
#include <optional>
#include <string>

namespace nelvo {

class ProviderContainer;

// The dimmed layer over the whole window that holds one side sheet at its end edge. A tap on the
// dimmed part leaves the sheet open; the sheet closes only by its own controls.
class SideSheetOverlay final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 260;
    SideSheetOverlay(QWidget* window, QWidget* sheet, int maxWidth);
    QWidget* sheet() const { return sheet_; }
    // Slides the sheet out and deletes the layer.
    void close();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect sheetGeometry(double shownFraction) const;
    void place();

    QWidget* sheet_;
    int maxWidth_;
    QVariantAnimation slide_;
    bool closing_ = false;
};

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
