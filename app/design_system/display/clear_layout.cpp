#include "design_system/display/clear_layout.h"

#include <QLayout>
#include <QWidget>

namespace nelvo {

void clearLayout(QLayout* layout) {
    if (!layout) {
        return;
    }
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clearLayout(inner);
        }
        // A nested layout is its own item: this delete is its only one.
        delete item;
    }
}

}  // namespace nelvo
