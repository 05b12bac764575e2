/*
 * Builds the business part of the registration wizard and reports what the user does there without
 * checking it. Text edits, picker presses and theme choices leave as signals; a press only names
 * the picker, and this code opens no list itself. The widgets are nested in three groups: the
 * business name, the location block, and the optional details handed to a tile. Labels stay unset
 * until retranslate runs, after the constructor has registered the fields and pickers it looks up.
 */
#include "features/auth/presentation/registration/registration_business_step.h"

#include "design_system/display/nelvo_text.h"
#include "features/auth/presentation/registration/registration_field_row.h"
#include "features/auth/presentation/registration/registration_more_details_tile.h"
#include "features/auth/presentation/registration/registration_picker_field.h"
#include "features/auth/presentation/registration/registration_text_field.h"
#include "features/auth/presentation/registration/registration_theme_picker.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {

// The theme picker and the hint are created before the body because rows further down take them;
// the tile has to wait until its content is built.
RegistrationBusinessStep::RegistrationBusinessStep(QWidget* parent)
    : QWidget(parent),
      theme_(new RegistrationThemePicker),
      preferencesHint_(NelvoText::label({}, NelvoTextStyle::bodySmall)) {
    setObjectName(QStringLiteral("business"));
    using T = RegistrationText;
    using P = RegistrationPicker;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(new RegistrationFieldRow(addField(T::businessName, RegistrationIcon::business)));

    // Created without a parent; it gets one when the step's layout takes it below, and that parent
    // then deletes it.
    auto* location = new QWidget;
    location->setObjectName(QStringLiteral("location"));
    auto* locationLayout = new QVBoxLayout(location);
    locationLayout->setContentsMargins(0, 0, 0, 0);
    locationLayout->setSpacing(16);
    locationLayout->addWidget(
        new RegistrationFieldRow(addPicker(P::country, RegistrationIcon::globe, "country_code"),
                                 addPicker(P::currency, RegistrationIcon::money, "currency")));
    locationLayout->addWidget(
        new RegistrationFieldRow(addPicker(P::timezone, RegistrationIcon::clock, "timezone")));
    layout->addWidget(location);

    auto* details = new QWidget;
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->setContentsMargins(0, 4, 0, 16);
    detailsLayout->setSpacing(16);
    // C++ leaves open which of the two addField calls runs first. That does not matter, as each
    // field is stored under its own key and the row takes its widgets by argument position.
    detailsLayout->addWidget(new RegistrationFieldRow(addField(T::ownerUsername, RegistrationIcon::badge),
                                                      addField(T::legalName, RegistrationIcon::business)));
    detailsLayout->addWidget(new RegistrationFieldRow(addField(T::storeName, RegistrationIcon::store),
                                                      addField(T::branchName, RegistrationIcon::location)));
    auto* preferences = new QWidget;
    preferences->setObjectName(QStringLiteral("preferences"));
    auto* preferencesLayout = new QVBoxLayout(preferences);
    preferencesLayout->setContentsMargins(0, 0, 0, 0);
    preferencesLayout->setSpacing(10);
    theme_->setObjectName(QStringLiteral("theme_mode"));
    // Connects signal to signal, so the mode string passes through unchanged.
    connect(theme_, &RegistrationThemePicker::chosen, this, &RegistrationBusinessStep::themeChosen);
    preferencesLayout->addWidget(
        new RegistrationFieldRow(addPicker(P::language, RegistrationIcon::translate, "language"), theme_));
    preferencesHint_->setWordWrap(true);
    NelvoText::setTone(preferencesHint_, NelvoTextTone::secondary);
    preferencesLayout->addWidget(preferencesHint_);
    detailsLayout->addWidget(preferences);
    // The tile receives the finished details widget. A field added to the details must also be
    // listed in RegistrationForm::moreDetailsHasError, or its error will not count as one inside
    // the tile.
    moreDetails_ = new RegistrationMoreDetailsTile(details);
    moreDetails_->setObjectName(QStringLiteral("registrationMoreDetails"));
    layout->addWidget(moreDetails_);
    layout->addStretch();
}

RegistrationTextField* RegistrationBusinessStep::addField(RegistrationText field, RegistrationIcon icon) {
    auto* widget = new RegistrationTextField(icon, false);
    widget->setObjectName(QString::fromLatin1(registrationWireKey(field)));
    connect(widget, &RegistrationTextField::edited, this,
            [this, field](const QString& text) { emit edited(field, text); });
    fields_[field] = widget;
    return widget;
}

// The key comes from the caller, since registrationWireKey covers text fields alone. It equals the
// key RegistrationForm uses for the same choice in its errors, for instance "country_code" for the
// country, so rename both together.
RegistrationPickerField* RegistrationBusinessStep::addPicker(RegistrationPicker picker, RegistrationIcon icon,
                                                             const char* key) {
    auto* widget = new RegistrationPickerField(icon);
    widget->setObjectName(QString::fromLatin1(key));
    connect(widget, &RegistrationPickerField::pressed, this, [this, picker] { emit pickerPressed(picker); });
    pickers_[picker] = widget;
    return widget;
}

// The theme picker, the tile and the hint are in neither map, so they get their texts separately.
void RegistrationBusinessStep::retranslate(const AppLocalizations& texts) {
    using T = RegistrationText;
    using P = RegistrationPicker;
    fields_[T::businessName]->setLabel(texts.registrationFieldBusinessName());
    fields_[T::ownerUsername]->setLabel(texts.registrationReviewUsername());
    fields_[T::legalName]->setLabel(texts.registrationReviewLegalName());
    fields_[T::storeName]->setLabel(texts.registrationFieldStoreName());
    fields_[T::branchName]->setLabel(texts.registrationFieldFirstBranchName());
    pickers_[P::country]->setLabel(texts.registrationCountry());
    pickers_[P::currency]->setLabel(texts.registrationCurrency());
    pickers_[P::timezone]->setLabel(texts.registrationTimezone());
    pickers_[P::language]->setLabel(texts.languageLabel());
    theme_->retranslate(texts);
    moreDetails_->setTexts(texts.registrationMoreDetails(), texts.registrationMoreDetailsHint());
    preferencesHint_->setText(texts.registrationPreferencesHint());
}

}  // namespace nelvo
