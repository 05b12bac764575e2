#pragma once

#include "features/products/presentation/product_editor/product_editor_sheet.h"

namespace nelvo {

class ProviderContainer;

// Everything the editor reaches through the application, the same wherever it opens: the saves,
// the codes, the name and image searches, the image file dialog, the catalogue import sheet, the
// camera scanner and the application's error handler. The opener adds its own callbacks.
ProductEditorSheetHooks productEditorSheetHooks(ProviderContainer* container);

}  // namespace nelvo
