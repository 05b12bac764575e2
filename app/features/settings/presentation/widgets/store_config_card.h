#pragma once

#include "features/settings/domain/store_config_choice.h"

#include <QWidget>

namespace nelvo {

class NelvoButton;
class ProviderContainer;
class StoreConfigSearchField;

// The store's country and currency, saved as the tenant's "store_config" settings section. Choices
// stay unsaved until Update; while they are, refreshes of the tenant settings leave them alone.
class StoreConfigCard final : public QWidget {
    Q_OBJECT

public:
    explicit StoreConfigCard(ProviderContainer& container, QWidget* parent = nullptr);

    bool isDirty() const { return selected_ != saved_; }
    bool isSaving() const { return saving_; }
    const StoreConfigChoice& selected() const { return selected_; }
    StoreConfigSearchField* countryField() const { return country_; }
    StoreConfigSearchField* currencyField() const { return currency_; }
    NelvoButton* updateButton() const { return update_; }

    void chooseCountry(const QString& code);
    void chooseCurrency(const QString& code);
    // Re-reads what the service holds unless there are unsaved choices.
    void refreshFromService();
    void save();

private:
    void readFromService();
    void redraw();
    void openSearch(bool country);

    ProviderContainer* container_;
    StoreConfigChoice selected_;
    StoreConfigChoice saved_;
    bool saving_ = false;
    StoreConfigSearchField* country_;
    StoreConfigSearchField* currency_;
    NelvoButton* update_;
};

}  // namespace nelvo
