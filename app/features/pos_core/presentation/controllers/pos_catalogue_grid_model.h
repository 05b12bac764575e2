#pragma once

#include "features/pos_core/domain/pos_product.h"

#include <QAbstractListModel>
#include <QCoroTask>

#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelvo {

// The sale page's product grid as a list model over product ids. Only the pages of rows the view
// asks for are decoded, and only a bounded number of them are kept, so a catalogue of any size
// costs one id per product.
class PosCatalogueGridModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<std::vector<PosProduct>>(std::vector<std::string> ids)>;
    using ReportError = std::function<void(std::exception_ptr)>;
    static constexpr int kPageSize = 48;
    static constexpr int kKeptPages = 24;
    // The decoded product (a `const PosProduct*`) or null while its page loads.
    static constexpr int kProductRole = Qt::UserRole + 1;

    PosCatalogueGridModel(Fetch fetch, ReportError reportError, QObject* parent = nullptr);

    void setIds(std::vector<std::string> ids);
    const std::vector<std::string>& ids() const { return ids_; }
    // Drops decoded pages (after a refresh or a stock change) and reloads the visible ones.
    void reloadPages();
    // The decoded product of `row`, or null while its page loads (the load is started).
    const PosProduct* productAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int keptPageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Page {
        std::vector<PosProduct> products;
        bool loaded = false;
    };
    void requestPage(int page) const;
    void touch(int page) const;
    void prefetchAround(int page) const;

    Fetch fetch_;
    ReportError reportError_;
    std::vector<std::string> ids_;
    // Bumped by every change of the ids, so an older page load is dropped.
    std::uint64_t generation_ = 0;
    mutable std::unordered_map<int, Page> pages_;
    mutable std::list<int> recency_;
};

}  // namespace nelvo
