#pragma once

#include "core/state/state.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/operations/domain/inventory_count_records.h"

#include <optional>
#include <string>

class QVBoxLayout;

namespace nelvo {

// The service's report of one session, with its two documents: a CSV saved where the user
// chooses and an A4 PDF for the system print dialog.
class CountReportSheet final : public NelvoSheet {
    Q_OBJECT
public:
    CountReportSheet(ProviderContainer* container, std::string sessionId, QWidget* parent = nullptr);

    const InventoryCountReportRecord* report() const { return report_ ? &*report_ : nullptr; }
    // Both work on the report shown; nothing is fetched again.
    void exportCsv();
    void printPdf();
    // The PDF of the shown report in the application's language.
    QByteArray buildPdf() const;

private:
    void render();

    ProviderContainer* container_;
    std::string sessionId_;
    std::optional<InventoryCountReportRecord> report_;
    ProviderSubscription watching_;
    QVBoxLayout* content_ = nullptr;
};

void showCountReportSheet(QWidget* context, ProviderContainer* container, const std::string& sessionId);

}  // namespace nelvo
