#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QWidget;

namespace nelvo {

class AppLocalizations;
class NelvoButton;
class ProviderContainer;

// The colours the operations screens show statuses, severities and metrics in, whatever the
// theme: each reads the same in light and dark.
enum class OperationsTone { teal, blue, violet, amber, red, darkRed, orange, slate, green };
QColor operationsToneColor(OperationsTone tone);

// What an operations page shows instead of its content: nothing (the content), the access text
// when the viewing predicate fails, or the no-store text.
enum class OperationsPageGate { content, restricted, noStore };
OperationsPageGate operationsPageGate(bool mayView, const std::optional<std::string>& storeId);
// The centred text of a gate; none for the content.
QString operationsPageGateText(const AppLocalizations& texts, OperationsPageGate gate);
QLabel* operationsCentredText(QWidget* parent, const QString& objectName);

// Whether the page's header shows labelled buttons at a window width. The inventory page labels
// them from 840; the other operations pages only above it.
inline bool inventoryHeaderLabelled(int windowWidth) {
    return windowWidth >= 840;
}
inline bool operationsHeaderLabelled(int windowWidth) {
    return windowWidth > 840;
}
// A header button with its text, or only its icon with the text as tooltip.
void setOperationsHeaderButtonLabelled(NelvoButton* button, const QString& text, bool labelled);

// The search hint of an operations page: the mode text and, when the page's shortcut has a key,
// that key in parentheses.
QString operationsSearchHint(const QString& modeText, const QString& shortcutText);
// The plain text of the primary binding of a shortcut in the user's preferences (the default
// preferences while they load).
QString operationsShortcutText(ProviderContainer* container, const std::string& actionId);

}  // namespace nelvo
