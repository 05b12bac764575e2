#pragma once

#include "features/products/presentation/product_editor_page_args.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace nelvo {

class AppLocalizations;
class ProductEditorPageController;
class ProductEditorSheet;
class ProviderContainer;
class Router;

struct ProductEditorPageHooks {
    // The product analytics sheet; the button is left out while none is given.
    std::function<void(QWidget* page, std::string productId, std::string productName)> openAnalytics;
    // Failures of a save without field messages; default: the application's handler.
    std::function<void(std::exception_ptr)> handleError;
};

// "/products/editor": the product editor for a new product or an existing one (given, or looked up
// by id in the local catalogue), with its title and save button in the page's own top bar. After a
// save the product lists are read again and the user returns to "/products".
class ProductEditorPage final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWarmUpMs = 220;

    ProductEditorPage(ProviderContainer* container, Router* router, ProductEditorPageArgs args,
                      ProductEditorPageHooks hooks = {}, QWidget* parent = nullptr);

    bool editMode() const;
    ProductEditorSheet* editor() const { return editor_; }
    bool canSave() const { return canSave_; }

private:
    void buildBar(const AppLocalizations& texts);
    void buildFailure(const AppLocalizations& texts);
    void resolveAndShow();
    void createEditor();
    void refreshBar();
    void showView(QWidget* view);

    ProviderContainer* container_;
    QPointer<Router> router_;
    ProductEditorPageHooks hooks_;
    ProductEditorPageController* controller_ = nullptr;
    bool warmingUp_ = true;
    bool canSave_ = false;
    std::function<void()> saveAction_;

    QLabel* title_ = nullptr;
    QPushButton* analytics_ = nullptr;
    QPushButton* save_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* skeleton_ = nullptr;
    QWidget* failure_ = nullptr;
    QLabel* failureMessage_ = nullptr;
    QPointer<ProductEditorSheet> editor_;
};

}  // namespace nelvo
