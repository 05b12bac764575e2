#pragma once

#include "features/products/presentation/product_editor/product_editor_drafts.h"

#include <QFrame>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace nelvo {

class FormattedNumberField;
class NelvoInputFrame;
class ProductEditorFieldGrid;

// The building blocks of the product editor form. Every field writes what the user types straight
// into the string it is bound to and then calls its change callback; none of them is rebuilt while
// the form is open, so focus and cursor stay where they are.
namespace product_editor_ui {

using Changed = std::function<void()>;

// A card with a bold title, an optional description and an optional "+ action" at the end of its
// heading; content goes into `body()`.
class Section final : public QFrame {
public:
    Section(const QString& objectName, const QString& title, const QString& description = {},
            const QString& actionLabel = {}, std::function<void()> action = {}, QWidget* parent = nullptr);
    QVBoxLayout* body() const { return body_; }
    QPushButton* actionButton() const { return action_; }

private:
    QVBoxLayout* body_;
    QPushButton* action_ = nullptr;
};

// One field per content language in a collapsible tile, closed at first.
class LocalizedTextFields final : public QWidget {
public:
    LocalizedTextFields(const QString& objectName, product_editor::LocalizedTextDraft* draft,
                        const QString& title, int lines, Changed changed, QWidget* parent = nullptr);
    bool isOpen() const;
    void setOpen(bool open);

private:
    QToolButton* toggle_;
    QWidget* fields_;
};

NelvoInputFrame* textField(const QString& objectName, const QString& label, std::string* target,
                           Changed changed, QWidget* parent);
QPlainTextEdit* multiLineField(const QString& objectName, const QString& placeholder, int lines,
                               std::string* target, Changed changed, QWidget* parent);
// A label above a multi-line field, as one cell.
QWidget* labelled(const QString& label, QWidget* field, QWidget* parent);

struct NumberRules {
    int decimals = 2;
    std::optional<double> minValue{};
    std::optional<double> maxValue{};
    bool required = false;
    // Runs after the field's own checks.
    std::function<std::optional<QString>(const QString& text)> extra{};
};
FormattedNumberField* numberField(const QString& objectName, const QString& label, std::string* target,
                                  NumberRules rules, Changed changed, QWidget* parent);
// Digits only, the whole text selected on focus.
NelvoInputFrame* wholeNumberField(const QString& objectName, const QString& label, std::string* target,
                                  Changed changed, QWidget* parent);

QPushButton* chip(const QString& objectName, const QString& label, bool on, std::function<void(bool)> toggled,
                  QWidget* parent);
QPushButton* textButton(const QString& objectName, const QString& label, std::function<void()> pressed,
                        QWidget* parent);
QPushButton* outlinedButton(const QString& objectName, const QString& label, std::function<void()> pressed,
                            QWidget* parent);
QToolButton* removeButton(const QString& objectName, const QString& tooltip, bool closeIcon,
                          std::function<void()> pressed, QWidget* parent);
// A small error-coloured line, hidden while its text is empty.
QLabel* errorLine(const QString& objectName, QWidget* parent);
void setErrorLine(QLabel* label, const std::optional<std::string>& message);
// A wrapping row of widgets.
QWidget* wrapRow(const std::vector<QWidget*>& widgets, QWidget* parent);

// The shared look of every card in the form.
QString cardStyle(const QString& objectName);
QString chipStyle();

}  // namespace product_editor_ui
}  // namespace nelvo
