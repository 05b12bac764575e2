#pragma once

#include "core/state/state.h"
#include "features/customers/domain/customer_page_index.h"
#include "features/customers/domain/pos_customer.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>
#include <string>

namespace nelvo {

// What the customers page shows of the store's directory: the directory's last value and, for
// each new directory, one index built once the extra columns (limits, tax numbers) are read. Until
// that read lands the index being replaced stays; a directory that came after it wins.
class CustomersPageController final : public QObject {
    Q_OBJECT
public:
    using DirectoryValue = AsyncValue<std::shared_ptr<const CustomerDirectory>>;

    CustomersPageController(ProviderContainer* container, QObject* parent);

    // Starts watching the directory.
    void watch();
    // Takes a value of the directory (as the watch does).
    void take(const DirectoryValue& value);
    // The directory's present value, once it has settled.
    std::optional<DirectoryValue> settledDirectory() const;

    const DirectoryValue& directory() const { return directory_; }
    const std::shared_ptr<const CustomerPageIndex>& index() const { return index_; }

    // The service's customers into the device's; a failure says nothing (the local list stays).
    QCoro::Task<bool> refresh() const;
    QCoro::Task<std::optional<PosCustomer>> customer(std::string customerId) const;
    void invalidateDirectory() const;

signals:
    // A value of the directory was taken.
    void directoryChanged();
    // A new index is in.
    void indexChanged();

private:
    ProviderContainer* container_;
    DirectoryValue directory_ = DirectoryValue::loading();
    std::shared_ptr<const CustomerDirectory> indexed_;
    std::shared_ptr<const CustomerPageIndex> index_;
    int indexGeneration_ = 0;
};

}  // namespace nelvo
