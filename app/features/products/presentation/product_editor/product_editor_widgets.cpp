/*
 * Builds the editor's Qt widgets and ties them directly to strings owned elsewhere. Each field
 * builder shows its target string once, then writes user edits into it and calls the changed
 * callback. Nothing flows back from the string to the widget here, and the string must outlive the
 * widget because only its address is kept. Section and the localized fields assemble these parts
 * into a card and a folding group. Colours are read from the current theme while building, so an
 * existing widget keeps the ones it was built with.
 */
#include "features/products/presentation/product_editor/product_editor_widgets.h"

#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/select_all_focus_node.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/products/presentation/product_editor/product_editor_field_grid.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo::product_editor_ui {
namespace {

// fromRgba keeps the alpha byte, which the plain QColor constructor for a QRgb ignores. 0x80FF0000
// becomes "#80ff0000", a form that Qt style sheets accept.
QString colorName(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

// English has no test of its own: it is the answer for every code not listed above, so a newly
// added language shows as English until it gets a branch here.
QString languageLabel(const AppLocalizations& l10n, std::string_view code) {
    if (code == "ar") {
        return l10n.arabicLanguage();
    }
    if (code == "fr") {
        return l10n.frenchLanguage();
    }
    if (code == "pt") {
        return l10n.portugueseLanguage();
    }
    if (code == "ny") {
        return l10n.chichewaLanguage();
    }
    return l10n.englishLanguage();
}

}  // namespace

// The id selector limits background and border to the named widget. A bare declaration would
// cascade to the children and draw a frame around each label, so the widget's object name must
// equal the one passed in.
QString cardStyle(const QString& objectName) {
    const auto& scheme = NelvoTheme::current().colorScheme;
    return QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:14px;}")
        .arg(objectName, colorName(scheme.surface), colorName(scheme.outlineVariant));
}

// The disabled rule comes last so that its text colour wins over the checked one. A chip that is
// both checked and disabled keeps the filled background but shows faint text.
QString chipStyle() {
    const auto& scheme = NelvoTheme::current().colorScheme;
    return QStringLiteral(
               "QPushButton{background:transparent;color:%1;border:1px solid "
               "%2;border-radius:8px;padding:6px 12px;}"
               "QPushButton:checked{background:%3;color:%4;border-color:%3;}"
               "QPushButton:disabled{color:%2;}")
        .arg(colorName(scheme.onSurface), colorName(scheme.outline), colorName(scheme.primaryContainer),
             colorName(scheme.onSurface));
}

// Lays out a heading row above body_, which starts empty. The description label and the action
// button are created only when their texts are not empty, so an action passed without a label is
// never used.
Section::Section(const QString& objectName, const QString& title, const QString& description,
                 const QString& actionLabel, std::function<void()> action, QWidget* parent)
    : QFrame(parent) {
    setObjectName(objectName);
    setStyleSheet(cardStyle(objectName));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 16, 18, 18);
    outer->setSpacing(12);
    auto* heading = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = new QLabel(title, this);
    // Titles are shown literally; by default QLabel would treat text that looks like markup as
    // rich text.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setStyleSheet(QStringLiteral("font-size:17px;font-weight:bold;border:none;"));
    texts->addWidget(titleLabel);
    if (!description.isEmpty()) {
        auto* about = new QLabel(description, this);
        about->setTextFormat(Qt::PlainText);
        about->setWordWrap(true);
        // The body text colour, softened: the outline colour is too faint to read on a card.
        QColor muted = QColor::fromRgba(NelvoTheme::current().colorScheme.onSurface);
        // An opacity of 0.65 is about 166 of 255, so the colour is written with "a6" as its
        // leading alpha byte.
        muted.setAlphaF(0.65);
        about->setStyleSheet(
            QStringLiteral("font-size:12px;border:none;color:%1;").arg(muted.name(QColor::HexArgb)));
        texts->addWidget(about);
    }
    // The stretch of 1 gives the texts all the spare width, which pushes the button to the far
    // edge.
    heading->addLayout(texts, 1);
    if (!actionLabel.isEmpty()) {
        // The button's object name is derived from the section's: "units" gives "unitsAction".
        action_ = textButton(objectName + QStringLiteral("Action"), actionLabel, std::move(action), this);
        action_->setIcon(nelvoIcon(NelvoIconName::add));
        heading->addWidget(action_, 0, Qt::AlignTop);
    }
    outer->addLayout(heading);
    body_ = new QVBoxLayout;
    body_->setSpacing(12);
    outer->addLayout(body_);
}

