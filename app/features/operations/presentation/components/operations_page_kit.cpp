/*
 * Stateless helpers for building operations pages and keeping their header and search field in
 * step with the window and the user's settings. A page can pass its viewing permission and store
 * id through the gate functions, then either build its content or put the returned sentence in a
 * centred label. The shortcut lookup yields plain text that the search hint can wrap in
 * parentheses. No result is cached, so a caller has to ask again when the width, language or
 * preferences change.
 */
#include "features/operations/presentation/components/operations_page_kit.h"

#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"

#include <QLabel>

namespace nelvo {

QColor operationsToneColor(OperationsTone tone) {
    switch (tone) {
        case OperationsTone::teal:
            return QColor(0x0F, 0x9D, 0x8A);
        case OperationsTone::blue:
            return QColor(0x25, 0x63, 0xEB);
        case OperationsTone::violet:
            return QColor(0x7C, 0x3A, 0xED);
        case OperationsTone::amber:
            return QColor(0xD9, 0x77, 0x06);
        case OperationsTone::red:
            return QColor(0xC0, 0x39, 0x2B);
        case OperationsTone::darkRed:
            return QColor(0x8B, 0x1A, 0x1A);
        case OperationsTone::orange:
            return QColor(0xEA, 0x58, 0x0C);
        case OperationsTone::slate:
            return QColor(0x64, 0x74, 0x8B);
        case OperationsTone::green:
            return QColor(0x16, 0xA3, 0x4A);
    }
    // Reached only by a value outside the enumerators, such as a cast integer, which then gets the
    // slate grey. With no default case in the switch, compilers can warn about a tone that was
    // added without a colour.
    return QColor(0x64, 0x74, 0x8B);
}

OperationsPageGate operationsPageGate(bool mayView, const std::optional<std::string>& storeId) {
    // Permission is tested before the store, so a user who lacks both gets the restricted gate and
    // learns nothing about the store context.
    if (!mayView) {
        return OperationsPageGate::restricted;
    }
    // An empty id counts as no store, just like an unset one.
    return storeId && !storeId->empty() ? OperationsPageGate::content : OperationsPageGate::noStore;
}

QString operationsPageGateText(const AppLocalizations& texts, OperationsPageGate gate) {
    switch (gate) {
        case OperationsPageGate::restricted:
            return texts.accessRestrictedMessage();
        case OperationsPageGate::noStore:
            return texts.errorNoStoreContext();
        case OperationsPageGate::content:
            break;
    }
    return {};
}

QLabel* operationsCentredText(QWidget* parent, const QString& objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    NelvoText::apply(label, NelvoTextStyle::bodyMedium);
    NelvoText::setTone(label, NelvoTextTone::secondary);
    return label;
}

void setOperationsHeaderButtonLabelled(NelvoButton* button, const QString& text, bool labelled) {
    button->setText(labelled ? text : QString());
    button->setToolTip(labelled ? QString() : text);
    // Set in both modes, because an icon-only button has no text of its own for a screen reader to
    // announce.
    button->setAccessibleName(text);
}

// For example, "Search" with "Ctrl+K" gives "Search (Ctrl+K)", while an empty shortcut leaves
// "Search" without empty parentheses.
QString operationsSearchHint(const QString& modeText, const QString& shortcutText) {
    return shortcutText.isEmpty() ? modeText : modeText + QStringLiteral(" (") + shortcutText + u')';
}

QString operationsShortcutText(ProviderContainer* container, const std::string& actionId) {
    UserShortcutsPreferences preferences;
    if (container) {
        const auto held = container->read(shortcutsPreferencesControllerProvider);
        // A value that comes with an error is passed over too. In that case, as with a null
        // container or no value yet, the default-constructed preferences decide the binding.
        if (held.valueOrNull() && !held.hasError()) {
            preferences = *held.valueOrNull();
        }
    }
    return ShortcutCatalog::primaryBindingFor(actionId, preferences).plainText();
}

}  // namespace nelvo
