#pragma once

#include "features/sale/data/datasources/sale_period_reader.h"

#include <QAbstractListModel>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace nelvo {

// The sales of one period as a list for a view: the rows a page at a time as the view scrolls
// towards them, the count and total from the database once the first page shows. A write of the
// sales table (a checkout, a sync pass) reads the period again; the rows shown stay until the new
// first page is in.
class SalePeriodListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;
    enum Role { LocalIdRole = Qt::UserRole + 1 };

    explicit SalePeriodListModel(std::shared_ptr<SalePeriodReader> reader, QObject* parent = nullptr);
    ~SalePeriodListModel() override;

    // None: no store, an empty list.
    void setQuery(std::optional<SalePeriodQuery> query);
    // Reads the current query again; the rows shown stay until the new first page is in.
    void reload();
    // Whether the count and total are read after each first page (the default). A screen that
    // shows only the rows turns it off: a searched count scans the whole period, and on the
    // database thread it would hold the next keystroke's page behind it.
    void setCountsSummary(bool counts) { countsSummary_ = counts; }
    const std::optional<SalePeriodQuery>& query() const { return query_; }

    // True until the first page of the current query is in.
    bool isLoading() const { return loading_; }
    // The count and total of the current rows are still being read.
    bool isCounting() const { return counting_; }
    // The last failure of a read; cleared by the next success.
    std::exception_ptr error() const { return error_; }
    const SalePeriodSummary& summary() const { return summary_; }
    const PosSaleRecord& sale(int row) const { return sales_.at(std::size_t(row)); }
    int loadedCount() const { return int(sales_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // Loading, error or summary changed.
    void stateChanged();

private:
    void showFirstPage(SalePeriodPage page);
    void fail(std::exception_ptr error);

    std::shared_ptr<SalePeriodReader> reader_;
    std::optional<SalePeriodQuery> query_;
    std::unique_ptr<SalePeriodReader::PageWatch> watch_;
    std::vector<PosSaleRecord> sales_;
    std::optional<SalePageCursor> next_;
    SalePeriodSummary summary_{};
    std::exception_ptr error_{};
    bool loading_ = false;
    bool fetching_ = false;
    bool counting_ = false;
    bool countsSummary_ = true;
    // Bumped by every new query, so a summary of an older one is dropped.
    std::uint64_t queryGeneration_ = 0;
    // Bumped by every new query and every reload, so a page read for an older one is dropped.
    std::uint64_t generation_ = 0;
};

}  // namespace nelvo
