#pragma once

#include "core/state/state.h"
#include "features/operations/domain/inventory_count_records.h"
#include "features/operations/presentation/components/counting/inventory_count_session_rules.h"

#include <QAbstractListModel>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QVBoxLayout;

namespace nelvo {

class FormattedNumberField;
class FullScreenDialogRoute;
class NelvoButton;
class TextController;

// The lines of a session that pass the page's search and state filter, by position.
class CountLineListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { lineIdRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;

    void setLines(std::vector<InventoryCountLineRecord> lines);
    const InventoryCountLineRecord* lineAt(int row) const;
    int rowOf(const std::string& lineId) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<InventoryCountLineRecord> lines_;
};

// The working page of one stock-take session: its figures and actions by status, fast scan,
// manual counts, the line filter and the activity. Everything it shows is the service's last
// answer; every change goes through the service and is read back.
class CountSessionPage final : public QWidget {
    Q_OBJECT
public:
    CountSessionPage(ProviderContainer* container, std::string sessionId, bool canManage,
                     QWidget* parent = nullptr);

    const std::string& sessionId() const { return sessionId_; }
    bool busy() const { return busy_; }
    const std::optional<std::string>& pendingScanId() const { return pending_.pendingId(); }
    std::vector<CountSessionAction> shownActions() const;
    CountLineListModel* lineModel() const { return lines_; }
    void setStateFilter(const std::string& state);
    void setLineSearch(const QString& text);
    void submitScan();
    void saveSelectedLine();
    void selectLine(const std::string& lineId);
    // The session actions; reject and cancel ask for a reason, approve for a code and note.
    void changeStatus(const std::string& status);
    void completeSession();
    void decideSession(const std::string& action);
    void approveSession();
    void openReport();

    QLineEdit* scanCode() const { return scanCode_; }
    TextController* scanQuantity() const { return scanQuantity_; }
    TextController* manualCount() const { return manualCount_; }

signals:
    void closeRequested();

private:
    void build();
    void render();
    void renderActions(const InventoryCountSessionRecord& session);
    void renderLines();
    void renderEntry();
    void renderActivity(const InventoryCountSessionRecord& session);
    void setBusy(bool busy);
    void saveLineCount(const std::string& lineId, double counted, const std::string& countSource);
    void showAmbiguousSheet(std::vector<InventoryCountLineRecord> candidates, double quantity);
    void runSessionTask(QCoro::Task<InventoryCountSessionRecord> task, QString failureLabel,
                        bool closeOnSuccess, QString successText);
    const InventoryCountSessionRecord* session() const;

    ProviderContainer* container_;
    std::string sessionId_;
    bool canManage_;
    bool busy_ = false;
    bool savingLine_ = false;
    PendingCountScan pending_;
    std::string stateFilter_ = "all";
    std::optional<InventoryCountSessionRecord> session_;
    std::optional<std::string> selectedLineId_;
    std::optional<std::optional<double>> shownCount_;
    ProviderSubscription watching_;

    QVBoxLayout* content_ = nullptr;
    QWidget* headerCard_ = nullptr;
    QWidget* actions_ = nullptr;
    QWidget* fastScan_ = nullptr;
    QLineEdit* scanCode_ = nullptr;
    TextController* scanQuantity_ = nullptr;
    NelvoButton* scanButton_ = nullptr;
    QLineEdit* lineSearch_ = nullptr;
    std::vector<std::pair<std::string, QPushButton*>> stateChips_;
    QListView* lineList_ = nullptr;
    CountLineListModel* lines_ = nullptr;
    QLabel* linesEmpty_ = nullptr;
    QWidget* entry_ = nullptr;
    QLabel* entryTitle_ = nullptr;
    TextController* manualCount_ = nullptr;
    FormattedNumberField* manualField_ = nullptr;
    NelvoButton* saveLine_ = nullptr;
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
