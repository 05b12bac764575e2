// Finding the customer of a sale among the store's customers, and creating one on the spot.
#include "core/state/state.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/left_to_right_isolate.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/customers/presentation/controllers/customer_picker_list_model.h"
#include "features/customers/presentation/widgets/customer_editor_sheet.h"
#include "features/customers/presentation/widgets/customer_picker_dialog.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "eventually.h"
#include "features/sale/core/pos_sync_fixture.h"
#include "local_stores.h"
#include "screenshot_look.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace nelvo {
namespace {

// Builds a customer of the MAIN store; a test gives it another store or marks it inactive where
// that matters.
PosCustomer stored(std::string id, std::string name, std::string code, bool active = true) {
    PosCustomer c;
    c.id = std::move(id);
    c.storeId = "MAIN";
    c.name = std::move(name);
    c.customerCode = std::move(code);
    c.isActive = active;
    return c;
}

// Fills the local store with customers the picker must show and some it must not, and points the
// providers at it. The tests then open real dialogs over a visible host window.
class CustomerPickerTest : public test::PosSyncTest {
protected:
    void SetUp() override {
        // The base fixture comes first, since the local store, repository and session used below
        // belong to it.
        PosSyncTest::SetUp();
        PosCustomer green = stored("c-green", "Green Valley Traders", "CUST-001");
        green.phone = "0999 123 456";
        // Amounts are minor units, with the digit separator set where the decimal point would be:
        // 250'00 is 250.00.
        green.prepaidBalanceMinor = 250'00;
        // The billing name and address differ from everything else the customer has, so a search
        // for them shows whether billing details are searched, and a chosen customer shows whether
        // they were loaded.
        green.metadata = JsonObject(Json{{"billing", {{"name", "Kasungu Depot"}, {"address", "Plot 9"}}}});
        PosCustomer alice = stored("c-alice", "Alice Banda", "CUST-002");
        alice.referenceCode = "REF-77";
        alice.debtBalanceMinor = 12'40;
        // The third customer is inactive and may not turn up in any list, though it is stored like
        // the others.
        test::runTask(nelvo::test::localStoresBeside(local).customers->replaceCustomers(
            {green, alice, stored("c-old", "Zed Closed", "CUST-003", false)}, "MAIN"));
        // A customer of another store is stored beside them; the row counts in the tests below
        // would be off by one if it were let in.
        PosCustomer elsewhere = stored("c-other", "Another store's customer", "X");
        elsewhere.storeId = "OTHER";
        test::runTask(
            nelvo::test::localStoresBeside(local).customers->replaceCustomers({elsewhere}, "OTHER"));
        // The overrides are made before any dialog is opened, because the dialog and its services
        // are built from this container.
        container.overrideWithValue(posRepositoryProvider, repository);
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("MAIN"));
        container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>(session));
        host.resize(1000, 800);
        // Child dialogs count as visible only while their window is, so the host has to be shown
        // for the visibility checks to mean anything.
        host.show();
    }

    // The dialog has the host as its parent but belongs to the caller's pointer. It is destroyed
    // at the end of the test body, before the host, and takes itself off the host's children.
    std::unique_ptr<CustomerPickerDialog> open(bool mayCreate) {
        CustomerPickerRequest request{.storeId = "MAIN", .branchId = "CITY", .canCreateCustomers = mayCreate};
        auto dialog = std::make_unique<CustomerPickerDialog>(container, request,
                                                             customerPickerServices(container), &host);
        dialog->show();
        return dialog;
    }

    // Reads the rows from top to bottom, so comparisons check the order as well as the selection.
    static std::vector<std::string> shownIds(const CustomerPickerDialog& dialog) {
        std::vector<std::string> ids;
        for (int row = 0; row < dialog.model().rowCount(); ++row) {
            ids.push_back(dialog.model().entryAt(row)->id);
        }
        return ids;
    }

    QWidget host;
    ProviderContainer container;
};

