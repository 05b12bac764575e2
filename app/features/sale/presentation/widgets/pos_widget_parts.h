#pragma once

#include <QLabel>
#include <QScrollArea>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace nelvo {

// A label that shows its text as given: names, notes and SKUs come from outside, never rich text.
inline QLabel* plainTextLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A frameless area that scrolls its content vertically and fits it to its width.
inline QScrollArea* verticalScrollArea(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

struct ChoiceChip {
    QString label;
    bool on = false;
    std::function<void()> choose;
};

// Checkable chips in wrapped rows, each named `objectName`.
QWidget* choiceChipGrid(const std::vector<ChoiceChip>& chips, const QString& objectName, QWidget* parent);

}  // namespace nelvo