// Every language field keeps the address of its entry in draft->texts, so the draft must stay in
// place for as long as this widget lives. All fields are built at once, even while the group is
// closed.
LocalizedTextFields::LocalizedTextFields(const QString& objectName, product_editor::LocalizedTextDraft* draft,
                                         const QString& title, int lines, Changed changed, QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    // Without a parent the widget itself is the starting point for finding the localizations.
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    toggle_ = new QToolButton(this);
    toggle_->setObjectName(objectName + QStringLiteral("Toggle"));
    toggle_->setText(title);
    toggle_->setCheckable(true);
    toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle_->setArrowType(Qt::RightArrow);
    toggle_->setAutoRaise(true);
    column->addWidget(toggle_, 0, Qt::AlignLeading);
    fields_ = new QWidget(this);
    auto* grid = new ProductEditorFieldGrid(fields_);
    for (std::size_t i = 0; i < product_editor::kContentLanguages.size(); ++i) {
        // texts and kContentLanguages run in parallel: entry i of one belongs to entry i of the
        // other, so their order must stay the same.
        std::string* target = &draft->texts[i];
        const QString label = languageLabel(l10n, product_editor::kContentLanguages[i]);
        // Two characters are taken from each code, so "notes" and "fr" give "notes_fr". A longer
        // code would be cut, and a shorter one would be read past its end.
        const QString name = objectName + QStringLiteral("_") +
                             QString::fromLatin1(product_editor::kContentLanguages[i].data(), 2);
        if (lines > 1) {
            // A multi-line field shows its label only as a placeholder, which vanishes once there
            // is text, so it gets a caption as well. `changed` is copied and not moved because
            // each language needs its own.
            grid->addWidget(
                labelled(label, multiLineField(name, label, lines, target, changed, fields_), fields_));
        } else {
            grid->addWidget(textField(name, label, target, changed, fields_));
        }
    }
    column->addWidget(fields_);
    fields_->hide();
    connect(toggle_, &QToolButton::toggled, this, [this](bool open) { setOpen(open); });
}

bool LocalizedTextFields::isOpen() const {
    return toggle_->isChecked();
}

// setChecked emits toggled when the state changes, and that signal calls this method again. The
// inner call finds the button already in that state, so nothing more is emitted and the recursion
// ends after one level. Calls from code and clicks thus share one path.
void LocalizedTextFields::setOpen(bool open) {
    toggle_->setChecked(open);
    toggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    fields_->setVisible(open);
}

NelvoInputFrame* textField(const QString& objectName, const QString& label, std::string* target,
                           Changed changed, QWidget* parent) {
    auto* frame = new NelvoInputFrame(parent);
    frame->setObjectName(objectName);
    frame->setLabel(label);
    frame->editor()->setText(QString::fromStdString(*target));
    // textEdited fires for user input but not for setText, so filling the field from code never
    // counts as a change. With the frame as context, the connection ends when the frame is
    // destroyed.
    QObject::connect(frame->editor(), &QLineEdit::textEdited, frame,
                     [target, changed = std::move(changed)](const QString& text) {
                         *target = text.toStdString();
                         // The target is written first, so the callback already reads the new
                         // text. An empty callback is allowed.
                         if (changed) {
                             changed();
                         }
                     });
    return frame;
}

QPlainTextEdit* multiLineField(const QString& objectName, const QString& placeholder, int lines,
                               std::string* target, Changed changed, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(placeholder);
    // Tab moves on to the next field instead of inserting a tab character.
    edit->setTabChangesFocus(true);
    edit->setPlainText(QString::fromStdString(*target));
    const int line = edit->fontMetrics().lineSpacing();
    // The height follows the font: a line spacing of 16 and 3 lines give 16 * 3 + 18 = 66 pixels.
    // Longer text scrolls.
    edit->setFixedHeight(line * lines + 18);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, target, changed = std::move(changed)] {
        const std::string text = edit->toPlainText().toStdString();
        // QPlainTextEdit has no signal for user edits alone, and textChanged also fires when code
        // sets the text or only formatting changes. Comparing with the target keeps those from
        // being reported as edits.
        if (text == *target) {
            return;
        }
        *target = text;
        if (changed) {
            changed();
        }
    });
    return edit;
}

QWidget* labelled(const QString& label, QWidget* field, QWidget* parent) {
    auto* cell = new QWidget(parent);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* caption = new QLabel(label, cell);
    caption->setTextFormat(Qt::PlainText);
    caption->setStyleSheet(QStringLiteral("font-size:12px;border:none;"));
    column->addWidget(caption);
    // The cell takes the field over from the parent it was built with and destroys it along with
    // itself. Callers place the returned cell in their layout, not the field.
    field->setParent(cell);
    column->addWidget(field);
    return cell;
}

