/*
 * Turns a theme into one application style sheet and a matching palette. buildNelvoStyleSheet
 * passes a single SheetRules through the section functions, each of which appends selector and
 * body text, and joins the result. Order carries meaning: of two Qt rules that weigh the same, the
 * later one wins, and many overrides here rest on that. Widgets pick variants through dynamic
 * properties such as nelvoRole and nelvoText, which Qt reads when it polishes a widget, so
 * changing one on a shown widget needs a new polish.
 */
#include "design_system/theme/nelvo_style_sheet.h"

#include "design_system/theme/nelvo_colors.h"

#include <QStringList>

namespace nelvo {

namespace {

// `a` with `b` laid over it at `amount` opacity.
QRgb blend(QRgb a, QRgb b, double amount) {
    // Moves each channel a share of the way and rounds it: 47 towards 255 at 0.08 is 47 + 16.64,
    // so 64. The result keeps the alpha of `a`, and the alpha of `b` plays no part.
    auto mix = [&](int x, int y) { return qRound(x + (y - x) * amount); };
    return qRgba(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)), qAlpha(a));
}

QString px(double value) {
    // Lengths go out as whole pixels: 1.5 becomes 2px, and anything below a half becomes 0px,
    // which makes a border or divider disappear.
    return QString::number(qRound(value)) + QStringLiteral("px");
}

QString fontRule(const TextStyleSpec& s) {
    // Carries size and weight but no colour or family, so callers that need a colour write it
    // beside this rule. The text ends in a semicolon and therefore fits at the end of a body.
    return QStringLiteral("font-size: %1; font-weight: %2;").arg(px(s.size)).arg(s.weight);
}

}  // namespace

QString cssColor(QRgb rgb) {
    // Alpha is written on the 0 to 255 scale of the other channels, unlike the 0 to 1 of web CSS:
    // 0x80FF0000 becomes rgba(255, 0, 0, 128).
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(qRed(rgb))
        .arg(qGreen(rgb))
        .arg(qBlue(rgb))
        .arg(qAlpha(rgb));
}

namespace {

// The rules of a sheet in the order they are added, with the figures every section shares.
struct SheetRules {
    // A density step is worth 4 logical pixels, and field padding takes half of that on each side:
    // at vertical density -1, dv is -4 and a padding of 12 becomes 10. The floors of 4 and 6 keep
    // dense fields readable and leave room for the pixel that the focus rule takes away. Members
    // are set in the order they are declared, so dv and dh must stay above the two paddings.
    explicit SheetRules(const NelvoTheme& theme)
        : theme(theme),
          dv(4 * theme.densityVertical),
          dh(4 * theme.densityHorizontal),
          fieldPadV(qMax(4, theme.input.paddingVertical + dv / 2)),
          fieldPadH(qMax(6, theme.input.paddingHorizontal + dh / 2)) {}

    // Nothing is checked here: the body must bring its own semicolons, and Qt reports a mistake
    // when it parses the finished sheet. The position in the list decides between rules of equal
    // weight.
    void rule(const QString& selector, const QString& body) {
        rules << selector + QStringLiteral(" { ") + body + QStringLiteral(" }");
    }

