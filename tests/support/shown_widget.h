#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

namespace nelvo::test {

// The visible widget of kind W (named `name`, when given), whether it is a window of its own or
// stands inside one; nullptr when none is shown.
template <class W = QWidget>
W* shownWidget(const QString& name = {}) {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* found = qobject_cast<W*>(widget);
        if (found && found->isVisible() && (name.isEmpty() || found->objectName() == name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace nelvo::test
