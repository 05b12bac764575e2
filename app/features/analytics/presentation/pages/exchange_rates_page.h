#pragma once

#include "core/state/provider_subscription.h"
#include "features/analytics/domain/exchange_rate_entry.h"
#include "features/analytics/presentation/exchange_rates_view.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>
#include <set>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace nelvo {

class ElidedLabel;
class PageSearchShortcut;
class ProviderContainer;
class ShortcutScope;

struct ExchangeRatesPageHooks {
    // Asks the delete question; true only for the red Delete. Default: a dialog.
    std::function<QCoro::Task<bool>(QWidget* parent, QString title, QString text)> confirmDelete;
    // Opens the rate editor; true after a successful save. Default: the editor sheet.
    std::function<QCoro::Task<bool>(QWidget* parent, ProviderContainer*, std::optional<ExchangeRateEntry>)>
        openEditor;
};

// The tenant's exchange rates as cards under three counters, with a search, a status filter,
// multi-selection with bulk delete, a menu on each card and the add button.
class ExchangeRatesPage final : public QWidget {
    Q_OBJECT

public:
    explicit ExchangeRatesPage(ProviderContainer* container, ExchangeRatesPageHooks hooks = {},
                               QWidget* parent = nullptr);

    // "restricted", "loading", "error", "empty", "no-match" or "list".
    QString contentState() const { return contentState_; }
    QLineEdit* searchField() const { return search_; }
    const RateSelection& selection() const { return selection_; }
    // The ids of the cards shown, in order.
    std::vector<std::string> shownIds() const;
    QString statText(int index) const;  // 0 total, 1 active, 2 default

    void setStatusFilter(std::optional<std::string> status);
    void tapCard(const std::string& id);
    void longPressCard(const std::string& id);
    void deleteSelected();
    void runCardAction(const std::string& id, const QString& action);  // "edit", "setDefault", "delete"
    void openEditor(std::optional<ExchangeRateEntry> entry);
    void focusSearchField();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> confirmDelete(std::set<std::string> ids);
    QCoro::Task<void> setDefault(std::string id);
    QCoro::Task<void> editor(std::optional<ExchangeRateEntry> entry);
    void render();
    void renderList();
    std::vector<ExchangeRateEntry> entries() const;
    std::optional<ExchangeRateEntry> entryOf(const std::string& id) const;

    ProviderContainer* container_ = nullptr;
    ExchangeRatesPageHooks hooks_;
    QWidget* frame_ = nullptr;
    QWidget* restricted_ = nullptr;
    QVBoxLayout* state_ = nullptr;
    QWidget* listArea_ = nullptr;
    ElidedLabel* stats_[3] = {nullptr, nullptr, nullptr};
    QLineEdit* search_ = nullptr;
    QToolButton* filter_ = nullptr;
    QWidget* selectionBar_ = nullptr;
    QLabel* selectionCount_ = nullptr;
    QVBoxLayout* cards_ = nullptr;
    QPushButton* add_ = nullptr;
    QString contentState_;
    QString searchText_;
    std::optional<std::string> status_;
    RateSelection selection_;
    PageSearchShortcut* searchShortcut_ = nullptr;
    ShortcutScope* scope_ = nullptr;
    ProviderSubscription ratesSubscription_;
    ProviderSubscription sessionSubscription_;
};

}  // namespace nelvo
