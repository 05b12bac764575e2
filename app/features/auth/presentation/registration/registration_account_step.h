#pragma once

#include "features/auth/presentation/registration/registration_form.h"
#include "features/auth/presentation/registration/registration_icons.h"

#include <QWidget>

#include <map>

namespace nelvo {

class AppLocalizations;
class RegistrationTextField;

// The body of the first step: owner name and e-mail, phone, and the password with its confirmation.
class RegistrationAccountStep final : public QWidget {
    Q_OBJECT

public:
    explicit RegistrationAccountStep(QWidget* parent = nullptr);

    void retranslate(const AppLocalizations& texts);
    const std::map<RegistrationText, RegistrationTextField*>& fields() const { return fields_; }

signals:
    void edited(RegistrationText field, const QString& text);

private:
    RegistrationTextField* addField(RegistrationText field, RegistrationIcon icon, bool secret = false);

    std::map<RegistrationText, RegistrationTextField*> fields_;
};

}  // namespace nelvo
