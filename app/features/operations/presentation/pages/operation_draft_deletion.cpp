/*
 * Asks for confirmation over a page, deletes the draft through the repository and then invalidates
 * the drafts provider so that the lists read again.
 */
#include "features/operations/presentation/pages/operation_draft_deletion.h"

#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/state/state.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/presentation/components/operations_sheet.h"
#include "features/operations/presentation/controllers/operations_controllers.h"

#include <QPointer>
#include <QWidget>

namespace nelvo {

void confirmAndDeleteOperationDraft(QWidget* page, ProviderContainer* container, std::string id,
                                    const char* what) {
    QPointer<QWidget> self(page);
    confirmDraftDeletion(page, [self, container, id, what] {
        // The answer comes some time after the question, so the page may be destroyed or the
        // container disposed by then; nothing is deleted in that case.
        if (!self || container->isDisposed()) {
            return;
        }
        const std::shared_ptr<OperationsRepository> repository =
            container->read(operationsRepositoryProvider);
        startGuarded(
            self, repository->deleteDraft(id),
            [container] {
                // Checked once more, because the container can be disposed while the deletion
                // runs.
                if (!container->isDisposed()) {
                    container->invalidate(operationDraftsProvider);
                }
            },
            centralErrorHandler(container), what);
    });
}

}  // namespace nelvo
