#pragma once

#include <string>

class QWidget;
namespace nelvo {

class ProviderContainer;

// Asks over `page`, then deletes the draft of this device with id `id`; the drafts lists read
// again. A failure goes to the central error handler, `what` naming it in the log.
void confirmAndDeleteOperationDraft(QWidget* page, ProviderContainer* container, std::string id,
                                    const char* what);

}  // namespace nelvo
