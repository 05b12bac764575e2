/*
 * Feeds the operations records into the global search. Each kind of record has two plain
 * functions, one giving the separate fields of a record and one joining its texts into a single
 * string, and a template binds the pair to the provider that holds the records. The sources are
 * built on the container passed in, and the lists come from the index providers and the branch
 * options, so the filters of the pages play no part.
 */
#include "features/operations/presentation/controllers/operations_search_sources.h"

#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/shell/shell.h"

namespace nelvo {
namespace {

// Keeps an absent value absent, where textOf turns it into an empty string; the fields use this
// one and the joined texts the other.
std::optional<QString> shown(const std::optional<std::string>& text) {
    return text ? std::optional(QString::fromStdString(*text)) : std::nullopt;
}

QString textOf(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

SearchRecordFields supplierFields(const SupplierRecord& s) {
    return {QString::fromStdString(s.name), shown(s.phone), shown(s.companyName)};
}
// Absent parts still leave their space: name Ana with nothing else gives Ana followed by three
// spaces. The supplier code is part of this text but not of supplierFields.
QString supplierText(const SupplierRecord& s) {
    return QString::fromStdString(s.name) + u' ' + textOf(s.supplierCode) + u' ' + textOf(s.companyName) +
           u' ' + textOf(s.phone);
}

SearchRecordFields purchaseOrderFields(const PurchaseOrderRecord& o) {
    return {QString::fromStdString(o.purchaseNumber), shown(o.supplierName)};
}
// The status is in the text as stored, though purchaseOrderFields leaves it out.
QString purchaseOrderText(const PurchaseOrderRecord& o) {
    return QString::fromStdString(o.purchaseNumber) + u' ' + textOf(o.supplierName) + u' ' +
           QString::fromStdString(o.status);
}

SearchRecordFields transferFields(const StockTransferRecord& t) {
    return {QString::fromStdString(t.transferNumber), shown(t.fromBranchName), shown(t.toBranchName)};
}
QString transferText(const StockTransferRecord& t) {
    return QString::fromStdString(t.transferNumber) + u' ' + textOf(t.fromBranchName) + u' ' +
           textOf(t.toBranchName);
}

SearchRecordFields branchFields(const BranchOption& b) {
    return {QString::fromStdString(b.name), shown(b.code)};
}
QString branchText(const BranchOption& b) {
    return QString::fromStdString(b.name) + u' ' + textOf(b.code);
}

// R is deduced from the two function pointers, so a pair written for different record types does
// not compile. The constructor takes text before fields, the reverse of the order here.
template <class P, class R>
std::shared_ptr<GlobalSearchRecordSource> source(SearchRecordKind kind, ProviderContainer& container,
                                                 const P& provider, SearchRecordFields (*fields)(const R&),
                                                 QString (*text)(const R&)) {
    return std::make_shared<ProviderListSearchSource<P>>(kind, container, provider, text, fields);
}

}  // namespace

GlobalSearchRecordSources operationsSearchSources(ProviderContainer& container) {
    return {
        source(SearchRecordKind::supplier, container, suppliersIndexProvider, supplierFields, supplierText),
        source(SearchRecordKind::purchaseOrder, container, purchaseOrdersIndexProvider, purchaseOrderFields,
               purchaseOrderText),
        source(SearchRecordKind::stockTransfer, container, transfersIndexProvider, transferFields,
               transferText),
        source(SearchRecordKind::branch, container, branchOptionsProvider, branchFields, branchText),
    };
}

}  // namespace nelvo
