#pragma once

#include "features/sale/presentation/controllers/pos_product_entry_flow.h"
#include "features/sale/presentation/controllers/product_customization_state.h"
#include "features/sale/presentation/widgets/pos_screen_services.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace nelvo {

class ProviderContainer;
class QuantityControl;

struct ProductCustomizationSheetInputs {
    ProductCustomizationSeed seed{};
    std::optional<QString> submitLabel{};
    // When given, a close button is shown.
    std::function<void()> onClose{};
    // Called once per accepted submit; the caller closes the sheet when it is done.
    std::function<QCoro::Task<void>(ProductConfigurationChoice)> onSubmit{};
};

// Where the cashier picks a product's variant, unit, options, note, quantity and (where allowed)
// unit price before it goes into the cart, or changes a cart line. It never changes the cart.
class ProductCustomizationSheet final : public QWidget {
    Q_OBJECT
public:
    ProductCustomizationSheet(ProviderContainer& container, ProductCustomizationSheetInputs inputs,
                              PosScreenServices services, QWidget* parent = nullptr);

    const ProductCustomizationState& state() const { return *state_; }
    QPushButton* submitButton() const { return submit_; }
    QLineEdit* priceField() const { return priceField_; }
    QPlainTextEdit* noteField() const { return note_; }
    QuantityControl* quantityControl() const { return quantity_; }
    QLabel* stockHint() const { return stockHint_; }

    void submit();

private:
    ProductCustomizationEnvironment readEnvironment() const;
    void rebuild();
    void refreshFigures();
    QWidget* section(const QString& title, const QString& subtitle, QWidget* content);
    QWidget* variantChips();
    QWidget* unitChips();
    QWidget* modifierGroup(const PosModifierGroup& group);
    void showStockLimitWarning(double maximum);

    ProviderContainer& container_;
    ProductCustomizationSheetInputs inputs_;
    PosScreenServices services_;
    std::unique_ptr<ProductCustomizationState> state_;
    QVBoxLayout* choices_;
    QPushButton* submit_;
    QPlainTextEdit* note_;
    QLineEdit* priceField_;
    QLabel* priceLabel_;
    QLabel* total_;
    QLabel* stockHint_;
    QuantityControl* quantity_;
    bool submitting_ = false;
};

// Opens the sheet over the window of `parent` as a bottom sheet, at once; it deletes itself on
// nothing: the opener owns it once it has finished.
QDialog* openProductCustomizationSheet(QWidget* parent, ProviderContainer& container,
                                       ProductCustomizationSheetInputs inputs, PosScreenServices services);

// Opens the sheet over the window of `parent` as a bottom sheet and waits until it closes.
QCoro::Task<void> showProductCustomizationSheet(QWidget* parent, ProviderContainer& container,
                                                ProductCustomizationSheetInputs inputs,
                                                PosScreenServices services);

// The sheet as the entry flow's configurator: a submit that the cart takes closes the sheet; a
// refused one leaves it open for another choice.
ProductConfigurator productCustomizationConfigurator(QWidget* parent, ProviderContainer& container,
                                                     PosScreenServices services);

}  // namespace nelvo
