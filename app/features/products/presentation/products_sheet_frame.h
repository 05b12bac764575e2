#pragma once

#include "design_system/overlay/nelvo_sheet.h"

#include <QCoroTask>
#include <QPointer>

class QVBoxLayout;

namespace nelvo {

// A sheet rising from the foot of its window, as the product screens open their detail,
// analytics and tax profile sheets: a drag handle, then the sheet's own content. It takes the
// given share of the window's height (at most 1080 wide) and closes with Escape.
class ProductsSheet : public NelvoSheet {
    Q_OBJECT
public:
    ProductsSheet(double heightShare, QWidget* parent);
    double heightShare() const { return heightShare_; }
    // Where the content goes, under the drag handle.
    QVBoxLayout* body() const { return column(); }

private:
    double heightShare_;
};

// Places the sheet over the window of `context`, shows it and waits until it closes; its result.
QCoro::Task<int> runProductsSheet(QWidget* context, QPointer<ProductsSheet> sheet);

}  // namespace nelvo