TEST_F(CustomerPickerTest, SearchesTheFiveFieldsOfTheActiveCustomersByName) {
    test::ScreenshotLook look("en");
    auto dialog = open(false);
    ASSERT_EVENTUALLY(dialog->model().rowCount() > 0);
    // Alice comes before Green although she was stored second: the list is sorted by name.
    EXPECT_EQ(shownIds(*dialog), (std::vector<std::string>{"c-alice", "c-green"}));
    const struct {
        const char* search;
        std::vector<std::string> ids;
    } cases[] = {
        {" GREEN ", {"c-green"}},
        {"ref-77", {"c-alice"}},
        {"123 456", {"c-green"}},
        {"cust-00", {"c-alice", "c-green"}},
        {"kasungu", {}},
        {"plot 9", {}},
        {"zed", {}},
    };
    auto* search = dialog->findChild<QLineEdit*>(QStringLiteral("customerPickerSearch"));
    for (const auto& c : cases) {
        // The list is read right after the text is set, so filtering must happen at once and not
        // after a delay.
        search->setText(QString::fromLatin1(c.search));
        EXPECT_EQ(shownIds(*dialog), c.ids) << c.search;
    }
    // Without the right to create customers the button for it does not exist, rather than being
    // disabled.
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("customerPickerNew")), nullptr);
}