FormattedNumberField* numberField(const QString& objectName, const QString& label, std::string* target,
                                  NumberRules rules, Changed changed, QWidget* parent) {
    auto* controller = new TextController(QString::fromStdString(*target), parent);
    auto* field = new FormattedNumberField(controller, parent);
    // The field needs the controller in its constructor, so the controller is first created under
    // `parent` and then handed to the field. From here both are destroyed together, which keeps
    // the pointers captured below valid while the field lives.
    controller->setParent(field);
    field->setObjectName(objectName);
    field->setLabel(label);
    field->setDecimalPlaces(rules.decimals);
    field->setMinValue(rules.minValue);
    field->setMaxValue(rules.maxValue);
    field->setRequired(rules.required);
    if (rules.extra) {
        // The extra rule gets the controller's full text; the value the field passes to its
        // validator is ignored.
        field->setValidator([controller, extra = rules.extra](const std::optional<QString>&) {
            return extra(controller->text());
        });
    }
    QObject::connect(controller, &TextController::textChanged, field,
                     [target, changed = std::move(changed)](const QString& text) {
                         const std::string plain = text.toStdString();
                         // The controller signals changes made from code too, so text equal to the
                         // target is not reported as an edit.
                         if (plain == *target) {
                             return;
                         }
                         *target = plain;
                         if (changed) {
                             changed();
                         }
                     });
    return field;
}

// A text field limited to digits. The pattern is matched against the whole text, so "12" and an
// empty field pass while "1.5" and "-3" cannot be typed. An empty result therefore has to be
// handled by whoever reads the target.
NelvoInputFrame* wholeNumberField(const QString& objectName, const QString& label, std::string* target,
                                  Changed changed, QWidget* parent) {
    NelvoInputFrame* frame = textField(objectName, label, target, std::move(changed), parent);
    frame->editor()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), frame->editor()));
    // Asks an on-screen keyboard for digits. It is only a hint, and the validator does the
    // enforcing.
    frame->editor()->setInputMethodHints(Qt::ImhDigitsOnly);
    new SelectAllFocusNode(frame->editor());
    return frame;
}

QPushButton* chip(const QString& objectName, const QString& label, bool on, std::function<void(bool)> toggled,
                  QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(objectName);
    button->setCheckable(true);
    button->setChecked(on);
    button->setStyleSheet(chipStyle());
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // clicked is used and not toggled, so a setChecked from code updates the chip without calling
    // back. The argument is the state after the click.
    QObject::connect(button, &QPushButton::clicked, button, [toggled = std::move(toggled)](bool checked) {
        if (toggled) {
            toggled(checked);
        }
    });
    return button;
}

QPushButton* textButton(const QString& objectName, const QString& label, std::function<void()> pressed,
                        QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(objectName);
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:transparent;color:%1;border:none;padding:4px 8px;}")
            .arg(colorName(NelvoTheme::current().colorScheme.primary)));
    QObject::connect(button, &QPushButton::clicked, button, [pressed = std::move(pressed)] {
        if (pressed) {
            pressed();
        }
    });
    return button;
}

QPushButton* outlinedButton(const QString& objectName, const QString& label, std::function<void()> pressed,
                            QWidget* parent) {
    // Takes the name and click handling from textButton, then replaces its style sheet as a whole.
    // Unlike the plain text button, this one also has colours for the disabled state.
    QPushButton* button = textButton(objectName, label, std::move(pressed), parent);
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %1;border-radius:10px;"
                       "padding:8px 14px;}QPushButton:disabled{color:%2;border-color:%2;}")
            .arg(colorName(NelvoTheme::current().colorScheme.primary),
                 colorName(NelvoTheme::current().colorScheme.outline)));
    return button;
}

QToolButton* removeButton(const QString& objectName, const QString& tooltip, bool closeIcon,
                          std::function<void()> pressed, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolTip(tooltip);
    button->setAutoRaise(true);
    if (closeIcon) {
        button->setIcon(nelvoIcon(NelvoIconName::close));
    } else {
        // Without the close icon the button shows a wastebasket character as its text, so its look
        // depends on the fonts available. The tooltip carries the meaning in both cases.
        button->setText(QStringLiteral("\U0001F5D1"));
    }
    QObject::connect(button, &QToolButton::clicked, button, [pressed = std::move(pressed)] {
        if (pressed) {
            pressed();
        }
    });
    return button;
}

QLabel* errorLine(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size:12px;border:none;color:%1;")
                             .arg(colorName(NelvoTheme::current().colorScheme.error)));
    // Starts hidden, so an unused error line takes no room in its layout until setErrorLine shows
    // it.
    label->hide();
    return label;
}

void setErrorLine(QLabel* label, const std::optional<std::string>& message) {
    label->setText(message ? QString::fromStdString(*message) : QString());
    // Visibility follows whether there is a message, not its length: an empty string still shows
    // the line, while none clears the old text and hides it.
    label->setVisible(message.has_value());
}

QWidget* wrapRow(const std::vector<QWidget*>& widgets, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* flow = new WrapLayout(row, 8, 8);
    for (QWidget* widget : widgets) {
        // The row becomes the owner of each widget and destroys it with itself. The entries must
        // not be null, and they flow in the order given.
        widget->setParent(row);
        flow->addWidget(widget);
    }
    return row;
}

}  // namespace nelvo::product_editor_ui
