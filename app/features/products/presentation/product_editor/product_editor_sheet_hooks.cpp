/*
 * Gathers what the product editor sheet needs from the provider container into one set of hooks.
 * The container is kept as a raw pointer by the closures, so it must outlive the hooks and the
 * sheet using them. pickDate and chooseMedia are not assigned here.
 */
#include "features/products/presentation/product_editor/product_editor_sheet_hooks.h"

#include "core/errors/central_error_handler.h"
#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "features/catalog/presentation/catalog_import_sheet.h"
#include "features/products/presentation/product_editor/product_editor_barcode_scan.h"

namespace nelvo {

ProductEditorSheetHooks productEditorSheetHooks(ProviderContainer* container) {
    ProductEditorSheetHooks hooks;
    hooks.ports = productEditorSavePorts(container);
    hooks.codes = productEditorCodePorts(container);
    hooks.nameSearch = productNameSearchPorts(container);
    hooks.mediaSearch = productMediaSearchPorts(container);
    hooks.pickImageFile = productImageFilePicker(container);
    // Read once, so an open sheet keeps this address, whereas the closures below use the container
    // when called.
    hooks.serviceBaseUrl = container->read(apiBaseUrlProvider);
    hooks.openCatalogImport = [container](QWidget* sheet, CatalogImportSheetInputs inputs) {
        return showCatalogImportSheet(sheet, container, std::move(inputs));
    };
    hooks.scanBarcodes = [container](QWidget* sheet, bool bulk) {
        return showProductBarcodeScannerDialog(sheet, container, bulk);
    };
    hooks.handleError = centralErrorHandler(container);
    return hooks;
}

}  // namespace nelvo
