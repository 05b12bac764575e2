/*
 * Keeps two copies of a country and currency choice, the one on screen and the last one known to
 * be stored, and takes the unsaved state from comparing them. Reading fills both copies from the
 * tenant settings sections and the session, while a pick in the search dialog changes only the
 * shown copy, which brings up the update button. Saving sends a snapshot and, on success, makes
 * that the stored copy. The setters of this state don't touch the widgets themselves: redraw() has
 * to follow to bring the fields and the button in line.
 */
#include "features/settings/presentation/widgets/store_config_card.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/snack_bar.h"
#include "features/auth/auth.h"
#include "features/security/security.h"
#include "features/settings/presentation/store_config_options.h"
#include "features/settings/presentation/widgets/store_config_search_dialog.h"
#include "features/settings/presentation/widgets/store_config_search_field.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/store_config_provider.h"
#include "settings/presentation/tenant_settings_section_save.h"
#include "shell/shell_icons.h"

#include <QPointer>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// The currency the signed-in store trades in: its own, else its tenant's.
std::optional<std::string> sessionStoreCurrency(ProviderContainer& container) {
    const auto session = container.read(authControllerProvider);
    const std::optional<AppSession>* current = session.valueOrNull();
    // The pointer is null while the provider has no value; the optional behind it is empty when
    // there is no session. Either way there is no currency to offer.
    if (!current || !*current) {
        return std::nullopt;
    }
    const AppSession& signedIn = **current;
    // An empty store code counts as none and falls through to the tenant: a store with "" and a
    // tenant with "EUR" give "EUR".
    if (signedIn.store && signedIn.store->currencyCode && !signedIn.store->currencyCode->empty()) {
        return signedIn.store->currencyCode;
    }
    return signedIn.tenant ? signedIn.tenant->currency : std::nullopt;
}

}  // namespace

