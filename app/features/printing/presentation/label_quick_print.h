#pragma once

#include "features/products/products.h"

#include <QFrame>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace nelvo {

class NelvoButton;
class LabelQuickPrintController;
class NelvoDropdown;
class ProviderContainer;

// The printing page's shortcut to product labels: a product of the store's catalogue, found
// through its search index (a catalogue of 100,000 products is never listed whole), and the
// button that opens the label sheet for it.
class LabelQuickPrint final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kListedProducts = 50;

    LabelQuickPrint(ProviderContainer& container, std::function<void(PosProduct)> openSheet,
                    QWidget* parent = nullptr);

    // Reads the products of the current search; the page calls it once it is ready. From then on
    // it reads them again after every write of the catalogue (a sync, a product saved) and every
    // change of the catalogue's category filter or inactive-products switch.
    void load();
    void setWindowWidth(int width);

    // The chosen product, else the first listed one.
    std::optional<std::string> currentProductId() const;
    void printCurrent();

    QLineEdit* searchField() const { return search_; }
    NelvoDropdown* productField() const { return products_; }
    NelvoButton* printButton() const { return print_; }
    QLabel* message() const { return message_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showMatches();
    void fail(std::exception_ptr error);

    LabelQuickPrintController* controller_;
    std::function<void(PosProduct)> openSheet_;
    QStackedWidget* stack_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* chooser_ = nullptr;
    QBoxLayout* chooserLayout_ = nullptr;
    QLineEdit* search_ = nullptr;
    NelvoDropdown* products_ = nullptr;
    NelvoButton* print_ = nullptr;
    int windowWidth_ = 0;
};

}  // namespace nelvo
