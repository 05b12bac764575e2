#pragma once

#include "core/format/format_context.h"
#include "core/state/async_value.h"
#include "features/sale/domain/pos_cart.h"

#include <QFrame>
#include <QString>

#include <optional>
#include <string>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace nelvo {

// The cart changes the scanner panel asks for; the new cart arrives through setCart.
class ScannerCartActions {
public:
    virtual ~ScannerCartActions() = default;
    virtual void updateQuantity(const std::string& lineId, double quantity) = 0;
    virtual void removeLine(const std::string& lineId) = 0;
};

// One cart line under the camera preview: name, details, amount, a stepper and a delete button.
class ScannerCartLineTile final : public QFrame {
    Q_OBJECT
public:
    ScannerCartLineTile(const CartLine& line, bool highlighted, const FormatContext& format,
                        ScannerCartActions& actions, QWidget* parent = nullptr);
    bool highlighted() const { return highlighted_; }

private:
    bool highlighted_;
};

// The open cart under the camera preview, so each scanned product is seen landing in it. Keeps no
// state of its own.
class ScannerCartPanel final : public QFrame {
    Q_OBJECT
public:
    ScannerCartPanel(ScannerCartActions& actions, FormatContext format, QWidget* parent = nullptr);

    void setCart(const AsyncValue<PosCart>& cart);
    void setHighlightLineKey(const std::optional<QString>& key);

private:
    void rebuild();

    ScannerCartActions& actions_;
    FormatContext format_;
    AsyncValue<PosCart> cart_ = AsyncValue<PosCart>::loading();
    std::optional<QString> highlightLineKey_;
    QVBoxLayout* layout_;
};

}  // namespace nelvo
