#pragma once

#include "features/branches/domain/branch_stat.h"
#include "features/operations/operations.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace nelvo {

class BranchOverviewTab;
class BranchesController;
class PageSearchShortcut;
class ProviderContainer;

struct BranchesPageHooks {
    // The editor sheet; true after a save. Default: the sheet over the page.
    std::function<QCoro::Task<bool>(QWidget* page, ProviderContainer* container, std::string storeId,
                                    std::optional<BranchOption> branch)>
        openEditor{};
    // The delete question; true to delete. Default: a dialog over the page.
    std::function<QCoro::Task<bool>(QWidget* page, BranchOption branch)> confirmDelete{};
};

// "/branches": the active store's branches with their stock figures in two tabs (an overview and
// a searchable list). Picking a branch sets the working branch the top bar's selector shows;
// users who may manage branches create, edit and delete them on the service.
class BranchesPage final : public QWidget {
    Q_OBJECT
public:
    explicit BranchesPage(ProviderContainer* container, BranchesPageHooks hooks = {},
                          QWidget* parent = nullptr);

    // One refresh at a time: a call while one runs returns at once.
    QCoro::Task<void> refresh();
    void selectBranch(std::optional<std::string> branchId, const QString& name);
    QCoro::Task<void> confirmDelete(BranchOption branch);
    QCoro::Task<void> openEditor(std::optional<BranchOption> branch);
    void focusSearchField();
    void showTab(int index);

    int currentTab() const;
    bool isRefreshing() const;
    QLineEdit* searchField() const { return search_; }
    BranchOverviewTab* overview() const { return overview_; }
    QPushButton* newBranchButton() const { return newBranch_; }
    QPushButton* refreshButton() const { return refresh_; }
    // What the list shows: "loading", "error", "empty" or "list".
    QString listState() const;
    // The branch cards shown, each with its "branchId" property; the all-branches card apart.
    std::vector<QWidget*> cards() const;
    QWidget* card(const std::string& branchId) const;
    QWidget* allBranchesCard() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void render();
    // Provider listeners land here: a listener may fire while another provider is still being
    // built (branch options settling inside the stats' build), and reading that one then would
    // read a provider from inside its own build. The render waits for the event loop instead.
    void scheduleRender();
    void renderHeader();
    void renderList();
    QWidget* buildAllCard(QWidget* parent, std::size_t branchCount, bool selected);
    QWidget* buildCard(QWidget* parent, const BranchOption& branch, std::size_t position, bool selected,
                       bool assigned, const BranchStat* stat, bool mayManage);
    std::vector<BranchOption> fullList() const;

    ProviderContainer* container_;
    BranchesPageHooks hooks_;
    PageSearchShortcut* searchShortcut_;
    BranchesController* controller_;
    bool renderScheduled_ = false;
    bool headerLabelled_ = false;

    QLabel* restricted_ = nullptr;
    QWidget* content_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* storeName_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QPushButton* newBranch_ = nullptr;
    QPushButton* tabButtons_[2] = {nullptr, nullptr};
    QLabel* tabIcons_[2] = {nullptr, nullptr};
    QLabel* tabTexts_[2] = {nullptr, nullptr};
    QStackedWidget* tabs_ = nullptr;
    BranchOverviewTab* overview_ = nullptr;
    QLineEdit* search_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    QPointer<QWidget> listBody_;
    QString listState_ = QStringLiteral("loading");
};

}  // namespace nelvo
