#include "features/operations/presentation/controllers/operations_search_sources.h"

#include "features/operations/presentation/controllers/operations_controllers.h"

namespace nelvo {
namespace {

std::optional<QString> shown(const std::optional<std::string>& text) {
    return text ? std::optional(QString::fromStdString(*text)) : std::nullopt;
}

QString textOf(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

SearchRecordFields supplierFields(const SupplierRecord& s) {
    return {QString::fromStdString(s.name), shown(s.phone), shown(s.companyName)};
}
QString supplierText(const SupplierRecord& s) {
    return QString::fromStdString(s.name) + u' ' + textOf(s.supplierCode) + u' ' + textOf(s.companyName) +
           u' ' + textOf(s.phone);
}

SearchRecordFields purchaseOrderFields(const PurchaseOrderRecord& o) {
    return {QString::fromStdString(o.purchaseNumber), shown(o.supplierName)};
}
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

// One index provider as a search list. A list that cannot be read gives no rows.
template <class P, class R>
class IndexSearchSource final : public GlobalSearchRecordSource {
public:
    using Fields = SearchRecordFields (*)(const R&);
    using Text = QString (*)(const R&);

    IndexSearchSource(SearchRecordKind kind, ProviderContainer& container, const P& provider, Fields fields,
                      Text text)
        : kind_(kind), container_(container), provider_(provider), fields_(fields), text_(text) {}

    SearchRecordKind kind() const override { return kind_; }

    QCoro::Task<std::vector<SearchRecordFields>> matchTake(QString query, int limit) override {
        std::vector<SearchRecordFields> found;
        if (limit <= 0 || container_.isDisposed()) {
            co_return found;
        }
        std::vector<R> records;
        try {
            QCoro::Task<std::vector<R>> reading = container_.future(provider_);
            records = co_await std::move(reading);
        } catch (...) {
            co_return found;
        }
        for (const R& record : records) {
            if (query.isEmpty() || text_(record).toLower().contains(query)) {
                found.push_back(fields_(record));
                if (int(found.size()) == limit) {
                    break;
                }
            }
        }
        co_return found;
    }

private:
    SearchRecordKind kind_;
    ProviderContainer& container_;
    const P& provider_;
    Fields fields_;
    Text text_;
};

template <class P, class R>
std::shared_ptr<GlobalSearchRecordSource> source(SearchRecordKind kind, ProviderContainer& container,
                                                 const P& provider, SearchRecordFields (*fields)(const R&),
                                                 QString (*text)(const R&)) {
    return std::make_shared<IndexSearchSource<P, R>>(kind, container, provider, fields, text);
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
