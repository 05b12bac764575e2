#pragma once

#include "design_system/theme/nelvo_text_style.h"

#include <QLabel>

namespace nelvo {

// Colours a label can take instead of its style's own.
enum class NelvoTextTone { primary, secondary, muted, brand, danger, success };

// Labels in the theme's text styles. Every label made here shows its text as plain text: names,
// barcodes, server messages and search text never become markup.
struct NelvoText {
    // Gives `label` the style's font and (through the style sheet) its colour, and plain-text format.
    static void apply(QLabel* label, NelvoTextStyle style);
    // Overrides the style's colour with a token colour (through the style sheet).
    static void setTone(QLabel* label, NelvoTextTone tone);
    // A new plain-text label in a style.
    static QLabel* label(const QString& text, NelvoTextStyle style, QWidget* parent = nullptr);
};

}  // namespace nelvo
