/*
 * Declares the settings page as one widget put together from cards, with private functions that
 * build the cards, take in new values and pass on a tenant value or preset. Device settings,
 * tenant sections and the security snapshot each arrive through a show function of their own, so
 * the three sources stay apart.
 */
#pragma once

#include "core/json/json.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <string>

class QCheckBox;
class QVBoxLayout;

namespace nelvo {

// Forward declarations are enough here because these types are named only as pointers or
// references. A caller that does more than pass on a returned pointer must include that type's own
// header.
class NelvoButton;
class NelvoDropdown;
class ProviderContainer;
class Router;
class SettingSwitch;
class FiscalComplianceCard;
class SettingsLinkRow;
class StoreConfigCard;
class TextScaleRow;
class ViewportPreviewSection;
struct AppSettings;
struct SecuritySnapshot;

// "/settings": the device preferences, the tenant-wide settings, links to the other settings,
// security and account pages, the shortcuts card and the window-size preview. It keeps no state of
// its own: every control shows what its source holds now.
class SettingsPage final : public QWidget {
    Q_OBJECT

public:
    SettingsPage(ProviderContainer& container, Router* router, QWidget* parent = nullptr);

    // The accessors hand out the page's own pointers as they are. The members start as null, so a
    // result is usable only once its control has been built.
    NelvoDropdown* themeDropdown() const { return theme_; }
    NelvoDropdown* languageDropdown() const { return language_; }
    NelvoDropdown* documentLanguageDropdown() const { return documentLanguage_; }
    NelvoDropdown* densityDropdown() const { return density_; }
    TextScaleRow* textScaleRow() const { return textScale_; }
    SettingSwitch* sidebarPinnedSwitch() const { return sidebarPinned_; }
    NelvoDropdown* remoteThemeDropdown() const { return remoteTheme_; }
    NelvoDropdown* remoteLanguageDropdown() const { return remoteLanguage_; }
    NelvoDropdown* backupScheduleDropdown() const { return backupSchedule_; }
    SettingSwitch* lowStockSwitch() const { return lowStock_; }
    SettingSwitch* syncOnLaunchSwitch() const { return syncOnLaunch_; }
    SettingsLinkRow* securityCenterLink() const { return securityCenter_; }
    SettingsLinkRow* passkeysLink() const { return passkeys_; }
    ViewportPreviewSection* viewportPreview() const { return viewport_; }
    StoreConfigCard* storeConfigCard() const { return storeConfig_; }
    FiscalComplianceCard* fiscalCard() const { return fiscal_; }
    // The row that opens the route, or null.
    SettingsLinkRow* linkTo(const QString& route) const;

private:
    QWidget* deviceCard();
    QWidget* operationalCard();
    QWidget* documentTypesCard();
    QWidget* securityCard();
    SettingsLinkRow* link(const QString& icon, const QString& title, const QString& subtitle,
                          const QString& route, QWidget* parent);

    void showDeviceSettings(const AppSettings& settings);
    void showTenantSections(const std::optional<Json>& sections);
    void showSecurity(const SecuritySnapshot& snapshot);
    void saveTenantValue(const std::string& section, const std::string& key, Json value);
    // An empty optional is a separate case from an empty string, so callers must not swap one for
    // the other.
    void choosePreset(std::optional<std::string> preset);

    // These two pointers have no default value, unlike the widget pointers below, so the
    // constructor has to set both.
    ProviderContainer* container_;
    Router* router_;
    // The optional tells "no sections" apart from sections that are present but empty. It holds
    // Json by value, which needs the full type and hence the json.h include.
    std::optional<Json> sections_;
    NelvoDropdown* theme_ = nullptr;
    NelvoDropdown* language_ = nullptr;
    NelvoDropdown* documentLanguage_ = nullptr;
    NelvoDropdown* density_ = nullptr;
    TextScaleRow* textScale_ = nullptr;
    SettingSwitch* sidebarPinned_ = nullptr;
    NelvoDropdown* remoteTheme_ = nullptr;
    NelvoDropdown* remoteLanguage_ = nullptr;
    NelvoDropdown* backupSchedule_ = nullptr;
    SettingSwitch* lowStock_ = nullptr;
    SettingSwitch* syncOnLaunch_ = nullptr;
    QWidget* operational_ = nullptr;
    StoreConfigCard* storeConfig_ = nullptr;
    QWidget* fiscalHost_ = nullptr;
    FiscalComplianceCard* fiscal_ = nullptr;
    SettingsLinkRow* securityCenter_ = nullptr;
    SettingsLinkRow* passkeys_ = nullptr;
    ViewportPreviewSection* viewport_ = nullptr;
};

}  // namespace nelvo
