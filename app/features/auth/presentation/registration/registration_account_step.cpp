/*
 * Builds the owner's part of the registration wizard: five text fields in three rows, which pass
 * each edit on as one signal tagged with the field it came from. The constructor creates and wires
 * the fields but gives them no labels; those come from retranslate, which can run again after a
 * language switch. The step checks nothing itself.
 */
#include "features/auth/presentation/registration/registration_account_step.h"

#include "features/auth/presentation/registration/registration_field_row.h"
#include "features/auth/presentation/registration/registration_text_field.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace nelvo {

RegistrationAccountStep::RegistrationAccountStep(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("account"));
    using T = RegistrationText;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto* name = addField(T::ownerName, RegistrationIcon::person);
    auto* email = addField(T::ownerEmail, RegistrationIcon::mail);
    // Input hints are requests to the input method, so other characters can still arrive.
    email->setInputHints(Qt::ImhEmailCharactersOnly);
    auto* phone = addField(T::ownerPhone, RegistrationIcon::phone);
    phone->setInputHints(Qt::ImhDialableCharactersOnly);
    auto* password = addField(T::password, RegistrationIcon::lock, true);
    auto* confirmation = addField(T::passwordConfirmation, RegistrationIcon::lock, true);
    layout->addWidget(new RegistrationFieldRow(name, email));
    layout->addWidget(new RegistrationFieldRow(phone));
    layout->addWidget(new RegistrationFieldRow(password, confirmation));
    layout->addStretch();
}

// Names the new field by its wire key and stores it in fields_, where retranslate looks it up.
RegistrationTextField* RegistrationAccountStep::addField(RegistrationText field, RegistrationIcon icon,
                                                         bool secret) {
    auto* widget = new RegistrationTextField(icon, secret);
    widget->setObjectName(QString::fromLatin1(registrationWireKey(field)));
    connect(widget, &RegistrationTextField::edited, this,
            [this, field](const QString& text) { emit edited(field, text); });
    fields_[field] = widget;
    return widget;
}

// operator[] would add a null entry for a field never created, so each one labelled here must have
// been through addField.
void RegistrationAccountStep::retranslate(const AppLocalizations& texts) {
    using T = RegistrationText;
    fields_[T::ownerName]->setLabel(texts.registrationName());
    fields_[T::ownerEmail]->setLabel(texts.registrationReviewEmail());
    fields_[T::ownerPhone]->setLabel(texts.registrationReviewPhone());
    fields_[T::password]->setLabel(texts.passwordLabel());
    fields_[T::passwordConfirmation]->setLabel(texts.authConfirmPassword());
}

}  // namespace nelvo
