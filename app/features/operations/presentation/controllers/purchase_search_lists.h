#pragma once

#include "core/state/state.h"
#include "features/operations/domain/purchase_records.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// The records of one list of the purchases page with each one's search text folded once. A
// keystroke picks the positions its key matches in memory; only a change of the stored records
// reads and decodes them again.
template <class Record>
class OperationsSearchList {
public:
    OperationsSearchList(std::vector<Record> records, std::vector<std::string> texts)
        : records_(std::move(records)), texts_(std::move(texts)) {}

    std::size_t size() const { return records_.size(); }
    const Record& operator[](std::size_t index) const { return records_[index]; }

    // The positions whose text contains `key` (from operationsSearchKey), in stored order; every
    // position for an empty key.
    std::vector<std::uint32_t> positionsMatching(std::string_view key) const {
        std::vector<std::uint32_t> positions;
        positions.reserve(key.empty() ? records_.size() : 64);
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            if (key.empty() || texts_[i].find(key) != std::string::npos) {
                positions.push_back(std::uint32_t(i));
            }
        }
        return positions;
    }

private:
    std::vector<Record> records_;
    std::vector<std::string> texts_;
};

// The records of a list that one search key matches, read through the list without a copy.
template <class Record>
class OperationsSearchMatches {
public:
    OperationsSearchMatches(std::shared_ptr<const OperationsSearchList<Record>> list, std::string_view key)
        : list_(std::move(list)), positions_(list_->positionsMatching(key)) {}

    std::size_t size() const { return positions_.size(); }
    bool empty() const { return positions_.empty(); }
    const Record& operator[](std::size_t index) const { return (*list_)[positions_[index]]; }

private:
    std::shared_ptr<const OperationsSearchList<Record>> list_;
    std::vector<std::uint32_t> positions_;
};

// What a page keeps of a search list's provider: the list, the matches of the current key (kept
// while a reload runs or after it failed), and the failure.
template <class Record>
struct OperationsSearchState {
    using List = OperationsSearchList<Record>;
    std::shared_ptr<const List> list;
    std::shared_ptr<const OperationsSearchMatches<Record>> rows;
    std::exception_ptr error;
    std::string key;

    bool loading() const { return !rows && !error; }
    // A failure shows only while there are no rows to go on showing.
    bool failed() const { return !rows && error; }

    void take(const AsyncValue<std::shared_ptr<const List>>& value) {
        error = value.hasError() ? value.error() : nullptr;
        if (const std::shared_ptr<const List>* data = value.valueOrNull(); data && *data) {
            if (*data != list) {
                list = *data;
                match();
            }
        } else if (value.hasError()) {
            list = nullptr;
            rows = nullptr;
        }
    }
    // Matches `searchKey` (from operationsSearchKey); nothing is done again for the same key.
    void search(const std::string& searchKey) {
        if (searchKey != key) {
            key = searchKey;
            match();
        }
    }

private:
    void match() {
        rows = list ? std::make_shared<const OperationsSearchMatches<Record>>(list, key) : nullptr;
    }
};

using PurchaseOrderSearchList = OperationsSearchList<PurchaseOrderRecord>;
using PurchaseEntrySearchList = OperationsSearchList<PurchaseEntryRecord>;
using PurchaseReturnSearchList = OperationsSearchList<PurchaseReturnRecord>;

// Each record's text holds the fields the page's search looks in, as the list providers match
// them.
PurchaseOrderSearchList purchaseOrderSearchList(std::vector<PurchaseOrderRecord> orders);
PurchaseEntrySearchList purchaseEntrySearchList(std::vector<PurchaseEntryRecord> entries);
PurchaseReturnSearchList purchaseReturnSearchList(std::vector<PurchaseReturnRecord> returns);

// The active store's records of the purchases page's branch filter, whatever its search text.
// Marked stale with their filtered counterparts (purchaseOrdersProvider and the others).
extern const FutureProvider<std::shared_ptr<const PurchaseOrderSearchList>> purchaseOrderSearchListProvider;
extern const FutureProvider<std::shared_ptr<const PurchaseEntrySearchList>> purchaseEntrySearchListProvider;
extern const FutureProvider<std::shared_ptr<const PurchaseReturnSearchList>> purchaseReturnSearchListProvider;

}  // namespace nelvo
