#pragma once

#include "core/state/family.h"
#include "core/state/future_provider.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "features/documents/domain/models/document_summary_snapshot.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class DocumentsActions;

// A filter the documents page sets; it starts as T{} (no text, no filter).
template <class T>
class DocumentFilterNotifier final : public Notifier<T> {
public:
    T build() override { return T{}; }
    void set(T value) { this->setState(std::move(value)); }
};

extern const NotifierProvider<DocumentFilterNotifier<std::string>> documentSearchProvider;
extern const NotifierProvider<DocumentFilterNotifier<std::optional<std::string>>> documentTypeFilterProvider;
extern const NotifierProvider<DocumentFilterNotifier<std::optional<std::string>>>
    documentStatusFilterProvider;
extern const NotifierProvider<DocumentFilterNotifier<std::optional<std::string>>>
    documentCustomerFilterProvider;

// The active store's documents in the active branch with the page's filters: local first, the
// service's first page when the store has none locally; empty without an active store.
extern const FutureProvider<std::vector<CommercialDocumentRecord>> documentsProvider;
// The service's summary for the store, branch and customer filter (not the search, type or
// status); nothing without an active store.
extern const FutureProvider<std::optional<DocumentSummarySnapshot>> documentSummaryProvider;
// One document by local or server id.
extern const Family<FutureProvider<CommercialDocumentRecord>, std::string> documentDetailProvider;
extern const Provider<std::shared_ptr<DocumentsActions>> documentsActionsProvider;

}  // namespace nelvo
