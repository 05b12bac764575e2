/*
 * Holds the rules of the create-session form without any widget: which categories are chosen, the
 * default name, the category choices and the request body. The sheet fills a form, checks its
 * branch and then has it turned into JSON. Blank text is handled here as well, so callers may pass
 * fields just as they were typed.
 */
#include "features/operations/presentation/components/counting/inventory_count_create_form.h"

#include <algorithm>
#include <unordered_map>

namespace nelvo {
namespace {

// An unset id is written as an explicit null, so its key still appears in the body.
Json optionalId(const std::optional<std::string>& id) {
    return id ? Json(*id) : Json(nullptr);
}

std::string trimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

}  // namespace

// Both guards make a repeated call harmless: choosing an id twice keeps one entry, and taking out
// an absent id does nothing.
void CountSessionForm::toggleCategory(const std::string& id, bool selected) {
    const auto found = std::find(categoryIds.begin(), categoryIds.end(), id);
    if (selected && found == categoryIds.end()) {
        categoryIds.push_back(id);
    } else if (!selected && found != categoryIds.end()) {
        categoryIds.erase(found);
    }
}

Json countSessionBody(const CountSessionForm& form) {
    Json body = Json::object();
    body["store_id"] = form.storeId;
    body["client_reference"] = form.clientReference;
    body["branch_id"] = optionalId(form.branchId);
    body["warehouse_id"] = optionalId(form.warehouseId);
    body["name"] = form.name.trimmed().toStdString();
    body["scope_type"] = form.scopeType;
    body["query"] = form.query.trimmed().toStdString();
    const QString notes = form.notes.trimmed();
    // Blank notes become null, while a blank query above is sent as an empty string.
    body["notes"] = notes.isEmpty() ? Json(nullptr) : Json(notes.toStdString());
    body["supplier_id"] = optionalId(form.supplierId);
    body["category_ids"] = form.categoryIds;
    body["low_stock_only"] = form.lowStockOnly;
    body["out_of_stock_only"] = form.outOfStockOnly;
    body["include_variants"] = form.includeVariants;
    body["start_immediately"] = form.startImmediately;
    return body;
}

bool countSessionHasBranch(const CountSessionForm& form) {
    // An id made only of blanks counts as no branch. The test leaves the form unchanged, so the
    // body still carries the id as it was given.
    return form.branchId && !trimmed(*form.branchId).empty();
}

std::optional<std::string> selectedBranchName(const std::vector<BranchOption>& branches,
                                              const std::optional<std::string>& branchId) {
    if (!branchId) {
        return std::nullopt;
    }
    for (const BranchOption& branch : branches) {
        if (branch.id == *branchId) {
            return branch.name;
        }
    }
    return std::nullopt;
}

QString defaultCountSessionName(const std::vector<BranchOption>& branches,
                                const std::optional<std::string>& branchId, const QString& label,
                                const QDate& today) {
    // Month and day are padded to two digits, so 7 March 2025 gives "2025-03-07" and not
    // "2025-3-7".
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(today.year())
                             .arg(today.month(), 2, 10, QLatin1Char('0'))
                             .arg(today.day(), 2, 10, QLatin1Char('0'));
    const std::optional<std::string> branch = selectedBranchName(branches, branchId);
    if (branch && !trimmed(*branch).empty()) {
        return QString::fromStdString(*branch) + QLatin1Char(' ') + label + QLatin1Char(' ') + date;
    }
    return label + QLatin1Char(' ') + date;
}

// Products in the order c1 "Drinks", c2 "Bread", c1 "Beverages" give two options: the third finds
// c1 at place 0 and renames it. Sorting then yields Beverages, Bread. A product whose category id
// or name is blank adds nothing.
std::vector<CountCategoryOption> countCategoryOptions(const std::vector<PosProduct>& products) {
    std::vector<CountCategoryOption> options;
    // Maps an id to its index in `options`. The indexes hold only until the sort, which moves the
    // entries.
    std::unordered_map<std::string, std::size_t> placeOf;
    for (const PosProduct& product : products) {
        const std::string id = trimmed(product.categoryId.value_or(std::string()));
        const std::string name = product.category ? trimmed(product.category->name) : std::string();
        if (id.empty() || name.empty()) {
            continue;
        }
        const auto [place, added] = placeOf.emplace(id, options.size());
        if (added) {
            options.push_back({id, name});
        } else {
            options[place->second].name = name;
        }
    }
    const auto lowered = [](const std::string& name) { return QString::fromStdString(name).toLower(); };
    // The stable sort keeps names that differ only in case in the order their categories first
    // appeared.
    std::stable_sort(options.begin(), options.end(),
                     [&](const CountCategoryOption& a, const CountCategoryOption& b) {
                         return lowered(a.name) < lowered(b.name);
                     });
    return options;
}

}  // namespace nelvo
