/*
 * Holds the small building blocks the import screens are drawn with: colour strings for style
 * sheets, pills, chips, muted labels, info rows, button styles and a text field tied to a
 * controller. The widget makers return a new widget owned by the given parent and read the theme's
 * colours once, when they are called. Widgets made earlier therefore keep their colours if the
 * theme changes, until they are built again.
 */
#include "features/catalog/presentation/catalog_import_style.h"

#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/clear_layout.h"
#include "design_system/display/start_alignment.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/products/products.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace nelvo::catalog_import_ui {

namespace {

// Keeps an editor and a text controller showing the same text both ways.
void bindText(QLineEdit* editor, TextController* text) {
    // The editor takes over the controller's text before anything is connected, so the first fill
    // sends nothing back.
    editor->setText(text->text());
    // textEdited fires for typing but not for setText(), so text written by the controller does
    // not return to it as input.
    QObject::connect(editor, &QLineEdit::textEdited, text,
                     [text](const QString& typed) { text->setText(typed); });
    // Typing "ab" sets the controller, which reports "ab" back; the editor already shows it and is
    // left alone. Without the test, setText() would move the cursor to the end at each key typed
    // in the middle. Each connection has its receiver as context and ends when either side is
    // destroyed.
    QObject::connect(text, &TextController::textChanged, editor, [editor](const QString& value) {
        if (editor->text() != value) {
            editor->setText(value);
        }
    });
}

}  // namespace

// HexArgb puts the alpha first, the order Qt style sheets read: 0xFF187D79 becomes "#ff187d79".
QString colorName(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

QString alpha(QRgb rgb, double opacity) {
    QColor color = QColor::fromRgba(rgb);
    color.setAlphaF(static_cast<float>(opacity));
    return color.name(QColor::HexArgb);
}

// Lowered after conversion to QString, so letters outside ASCII are handled too, which a byte-wise
// version would miss.
QString lowered(const std::string& word) {
    return QString::fromStdString(word).toLower();
}

std::optional<QString> shown(const std::optional<std::string>& text) {
    // Missing text is treated as empty, so none, "" and blanks all end as none, and callers supply
    // their fallback with a single value_or().
    const std::optional<std::string> trimmed = product_editor::trimOrNull(text.value_or(""));
    return trimmed ? std::optional<QString>(QString::fromStdString(*trimmed)) : std::nullopt;
}

namespace {

// The tone is still a number here and becomes opaque or not by its own alpha, while fill and
// outline arrive as finished colour strings, so each caller picks their strength.
QLabel* pillLabel(const QString& text, QRgb tone, const QString& fill, const QString& outline,
                  QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("catalogImportPill"));
    label->setStyleSheet(
        QStringLiteral("QLabel{color:%1;background:%2;border:1px solid %3;border-radius:10px;"
                       "padding:2px 8px;font-weight:bold;font-size:11px;}")
            .arg(colorName(tone), fill, outline));
    return label;
}

}  // namespace

QLabel* pill(const QString& text, QRgb tone, QWidget* parent) {
    return pillLabel(text, tone, alpha(tone, 0.10), alpha(tone, 0.25), parent);
}

QLabel* statusPill(const QString& text, QRgb tone, QWidget* parent) {
    // The border is the fill's own colour: without one the corners are not rounded.
    const QString fill = alpha(tone, 0.12);
    return pillLabel(text, tone, fill, fill, parent);
}

QLabel* chip(const QString& text, QWidget* parent) {
    const auto& scheme = NelvoTheme::current().colorScheme;
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("catalogImportChip"));
    label->setStyleSheet(QStringLiteral("QLabel{color:%1;background:transparent;border:1px solid %2;"
                                        "border-radius:8px;padding:2px 8px;font-size:11px;}")
                             .arg(alpha(scheme.onSurface, 0.75), colorName(scheme.outlineVariant)));
    return label;
}

QLabel* muted(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color:%1;font-size:12px;")
                             .arg(alpha(NelvoTheme::current().colorScheme.onSurface, 0.62)));
    return label;
}

// The fixed 130 px label column makes the values of rows stacked above each other start at the
// same place. Only the value wraps, and it takes the remaining width.
QWidget* infoRow(const QString& label, const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QLabel* name = muted(label, row);
    name->setFixedWidth(130);
    line->addWidget(name);
    auto* text = new QLabel(value, row);
    text->setObjectName(QStringLiteral("catalogImportInfoValue"));
    text->setStyleSheet(QStringLiteral("font-weight:500;"));
    text->setWordWrap(true);
    keepStartAligned(text);
    line->addWidget(text, 1);
    return row;
}

// Both variants share the disabled colours, so a disabled button looks the same whether filled or
// tinted.
QString buttonStyle(bool filled) {
    const auto& scheme = NelvoTheme::current().colorScheme;
    const QString background = filled ? colorName(scheme.primary) : alpha(scheme.primary, 0.12);
    const QString foreground = filled ? colorName(scheme.onPrimary) : colorName(scheme.primary);
    return QStringLiteral(
               "QPushButton{background:%1;color:%2;border:none;border-radius:10px;padding:8px 16px;"
               "font-weight:bold;}QPushButton:disabled{background:%3;color:%4;}")
        .arg(background, foreground, colorName(scheme.surfaceContainerHighest), colorName(scheme.outline));
}

// Equal stretches above and below centre the items vertically. The items must not be null; they
// move from their old parent to the box and are deleted with it. An empty list gives an empty box.
QWidget* centred(QWidget* parent, const std::vector<QWidget*>& items) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->addStretch();
    for (QWidget* item : items) {
        item->setParent(box);
        column->addWidget(item, 0, Qt::AlignHCenter);
    }
    column->addStretch();
    return box;
}

QLabel* wrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The field belongs to parent, but the controller stays the caller's: it is only connected, not
// owned.
NelvoInputFrame* textField(const char* objectName, const QString& label, TextController* text,
                           QWidget* parent) {
    auto* field = new NelvoInputFrame(parent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setLabel(label);
    bindText(field->editor(), text);
    return field;
}

}  // namespace nelvo::catalog_import_ui
