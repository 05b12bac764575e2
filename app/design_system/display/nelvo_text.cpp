/*
 * Gives labels a theme text style or tone through dynamic properties that style sheet rules can
 * match; apply() also sets the font directly.
 */
#include "design_system/display/nelvo_text.h"

#include "design_system/theme/nelvo_theme.h"

#include <QStyle>

namespace nelvo {

void NelvoText::apply(QLabel* label, NelvoTextStyle style) {
    // Markup in the text is shown as typed, not interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setProperty("nelvoText", textStyleName(style));
    label->setFont(NelvoTheme::current().textStyle(style).font());
    // The property only takes effect once the label is polished again.
    label->style()->unpolish(label);
    label->style()->polish(label);
}

void NelvoText::setTone(QLabel* label, NelvoTextTone tone) {
    // The tone's numeric value is the index, so the names must keep the order of NelvoTextTone,
    // and a new tone needs a name here.
    static const char* names[] = {"primary", "secondary", "muted", "brand", "danger", "success"};
    label->setProperty("nelvoTone", QString::fromLatin1(names[static_cast<int>(tone)]));
    label->style()->unpolish(label);
    label->style()->polish(label);
}

QLabel* NelvoText::label(const QString& text, NelvoTextStyle style, QWidget* parent) {
    auto* label = new QLabel(parent);
    apply(label, style);
    label->setText(text);
    return label;
}

}  // namespace nelvo
