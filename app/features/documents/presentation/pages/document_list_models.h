#pragma once

#include "database/schema/query_watch.h"
#include "database/schema/table_change_notifier.h"
#include "features/documents/data/datasources/documents_local_data_source.h"
#include "features/documents/domain/services/documents_list_rules.h"
#include "features/sale/sale.h"

#include <QAbstractListModel>
#include <QSortFilterProxyModel>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace nelvo {

// The documents of the page's filters as a list for a view, a page at a time in the list's order
// as the view scrolls. The first page is read again after every committed write of the documents
// table (a save, a sync pass, a refresh); the rows shown stay until the new page is in, and a
// failed read keeps them.
//
// When the device holds no document of a query, `fillWhenEmpty` is asked once for that query to
// bring the service's first page into the local store (a new device, a fresh sign-in), and the list
// shows what it stored. Its failure is the list's error when no filter narrows the query; a
// narrowed query that finds nothing shows an empty list.
class DocumentPagedListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;
    using FillWhenEmpty = std::function<QCoro::Task<bool>(DocumentListQuery)>;

    DocumentPagedListModel(std::shared_ptr<DocumentsLocalDataSource> source,
                           std::shared_ptr<AppDatabase> database, QObject* parent = nullptr,
                           FillWhenEmpty fillWhenEmpty = {});
    ~DocumentPagedListModel() override;

    // None: no store, an empty list.
    void setQuery(std::optional<DocumentListQuery> query);
    // Reads the current query again (and asks the service again when the device holds none of
    // it); the rows shown stay until the new first page is in.
    void reload();
    const std::optional<DocumentListQuery>& query() const { return query_; }
    bool isLoading() const { return loading_; }
    // True once any page of the current query has been read.
    bool hasLoaded() const { return loaded_; }
    std::exception_ptr error() const { return error_; }
    const CommercialDocumentRecord& record(int row) const { return documents_.at(std::size_t(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    void stateChanged();

private:
    void showFirstPage(DocumentListPage page);
    void fail(std::exception_ptr error);
    void fillThenShow(std::uint64_t generation);

    std::shared_ptr<DocumentsLocalDataSource> source_;
    FillWhenEmpty fillWhenEmpty_;
    std::unique_ptr<db::TableChangeNotifier> notifier_;
    std::unique_ptr<db::QueryWatch<DocumentListPage>> watch_;
    std::optional<DocumentListQuery> query_;
    std::vector<CommercialDocumentRecord> documents_;
    std::optional<DocumentPageCursor> next_;
    std::exception_ptr error_{};
    bool loading_ = false;
    bool loaded_ = false;
    bool fetching_ = false;
    bool fillAsked_ = false;
    std::uint64_t generation_ = 0;
};

// The sales of the page's list: the store's sales newest first (searched in the database), of the
// type and status chosen. A page the filters thin out asks for the next one, a few at a time.
class DocumentSalesFilterModel final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit DocumentSalesFilterModel(SalePeriodListModel* source, QObject* parent = nullptr);

    void setFilters(std::optional<std::string> documentType, std::optional<std::string> status);
    const PosSaleRecord& sale(int row) const;
    SalePeriodListModel* sales() const { return source_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    SalePeriodListModel* source_;
    DocumentListFilters filters_;
};

}  // namespace nelvo
