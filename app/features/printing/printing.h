#pragma once

// What other features use of the printing: the printer settings and their screen, the document
// preview and the label sheet.
#include "features/printing/domain/printing_settings.h"
#include "features/printing/domain/sale_print_format.h"
#include "features/printing/presentation/document_preview_page.h"
#include "features/printing/presentation/document_preview_request.h"
#include "features/printing/presentation/printing_settings_controller.h"
#include "features/printing/presentation/printing_settings_widgets.h"
#include "features/printing/presentation/product_label_print_sheet.h"
