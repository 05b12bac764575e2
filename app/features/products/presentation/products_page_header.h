#pragma once

#include "features/products/domain/products_catalogue_filter.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QToolButton;

namespace nelvo {

class ProviderContainer;

// One action of the products page's header.
struct ProductsPageAction {
    QString label;
    QString objectName;
    std::function<void()> action;  // empty: disabled
    bool primary = false;
    std::string shortcutActionId{};
};

// The header: the title on the start side, then the secondary actions, then the primary ones, laid
// out by the width it has (labelled buttons from 900, icon buttons from 600, below that the
// secondary ones in an overflow menu).
class ProductsPageHeader final : public QWidget {
    Q_OBJECT
public:
    ProductsPageHeader(ProviderContainer* container, QWidget* parent = nullptr);
    void setTitle(const QString& title);
    void setActions(std::vector<ProductsPageAction> actions);
    ProductsHeaderMode mode() const { return mode_; }
    // The button of an action by its object name, when it is shown as a button.
    QAbstractButton* button(const QString& objectName) const;
    QToolButton* overflowButton() const { return overflow_; }
    // The labels of the overflow menu's entries.
    QStringList overflowLabels() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    ProviderContainer* container_;
    QLabel* title_;
    QHBoxLayout* row_;
    QWidget* buttons_;
    QToolButton* overflow_ = nullptr;
    std::vector<ProductsPageAction> actions_;
    ProductsHeaderMode mode_ = ProductsHeaderMode::labelled;
    bool built_ = false;
};

}  // namespace nelvo
