#pragma once

#include "core/format/format_context.h"

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace nelvo {

class ProviderContainer;

// Numbers and money as the widget's language and the active store's currency write them.
FormatContext inventorySheetFormat(const QWidget* widget, ProviderContainer* container);

// A choice chip of the stock sheets (checkable), styled by inventoryChipStyleSheet() on an
// ancestor.
QPushButton* inventoryChoiceChip(const QString& label, const QString& objectName, QWidget* parent);
QString inventoryChipStyleSheet();

// A card with a bold title, a small subtitle when given, and `content` under them.
QFrame* inventorySectionCard(const QString& title, const QString& subtitle, QWidget* content,
                             QWidget* parent);

// A section title of the stock sheets.
QLabel* inventorySectionTitle(const QString& text, QWidget* parent);

// The height `content` needs at `width` (wrapped lines and rows counted): what a stock sheet asks
// for, so that it is as tall as its content up to the sheet's limit and scrolls only beyond it.
int inventorySheetContentHeight(const QWidget* content, int width);

// Places the bottom sheet holding `content` again for its new height, once the widgets just added to
// it are shown: Qt shows them through a call it queues as they join a layout, and until then they
// take no room.
void placeInventorySheetSoon(QWidget* content);

}  // namespace nelvo
