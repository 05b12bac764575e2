/*
 * Supplies the page with a reader that shares ownership of the watched repository and asks it for
 * the catalogue's database at each call, not when the provider is built.
 */
#include "features/customers/presentation/controllers/customer_page_providers.h"

#include "features/products/products.h"
#include "features/sale/sale.h"

namespace nelvo {

const Provider<CustomerPageExtrasReader> customerPageExtrasReaderProvider{
    "customerPageExtrasReaderProvider", [](Ref& ref) -> CustomerPageExtrasReader {
        const std::shared_ptr<PosRepository> repository = ref.watch(posRepositoryProvider);
        return [repository](std::string storeId) {
            return readCustomerPageExtras(repository->catalogue()->database(), std::move(storeId));
        };
    }};

}  // namespace nelvo
