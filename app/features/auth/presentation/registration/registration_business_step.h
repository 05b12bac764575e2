/*
 * Declares a wizard step that owns its input widgets and exposes them through accessors, while
 * changes travel outward as signals. The accessors return live child widgets, so a caller may set
 * their state but must not delete them.
 */
#pragma once

#include "features/auth/presentation/registration/registration_form.h"
#include "features/auth/presentation/registration/registration_icons.h"
#include "features/auth/presentation/registration/registration_picker_options.h"

#include <QWidget>

#include <map>
#include <string>

class QLabel;

namespace nelvo {

class AppLocalizations;
class RegistrationMoreDetailsTile;
class RegistrationPickerField;
class RegistrationTextField;
class RegistrationThemePicker;

// The body of the second step: business name, the location pickers, and the optional details
// (username, legal, store and branch names, language and theme) in a tile that opens.
class RegistrationBusinessStep final : public QWidget {
    Q_OBJECT

public:
    explicit RegistrationBusinessStep(QWidget* parent = nullptr);

    void retranslate(const AppLocalizations& texts);
    const std::map<RegistrationText, RegistrationTextField*>& fields() const { return fields_; }
    // Throws std::out_of_range for a picker the constructor did not add; it adds country,
    // currency, timezone and language.
    RegistrationPickerField* picker(RegistrationPicker picker) const { return pickers_.at(picker); }
    RegistrationThemePicker* themePicker() const { return theme_; }
    RegistrationMoreDetailsTile* moreDetails() const { return moreDetails_; }

signals:
    void edited(RegistrationText field, const QString& text);
    // Carries no value, only which picker was pressed.
    void pickerPressed(RegistrationPicker picker);
    void themeChosen(const std::string& mode);

private:
    RegistrationTextField* addField(RegistrationText field, RegistrationIcon icon);
    RegistrationPickerField* addPicker(RegistrationPicker picker, RegistrationIcon icon, const char* key);

    // Both maps are filled by addField and addPicker during construction and hold non-owning
    // pointers; the widget tree owns the fields.
    std::map<RegistrationText, RegistrationTextField*> fields_;
    std::map<RegistrationPicker, RegistrationPickerField*> pickers_;
    RegistrationThemePicker* theme_;
    RegistrationMoreDetailsTile* moreDetails_;
    QLabel* preferencesHint_;
};

}  // namespace nelvo