StoreConfigCard::StoreConfigCard(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(&container) {
    setObjectName(QStringLiteral("storeConfigCard"));
    const AppLocalizations& texts = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    auto* lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(12);
    auto* intro = NelvoText::label(texts.settingsCountryAndCurrencyForThisStore().trimmed(),
                                   NelvoTextStyle::bodyMedium, content);
    NelvoText::setTone(intro, NelvoTextTone::secondary);
    intro->setWordWrap(true);
    keepStartAligned(intro);
    lines->addWidget(intro);
    country_ = new StoreConfigSearchField(texts.settingsCountry(), texts.settingsSelectCountry(), content);
    country_->setObjectName(QStringLiteral("storeConfigCountry"));
    connect(country_, &StoreConfigSearchField::pressed, this, [this] { openSearch(true); });
    lines->addWidget(country_);
    currency_ =
        new StoreConfigSearchField(texts.documentPdfCurrency(), texts.settingsSelectCurrency(), content);
    currency_->setObjectName(QStringLiteral("storeConfigCurrency"));
    connect(currency_, &StoreConfigSearchField::pressed, this, [this] { openSearch(false); });
    lines->addWidget(currency_);

    update_ = new NelvoButton(texts.settingsUpdate(), NelvoButtonVariant::primary, NelvoButtonSize::sm);
    update_->setObjectName(QStringLiteral("storeConfigUpdate"));
    update_->setIcon(nelvoIcon(NelvoIconName::check));
    update_->setOnPressed([this] { save(); });
    outer->addWidget(new SecurityPanel(texts.settingsStoreConfiguration(), {},
                                       shellIcon(QStringLiteral("store")), content, update_));

    // redraw() uses both fields and the button, so this has to come after all three are built.
    readFromService();
    redraw();
    container.listen(tenantSettingsSectionsProvider, this, [this](const std::optional<Json>& sections) {
        // An update without any sections is passed over, so it can't blank what the card shows.
        if (sections) {
            refreshFromService();
        }
    });
    // The session's currency goes into the reading as well, so a change of session calls for a new
    // one.
    container.listen(authControllerProvider, this,
                     [this](const AsyncValue<std::optional<AppSession>>&) { refreshFromService(); });
}

// Sets both copies to the same value, which leaves isDirty() false. Any unsaved pick is lost, so
// later updates go through refreshFromService(), which checks for one first.
void StoreConfigCard::readFromService() {
    const StoreConfigChoice read = readStoreConfigChoice(container_->read(tenantSettingsSectionsProvider),
                                                         sessionStoreCurrency(*container_));
    selected_ = read;
    saved_ = read;
}

void StoreConfigCard::refreshFromService() {
    // The check covers a save in progress too: saved_ moves only once the save succeeds, so a
    // changed choice still counts as unsaved and an update arriving meanwhile does not replace it.
    if (isDirty()) {
        return;
    }
    readFromService();
    redraw();
}

// An unset value is passed as an empty text, for which the field shows its hint. The button is
// there only while the two copies differ: with "DE" stored, picking "FR" brings it up and picking
// "DE" again hides it.
void StoreConfigCard::redraw() {
    const AppLocalizations& texts = localizationsOf(this);
    country_->setShownText(selected_.country ? storeConfigLabel(storeCountryOptions(texts),
                                                                QString::fromStdString(*selected_.country))
                                             : QString());
    currency_->setShownText(selected_.currency ? storeConfigLabel(storeCurrencyOptions(texts),
                                                                  QString::fromStdString(*selected_.currency))
                                               : QString());
    update_->setVisible(isDirty());
    update_->setLoading(saving_);
}

void StoreConfigCard::chooseCountry(const QString& code) {
    selected_.country = code.toStdString();
    redraw();
}

void StoreConfigCard::chooseCurrency(const QString& code) {
    selected_.currency = code.toStdString();
    redraw();
}

// Serves both fields: `country` selects the title, the options and the current code, and the
// handler captures it so that the answer goes to the half that asked.
void StoreConfigCard::openSearch(bool country) {
    const AppLocalizations& texts = localizationsOf(this);
    const std::optional<std::string>& current = country ? selected_.country : selected_.currency;
    auto* dialog = new StoreConfigSearchDialog(
        country ? texts.settingsCountry() : texts.documentPdfCurrency(),
        country ? texts.settingsSearchCountries() : texts.settingsSearchCurrencies(),
        country ? storeCountryOptions(texts) : storeCurrencyOptions(texts),
        current ? QString::fromStdString(*current) : QString());
    QPointer<StoreConfigCard> self(this);
    // The signal also comes when the dialog is dismissed, so a code is taken only after Accepted
    // with a row chosen. The dialog is read inside its own signal, while it still exists. With
    // `this` as the context, the connection ends with the card.
    connect(dialog, &QDialog::finished, this, [self, dialog, country](int result) {
        if (!self || result != QDialog::Accepted || !dialog->chosen()) {
            return;
        }
        if (country) {
            self->chooseCountry(*dialog->chosen());
        } else {
            self->chooseCurrency(*dialog->chosen());
        }
    });
    showInWindow(this, dialog);
}

void StoreConfigCard::save() {
    // One save at a time: a second call while one is running is dropped, so two saves can't
    // overtake each other.
    if (saving_) {
        return;
    }
    const TenantSettingsSectionSave saveSection = container_->read(tenantSettingsSectionSaveProvider);
    // Without a save function nothing is sent and the choice stays unsaved. This has to come
    // before saving_ is set, since nothing would clear the flag again on this path.
    if (!saveSection) {
        return;
    }
    saving_ = true;
    redraw();
    // A snapshot, because selected_ can still change while the save runs. If "FR" is sent and "DE"
    // is picked before the answer, saved_ becomes "FR", selected_ stays "DE" and the button
    // remains for a second save.
    const StoreConfigChoice sent = selected_;
    startGuarded(
        this, saveSection("store_config", storeConfigSectionFor(sent)),
        [this, sent] {
            saved_ = sent;
            SnackBar::show(this, localizationsOf(this).settingsStoreConfigurationSaved(), 3000);
            // Cleared before redraw(), which hands the flag to the button as its loading state.
            saving_ = false;
            redraw();
        },
        [this](std::exception_ptr failure) {
            // saved_ is left alone on failure, so the choice stays on screen as unsaved and the
            // button can be pressed again.
            SnackBar::showError(
                this, localizationsOf(this).settingsFailedToSaveValue(NelvoErrorText::of(this, failure)),
                5000);
            saving_ = false;
            redraw();
        },
        "saveSettingsSection");
}

}  // namespace nelvo
