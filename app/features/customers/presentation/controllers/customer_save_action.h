#pragma once

#include "features/customers/presentation/widgets/customer_editor_sheet.h"

#include <memory>

namespace nelvo {

class PosRepository;

// The editor's save through the sale repository, which stores the service's answer locally.
CustomerEditorSheet::SaveAction customerSaveAction(std::shared_ptr<PosRepository> repository);

}  // namespace nelvo
