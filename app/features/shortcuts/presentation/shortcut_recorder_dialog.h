#pragma once

#include "features/shortcuts/domain/shortcut_catalog.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <optional>
#include <string_view>

class QLabel;
class QHBoxLayout;

namespace nelvo {

class AppLocalizations;
class NelvoButton;
class ProviderContainer;

// What the recorder dialog says about a recorded binding.
struct RecordedBindingVerdict {
    ShortcutValidationResult validation;
    // The localised titles of the actions the binding would clash with, in catalogue order.
    QStringList conflictTitles;
    bool canSave() const { return validation.isValid; }
    bool overrides() const { return !conflictTitles.isEmpty(); }
};
RecordedBindingVerdict judgeRecordedBinding(const ShortcutActionDefinition& action,
                                            const ShortcutBinding& binding,
                                            const UserShortcutsPreferences& prefs,
                                            std::string_view languageCode);

// Records a new primary binding for one action and saves it, overriding clashing actions when the
// user confirms with "Save and override".
class ShortcutRecorderDialog final : public QDialog {
    Q_OBJECT

public:
    ShortcutRecorderDialog(ProviderContainer* container, const ShortcutActionDefinition& action,
                           QWidget* parent = nullptr);

    // Opens one over `parent`; it deletes itself when closed.
    static ShortcutRecorderDialog* open(ProviderContainer* container, const ShortcutActionDefinition& action,
                                        QWidget* parent);

    const std::optional<ShortcutBinding>& recorded() const { return recorded_; }
    NelvoButton* saveButton() const { return save_; }
    QLabel* messageLabel() const { return message_; }
    QLabel* conflictLabel() const { return conflict_; }

private:
    void record(const ShortcutBinding& binding);
    void saveRecorded();

    ProviderContainer* container_;
    const ShortcutActionDefinition& action_;
    // Kept alive while the dialog is open: a language switch frees the catalogue it replaces.
    std::shared_ptr<const AppLocalizations> catalogue_;
    const AppLocalizations& texts_;
    std::optional<ShortcutBinding> recorded_;
    QHBoxLayout* badgeRow_;
    QPointer<QWidget> badge_;
    QLabel* message_;
    QLabel* conflict_;
    NelvoButton* save_;
};

}  // namespace nelvo
