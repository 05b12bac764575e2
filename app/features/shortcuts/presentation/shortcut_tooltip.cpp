#include "features/shortcuts/presentation/shortcut_tooltip.h"

#include "core/state/state.h"
#include "features/shortcuts/domain/shortcut_catalog.h"
#include "features/shortcuts/presentation/shortcuts_preferences_controller.h"

#include <QEvent>
#include <QWidget>

#include <functional>

namespace nelvo {

std::optional<QString> shortcutTooltipText(const std::string& actionId, const QString& label,
                                           const UserShortcutsPreferences& prefs) {
    if (!prefs.showShortcutHints) {
        return std::nullopt;
    }
    return label + QStringLiteral(" (") + ShortcutCatalog::primaryBindingFor(actionId, prefs).plainText() +
           QLatin1Char(')');
}

namespace {

// Applies the tooltip again when the language changes, so the label follows it.
class LanguageChangeWatcher final : public QObject {
public:
    LanguageChangeWatcher(QWidget* widget, std::function<void()> apply)
        : QObject(widget), apply_(std::move(apply)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LanguageChange && watched == parent()) {
            apply_();
        }
        return false;
    }

private:
    std::function<void()> apply_;
};

}  // namespace

void attachShortcutTooltip(ProviderContainer* container, QWidget* widget, std::string actionId,
                           QString label) {
    attachShortcutTooltip(container, widget, std::move(actionId), [label] { return label; });
}

void attachShortcutTooltip(ProviderContainer* container, QWidget* widget, std::string actionId,
                           std::function<QString()> label) {
    auto apply = [container, widget, actionId, label] {
        const AsyncValue<UserShortcutsPreferences> value =
            container->read(shortcutsPreferencesControllerProvider);
        const UserShortcutsPreferences* loaded = value.valueOrNull();
        const UserShortcutsPreferences prefs =
            loaded && !value.hasError() ? *loaded : UserShortcutsPreferences{};
        widget->setToolTip(shortcutTooltipText(actionId, label(), prefs).value_or(QString()));
    };
    new LanguageChangeWatcher(widget, apply);
    container->listen(
        shortcutsPreferencesControllerProvider, widget,
        [apply](const AsyncValue<UserShortcutsPreferences>&) { apply(); }, true);
}

}  // namespace nelvo
