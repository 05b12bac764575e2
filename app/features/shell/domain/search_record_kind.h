#pragma once

#include "features/shell/domain/global_search_item.h"

#include <QString>

#include <optional>
#include <vector>

namespace nelvo {

// The record lists the global search looks through, in the order their hits are listed.
enum class SearchRecordKind {
    product,
    customer,
    sale,
    staffMember,
    supplier,
    purchaseOrder,
    stockTransfer,
    branch,
    taxProfile,
    exchangeRate,
    commercialDocument,
};

// The shown fields of one found record, in the order its source gives them (a product: name, SKU).
using SearchRecordFields = std::vector<std::optional<QString>>;

// The catalogue words a hit's subtitle starts with.
struct SearchRecordLabels {
    QString product;    // "Product"
    QString customer;   // "Customer"
    QString sales;      // "Invoices and sales"
    QString suppliers;  // "Suppliers"
    QString purchases;  // "Purchasing"
    QString transfers;  // "Stock transfers"
    QString documents;  // "Commercial documents"
    QString branches;   // "Branches"
    QString staff;      // "Staff"
    // "Exchange Rates"
    QString exchangeRates;
    // "Tax Profiles"
    QString taxProfiles;
};

// The entry of a found record: its title, the list's word with " · " and a detail, and the list
// page it opens. Products go to the inventory page, sales to the invoices.
SearchRecordHit searchRecordHit(SearchRecordKind kind, const SearchRecordFields& fields,
                                const SearchRecordLabels& labels);

}  // namespace nelvo
