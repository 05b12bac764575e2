#pragma once

#include "core/state/state.h"
#include "features/operations/domain/branch_option.h"
#include "features/operations/domain/inventory_count_records.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace nelvo {

struct CountCreateSessionInputs;

class CountSectionSurface;
class NelvoButton;
class InventoryCountingController;
class WrapLayout;

// The stock-take view of the inventory page: the service's counting dashboard, open alerts,
// posted adjustments and the sessions under the page's filters, and the door to the create
// sheet, the session page and the report. It polls the service every 45 s while it is shown.
class InventoryCountingWorkspace final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPollMs = 45000;

    explicit InventoryCountingWorkspace(ProviderContainer* container, QWidget* parent = nullptr);
    ~InventoryCountingWorkspace() override;

    bool canManage() const;
    // Opens the create sheet (nothing without the right); a created session's page follows.
    void openCreateSessionSheet();
    void openSessionPage(const std::string& sessionId);
    void openReportSheet(const std::string& sessionId);
    bool polling() const;
    QString heroSubtitle() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCreateSessionSheet(CountCreateSessionInputs inputs);
    void build();
    void watch();
    void unwatch();
    void renderHero();
    void renderDashboard();
    void renderAlerts();
    void renderAdjustments();
    void renderSessions();
    void placePanels();
    std::optional<std::string> branchId() const;
    std::vector<BranchOption> branches() const;
    QWidget* sessionCard(const InventoryCountSessionRecord& session, QWidget* parent);
    QWidget* compactSessionTile(const InventoryCountSessionRecord& session, QWidget* parent);

    ProviderContainer* container_;
    InventoryCountingController* controller_;
    std::vector<ProviderSubscription> watching_;

    QLabel* heroSubtitle_ = nullptr;
    NelvoButton* heroCreate_ = nullptr;
    QVBoxLayout* dashboardSlot_ = nullptr;
    QWidget* panelsRow_ = nullptr;
    CountSectionSurface* alerts_ = nullptr;
    CountSectionSurface* adjustments_ = nullptr;
    QVBoxLayout* alertsSlot_ = nullptr;
    QVBoxLayout* adjustmentsSlot_ = nullptr;
    QLineEdit* adjustmentSearch_ = nullptr;
    CountSectionSurface* sessions_ = nullptr;
    NelvoButton* sessionsCreate_ = nullptr;
    QVBoxLayout* sessionsSlot_ = nullptr;
    std::vector<QWidget*> metricCards_;
    bool wide_ = false;
};

}  // namespace nelvo
