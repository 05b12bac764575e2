/*
 * Drives the product editor through the running application and checks what reaches the recorded
 * service. A test signs in, may switch the display language and clears the recorded requests; then
 * saveNewProduct types and saves, and postedPrices reads back what was posted to /products. One
 * test expects a comma price to arrive as a number, the other expects no post and an error mark on
 * the field.
 */
#include "app_flow_fixture.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/products/presentation/product_editor_page.h"
#include "l10n/display_language_provider.h"
#include "settings/presentation/app_settings_controller.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Amounts typed in the running application as the language of its screens writes them: the
// service receives the amount the owner meant, or nothing at all.
class TypedAmounts : public test::AppFlowTest {
protected:
    void useLanguage(const char* language) {
        test::runTask(container->notifier(appSettingsControllerProvider)->setLanguageCode(language));
        // Waits until the display language has followed the setting, since an amount typed earlier
        // could still be read by the old language's rules.
        ASSERT_EVENTUALLY_EQ(container->read(displayLanguageProvider), std::string(language));
    }

    // Opens a new product in the editor, types its name and price and saves it.
    void saveNewProduct(const QString& name, const QString& price) {
        auto* editorPage = goTo<ProductEditorPage>(QStringLiteral("/products/editor"));
        ASSERT_NE(editorPage, nullptr);
        ASSERT_EVENTUALLY(editorPage->editor() != nullptr && editorPage->editor()->isVisible());
        // The object name belongs to a frame around the line edit, so the lookup takes two steps.
        const auto field = [&](const char* objectName) {
            QWidget* frame = editorPage->editor()->findChild<QWidget*>(QString::fromLatin1(objectName));
            EXPECT_NE(frame, nullptr) << objectName;
            return frame != nullptr ? frame->findChild<QLineEdit*>() : nullptr;
        };
        type(field("productEditorName"), name);
        type(field("productEditorPrice"), price);
        editorPage->editor()->save();
    }

    std::vector<double> postedPrices() const {
        std::vector<double> prices;
        for (const auto& post : service.requestsTo("POST", "/products")) {
            // A post without a price counts as -1.0, so it still shows up in the list and fails
            // either test.
            prices.push_back(post.json().value("price", -1.0));
        }
        return prices;
    }
};

TEST_F(TypedAmounts, APriceWithADecimalCommaInPortugueseIsSavedAsTyped) {
    signInAsOwner();
    useLanguage("pt");
    service.clearRequests();
    saveNewProduct(QStringLiteral("Farinha 2kg"), QStringLiteral("18,99"));
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/products"));
    EXPECT_EQ(postedPrices(), std::vector<double>{18.99}) << "not 1899";
}

TEST_F(TypedAmounts, MoreDecimalsThanTheCurrencyHasAreRefusedBeforeSaving) {
    signInAsOwner();
    service.clearRequests();
    saveNewProduct(QStringLiteral("Sugar 1kg"), QStringLiteral("18.999"));
    // The absence of a request cannot be waited for, so a fixed 300 ms gives an unwanted post time
    // to arrive.
    QTest::qWait(300);
    EXPECT_TRUE(postedPrices().empty()) << "18.999 would be stored while 19.00 is shown and sold";
    auto* editorPage = page<ProductEditorPage>();
    ASSERT_NE(editorPage, nullptr);
    EXPECT_EQ(editorPage->editor()
                  ->findChild<QWidget*>(QStringLiteral("productEditorPrice"))
                  ->findChild<QLineEdit*>()
                  ->property("nelvoError"),
              true);
}

}  // namespace
}  // namespace nelvo
