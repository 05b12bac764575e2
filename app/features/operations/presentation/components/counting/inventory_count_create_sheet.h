#pragma once

#include "core/state/state.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/operations/domain/branch_option.h"
#include "features/operations/domain/inventory_count_records.h"
#include "features/operations/presentation/components/counting/inventory_count_create_form.h"
#include "features/products/products.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace nelvo {

class NelvoButton;

struct CountCreateSessionInputs {
    std::string storeId{};
    std::optional<std::string> branchId{};
    std::vector<BranchOption> branches{};
    std::vector<PosProduct> products{};
};

// Where a manager defines a new stock-take session: name, warehouse, scope, filters and start
// mode. Accepted once the service created the session; a failed create keeps everything typed
// and the same client reference for the retry.
class CountCreateSessionSheet final : public NelvoSheet {
    Q_OBJECT
public:
    CountCreateSessionSheet(ProviderContainer* container, CountCreateSessionInputs inputs,
                            QWidget* parent = nullptr);

    const CountSessionForm& form() const { return form_; }
    CountSessionForm& form() { return form_; }
    const std::optional<InventoryCountSessionRecord>& created() const { return created_; }
    bool busy() const { return busy_; }
    const std::vector<CountCategoryOption>& categoryOptions() const { return categories_; }
    // The create action: validates, then sends the body once at a time.
    void submit();

private:
    void build();
    void renderWarehouses();
    void renderSuppliers();
    void setBusy(bool busy);
    void readFields();

    ProviderContainer* container_;
    CountCreateSessionInputs inputs_;
    CountSessionForm form_;
    std::vector<CountCategoryOption> categories_;
    std::optional<InventoryCountSessionRecord> created_;
    bool busy_ = false;
    std::vector<ProviderSubscription> watching_;

    QLineEdit* name_ = nullptr;
    QLabel* nameError_ = nullptr;
    QVBoxLayout* warehouseSlot_ = nullptr;
    QComboBox* warehouse_ = nullptr;
    QLineEdit* search_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QPushButton* scopeFull_ = nullptr;
    QPushButton* scopePartial_ = nullptr;
    QVBoxLayout* supplierSlot_ = nullptr;
    QComboBox* supplier_ = nullptr;
    QCheckBox* startImmediately_ = nullptr;
    QCheckBox* includeVariants_ = nullptr;
    QCheckBox* lowStockOnly_ = nullptr;
    QCheckBox* outOfStockOnly_ = nullptr;
    NelvoButton* cancel_ = nullptr;
    NelvoButton* create_ = nullptr;
};

// Lays a sheet along the bottom of its window, `heightShare` of the window high, and opens it.
void placeCountBottomSheet(QDialog* sheet, QWidget* window, double heightShare);

// Opens the create sheet over `context`'s window; `onClosed` gets the created session, or none.
CountCreateSessionSheet* showCountCreateSessionSheet(
    QWidget* context, ProviderContainer* container, CountCreateSessionInputs inputs,
    std::function<void(std::optional<InventoryCountSessionRecord>)> onClosed);

}  // namespace nelvo