    // A reference, so the theme must live as long as the rules are being built.
    const NelvoTheme& theme;
    const int dv;  // logical pixels added to heights (negative when denser)
    const int dh;  // and to horizontal insets
    const int fieldPadV;
    const int fieldPadH;
    QStringList rules;
};

// Windows, dialogs and tooltips.
void addWindowRules(SheetRules& sheet) {
    const NelvoTheme& th = sheet.theme;
    sheet.rule(QStringLiteral("QMainWindow"),
               QStringLiteral("background-color: %1;").arg(cssColor(th.pageBackground)));
    sheet.rule(QStringLiteral("QDialog"),
               QStringLiteral("background-color: %1;").arg(cssColor(th.dialog.surface.background)));
    // Passing all strings to one arg() call fills the places in a single pass, so inserted text is
    // not searched for further place marks. That form takes strings, hence px() and cssColor()
    // around the numbers.
    sheet.rule(
        QStringLiteral("QToolTip"),
        QStringLiteral("background-color: %1; color: %2; border: none; border-radius: %3; padding: %4 %5; %6")
            .arg(cssColor(th.tooltip.background), cssColor(th.tooltip.text.color), px(th.tooltip.radius),
                 px(th.tooltip.paddingVertical), px(th.tooltip.paddingHorizontal),
                 fontRule(th.tooltip.text)));
}

// Text fields: filled, outlined, rounded; the focused outline is thicker, so the padding
// shrinks by the same amount to keep the text still.
void addFieldRules(SheetRules& sheet) {
    const NelvoTheme& th = sheet.theme;
    const NelvoThemeTokens& t = sheet.theme.tokens;
    const NelvoInputTheme& in = sheet.theme.input;
    const int fieldPadV = sheet.fieldPadV;
    const int fieldPadH = sheet.fieldPadH;
    // A type selector also matches subclasses, so QAbstractSpinBox covers number, date and time
    // fields without naming them.
    const QString fields =
        QStringLiteral("QLineEdit, QPlainTextEdit, QTextEdit, QAbstractSpinBox, QComboBox");
    sheet.rule(fields,
               QStringLiteral("background-color: %1; color: %2; border: 1px solid %3; border-radius: %4; "
                              "padding: %5 %6; selection-background-color: %7; selection-color: %8; "
                              "font-size: %9;")
                   .arg(cssColor(in.fill), cssColor(t.textPrimary), cssColor(in.enabledBorder.color),
                        px(in.radius), px(fieldPadV), px(fieldPadH), cssColor(t.brand),
                        cssColor(nelvo_colors::kWhite), px(th.baseFontPixelSize)));
    // Border and padding add up to the same inset in both states: with a padding of 10, the
    // resting field has 1 + 10 and the focused one 2 + 9. Change one rule and the other must
    // follow, or the text jumps on focus.
    sheet.rule(
        QStringLiteral("QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QAbstractSpinBox:focus, "
                       "QComboBox:focus"),
        QStringLiteral("border: 2px solid %1; padding: %2 %3;")
            .arg(cssColor(in.focusedBorder.color), px(fieldPadV - 1), px(fieldPadH - 1)));
    // Weighs the same as the :focus rule and follows it, so a focused field with an error takes
    // the error colour. As it sets the colour alone, the 2px focus width stays.
    sheet.rule(QStringLiteral("QLineEdit[nelvoError=\"true\"]"),
               QStringLiteral("border-color: %1;").arg(cssColor(in.errorBorder.color)));
    // Placed after the error rule, with equal weight, so a disabled field shows the ordinary
    // border even when it is marked as an error.
    sheet.rule(QStringLiteral("QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled, "
                              "QAbstractSpinBox:disabled, QComboBox:disabled"),
               QStringLiteral("color: %1; border-color: %2;").arg(cssColor(t.textMuted), cssColor(t.border)));
    // Strips fill, frame and padding but keeps the text colour and size of the general rule.
    // Coming after the focus, error and disabled rules, its `border: none` holds in those states
    // too.
    sheet.rule(QStringLiteral("QLineEdit[nelvoBare=\"true\"], QLineEdit[nelvoBare=\"true\"]:focus"),
               QStringLiteral(
                   "background: transparent; border: none; border-radius: 0px; padding: 0px; margin: 0px;"));
    sheet.rule(QStringLiteral("QComboBox::drop-down"), QStringLiteral("border: none; width: 24px;"));
    // The drop-down list takes the menus' surface and the list rows' selection colours. With two
    // types in its selector it outweighs the plain QListView rule added later, whose transparent
    // background would otherwise apply to the popup.
    sheet.rule(QStringLiteral("QComboBox QAbstractItemView"),
               QStringLiteral(
                   "background-color: %1; color: %2; border: 1px solid %3; selection-background-color: %4; "
                   "selection-color: %5; outline: none;")
                   .arg(cssColor(th.menu.surface.background), cssColor(th.menu.text.color),
                        cssColor(th.menu.surface.border), cssColor(th.listRow.selectedBackground),
                        cssColor(th.listRow.selectedForeground)));
}

// Buttons: filled by default; outlined, text and segment roles by property.
void addButtonRules(SheetRules& sheet) {
    const NelvoTheme& th = sheet.theme;
    const NelvoThemeTokens& t = sheet.theme.tokens;
    const int dv = sheet.dv;
    const int dh = sheet.dh;
    const NelvoButtonTheme& fb = th.filledButton;
    // The base for buttons without a role, and the source of whatever a role rule leaves unsaid.
    // min-height measures the content, so with no border and no vertical padding it is the
    // button's whole least height.
    sheet.rule(
        QStringLiteral("QPushButton"),
        QStringLiteral("background-color: %1; color: %2; border: none; border-radius: %3; min-height: %4; "
                       "padding: 0px %5; %6")
            .arg(cssColor(fb.background), cssColor(fb.foreground), px(th.buttonRadius), px(fb.minHeight + dv),
                 px(24 + dh), fontRule(fb.label)));
    sheet.rule(QStringLiteral("QPushButton:hover"),
               QStringLiteral("background-color: %1;")
                   .arg(cssColor(blend(fb.background, nelvo_colors::kWhite, 0.08))));
    // A button under the mouse is hovered and pressed at once. Both rules weigh the same, so this
    // one has to come second for the darker fill to show.
    sheet.rule(QStringLiteral("QPushButton:pressed"),
               QStringLiteral("background-color: %1;")
                   .arg(cssColor(blend(fb.background, nelvo_colors::kBlack, 0.10))));
    sheet.rule(QStringLiteral("QPushButton:disabled"), QStringLiteral("background-color: %1; color: %2;")
                                                           .arg(cssColor(withOpacity(t.textPrimary, 0.12)),
                                                                cssColor(withOpacity(t.textPrimary, 0.38))));
    const NelvoButtonTheme& ob = th.outlinedButton;
    // The 2 taken off makes up for the 1px border above and below: a minHeight of 44 gives 42 of
    // content and 44 in all, level with a filled button of that minHeight. Corner radius and
    // horizontal padding are not repeated, so they come from the QPushButton rule.
    sheet.rule(
        QStringLiteral("QPushButton[nelvoRole=\"outlined\"]"),
        QStringLiteral("background-color: transparent; color: %1; border: 1px solid %2; min-height: %3; %4")
            .arg(cssColor(ob.foreground), cssColor(ob.border), px(ob.minHeight - 2 + dv),
                 fontRule(ob.label)));
    const NelvoButtonTheme& tb = th.textButton;
    // Height starts from 40 and side padding from 12, both moved by density: with dv and dh at -4
    // they become 36 and 10.
    sheet.rule(
        QStringLiteral("QPushButton[nelvoRole=\"text\"]"),
        QStringLiteral(
            "background-color: transparent; color: %1; border: none; min-height: %2; padding: 0px %3; %4")
            .arg(cssColor(tb.foreground), px(40 + dv), px(12 + dh / 2), fontRule(tb.label)));
    // These roles need hover and pressed rules of their own. Their transparent background weighs
    // the same as QPushButton:hover and comes later, so the filled button's hover colour never
    // reaches them. Role plus state weighs more than either, which lets this tint through.
    sheet.rule(
        QStringLiteral("QPushButton[nelvoRole=\"outlined\"]:hover, QPushButton[nelvoRole=\"text\"]:hover"),
        QStringLiteral("background-color: %1;").arg(cssColor(withOpacity(t.brand, 0.08))));
    sheet.rule(QStringLiteral(
                   "QPushButton[nelvoRole=\"outlined\"]:pressed, QPushButton[nelvoRole=\"text\"]:pressed"),
               QStringLiteral("background-color: %1;").arg(cssColor(withOpacity(t.brand, 0.12))));
    // The border colour matters to the outlined role; a text button has no border to colour.
    sheet.rule(QStringLiteral(
                   "QPushButton[nelvoRole=\"outlined\"]:disabled, QPushButton[nelvoRole=\"text\"]:disabled"),
               QStringLiteral("background-color: transparent; color: %1; border-color: %2;")
                   .arg(cssColor(withOpacity(t.textPrimary, 0.38)), cssColor(t.border)));
    const NelvoSegmentedTheme& sg = th.segmented;
    // Square corners let neighbouring segments meet in a straight edge. The radius has to be reset
    // here because the QPushButton rule rounds it.
    sheet.rule(
        QStringLiteral("QPushButton[nelvoRole=\"segment\"]"),
        QStringLiteral("background-color: transparent; color: %1; border: 1px solid %2; border-radius: 0px; "
                       "min-height: %3; padding: 0px 12px; %4")
            .arg(cssColor(sg.unselectedForeground), cssColor(sg.border), px(40 + dv), fontRule(sg.label)));
    // Role and state together outweigh the role rule above, so the selected fill replaces its
    // transparent one.
    sheet.rule(QStringLiteral("QPushButton[nelvoRole=\"segment\"]:checked"),
               QStringLiteral("background-color: %1; color: %2;")
                   .arg(cssColor(sg.selectedBackground), cssColor(sg.selectedForeground)));
    sheet.rule(
        QStringLiteral("QToolButton"),
        QStringLiteral(
            "background-color: transparent; color: %1; border: none; border-radius: 10px; padding: 6px;")
            .arg(cssColor(th.iconButtonColor)));
    sheet.rule(QStringLiteral("QToolButton:hover"),
               QStringLiteral("background-color: %1;").arg(cssColor(withOpacity(th.iconButtonColor, 0.10))));
    // Follows the hover rule so that a checked button under the mouse keeps the stronger 16 % tint
    // instead of dropping to 10 %.
    sheet.rule(QStringLiteral("QToolButton:pressed, QToolButton:checked"),
               QStringLiteral("background-color: %1;").arg(cssColor(withOpacity(th.iconButtonColor, 0.16))));
}

// Surfaces: cards, dividers, chips and menus.
void addSurfaceRules(SheetRules& sheet) {
    const NelvoTheme& th = sheet.theme;
    const NelvoThemeTokens& t = sheet.theme.tokens;
    // The property keeps this off other frames: QLabel is a QFrame too, and a bare QFrame selector
    // would put a card behind each label.
    sheet.rule(QStringLiteral("QFrame[nelvoRole=\"card\"]"),
               QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: %3;")
                   .arg(cssColor(th.card.background), cssColor(th.card.border), px(th.card.radius)));
    // `%2` stands twice and one value fills both, so least and greatest height agree and a layout
    // cannot stretch the line.
    sheet.rule(QStringLiteral("QFrame[nelvoRole=\"divider\"]"),
               QStringLiteral("background-color: %1; border: none; min-height: %2; max-height: %2;")
                   .arg(cssColor(th.divider), px(th.dividerThickness)));
    sheet.rule(
        QStringLiteral("QFrame[nelvoRole=\"chip\"]"),
        QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: %3; padding: %4 %5;")
            .arg(cssColor(th.chip.background), cssColor(th.chip.border), px(16), px(th.chip.paddingVertical),
                 px(th.chip.paddingHorizontal)));
    // A choice chip: a 32 px pill. Its height goes into the rule because the button rule's
    // min-height above outranks a fixed size set in code.
    sheet.rule(QStringLiteral("QPushButton[nelvoRole=\"chip\"]"),
               QStringLiteral("background-color: %1; color: %2; border: 1px solid %3; border-radius: 16px; "
                              "min-height: 30px; max-height: 30px; padding: 0px 14px;")
                   .arg(cssColor(th.chip.background), cssColor(t.textPrimary), cssColor(th.chip.border)));
    // Outweighs the plain chip rule through the added state. `%2` gives text and border the same
    // brand colour, and sizes still come from the plain rule.
    sheet.rule(QStringLiteral("QPushButton[nelvoRole=\"chip\"]:checked"),
               QStringLiteral("background-color: %1; color: %2; border-color: %2;")
                   .arg(cssColor(withOpacity(t.brand, 0.14)), cssColor(t.brand)));
    sheet.rule(
        QStringLiteral("QMenu"),
        QStringLiteral(
            "background-color: %1; border: 1px solid %2; border-radius: %3; padding: 6px; color: %4; %5")
            .arg(cssColor(th.menu.surface.background), cssColor(th.menu.surface.border),
                 px(th.menu.surface.radius), cssColor(th.menu.text.color), fontRule(th.menu.text)));
    sheet.rule(QStringLiteral("QMenu::item"),
               QStringLiteral("padding: 8px 16px; border-radius: 8px; background: transparent;"));
    // For a menu, `selected` means the row under the mouse or keyboard, not a ticked entry.
    sheet.rule(QStringLiteral("QMenu::item:selected"),
               QStringLiteral("background-color: %1;").arg(cssColor(th.listRow.selectedBackground)));
    sheet.rule(QStringLiteral("QMenu::separator"),
               QStringLiteral("height: 1px; background: %1; margin: 4px 8px;").arg(cssColor(th.divider)));
}

// Tab bars.
void addTabRules(SheetRules& sheet) {
    const NelvoTheme& th = sheet.theme;
    sheet.rule(QStringLiteral("QTabWidget::pane"), QStringLiteral("border: none;"));
    // The unselected tab holds a clear border as wide as the indicator. Without it, a tab would
    // grow by that width when selected and push its text up.
    sheet.rule(QStringLiteral("QTabBar::tab"),
               QStringLiteral(
                   "background: transparent; color: %1; border: none; border-bottom: %2 solid transparent; "
                   "padding: 10px 16px; %3")
                   .arg(cssColor(th.tabs.unselected.color), px(th.tabs.indicatorWidth),
                        fontRule(th.tabs.unselected)));
    sheet.rule(QStringLiteral("QTabBar::tab:selected"),
               QStringLiteral("color: %1; border-bottom: %2 solid %3; %4")
                   .arg(cssColor(th.tabs.selected.color), px(th.tabs.indicatorWidth),
                        cssColor(th.tabs.indicator), fontRule(th.tabs.selected)));
}

// Tables and lists.
void addTableRules(SheetRules& sheet) {
    const NelvoTheme& th = sheet.theme;
    const NelvoThemeTokens& t = sheet.theme.tokens;
    const int dv = sheet.dv;
    const NelvoDataTableTheme& dt = th.dataTable;
    // Half the column spacing goes on each side of a section, so two neighbours together make the
    // full gap: 24 becomes 12 and 12. The cell rule below uses the same half, which keeps headings
    // in line with their columns.
    sheet.rule(QStringLiteral("QHeaderView::section"),
               QStringLiteral("background-color: %1; color: %2; border: none; border-bottom: %3 solid %4; "
                              "padding: 0px %5; min-height: 40px; %6")
                   .arg(cssColor(dt.headingBackground), cssColor(dt.heading.color), px(dt.dividerThickness),
                        cssColor(th.divider), px(dt.columnSpacing / 2), fontRule(dt.heading)));
    sheet.rule(QStringLiteral("QTableView"),
               QStringLiteral("background-color: %1; color: %2; gridline-color: %3; border: none; "
                              "selection-background-color: %4; selection-color: %5; %6")
                   .arg(cssColor(t.surface), cssColor(dt.cell.color), cssColor(th.divider),
                        cssColor(th.listRow.selectedBackground), cssColor(th.listRow.selectedForeground),
                        fontRule(dt.cell)));
    sheet.rule(QStringLiteral("QTableView::item"),
               QStringLiteral("padding: 0px %1;").arg(px(dt.columnSpacing / 2)));
    const NelvoListRowTheme& lr = th.listRow;
    // Clear, so that the page or card behind shows through. Tables are left out because they paint
    // their own surface above.
    sheet.rule(QStringLiteral("QListView, QTreeView"),
               QStringLiteral("background-color: transparent; color: %1; border: none; outline: none;")
                   .arg(cssColor(lr.text)));
    // A list that pops up as a window of its own (a completer's) has nothing behind it: a
    // transparent one shows black, or whatever lies beneath, so it carries the menus' surface.
    sheet.rule(QStringLiteral("QListView[nelvoPopup=\"true\"]"),
               QStringLiteral("background-color: %1; color: %2; border: 1px solid %3;")
                   .arg(cssColor(th.menu.surface.background), cssColor(th.menu.text.color),
                        cssColor(th.menu.surface.border)));
    // The floor of 2 keeps dense rows apart: a padding of 4 with dv at -8 would come to 0 and is
    // raised to 2.
    sheet.rule(QStringLiteral("QListView::item, QTreeView::item"),
               QStringLiteral("border-radius: %1; padding: %2 %3; color: %4;")
                   .arg(px(lr.radius), px(qMax(2, lr.paddingVertical + dv / 2)), px(lr.paddingHorizontal),
                        cssColor(lr.text)));
    sheet.rule(QStringLiteral("QListView::item:hover, QTreeView::item:hover"),
               QStringLiteral("background-color: %1;").arg(cssColor(withOpacity(t.textPrimary, 0.04))));
    // Comes after the hover rule of equal weight, so a selected row keeps its colours while the
    // mouse is over it.
    sheet.rule(QStringLiteral("QListView::item:selected, QTreeView::item:selected"),
               QStringLiteral("background-color: %1; color: %2;")
                   .arg(cssColor(lr.selectedBackground), cssColor(lr.selectedForeground)));
}

// Progress, check boxes, scroll bars.
void addControlRules(SheetRules& sheet) {
    const NelvoTheme& th = sheet.theme;
    const NelvoThemeTokens& t = sheet.theme.tokens;
    // The bar is 4px tall, too low for its percentage text, which is hidden by giving it a
    // transparent colour.
    sheet.rule(QStringLiteral("QProgressBar"),
               QStringLiteral("background-color: %1; border: none; border-radius: 2px; max-height: 4px; "
                              "color: transparent;")
                   .arg(cssColor(th.progressTrack)));
    sheet.rule(
        QStringLiteral("QProgressBar::chunk"),
        QStringLiteral("background-color: %1; border-radius: 2px;").arg(cssColor(th.progressIndicator)));
    sheet.rule(QStringLiteral("QCheckBox, QRadioButton"),
               QStringLiteral("color: %1; spacing: 8px;").arg(cssColor(t.textPrimary)));
    sheet.rule(QStringLiteral("QScrollBar:vertical"),
               QStringLiteral("background: transparent; width: 10px; margin: 2px;"));
    sheet.rule(QStringLiteral("QScrollBar:horizontal"),
               QStringLiteral("background: transparent; height: 10px; margin: 2px;"));
    // One rule serves both directions: min-height matters for the vertical bar and min-width for
    // the horizontal one. The 24px keep the handle large enough to grab when the content is very
    // long.
    sheet.rule(QStringLiteral("QScrollBar::handle"),
               QStringLiteral("background: %1; border-radius: 3px; min-height: 24px; min-width: 24px;")
                   .arg(cssColor(withOpacity(t.textMuted, 0.45))));
    // Removes the arrow buttons and the fill beside the handle, leaving the handle alone on a
    // clear track.
    sheet.rule(QStringLiteral(
                   "QScrollBar::add-line, QScrollBar::sub-line, QScrollBar::add-page, QScrollBar::sub-page"),
               QStringLiteral("background: none; border: none; width: 0px; height: 0px;"));
}

// The date picker's calendar.
void addCalendarRules(SheetRules& sheet) {
    const NelvoTheme& th = sheet.theme;
    const NelvoThemeTokens& t = sheet.theme.tokens;
    // The object name is the one Qt itself gives to the calendar's header bar, so it has to be
    // spelled exactly like this.
    sheet.rule(QStringLiteral("QCalendarWidget QWidget#qt_calendar_navigationbar"),
               QStringLiteral("background-color: %1;").arg(cssColor(t.surface)));
    // Outweighs the general QToolButton rule for colour, while radius, padding and hover tint
    // still come from there.
    sheet.rule(QStringLiteral("QCalendarWidget QToolButton"),
               QStringLiteral("color: %1; font-size: %2; font-weight: 600;")
                   .arg(cssColor(t.textPrimary), px(th.baseFontPixelSize)));
    // The day grid is a table view inside the calendar. Naming both types outweighs the QTableView
    // rule, so the chosen day gets the brand fill instead of the list rows' selection colour.
    sheet.rule(QStringLiteral("QCalendarWidget QAbstractItemView"),
               QStringLiteral(
                   "background-color: %1; color: %2; selection-background-color: %3; selection-color: %4; "
                   "outline: none;")
                   .arg(cssColor(t.surface), cssColor(t.textPrimary), cssColor(t.brand),
                        cssColor(nelvo_colors::kWhite)));
    sheet.rule(QStringLiteral("QCalendarWidget QAbstractItemView:disabled"),
               QStringLiteral("color: %1;").arg(cssColor(t.textMuted)));
}

// Text styles: the colour here, the font by NelvoText::apply.
void addTextRules(SheetRules& sheet) {
    const NelvoTheme& th = sheet.theme;
    const NelvoThemeTokens& t = sheet.theme.tokens;
    // Walks the enum by number, so its values must run from 0 without gaps and match
    // kNelvoTextStyleCount. A style past that count would get no colour rule.
    for (int i = 0; i < kNelvoTextStyleCount; ++i) {
        const auto style = static_cast<NelvoTextStyle>(i);
        sheet.rule(
            QStringLiteral("QLabel[nelvoText=\"%1\"]").arg(textStyleName(style)),
            QStringLiteral("color: %1; background: transparent;").arg(cssColor(th.textStyle(style).color)));
    }
    // Tones come after the styles so they win over a style's colour.
    const std::pair<const char*, QRgb> tones[] = {{"primary", t.textPrimary}, {"secondary", t.textSecondary},
                                                  {"muted", t.textMuted},     {"brand", t.brand},
                                                  {"danger", t.danger},       {"success", t.success}};
    // The name is the exact value a label sets as nelvoTone. A name not in the table matches no
    // rule, and the label keeps the colour of its text style.
    for (const auto& [name, color] : tones) {
        sheet.rule(QStringLiteral("QLabel[nelvoTone=\"%1\"]").arg(QLatin1String(name)),
                   QStringLiteral("color: %1;").arg(cssColor(color)));
    }
}

}  // namespace

