#pragma once

#include <QCoroTask>
#include <QWidget>
#include "core/state/state.h"
#include "features/operations/domain/inventory_adjustment_rules.h"
#include "features/operations/domain/inventory_detail_rows.h"
#include "features/operations/domain/inventory_stock_display.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QVBoxLayout;

namespace nelvo {

class FormattedNumberField;
class NelvoButton;
class NelvoDropdown;
class NelvoInputFrame;
class NelvoSheet;
class TextController;

// One stock adjustment of the row the stock detail shows: type, variant and unit, quantity, reason
// and note. A decrease may not take more than the chosen configuration has. The draft goes to the
// submit callback; while it runs the form gives way to a pending view and the sheet cannot be
// closed. Once the service took the adjustment the sheet reads the branch's rows again, reports the
// variant and unit back, confirms and closes; a failure brings the form back as typed. It is the
// content of a bottom sheet (openInventoryAdjustmentSheet).
class InventoryAdjustmentSheet final : public QWidget {
    Q_OBJECT
public:
    using Submit = std::function<QCoro::Task<void>(InventoryAdjustmentDraft)>;
    using SelectionChanged = std::function<void(InventoryDetailSelection)>;
    InventoryAdjustmentSheet(ProviderContainer* container, InventoryStockRecord row, Submit submit,
                             SelectionChanged onSelection, QWidget* parent);

    // The product as the sheet works with it (the branch's figures laid over it), or none.
    const std::optional<PosProduct>& product() const { return product_; }
    const std::optional<PosVariant>& selectedVariant() const { return selectedVariant_; }
    const std::optional<PosUnit>& selectedUnit() const { return selectedUnit_; }
    std::optional<double> limit() const;
    QString limitText() const;
    bool limitShownAsError() const { return limitError_; }
    const std::string& adjustmentType() const { return type_; }
    const std::string& reasonCode() const { return reason_; }
    bool isSubmitting() const { return submitting_; }
    // False while the adjustment is being sent: the sheet may not be closed then.
    bool isDismissible() const { return !submitting_; }
    // Labels of the variant and unit chips shown, in order.
    QStringList variantChipLabels() const;
    QStringList unitChipLabels() const;

    void chooseVariant(const std::string& variantId);
    void chooseUnit(const std::string& unitCode);
    void chooseAdjustmentType(const std::string& type);
    TextController* quantityController() const { return quantity_; }
    QPlainTextEdit* noteEditor() const { return note_; }
    NelvoDropdown* typeDropdown() const { return typeChoice_; }
    NelvoDropdown* reasonDropdown() const { return reasonChoice_; }
    NelvoInputFrame* reasonField() const { return reasonField_; }
    NelvoButton* applyButton() const { return apply_; }
    // Runs the checks and, when they pass, sends the adjustment.
    void apply();

    // As tall as the form or the pending view at its width.
    QSize sizeHint() const override;

signals:
    void dismissibleChanged(bool dismissible);
    // The service took the adjustment and the sheet has reported it: it is done.
    void applied();

private:
    void render();
    void renderConfiguration();
    QCoro::Task<void> submit();
    void showError(const QString& message);
    void setSubmitting(bool submitting);

    ProviderContainer* container_;
    InventoryStockRecord row_;
    Submit submit_;
    SelectionChanged onSelection_;
    std::string storeId_;
    std::string type_ = "increase";
    std::string reason_ = kDefaultInventoryAdjustmentReason;
    bool submitting_ = false;
    bool limitError_ = false;
    std::vector<InventoryStockRecord> rows_;
    AsyncValue<std::optional<PosProduct>> productValue_ = AsyncValue<std::optional<PosProduct>>::loading();
    AsyncValue<InventoryStockRows> rowsValue_ = AsyncValue<InventoryStockRows>::loading();
    AsyncValue<std::vector<std::string>> reasonsValue_ = AsyncValue<std::vector<std::string>>::loading();
    std::optional<PosProduct> product_;
    std::optional<PosVariant> selectedVariant_;
    std::optional<PosUnit> selectedUnit_;
    std::optional<std::string> selectionsProductId_;
    std::vector<ProviderSubscription> watching_;

    QStackedWidget* stack_ = nullptr;
    QWidget* form_ = nullptr;
    QWidget* pending_ = nullptr;
    QWidget* loadingBar_ = nullptr;
    QLabel* errorText_ = nullptr;
    QWidget* configuration_ = nullptr;
    QVBoxLayout* configurationColumn_ = nullptr;
    QStringList variantLabels_;
    QStringList unitLabels_;
    QLabel* limitLine_ = nullptr;
    NelvoDropdown* typeChoice_ = nullptr;
    TextController* quantity_ = nullptr;
    FormattedNumberField* quantityField_ = nullptr;
    NelvoDropdown* reasonChoice_ = nullptr;
    NelvoInputFrame* reasonField_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    NelvoButton* apply_ = nullptr;
};

// Shows `sheet` in a bottom sheet over what `context` lies in: it cannot be dismissed while the
// adjustment is sent and closes once it was applied. The sheet's layer.
NelvoSheet* openInventoryAdjustmentSheet(QWidget* context, InventoryAdjustmentSheet* sheet);

}  // namespace nelvo
