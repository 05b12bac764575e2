#pragma once

#include "core/state/state.h"
#include "features/marketplace/presentation/pages/marketplace_profile_form.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QPlainTextEdit;

namespace nelvo {

class NelvoButton;
class NelvoDropdown;
class NelvoInputFrame;

// The content of the profile sheet: ten fields over "Save profile". It only collects: what is
// typed lives in the form it is given, read by the caller once Save was pressed.
class MarketplaceProfileEditor final : public QWidget {
    Q_OBJECT
public:
    explicit MarketplaceProfileEditor(std::shared_ptr<MarketplaceProfileForm> form,
                                      QWidget* parent = nullptr);

    NelvoInputFrame* displayNameField() const { return displayName_; }
    QPlainTextEdit* shortDescriptionField() const { return shortDescription_; }
    NelvoInputFrame* businessTypeField() const { return businessType_; }
    NelvoInputFrame* categoryFocusField() const { return categoryFocus_; }
    NelvoInputFrame* cityField() const { return city_; }
    NelvoInputFrame* areaField() const { return area_; }
    NelvoInputFrame* locationTextField() const { return locationText_; }
    NelvoDropdown* salesModelPicker() const { return salesModel_; }
    NelvoDropdown* visibilityPicker() const { return visibility_; }
    QCheckBox* contactSwitch() const { return contact_; }
    NelvoButton* saveButton() const { return save_; }

    // As tall as the fields need; the sheet holding it scrolls what its window cannot show.
    QSize sizeHint() const override;

signals:
    void saveRequested();

private:
    std::shared_ptr<MarketplaceProfileForm> form_;
    QWidget* content_ = nullptr;
    NelvoInputFrame* displayName_ = nullptr;
    QPlainTextEdit* shortDescription_ = nullptr;
    NelvoInputFrame* businessType_ = nullptr;
    NelvoInputFrame* categoryFocus_ = nullptr;
    NelvoInputFrame* city_ = nullptr;
    NelvoInputFrame* area_ = nullptr;
    NelvoInputFrame* locationText_ = nullptr;
    NelvoDropdown* salesModel_ = nullptr;
    NelvoDropdown* visibility_ = nullptr;
    QCheckBox* contact_ = nullptr;
    NelvoButton* save_ = nullptr;
};

// Opens the profile sheet over `page`'s window, filled from `profile`, and on "Save profile" sends
// the whole profile; the profile and the merchant directory are then read again. Success and
// failure are told as notifications while `page` lives; dismissing the sheet sends nothing.
QCoro::Task<void> showMarketplaceProfileEditor(QWidget* page, ProviderContainer* container,
                                               std::optional<MarketplaceMerchantProfileRecord> profile);

}  // namespace nelvo
