#pragma once

// What other features use of the catalogue import: the shared catalogue's categories and drafts,
// the import page and the import sheet.
#include "features/catalog/domain/models/catalog_category_summary.h"
#include "features/catalog/domain/models/catalog_import_draft.h"
