#pragma once

#include "core/state/state.h"
#include "features/operations/domain/inventory_count_records.h"
#include "features/operations/presentation/components/counting/inventory_count_session_rules.h"

#include "core/format/format_context.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QBoxLayout;
class QGraphicsDropShadowEffect;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace nelvo {

class CountLineCard;
class FullScreenDialogRoute;
class NelvoButton;
class TextController;

// The working page of one stock-take session: its figures and actions by status, fast scan,
// manual counts, the line filter and the activity. Everything it shows is the service's last
// answer; every change goes through the service and is read back.
class CountSessionPage final : public QWidget {
    Q_OBJECT
public:
    // From this width the scan field, its quantity and the button stand in one row.
    static constexpr int kFastScanOneRowFrom = 720;
    static constexpr int kScanQuantityWidth = 110;

    CountSessionPage(ProviderContainer* container, std::string sessionId, bool canManage,
                     QWidget* parent = nullptr);

    const std::string& sessionId() const { return sessionId_; }
    bool busy() const { return busy_; }
    const std::optional<std::string>& pendingScanId() const { return pending_.pendingId(); }
    std::vector<CountSessionAction> shownActions() const;
    // The lines the filters leave, in the order shown; cards are made as the list scrolls.
    const std::vector<std::string>& filteredLineIds() const { return filteredIds_; }
    CountLineCard* cardOf(const std::string& lineId) const;
    bool filterHeaderPinned() const { return filterPinned_; }
    bool fastScanInOneRow() const { return fastScanInOneRow_; }
    void setStateFilter(const std::string& state);
    void setLineSearch(const QString& text);
    void submitScan();
    // The session actions; reject and cancel ask for a reason, approve for a code and note.
    void changeStatus(const std::string& status);
    void completeSession();
    void decideSession(const std::string& action);
    void approveSession();
    void openReport();

    QLineEdit* scanCode() const { return scanCode_; }
    TextController* scanQuantity() const { return scanQuantity_; }
    QScrollArea* scrollArea() const { return scroll_; }

signals:
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildAppBar();
    void buildStatusSlots();
    QWidget* buildFastScan();
    QWidget* buildLineFilter();
    QWidget* buildStateChips(QWidget* filter);
    void buildLinesAndActivity();
    void render();
    void renderActions(const InventoryCountSessionRecord& session);
    std::function<void()> actionPress(CountSessionAction action);
    void renderLines();
    void showCards();
    void showMoreCardsWhenNearTheEnd();
    void placeFilterHeader();
    void arrangeFastScan();
    void renderActivity(const InventoryCountSessionRecord& session);
    void setBusy(bool busy);
    void saveLineCount(const std::string& lineId, double counted, const std::string& countSource,
                       std::function<void()> done = {});
    void showAmbiguousSheet(std::vector<InventoryCountLineRecord> candidates, double quantity);
    void runSessionTask(QCoro::Task<InventoryCountSessionRecord> task, QString failureLabel,
                        bool closeOnSuccess, QString successText);
    const InventoryCountSessionRecord* session() const;

    ProviderContainer* container_;
    std::string sessionId_;
    bool canManage_;
    bool busy_ = false;
    PendingCountScan pending_;
    std::string stateFilter_ = "all";
    std::optional<InventoryCountSessionRecord> session_;
    FormatContext format_;
    ProviderSubscription watching_;
    std::vector<std::string> filteredIds_;
    std::unordered_map<std::string, CountLineCard*> cards_;
    // The lines whose cards the list holds, in its order.
    std::vector<std::string> shownIds_;
    std::size_t cardLimit_ = 0;
    bool filterPinned_ = false;

    QVBoxLayout* content_ = nullptr;
    QWidget* headerCard_ = nullptr;
    QWidget* actions_ = nullptr;
    QWidget* fastScan_ = nullptr;
    QLineEdit* scanCode_ = nullptr;
    TextController* scanQuantity_ = nullptr;
    NelvoButton* scanButton_ = nullptr;
    QBoxLayout* scanRow_ = nullptr;
    QWidget* scanQuantityField_ = nullptr;
    bool fastScanInOneRow_ = false;
    bool scanRowArranged_ = false;
    QScrollArea* scroll_ = nullptr;
    QWidget* filterSlot_ = nullptr;
    QWidget* filterHeader_ = nullptr;
    QGraphicsDropShadowEffect* filterShadow_ = nullptr;
    QLineEdit* lineSearch_ = nullptr;
    std::vector<std::pair<std::string, QPushButton*>> stateChips_;
    QWidget* linesHost_ = nullptr;
    QVBoxLayout* linesColumn_ = nullptr;
    QWidget* linesEmpty_ = nullptr;
    QVBoxLayout* activitySlot_ = nullptr;
    QWidget* errorBox_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* loading_ = nullptr;
};

// Opens the session page over the whole window of `context`; it closes by its back button or
// after a reject or cancel.
FullScreenDialogRoute* openCountSessionPage(QWidget* context, ProviderContainer* container,
                                            const std::string& sessionId, bool canManage);

}  // namespace nelvo