// A search that finds nobody says so in place of the list; clearing it brings every customer
// back; closing the dialog or tapping past the last row chooses nobody.
TEST_F(CustomerPickerTest, ClearingTheSearchShowsEveryoneAndClosingChoosesNobody) {
    auto dialog = open(false);
    ASSERT_EVENTUALLY(dialog->model().rowCount() > 0);
    auto* search = dialog->findChild<QLineEdit*>(QStringLiteral("customerPickerSearch"));
    auto* status = dialog->findChild<QWidget*>(QStringLiteral("customerPickerStatus"));
    auto* list = dialog->findChild<QWidget*>(QStringLiteral("customerPickerList"));
    // The status takes the place of the list: one is shown and the other hidden, and clearing the
    // search has to bring the list back.
    search->setText(QStringLiteral("nobody here"));
    EXPECT_EQ(dialog->model().rowCount(), 0);
    ASSERT_NE(status, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_FALSE(list->isVisible());
    search->clear();
    EXPECT_EQ(shownIds(*dialog), (std::vector<std::string>{"c-alice", "c-green"}));
    EXPECT_TRUE(list->isVisible());
    // There are two rows, so row 5 is past the end; it must be ignored, leaving the dialog open
    // with no choice made.
    dialog->chooseRow(5);
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();
    EXPECT_FALSE(dialog->chosen().has_value());
}

// Row 1 is Green, as the rows are sorted by name. Her second line joins code and phone with a
// dash; Alice has no phone, so hers is the code alone with no dash left over. Each part is
// isolated so that its characters keep their order in right-to-left text.
TEST_F(CustomerPickerTest, ARowGivesTheWholeStoredCustomer) {
    auto dialog = open(false);
    ASSERT_EVENTUALLY(dialog->model().rowCount() == 2);
    EXPECT_EQ(
        dialog->model().data(dialog->model().index(1), CustomerPickerListModel::secondLineRole).toString(),
        leftToRightIsolate(QStringLiteral("CUST-001")) + QStringLiteral(" - ") +
            leftToRightIsolate(QStringLiteral("0999 123 456")));
    EXPECT_EQ(
        dialog->model().data(dialog->model().index(0), CustomerPickerListModel::secondLineRole).toString(),
        leftToRightIsolate(QStringLiteral("CUST-002")));
    dialog->chooseRow(1);
    // The chosen row is read from the store before the dialog accepts, so the result arrives some
    // turns later.
    ASSERT_EVENTUALLY(dialog->result() == QDialog::Accepted);
    ASSERT_TRUE(dialog->chosen());
    EXPECT_EQ(dialog->chosen()->id, "c-green");
    // The address comes from the billing metadata, which shows that the answer is the full stored
    // record and not just what the row displays.
    EXPECT_EQ(dialog->chosen()->billingContact()["address"], "Plot 9");
}

// One saved creation must end both dialogs: the editor closes and the picker accepts with the new
// customer, without a further tap on its row.
TEST_F(CustomerPickerTest, CreatingASavedCustomerClosesBothAndReturnsIt) {
    useLiveSession();
    auto dialog = open(true);
    dialog->findChild<QPushButton*>(QStringLiteral("customerPickerNew"))->click();
    CustomerEditorSheet* editor = nullptr;
    // The editor is looked up below the host and not below the picker, and it may take some turns
    // to appear, so the search is repeated until it is found.
    ASSERT_EVENTUALLY((editor = host.findChild<CustomerEditorSheet*>()) != nullptr);
    editor->findChild<NelvoInputFrame*>(QStringLiteral("customerEditorName"))
        ->editor()
        ->setText(QStringLiteral("Bright Phiri"));
    editor->findChild<QPushButton*>(QStringLiteral("customerEditorSave"))->click();
    ASSERT_EVENTUALLY(dialog->result() == QDialog::Accepted);
    ASSERT_TRUE(dialog->chosen());
    EXPECT_EQ(dialog->chosen()->name, "Bright Phiri");
    EXPECT_FALSE(dialog->chosen()->id.empty());
    // Exactly one request may be sent for one click on Save, and it must name the store the picker
    // was opened for.
    ASSERT_EQ(service.requestsTo("POST", "/customers").size(), 1u);
    EXPECT_EQ(service.requestsTo("POST", "/customers")[0].json()["store_id"], "MAIN");
    // The editor may be hidden first and deleted later; either state counts as closed.
    EXPECT_EVENTUALLY(host.findChild<CustomerEditorSheet*>() == nullptr ||
                      !host.findChild<CustomerEditorSheet*>()->isVisible());
}

// As the sale page opens them: the picker inside the window, the editor over it. The editor must
// stand on top and take the typing, and its saved customer is the picker's answer for the cart.
TEST_F(CustomerPickerTest, TheEditorOpenedFromThePickerInTheWindowIsOnTopAndItsCustomerIsTheAnswer) {
    useLiveSession();
    std::optional<PosCustomer> answer;
    bool answered = false;
    // The lambda captures nothing and takes pointers as parameters: it is a temporary that is gone
    // after this statement, while its coroutine is still waiting. Parameters are copied into the
    // coroutine frame, captures would be left dangling.
    auto picking = [](CustomerPicker pick, std::optional<PosCustomer>* answer,
                      bool* answered) -> QCoro::Task<> {
        CustomerPickerRequest request{.storeId = "MAIN", .branchId = "CITY", .canCreateCustomers = true};
        *answer = co_await pick(std::move(request));
        *answered = true;
    }(customerPickerOver(&host, container), &answer, &answered);
    CustomerPickerDialog* picker = nullptr;
    ASSERT_EVENTUALLY((picker = host.findChild<CustomerPickerDialog*>()) != nullptr && picker->isVisible());
    // Finds the topmost widget of the window at the centre of the target. If another layer covers
    // the target, that layer's widget comes back instead.
    const auto hit = [this](QWidget* target) {
        return host.childAt(target->mapTo(&host, target->rect().center()));
    };
    auto* create = picker->findChild<QPushButton*>(QStringLiteral("customerPickerNew"));
    // QTest delivers a click straight to the widget it is given, even when something lies over it.
    // The check before each click is what shows that a real pointer would have landed there.
    ASSERT_EQ(hit(create), create);
    QTest::mouseClick(create, Qt::LeftButton);
    CustomerEditorSheet* editor = nullptr;
    ASSERT_EVENTUALLY((editor = host.findChild<CustomerEditorSheet*>()) != nullptr && editor->isVisible());
    QLineEdit* name = editor->findChild<NelvoInputFrame*>(QStringLiteral("customerEditorName"))->editor();
    // The checks that keep layers in order run a turn after the editor was made.
    QTest::qWait(30);
    QWidget* landed = hit(name);
    // The point may belong to the input or to some part around it, so anything inside the editor
    // is accepted.
    ASSERT_TRUE(landed && editor->isAncestorOf(landed)) << "the editor is on top of the picker";
    QTest::mouseClick(landed, Qt::LeftButton);
    ASSERT_TRUE(editor->isAncestorOf(QApplication::focusWidget()));
    // The keys go to whatever has the focus and not to the name field directly; the next check
    // then shows that the click really moved the focus there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bright Phiri"));
    EXPECT_EQ(name->text(), QStringLiteral("Bright Phiri"));
    auto* save = editor->findChild<QPushButton*>(QStringLiteral("customerEditorSave"));
    ASSERT_EQ(hit(save), save);
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_EVENTUALLY(answered);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->name, "Bright Phiri");
    EXPECT_FALSE(answer->id.empty());
    // Closing is not enough here: nobody but the flow holds this picker, so it must also be
    // deleted from the host.
    EXPECT_EVENTUALLY(host.findChild<CustomerPickerDialog*>() == nullptr);
}

