#pragma once

#include "features/products/domain/pos_tax_profile.h"
#include "features/products/domain/tax_profile_rules.h"
#include "features/products/presentation/controllers/tax_profiles_controller.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace nelvo {

class NelvoButton;
class PageSearchShortcut;
class ProviderContainer;
class Router;
class ShortcutScope;
struct TaxProfileCardView;

struct TaxProfilesPageHooks {
    // The editor; the saved profile or none. Default: the editor sheet.
    std::function<QCoro::Task<std::optional<PosTaxProfile>>(QWidget* page, std::string storeId,
                                                            std::optional<PosTaxProfile> profile)>
        openEditor{};
    // The delete question; true to delete. Default: a dialog over the page.
    std::function<QCoro::Task<bool>(QWidget* page, const PosTaxProfile& profile)> confirmDelete{};
};

// "/tax-profiles": the tax profiles the service answers for the active store, with three figures,
// a search and the inactive switch. Users who may manage them create and edit them in the editor
// sheet, and set the default, activate, deactivate and delete them from their cards.
class TaxProfilesPage final : public QWidget {
    Q_OBJECT
public:
    TaxProfilesPage(ProviderContainer* container, Router* router, TaxProfilesPageHooks hooks = {},
                    QWidget* parent = nullptr);

    void refresh();
    QCoro::Task<void> openEditor(std::optional<PosTaxProfile> profile);
    QCoro::Task<void> setDefault(PosTaxProfile profile);
    QCoro::Task<void> toggleActive(PosTaxProfile profile);
    QCoro::Task<void> confirmDelete(PosTaxProfile profile);
    void focusSearchField();

    // What it shows, for its tests: "loading", "error", "list" or "empty".
    QString shownState() const;
    QLineEdit* searchField() const { return search_; }
    QPushButton* showInactiveChip() const { return showInactive_; }
    QPushButton* newProfileButton() const { return newProfile_; }
    NelvoButton* refreshButton() const { return refreshButton_; }
    QString metricText(int index) const;
    QString countText() const;
    // The cards shown, in order; each carries the profile id in its "profileId" property.
    std::vector<QWidget*> cards() const;
    QWidget* card(const std::string& profileId) const;
    bool isRefreshing() const { return refreshing_; }

private:
    void build();
    void render();
    QLayout* buildTitleBar(QWidget* content);
    QLayout* buildMetrics(QWidget* content);
    QLayout* buildSearchRow(QWidget* content);
    QWidget* buildSkeletons(QWidget* parent);
    QWidget* buildErrorCard(QWidget* parent);
    QWidget* buildEmptyState(QWidget* parent);
    QWidget* buildCard(const PosTaxProfile& profile, bool isDefault, bool mayManage);
    QLayout* buildCardTop(QWidget* card, const TaxProfileCardView& view, bool active, bool isDefault);
    QLayout* buildCardActions(QWidget* card, const TaxProfileCardView& view, const PosTaxProfile& profile);
    std::string storeId() const;
    void reload();
    void message(const QString& text, bool error);

    ProviderContainer* container_;
    TaxProfilesController controller_;
    QPointer<Router> router_;
    TaxProfilesPageHooks hooks_;
    PageSearchShortcut* searchShortcut_;
    bool showInactiveFlag_ = false;
    bool refreshing_ = false;

    NelvoButton* refreshButton_ = nullptr;
    QPushButton* newProfile_ = nullptr;
    std::array<QLabel*, 3> metrics_{};
    QLineEdit* search_ = nullptr;
    QPushButton* showInactive_ = nullptr;
    QLabel* count_ = nullptr;
    QStackedWidget* states_ = nullptr;
    QLabel* errorText_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    QWidget* empty_ = nullptr;
    QLabel* emptyTitle_ = nullptr;
    QLabel* emptyText_ = nullptr;
    QPushButton* emptyCreate_ = nullptr;
    std::vector<QWidget*> cards_;
};

}  // namespace nelvo
