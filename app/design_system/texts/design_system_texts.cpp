/*
 * Fills the components' texts from a catalogue, or leaves the English defaults. Fixed texts are
 * copied once by from(), while messages that carry a number are asked of the catalogue at each
 * call.
 */
#include "design_system/texts/design_system_texts.h"

#include "core/json/json_text.h"
#include "l10n/app_localizations.h"

namespace nelvo {

QString DesignSystemTexts::minValueText(double bound) const {
    // No catalogue is held by a default-made value, so the English sentence is built here instead.
    if (catalogue_ != nullptr) {
        return catalogue_->validatorMinValue(bound);
    }
    return QStringLiteral("Minimum value is ") + QString::fromStdString(formatDouble(bound));
}

QString DesignSystemTexts::maxValueText(double bound) const {
    if (catalogue_ != nullptr) {
        return catalogue_->validatorMaxValue(bound);
    }
    return QStringLiteral("Maximum value is ") + QString::fromStdString(formatDouble(bound));
}

QString DesignSystemTexts::decimalPlacesText(int places) const {
    if (catalogue_ != nullptr) {
        return catalogue_->validatorDecimalPlaces(places);
    }
    return QStringLiteral("Maximum ") + QString::number(places) + QStringLiteral(" decimal places allowed");
}

DesignSystemTexts DesignSystemTexts::from(const AppLocalizations& catalogue) {
    DesignSystemTexts texts;
    texts.validatorRequired = catalogue.validatorRequired();
    texts.validatorNumber = catalogue.validatorNumber();
    texts.notificationsTypeSuccess = catalogue.notificationsTypeSuccess();
    texts.notificationsTypeError = catalogue.notificationsTypeError();
    texts.commonClose = catalogue.commonClose();
    texts.commonSaving = catalogue.commonSaving();
    // A plain pointer, not a copy: the catalogue must outlive these texts and the copies made of
    // them.
    texts.catalogue_ = &catalogue;
    return texts;
}

DesignSystemTexts DesignSystemTexts::forContext(const QObject* context) {
    if (const AppLocalizations* catalogue = AppLocalizations::of(context)) {
        return from(*catalogue);
    }
    // The empty braces keep the English defaults and a null catalogue_, so the number messages
    // fall back too.
    return {};
}

}  // namespace nelvo