// The list is transparent, so a row that painted with its base would be no fill at all: black on a
// window of its own without a compositor, with the row's dark text on it.
TEST_F(CustomerPickerTest, RowsAreCardsOnTheThemesSurfaceInBothThemes) {
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        test::ScreenshotLook look("en", mode);
        auto dialog = open(false);
        ASSERT_EVENTUALLY(dialog->model().rowCount() == 2);
        auto* list = dialog->findChild<QListView*>(QStringLiteral("customerPickerList"));
        ASSERT_NE(list, nullptr);
        // The row's rectangle is in viewport coordinates, so the viewport is grabbed and not the
        // whole list, whose frame would shift the pixel.
        const QRect row = list->visualRect(dialog->model().index(0, 0));
        const QImage shown = list->viewport()->grab().toImage();
        // The point lies just inside the card's left edge, 8 across and 30 down, to hit its fill
        // rather than text or border.
        const QColor pixel = shown.pixelColor(row.left() + 8, row.top() + 30);
        const QColor surface = QColor::fromRgba(NelvoTheme::current().colorScheme.surface);
        // An opaque pixel proves that the row painted a fill of its own; on the transparent list a
        // missing one would show up in the alpha.
        EXPECT_EQ(pixel.alpha(), 255) << (mode == ThemeMode::dark ? "dark" : "light");
        // The differences of the three channels are added up and may reach 12, for example 4 in
        // each, which allows for slight blending but not for a different colour.
        EXPECT_LE(std::abs(pixel.red() - surface.red()) + std::abs(pixel.green() - surface.green()) +
                      std::abs(pixel.blue() - surface.blue()),
                  12)
            << pixel.name().toStdString() << " vs " << surface.name().toStdString();
    }
}

TEST_F(CustomerPickerTest, Screenshots) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    for (const char* language : {"en", "ar"}) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            test::ScreenshotLook look(language, mode);
            // The current customer carries the id of a stored row, with its name and code left
            // blank.
            CustomerPickerRequest request{
                .storeId = "MAIN", .current = stored("c-green", "", ""), .canCreateCustomers = true};
            CustomerPickerDialog dialog(container, request, customerPickerServices(container));
            dialog.show();
            // The customers load after the dialog is shown, so the picture has to wait for both
            // rows.
            ASSERT_EVENTUALLY(dialog.model().rowCount() == 2);
            QTest::qWait(50);
            ASSERT_TRUE(dialog.grab().save(QDir(dir).absoluteFilePath(
                QStringLiteral("customer-picker-%1-%2.png")
                    .arg(QString::fromLatin1(language), mode == ThemeMode::dark ? "dark" : "light"))));
        }
    }
}

}  // namespace
}  // namespace nelvo
