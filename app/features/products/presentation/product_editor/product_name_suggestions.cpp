/*
 * Turns edits of a product name into two lists of hits, one from each source. nameChanged stores
 * the text and starts the timer; when that runs out, search trims the text, takes a new number
 * from sequence_ and starts fetchBoth. An answer is stored only while its number is still the
 * latest, and changed() tells listeners to read the lists and the searching flag again.
 */
#include "features/products/presentation/product_editor/product_name_suggestions.h"

#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "features/sale/sale.h"

#include <QString>

namespace nelvo {
namespace {

struct NameSearchAnswer {
    std::vector<CatalogProductSnapshot> catalogue;
    std::vector<ExternalProductSuggestion> web;
};

// Both requests are in flight together; a failed web search counts as no web hits, a failed
// catalogue search fails the whole search.
QCoro::Task<NameSearchAnswer> fetchBoth(ProductNameSearchPorts ports, std::string query) {
    // A QCoro task starts running when it is called, so both calls come before the first co_await;
    // awaiting one before calling the other would add up their waiting times.
    QCoro::Task<std::vector<CatalogProductSnapshot>> catalogue = ports.catalogue(query);
    QCoro::Task<std::vector<ExternalProductSuggestion>> web =
        ports.web(query, int(ProductNameSuggestions::kMaxHits));
    NameSearchAnswer answer;
    try {
        answer.web = co_await std::move(web);
    } catch (...) {
        answer.web.clear();
    }
    answer.catalogue = co_await std::move(catalogue);
    co_return answer;
}

template <typename T>
std::vector<T> firstHits(std::vector<T> hits) {
    // Only ever shortens: 7 hits become 5, while 3 stay 3.
    if (hits.size() > ProductNameSuggestions::kMaxHits) {
        hits.resize(ProductNameSuggestions::kMaxHits);
    }
    return hits;
}

}  // namespace

// Both ports keep the bare container pointer, so the container must outlive them; the repository
// is read anew at each call.
ProductNameSearchPorts productNameSearchPorts(ProviderContainer* container) {
    ProductNameSearchPorts ports;
    ports.catalogue = [container](std::string query) {
        CatalogProductFilter filter;
        filter.query = std::move(query);
        return container->read(posRepositoryProvider)->catalogProducts(std::move(filter));
    };
    ports.web = [container](std::string query, int limit) {
        return container->read(posRepositoryProvider)->externalProductSuggestions(std::move(query), limit);
    };
    return ports;
}

ProductNameSuggestions::ProductNameSuggestions(ProductNameSearchPorts ports, OneShotTimerFactory timers,
                                               QObject* parent)
    : QObject(parent), ports_(std::move(ports)), timer_(timers ? timers() : makeQtOneShotTimer()) {}

ProductNameSuggestions::~ProductNameSuggestions() {
    // The timer's callback holds a bare this, so none may stay pending.
    timer_->cancel();
}

void ProductNameSuggestions::nameChanged(const std::string& name) {
    if (suppressed_) {
        return;
    }
    name_ = name;
    timer_->start(kQuietPeriod, [this] { search(); });
}

void ProductNameSuggestions::clear() {
    timer_->cancel();
    const bool had = !catalogue_.empty() || !web_.empty();
    catalogue_.clear();
    web_.clear();
    if (had) {
        emit changed();
    }
}

void ProductNameSuggestions::search() {
    // Trimming comes before the length test: " a " counts as one character, below the minimum of
    // 2, and starts no request.
    const QString query = QString::fromStdString(name_).trimmed();
    if (query.size() < kMinLength) {
        // A search still running must not fill the lists under a name that no longer asks.
        ++sequence_;
        const bool had = !catalogue_.empty() || !web_.empty() || searching_;
        catalogue_.clear();
        web_.clear();
        searching_ = false;
        if (had) {
            emit changed();
        }
        return;
    }
    // If search 5 starts while 4 is running, the answer to 4 finds 5 in sequence_ and is dropped,
    // and searching_ stays set until 5 ends.
    const std::uint64_t number = ++sequence_;
    searching_ = true;
    emit changed();
    startGuarded<NameSearchAnswer>(
        this, fetchBoth(ports_, query.toStdString()),
        [this, number](NameSearchAnswer answer) {
            if (number != sequence_) {
                return;
            }
            catalogue_ = firstHits(std::move(answer.catalogue));
            web_ = firstHits(std::move(answer.web));
            searching_ = false;
            emit changed();
        },
        [this, number](std::exception_ptr) {
            if (number != sequence_) {
                return;
            }
            // A failure ends the searching state but leaves the hits of the earlier search in the
            // lists.
            searching_ = false;
            emit changed();
        },
        "product name suggestions");
}

}  // namespace nelvo
