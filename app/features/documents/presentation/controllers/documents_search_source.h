#pragma once

#include "features/shell/shell.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace nelvo {

class DocumentsRepository;

// The documents of the global search: the local list, which the service's first page fills once
// per store when the device holds none of the store's documents (a new device, a fresh sign-in),
// so the search finds them without a visit to the documents page first. A failed fill is not
// retried on every keystroke; the sync pass and the documents page bring the documents later.
class DocumentsSearchSource final : public GlobalSearchRecordSource {
public:
    DocumentsSearchSource(std::shared_ptr<GlobalSearchRecordSource> local,
                          std::shared_ptr<DocumentsRepository> repository,
                          std::function<std::string()> storeId);

    SearchRecordKind kind() const override;
    QCoro::Task<std::vector<SearchRecordFields>> matchTake(QString query, int limit) override;

private:
    std::shared_ptr<GlobalSearchRecordSource> local_;
    std::shared_ptr<DocumentsRepository> repository_;
    std::function<std::string()> storeId_;
    std::set<std::string> filled_;
};

}  // namespace nelvo