QString buildNelvoStyleSheet(const NelvoTheme& theme) {
    SheetRules sheet(theme);
    // The order of these calls is part of the result. The chip button rule of addSurfaceRules, for
    // one, must follow addButtonRules: it weighs the same as QPushButton:hover there and keeps the
    // chip's own fill by coming later.
    addWindowRules(sheet);
    addFieldRules(sheet);
    addButtonRules(sheet);
    addSurfaceRules(sheet);
    addTabRules(sheet);
    addTableRules(sheet);
    addControlRules(sheet);
    addCalendarRules(sheet);
    addTextRules(sheet);
    return sheet.rules.join(QLatin1Char('\n'));
}

// Gives the same colours to drawing that reads palette roles instead of the sheet. A colour
// changed in one of the two builders usually has to change in the other, as with the field fill,
// which is Base here.
QPalette buildNelvoPalette(const NelvoTheme& th) {
    const NelvoThemeTokens& t = th.tokens;
    QPalette p;
    // setColor without a group writes the active, inactive and disabled colours together.
    auto all = [&](QPalette::ColorRole role, QRgb rgb) { p.setColor(role, toQColor(rgb)); };
    all(QPalette::Window, th.pageBackground);
    all(QPalette::WindowText, t.textPrimary);
    all(QPalette::Base, th.input.fill);
    all(QPalette::AlternateBase, t.surfaceAlt);
    all(QPalette::Text, t.textPrimary);
    all(QPalette::PlaceholderText, th.input.label.color);
    all(QPalette::Button, t.surface);
    all(QPalette::ButtonText, t.textPrimary);
    all(QPalette::BrightText, nelvo_colors::kWhite);
    all(QPalette::Highlight, t.brand);
    all(QPalette::HighlightedText, nelvo_colors::kWhite);
    all(QPalette::ToolTipBase, th.tooltip.background);
    all(QPalette::ToolTipText, th.tooltip.text.color);
    all(QPalette::Link, t.brand);
    all(QPalette::LinkVisited, t.brandStrong);
    all(QPalette::Light, t.surface);
    all(QPalette::Midlight, t.border);
    all(QPalette::Mid, t.borderStrong);
    all(QPalette::Dark, t.textMuted);
    all(QPalette::Shadow, withOpacity(nelvo_colors::kBlack, 0.3));
    // Has to come after the calls above, which also wrote the disabled group and would overwrite
    // these muted text colours.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, toQColor(t.textMuted));
    }
    return p;
}

}  // namespace nelvo
