#pragma once

#include "core/json/json.h"
#include "features/operations/domain/branch_option.h"
#include "features/products/products.h"

#include <QDate>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// What the create-session sheet holds; `countSessionBody` turns it into the service's body.
struct CountSessionForm {
    std::string storeId{};
    // Made once per opened sheet, so a retry after a failure is the same request to the service.
    std::string clientReference{};
    std::optional<std::string> branchId{};
    std::optional<std::string> warehouseId{};
    QString name{};
    std::string scopeType = "partial";
    QString query{};
    QString notes{};
    std::optional<std::string> supplierId{};
    // In the order they were chosen.
    std::vector<std::string> categoryIds{};
    bool lowStockOnly = false;
    bool outOfStockOnly = false;
    bool includeVariants = true;
    bool startImmediately = true;

    // Adds an id at the end, or takes it out.
    void toggleCategory(const std::string& id, bool selected);
};

// Every key present, in the service's order; missing values are null.
Json countSessionBody(const CountSessionForm& form);
// The branch has a usable id: a session is made for one branch.
bool countSessionHasBranch(const CountSessionForm& form);

// "<branch> <label> 2025-03-07", or "<label> 2025-03-07" for a branch without a name.
QString defaultCountSessionName(const std::vector<BranchOption>& branches,
                                const std::optional<std::string>& branchId, const QString& label,
                                const QDate& today);
// The name of the first branch option with that id; none when no option has it.
std::optional<std::string> selectedBranchName(const std::vector<BranchOption>& branches,
                                              const std::optional<std::string>& branchId);

struct CountCategoryOption {
    std::string id;
    std::string name;
    bool operator==(const CountCategoryOption&) const = default;
};
// One option per category of the products (a later product renames it), sorted by lower-cased
// name in character order.
std::vector<CountCategoryOption> countCategoryOptions(const std::vector<PosProduct>& products);

}  // namespace nelvo
