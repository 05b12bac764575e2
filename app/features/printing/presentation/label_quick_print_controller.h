#pragma once

#include "database/schema/table_change_notifier.h"
#include "features/products/products.h"

#include <QCoroTask>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class ProviderContainer;

// The products the label shortcut offers: the first `limit` matches of the typed search in the
// store's search index, read again after every write of the catalogue and every change of its
// category filter or inactive-products switch, and the product chosen among them. Only the newest
// search is shown.
class LabelQuickPrintController final : public QObject {
    Q_OBJECT
public:
    struct Listeners {
        std::function<void()> listed;
        std::function<void(std::exception_ptr)> failed;
    };

    LabelQuickPrintController(ProviderContainer& container, std::size_t limit, Listeners listeners,
                              QObject* parent = nullptr);

    // Searches for `query`; the first call starts following the catalogue.
    void load(std::string query);
    void choose(std::string id);
    // The chosen product while it is listed, else the first listed one.
    std::optional<std::string> currentProductId() const;
    const std::vector<ProductNameMatch>& matches() const { return matches_; }
    // The unfiltered search found nothing: the store has no products on the device yet.
    bool catalogueEmpty() const { return catalogueEmpty_; }
    // The product as stored; none when it left the device.
    QCoro::Task<std::optional<PosProduct>> product(std::string id) const;

private:
    void watchCatalogue();
    void list(std::vector<ProductNameMatch> matches);

    ProviderContainer& container_;
    std::size_t limit_;
    Listeners listeners_;
    std::string query_;
    std::vector<ProductNameMatch> matches_;
    std::optional<std::string> chosenId_;
    bool catalogueEmpty_ = false;
    int generation_ = 0;
    std::unique_ptr<db::TableChangeNotifier> notifier_;
    db::TableChangeNotifier::Subscription catalogueWritten_;
};

}  // namespace nelvo
