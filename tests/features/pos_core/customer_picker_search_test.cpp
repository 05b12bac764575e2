/*
 * Runs the customer picker over a directory supplied by an overridden provider, so no store data
 * is needed. The directory arrives asynchronously and is awaited, after which searching filters
 * the loaded customers at once. A choice is read back from the dialog through result() and
 * chosen().
 */
#include "core/state/state.h"
#include "features/pos_core/presentation/controllers/pos_providers.h"
#include "features/pos_core/presentation/widgets/customer_picker_dialog.h"

#include "eventually.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

PosCustomer customer(const char* id, const char* name, const char* code) {
    PosCustomer c;
    c.id = id;
    c.name = name;
    c.customerCode = code;
    return c;
}

// The picker over the store's customers: typing narrows the list, clearing the search brings every
// customer back, and a tap answers the customer of the row tapped.
TEST(CustomerPickerDialog, SearchesChoosesAndClears) {
    ProviderContainer container;
    container.overrideWith(customerDirectoryProvider, [](Ref&) -> QCoro::Task<std::vector<PosCustomer>> {
        co_return std::vector<PosCustomer>{customer("c1", "Banda Stores", "C-001"),
                                           customer("c2", "Chirwa Mini Mart", "C-002"),
                                           customer("c3", "Phiri Bakery", "C-003")};
    });
    QWidget host;
    host.resize(800, 700);
    host.show();
    CustomerPickerDialog dialog(container, CustomerPickerRequest{}, FormatContext{}, &host);
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("customerPickerList"));
    auto* search = dialog.findChild<QLineEdit*>(QStringLiteral("customerPickerSearch"));
    auto* status = dialog.findChild<QLabel*>(QStringLiteral("customerPickerStatus"));
    // Filtering before the directory has arrived would work on an empty list.
    ASSERT_EVENTUALLY_EQ(list->count(), 3);

    // Small letters find \"Phiri Bakery\", so the search ignores case. The plain check right after
    // it requires the list to be filtered without delay.
    search->setText(QStringLiteral("phiri"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("Phiri Bakery")));
    search->setText(QStringLiteral("nobody here"));
    EXPECT_EQ(list->count(), 0);
    // With no match, the status text takes the place of the list instead of leaving an empty box.
    EXPECT_TRUE(status->isVisible());
    EXPECT_FALSE(list->isVisible());
    search->clear();
    ASSERT_EQ(list->count(), 3);
    EXPECT_TRUE(list->isVisible());

    // The search also covers the customer code. Row 0 of the narrowed list is the second customer,
    // so the row must be resolved against what is shown; using the full directory would answer c1.
    search->setText(QStringLiteral("C-002"));
    ASSERT_EQ(list->count(), 1);
    dialog.chooseRow(0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.chosen().has_value());
    EXPECT_EQ(dialog.chosen()->id, "c2");
}

TEST(CustomerPickerDialog, ClosingChoosesNobody) {
    ProviderContainer container;
    container.overrideWith(customerDirectoryProvider, [](Ref&) -> QCoro::Task<std::vector<PosCustomer>> {
        co_return std::vector<PosCustomer>{customer("c1", "Banda Stores", "C-001")};
    });
    CustomerPickerDialog dialog(container, CustomerPickerRequest{}, FormatContext{});
    dialog.show();
    // A row beyond the end is ignored: the dialog stays open and nothing is chosen.
    dialog.chooseRow(5);
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();
    EXPECT_FALSE(dialog.chosen().has_value());
}

}  // namespace
}  // namespace nelvo
