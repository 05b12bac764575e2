/*
 * Puts the documents page, detail sheet, editor and receipt dialog through their paces as real
 * widgets, fed by a provider container that is overridden with the fixture's database, repository
 * and a fake service. A typical test stores documents or sales, opens a widget, waits with the
 * EVENTUALLY macros for the asynchronous reads to land, then checks what is shown, stored or
 * pushed. Tests steer the widgets through the fixture's `offline` and `permissions` fields and
 * through the container's filter providers, so those fields have to be set before the providers
 * that read them are first computed. The closing test saves pictures of the widgets in several
 * looks.
 */
#include "documents_service_fixture.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_api_exception.h"

#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "database/tables/document_command_outbox_entries.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/metric_card.h"
#include "features/documents/data/documents_providers.h"
#include "features/documents/presentation/components/document_detail_sheet.h"
#include "features/documents/presentation/components/document_editor_sheet.h"
#include "features/documents/presentation/components/document_receipt_dialog.h"
#include "features/documents/presentation/controllers/documents_actions.h"
#include "features/documents/presentation/controllers/documents_view_providers.h"
#include "features/documents/presentation/pages/document_list_models.h"
#include "features/documents/presentation/pages/documents_page.h"
#include "features/documents/presentation/pages/documents_page_texts.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/printing/presentation/document_preview_page.h"
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "features/sale/data/datasources/pos_sale_rows.h"
#include "features/sale/data/datasources/sale_period_reader.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/controllers/sale_period_providers.h"
#include "features/sale/presentation/widgets/invoice_details_sheet.h"
#include "l10n/localizations_of.h"
#include "platform/preferences_store_provider.h"

#include "eventually.h"
#include "fake_catalog.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace nelvo {
namespace {

using test::runTask;

// Gives the tests one container shared by the widgets they open, plus helpers that store invoices
// and sales directly. Two overrides capture `this` and read the fields below when they are
// computed, so a test changes the field rather than replacing the override.
class DocumentsScreensTest : public test::DocumentsServiceTest {
protected:
    // The base set-up comes first, because the overrides take `database`, `repository` and `local`
    // as they stand at that moment.
    void SetUp() override {
        DocumentsServiceTest::SetUp();
        container.overrideWithValue(appDatabaseProvider, database);
        container.overrideWithValue(documentsRepositoryProvider, repository);
        container.overrideWithValue(documentsLocalDataSourceProvider, local);
        container.overrideWithValue(salePeriodReaderProvider, std::make_shared<SalePeriodReader>(database));
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("store-1"));
        // No branch is active. The documents and sales made in these tests belong to store-1, the
        // active store, so a record for another store would fall outside what the widgets ask for.
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>());
        // A function rather than a value, so that a test can set `offline` in its first line and
        // have it seen when the provider is first read. The field is a plain bool that nothing
        // watches: changing it after that read would need an invalidate.
        container.overrideWith(isOfflineProvider, [this](Ref&) { return offline; });
        // The cast gives the override the interface's pointer type instead of that of the
        // in-memory class. A new store per test keeps preferences from carrying over.
        container.overrideWithValue(
            preferencesStoreProvider,
            std::static_pointer_cast<PreferencesStore>(std::make_shared<InMemoryPreferencesStore>()));
        // The session copies `permissions` at the time it is computed. A test that alters them
        // afterwards must invalidate this provider, as the action bar test does in its loop.
        container.overrideWith(signedInSessionProvider, [this](Ref&) -> std::optional<AppSession> {
            AppSession session;
            session.token = "t";
            session.user.permissionCodes = permissions;
            return session;
        });
    }

    // An invoice of 2 × 50 with nothing paid on it, so a receipt can still be issued. The closing
    // `false` leaves it waiting for the service; the refused-document test passes `true` and has
    // the service's answer thrown at it within the call.
    CommercialDocumentRecord invoiceWithBalance() {
        return runTask(repository->createDocument(
            Json{{"store_id", "store-1"},
                 {"document_type", "invoice"},
                 {"lines", Json::array({{{"description", "Cement"}, {"quantity", 2}, {"unit_price", 50}}})}},
            false));
    }

    // Writes a sale row straight into the table, without going through a checkout. With no
    // `payloadType` the remote payload stays unset, which the page counts as a receipt; with one,
    // the sale counts as that document type. The local id is the sale's identity, so tests use a
    // different letter for each sale they want listed.
    void storeSale(const std::string& localId, std::optional<std::string> payloadType, DateTime soldAt) {
        PosSaleRecord sale;
        sale.localId = localId;
        sale.localSaleNumber = "SALE-" + localId;
        sale.storeId = "store-1";
        sale.soldAt = soldAt;
        sale.grandTotalMinor = 1500;
        sale.cartSnapshot = PosCart::empty("sold-" + localId);
        if (payloadType) {
            sale.remotePayload = JsonObject(Json{{"document_type", *payloadType}});
        }
        // Capturing by reference works because runTask finishes the write before this function
        // returns, while `sale` and `soldAt` still exist.
        runTask(database->serializedWrite(
            [&](SqlConnection& c) { database->posSaleEntries().upsert(c, saleToCompanion(sale, soldAt)); }));
    }

    // Counts receipt commands rather than requests, since one push can carry several commands. A
    // push holding one invoice command and one receipt command adds 1; a push without a command
    // list adds 0.
    int receiptCommandsSent() {
        int count = 0;
        for (const auto& request : service.requestsTo("POST", "/sync/commands/push")) {
            for (const Json& command : request.json().value("commands", Json::array())) {
                count += command.value("command_type", "") == db::kPostReceiptCommand ? 1 : 0;
            }
        }
        return count;
    }

    // The editor of a stored document in a window of the page's size, once its lists are in; none
    // when they never are.
    std::unique_ptr<DocumentEditorSheet> openEditor(const std::string& id) {
        // The editor has two owners: the returned pointer and `editorWindow` as its Qt parent. The
        // caller's pointer goes at the end of the test body, before the fixture's window, and a
        // destroyed child removes itself from its parent, so it is deleted once.
        editorWindow.resize(1100, 800);
        editorWindow.show();
        auto editor =
            std::make_unique<DocumentEditorSheet>(container, runTask(local->readDocument(id)), &editorWindow);
        editor->show();
        // When the wait runs out, the local pointer still holds the editor and deletes it here, so
        // callers must check for null before dereferencing.
        return test::waitUntil([&] { return editor->isReady(); }) ? std::move(editor) : nullptr;
    }

    bool offline = false;
    // Full document rights by default. Tests of narrower rights replace the whole list instead of
    // removing entries from it.
    std::vector<std::string> permissions{"tenant.documents.manage", "tenant.documents.approve",
                                         "tenant.documents.print", "tenant.documents.read"};
    // Declared before `editorWindow`, so it is destroyed after it: widgets hold on to the
    // container and must go first.
    ProviderContainer container;
    QWidget editorWindow;
};

// Guards against double issuing at two levels: a second tryIssue on the same dialog, and a second
// press on the sheet while the first receipt is under way. The proof is the number of receipt
// commands that reached the service.
TEST_F(DocumentsScreensTest, PressingIssueTwiceQuicklySendsOneReceipt) {
    const CommercialDocumentRecord invoice = invoiceWithBalance();
    ASSERT_GT(invoice.remainingBalance, 0);
    QWidget window;
    window.resize(1100, 800);
    window.show();
    DocumentDetailSheet sheet(container, invoice.id, {}, &window);
    sheet.show();
    ASSERT_EVENTUALLY(sheet.actionButton(DocumentAction::receipt) != nullptr);
    // Drops the requests made so far, so the count at the end covers what follows from the presses
    // below.
    service.clearRequests();

    sheet.press(DocumentAction::receipt);
    DocumentReceiptDialog* dialog = nullptr;
    ASSERT_EVENTUALLY((dialog = window.findChild<DocumentReceiptDialog*>()) != nullptr);
    // The test does not run the event loop between these calls, so the second one arrives while
    // the first receipt is still being issued.
    dialog->tryIssue();
    dialog->tryIssue();
    // While the receipt is being issued the bar is disabled, and a press does nothing.
    EXPECT_TRUE(sheet.isBusy());
    EXPECT_FALSE(sheet.actionButton(DocumentAction::receipt)->isEnabled());
    sheet.press(DocumentAction::receipt);
    EXPECT_EVENTUALLY(!sheet.isBusy());
    // Counted after the sheet has stopped being busy. Counting earlier could see no command yet,
    // or miss a second one still on its way.
    EXPECT_EQ(receiptCommandsSent(), 1);
    EXPECT_EVENTUALLY(window.findChildren<DocumentReceiptDialog*>().isEmpty());
}

// Preview on the detail sheet builds the document's own PDF and shows it over the window.
TEST_F(DocumentsScreensTest, PreviewShowsTheDocumentsPdfOverTheWindow) {
    const CommercialDocumentRecord invoice = invoiceWithBalance();
    QWidget window;
    window.resize(1100, 800);
    window.show();
    DocumentDetailSheet sheet(container, invoice.id, {}, &window);
    sheet.show();
    ASSERT_EVENTUALLY(sheet.actionButton(DocumentAction::preview) != nullptr);

    sheet.press(DocumentAction::preview);
    DocumentPreviewPage* preview = nullptr;
    ASSERT_EVENTUALLY((preview = window.findChild<DocumentPreviewPage*>()) != nullptr);
    // The page appears before its PDF has been built, and `bytes()` is empty until then. This wait
    // passes a limit of its own instead of using the default.
    ASSERT_TRUE(test::waitUntil([&] { return preview->controller().bytes().has_value(); }, 20'000));
    EXPECT_TRUE(preview->controller().bytes()->startsWith("%PDF"));
    auto* number = preview->findChild<QLabel*>(QStringLiteral("documentPreviewNumber"));
    ASSERT_NE(number, nullptr);
    // The number shown must be that of the stored invoice, which ties the preview to this document
    // and not merely to some valid PDF.
    EXPECT_EQ(number->text().toStdString(), invoice.documentNumber);
    auto* close = preview->findChild<QAbstractButton*>(QStringLiteral("documentPreviewClose"));
    ASSERT_NE(close, nullptr);
    close->click();
    // The preview may leave the widget tree some time after the click returns, so its absence is
    // waited for.
    EXPECT_EVENTUALLY(window.findChild<DocumentPreviewPage*>() == nullptr);
}

// Finds the first descendant of type W, or null. It goes by type alone: a hidden widget is found
// too, and callers that need a visible one test for that themselves. Returning QWidget* lets every
// instantiation fit the same function pointer in the case table.
template <class W>
QWidget* shownIn(QWidget* window) {
    return window->findChild<W*>();
}

// The first field that would accept typing, or null when there is none. isVisible() also requires
// the field's parents to be shown, so a field on a hidden part of the editor is passed over; one
// merely scrolled out of sight is not.
QLineEdit* visibleLineEdit(QWidget* in) {
    for (QLineEdit* field : in->findChildren<QLineEdit*>()) {
        if (field->isVisible() && field->isEnabled() && !field->isReadOnly()) {
            return field;
        }
    }
    return nullptr;
}

// What a document's sheet opens stands over it: on top where it stands, with the keyboard, and the
// opening sheet has the keyboard back once it closed.
TEST_F(DocumentsScreensTest, WhatADocumentSheetOpensIsOnTopWithTheKeysAndHandsThemBack) {
    const CommercialDocumentRecord invoice = invoiceWithBalance();
    PosSaleRecord sale;
    sale.localId = "a";
    sale.localSaleNumber = "SALE-a";
    sale.storeId = "store-1";
    sale.soldAt = DateTime::now();
    sale.grandTotalMinor = 1500;
    sale.cartSnapshot = PosCart::empty("sold-a");
    // One row per way of opening a second layer: `open` brings up the first sheet, `button` finds
    // what to press on it, and `second` finds what that press opens. The two finders are plain
    // function pointers since they capture nothing; `open`, `button` and `close` are std::function
    // because some rows need captured state.
    struct Case {
        const char* name;
        std::function<void(QWidget* window)> open;
        QWidget* (*first)(QWidget* window);
        std::function<QAbstractButton*(QWidget* first)> button;
        QWidget* (*second)(QWidget* window);
        // Whether the newer one has a field that takes typing.
        bool types;
        std::function<void(QWidget* second)> close;
    };
    const auto detail = [this, id = invoice.id](QWidget* window) {
        // The inner callback is kept by the running sheet and called after this lambda has
        // returned. It therefore copies a pointer to the fixture's container and refers to nothing
        // local.
        ProviderContainer* in = &container;
        // Starts the sheet's task without waiting for it, so the loop below can go on driving the
        // window while the sheet is open.
        startGuarded(window,
                     showDocumentDetailSheet(window, container, id,
                                             [in](QWidget* context, CommercialDocumentRecord record) {
                                                 return showDocumentEditorSheet(context, *in,
                                                                                std::move(record));
                                             }),
                     {}, {}, "test document detail");
    };
    // Builds a button finder for one action. The static_cast holds only for rows whose first sheet
    // is a DocumentDetailSheet; the sale's row looks its button up by object name instead.
    const auto action = [](DocumentAction wanted) {
        return [wanted](QWidget* first) -> QAbstractButton* {
            return static_cast<DocumentDetailSheet*>(first)->actionButton(wanted);
        };
    };
    // Escape goes to whichever widget has the focus, as a real key press would, so it closes the
    // editor only if the focus is somewhere inside it.
    const auto escape = [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); };
    const auto closePreview = [](QWidget* preview) {
        preview->findChild<QAbstractButton*>(QStringLiteral("documentPreviewClose"))->click();
    };
    const Case cases[] = {
        {"the document's Edit", detail, &shownIn<DocumentDetailSheet>, action(DocumentAction::edit),
         &shownIn<DocumentEditorSheet>, true, escape},
        {"the document's Preview", detail, &shownIn<DocumentDetailSheet>, action(DocumentAction::preview),
         &shownIn<DocumentPreviewPage>, false, closePreview},
        {"the sale's Preview",
         [this, sale](QWidget* window) {
             // The task's result type is spelled out as bool here, and `sale` is copied into the
             // row so it does not depend on the local variable.
             startGuarded<bool>(window, showInvoiceDetailsSheet(window, container, sale, std::nullopt), {},
                                {}, "test sale detail");
         },
         &shownIn<InvoiceDetailsSheet>,
         [](QWidget* first) { return first->findChild<QAbstractButton*>(QStringLiteral("invoicePreview")); },
         &shownIn<DocumentPreviewPage>, false, closePreview},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window per row, so a sheet left over from a failed row cannot be found by the next
        // one.
        QWidget window;
        window.resize(1100, 800);
        window.show();
        // Focus and stacking mean little for a window that is not yet on screen, so nothing is
        // opened before it is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        c.open(&window);
        // Sheets can be deleted when they close. A QPointer turns null at that point, where a raw
        // pointer would dangle in the checks after `close`.
        QPointer<QWidget> first;
        QAbstractButton* button = nullptr;
        // The button is looked up again on each poll, because the sheet builds its bar after its
        // record has loaded. The order matters: `button` is called only once `first` is not null.
        ASSERT_EVENTUALLY((first = c.first(&window)) && (button = c.button(first)) && button->isEnabled());
        button->click();
        QPointer<QWidget> second;
        ASSERT_EVENTUALLY((second = c.second(&window)) && second->isVisible());
        // Past the opening transition, and the checks that keep the layers in order a turn later.
        QTest::qWait(300);
        // childAt returns the deepest widget at a point of the window, so at the middle of the
        // newer layer it is usually one of that layer's descendants. If the older sheet lay on
        // top, the hit would be a widget outside `second` and the check would fail.
        QWidget* hit = window.childAt(second->mapTo(&window, second->rect().center()));
        EXPECT_TRUE(hit && (hit == second || second->isAncestorOf(hit))) << "the newer one is on top";
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused && (focused == second || second->isAncestorOf(focused))) << "and has the keys";
        if (c.types) {
            // A click on one of its fields lands there, and what is typed next goes in.
            QLineEdit* field = nullptr;
            ASSERT_EVENTUALLY((field = visibleLineEdit(second)) != nullptr);
            QTest::mouseClick(field, Qt::LeftButton);
            field->clear();
            // Sent to the focused widget and not to `field`, so the text arrives in the field only
            // if the click really moved the focus there. The field was cleared first so that an
            // exact "abc" can be expected.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
            EXPECT_EQ(field->text(), QStringLiteral("abc"));
        }
        c.close(second);
        // Closing may hide the layer or delete it; either counts. The null test has to come before
        // isVisible().
        ASSERT_EVENTUALLY(!second || !second->isVisible());
        // Closing the newer layer must leave the opener alive; the lines below dereference it.
        ASSERT_TRUE(first);
        focused = QApplication::focusWidget();
        EXPECT_TRUE(focused && first->isAncestorOf(focused)) << "the opening sheet has the keys back";
        // Both kinds of opening sheet are dialogs, so rejecting works for every row. The sheet is
        // gone before the window that contains it is destroyed.
        static_cast<QDialog*>(first.data())->reject();
        EXPECT_EVENTUALLY(!c.first(&window));
    }
}

// An offline save counts as a success for the user: the editor closes as accepted, a notification
// says the change is queued, and the command stays in the outbox with nothing pushed.
TEST_F(DocumentsScreensTest, SavingOfflineClosesTheEditorWithQueuedForSync) {
    offline = true;
    NotificationQueueController queue;
    NotificationService::attach(&queue);
    QWidget window;
    window.resize(1100, 800);
    window.show();
    DocumentEditorSheet editor(container, std::nullopt, &window);
    editor.show();
    ASSERT_EVENTUALLY(editor.isReady());
    // A new editor already has a line at index 0 to fill. The texts are the description, the
    // quantity and the unit price.
    editor.setLineTexts(0, QStringLiteral("Cement"), QStringLiteral("2"), QStringLiteral("50"));
    service.clearRequests();
    runTask(editor.submit());
    // Detached before the checks, because a failing ASSERT returns from the test at once and the
    // service must not keep a pointer to this local queue.
    NotificationService::attach(nullptr);
    EXPECT_EQ(editor.result(), int(QDialog::Accepted));
    EXPECT_FALSE(editor.isVisible());
    ASSERT_FALSE(queue.entries().isEmpty());
    EXPECT_EQ(queue.entries().back().title, QStringLiteral("Queued for sync"));
    EXPECT_TRUE(service.requestsTo("POST", "/sync/commands/push").empty()) << "nothing is pushed offline";
    // The command's stored status shows that the invoice was kept for later, not just reported as
    // queued.
    EXPECT_EQ(commandStatus("create_invoice"), "queued");
}

// Covers three kinds of input with a balance of 80: "0" and a lone "-" give no answer, while an
// empty field means the whole balance, so the answer is 80 paid in cash.
TEST_F(DocumentsScreensTest, TheReceiptDialogRefusesAnAmountOfNothing) {
    QWidget host;
    DocumentReceiptDialog dialog(80, &host);
    auto* editor = dialog.amountField()->editor();
    for (const QString& text : {QStringLiteral("0"), QStringLiteral("-")}) {
        editor->setText(text);
        // QLineEdit emits textEdited for a user's typing and not for setText, so the test emits it
        // by hand to make the field take the text as typed.
        emit editor->textEdited(text);
        EXPECT_FALSE(dialog.answer()) << text.toStdString();
    }
    editor->setText(QString());
    emit editor->textEdited(QString());
    ASSERT_TRUE(dialog.answer());
    EXPECT_EQ(dialog.answer()->amount, 80);
    EXPECT_EQ(dialog.answer()->method, "cash");
}

// Compares the exact list of actions, order included, for three sets of rights: reading alone
// gives none, approving gives confirm and cancel, and managing sales gives five. Preview is in
// none of the lists, and none of the sets holds the print right.
TEST_F(DocumentsScreensTest, TheActionBarFollowsTheUsersRights) {
    // The document type is left out on purpose: the header line checked below still has to start
    // with "Invoice".
    const CommercialDocumentRecord invoice = runTask(repository->createDocument(
        Json{{"store_id", "store-1"}, {"lines", Json::array({{{"quantity", 1}, {"unit_price", 9}}})}},
        false));
    struct Case {
        std::vector<std::string> permissions;
        std::vector<DocumentAction> shown;
    };
    const std::vector<Case> cases{
        {{"tenant.documents.read"}, {}},
        {{"tenant.documents.approve"}, {DocumentAction::confirm, DocumentAction::cancel}},
        {{"tenant.sales.manage"},
         {DocumentAction::edit, DocumentAction::confirm, DocumentAction::convert, DocumentAction::receipt,
          DocumentAction::cancel}},
    };
    for (const Case& c : cases) {
        permissions = c.permissions;
        // Assigning `permissions` alone does not reach a session already computed. The invalidate
        // makes the next read build a new one, and it comes before the sheet that reads it.
        container.invalidate(signedInSessionProvider);
        DocumentDetailSheet sheet(container, invoice.id, {});
        ASSERT_EVENTUALLY(sheet.record().has_value());
        EXPECT_EQ(sheet.shownActions(), c.shown) << c.permissions.front();
        EXPECT_TRUE(sheet.headerLine().startsWith(QStringLiteral("Invoice")))
            << sheet.headerLine().toStdString();
        EXPECT_TRUE(sheet.findChild<QLabel*>(QStringLiteral("documentDetailPendingNotice")))
            << "a LOCAL- number waits for the service";
    }
}

// Follows one page through its whole cycle: first load, a sale added behind its back, a type
// filter, opening a sale, a search without matches, and clearing the filters. Later steps depend
// on the sales and filters left by earlier ones.
TEST_F(DocumentsScreensTest, ThePageListsDocumentsBesideSalesAndSearchesBoth) {
    invoiceWithBalance();
    const DateTime now = DateTime::now();
    // Offsets are in microseconds: 3'600'000'000 is one hour, so sale a is an hour old and sale b
    // two.
    storeSale("a", std::string("proforma_invoice"), now.addMicroseconds(-3'600'000'000));
    storeSale("b", std::nullopt, now.addMicroseconds(-7'200'000'000));
    DocumentsPage page(&container);
    page.resize(1280, 900);
    page.show();
    EXPECT_FALSE(page.isReady()) << "the data is read after the first frame";
    EXPECT_EQ(page.results(), DocumentsPage::Results::loading);
    // Documents, sales and summary arrive separately, so the wait covers all three. The total of 3
    // is the invoice plus the two sales.
    ASSERT_EVENTUALLY(page.results() == DocumentsPage::Results::lists && page.salesModel()->rowCount() == 2 &&
                      page.combinedSummary().has_value() && page.combinedSummary()->documentsTotal == 3);
    EXPECT_EQ(page.documentsModel()->rowCount(), 1);
    EXPECT_EQ(page.combinedSummary()->proformasTotal, 1);
    // Sale b, stored without a type, is the one counted as a receipt; sale a is the proforma.
    EXPECT_EQ(page.combinedSummary()->receiptsIssued, 1);
    // Two sales this week against none the week before are shown as 100%.
    EXPECT_EQ(page.metricCards()[0]->trend(), (MetricTrend{QStringLiteral("100%"), true}));
    EXPECT_EQ(page.gridColumns(), 3);
    // Two sales of the week before: two this week against two, so the trend is drawn again.
    storeSale("c", std::nullopt, now.addMicroseconds(-8LL * 24 * 3'600'000'000));
    storeSale("d", std::nullopt, now.addMicroseconds(-9LL * 24 * 3'600'000'000));
    EXPECT_EVENTUALLY(page.metricCards()[0]->trend() == (MetricTrend{QStringLiteral("0%"), true}));

    container.notifier(documentTypeFilterProvider)->set(std::optional<std::string>("proforma_invoice"));
    // An empty document list could also be one that is still loading, so the wait asks for the
    // loading to have ended as well.
    ASSERT_EVENTUALLY(page.salesModel()->rowCount() == 1 && page.documentsModel()->rowCount() == 0 &&
                      !page.documentsModel()->isLoading());
    EXPECT_EQ(saleDocumentType(page.salesModel()->sale(0)), "proforma_invoice");
    EXPECT_FALSE(page.documentsList()->isVisible());
    // The sale opens in the sale details as the type it was sold as.
    emit page.salesList()->clicked(page.salesList()->model()->index(0, 0));
    InvoiceDetailsSheet* details = nullptr;
    ASSERT_EVENTUALLY((details = page.findChild<InvoiceDetailsSheet*>()) != nullptr);
    ASSERT_EVENTUALLY(details->findChild<QLabel*>(QStringLiteral("invoiceTypeBadge")) != nullptr);
    EXPECT_EQ(details->findChild<QLabel*>(QStringLiteral("invoiceTypeBadge"))->text(),
              QStringLiteral("Proforma invoice"));
    details->reject();
    EXPECT_EVENTUALLY(page.findChild<InvoiceDetailsSheet*>() == nullptr);

    container.notifier(documentTypeFilterProvider)->set(std::nullopt);
    page.searchField()->editor()->setText(QStringLiteral("nothing-matches"));
    emit page.searchField()->editor()->textEdited(QStringLiteral("nothing-matches"));
    // The provider takes the text at once, while the lists catch up later; hence a plain check
    // here and a wait on the next line.
    EXPECT_EQ(container.read(documentSearchProvider), "nothing-matches");
    ASSERT_EVENTUALLY(page.results() == DocumentsPage::Results::empty);
    EXPECT_EQ(page.emptyText()->text(), QStringLiteral("No documents match your filters."));
    // Clearing has to reset both the provider and the text in the field. If one were missed, the
    // page would filter by something the user does not see, or show a search that is not applied.
    page.clearFilters();
    EXPECT_EQ(container.read(documentSearchProvider), "");
    EXPECT_TRUE(page.searchField()->editor()->text().isEmpty());
    ASSERT_EVENTUALLY(page.results() == DocumentsPage::Results::lists);
}

// A failed re-read must not empty a list that was already shown: the model reports the error but
// keeps its two rows, and the page stays on its lists instead of switching to the error state.
TEST_F(DocumentsScreensTest, ASalesReadThatFailsAfterLoadingKeepsTheLastSales) {
    const DateTime now = DateTime::now();
    storeSale("a", std::nullopt, now.addMicroseconds(-3'600'000'000));
    storeSale("b", std::nullopt, now.addMicroseconds(-7'200'000'000));
    DocumentsPage page(&container);
    page.resize(1280, 900);
    page.show();
    // The first read has to succeed before the table is altered, otherwise there would be no last
    // sales to keep.
    ASSERT_EVENTUALLY(page.results() == DocumentsPage::Results::lists && page.salesModel()->rowCount() == 2);
    // The next read of the sales fails: the table it reads has lost its columns.
    runTask(database->serializedWrite([](SqlConnection& c) {
        // The table is replaced under the same name, so the next read finds a table but not the
        // columns it needs. Going through serializedWrite, as storeSale does, is what leads the
        // open page to read again.
        c.exec("ALTER TABLE pos_sale_entries RENAME TO pos_sale_entries_gone");
        c.exec("CREATE TABLE pos_sale_entries (local_id TEXT PRIMARY KEY)");
        c.exec("INSERT INTO pos_sale_entries (local_id) VALUES ('broken')");
    }));
    ASSERT_EVENTUALLY(page.salesModel()->sales()->error() != nullptr);
    EXPECT_EQ(page.salesModel()->rowCount(), 2);
    EXPECT_EQ(page.results(), DocumentsPage::Results::lists);
    EXPECT_TRUE(page.salesList()->isVisibleTo(&page));
}

// The right to manage products gives no view of documents. The sentence is expected right after
// show(), without a wait, so it must not depend on any data being read.
TEST_F(DocumentsScreensTest, AUserWhoMayNotViewSeesOnlyTheSentence) {
    permissions = {"tenant.products.manage"};
    DocumentsPage page(&container);
    page.show();
    EXPECT_TRUE(page.accessText()->isVisible());
    EXPECT_EQ(page.accessText()->text(),
              QStringLiteral("You do not have permission to view commercial documents."));
}

TEST_F(DocumentsScreensTest, AViewerGetsNoNewDocumentButton) {
    permissions = {"tenant.documents.read"};
    DocumentsPage page(&container);
    // 841 is the narrowest width tried that still has a labelled header; one pixel less, at 840,
    // the labels go. The pair pins the boundary, so changing the breakpoint means changing both
    // numbers.
    page.resize(841, 700);
    page.show();
    EXPECT_FALSE(page.newButton()->isVisible());
    EXPECT_TRUE(page.headerLabelled());
    page.resize(840, 700);
    EXPECT_EVENTUALLY(!page.headerLabelled());
}

// The two documents exist only on the service at first. Opening the page must fetch them by
// itself, without its refresh state being left on, and store them: the count at the end is taken
// from the local database.
TEST_F(DocumentsScreensTest, AFreshDeviceListsTheServicesDocumentsWithoutARefresh) {
    addServiceDocument(Json{{"id", "srv-1"},
                            {"store_id", "store-1"},
                            {"document_type", "invoice"},
                            {"document_number", "INV-0101"},
                            {"status", "sent"}});
    addServiceDocument(Json{{"id", "srv-2"},
                            {"store_id", "store-1"},
                            {"document_type", "quotation"},
                            {"document_number", "QT-0102"},
                            {"status", "draft"}});
    DocumentsPage page(&container);
    page.resize(1280, 900);
    page.show();
    ASSERT_EVENTUALLY(page.results() == DocumentsPage::Results::lists &&
                      page.documentsModel()->rowCount() == 2);
    EXPECT_FALSE(page.isRefreshing());
    EXPECT_EQ(runTask(local->countDocuments(DocumentListQuery{.storeId = "store-1"})), 2);
}

TEST_F(DocumentsScreensTest, WithTheServiceDownAnEmptyDeviceShowsTheErrorAndItsRetryBringsTheDocuments) {
    // Scripted answers are used before the fake service's normal ones, so up to four reads of the
    // documents fail with 503, leaving room for a read that is tried more than once.
    for (int attempt = 0; attempt < 4; ++attempt) {
        service.script("GET", "/documents", test::FakeResponse::json(503, Json{{"message", "Down."}}));
    }
    addServiceDocument(Json{{"id", "srv-1"}, {"store_id", "store-1"}, {"document_number", "INV-0101"}});
    DocumentsPage page(&container);
    page.resize(1280, 900);
    page.show();
    ASSERT_EVENTUALLY(page.results() == DocumentsPage::Results::error);
    // Scripts that were not used up would make the retry fail as well, so they are removed first.
    // From here the service answers with srv-1.
    service.clearScripts();
    ASSERT_NE(page.findChild<NelvoButton*>(QStringLiteral("documentsRetry")), nullptr);
    // The button is checked for its presence, and the refresh is then called directly so the test
    // can wait for its task to finish.
    runTask(page.refresh());
    EXPECT_EVENTUALLY(page.results() == DocumentsPage::Results::lists &&
                      page.documentsModel()->rowCount() == 1);
}

TEST_F(DocumentsScreensTest, TheSummaryAndTheSalesFollowTheSearch) {
    runTask(repository->createDocument(Json{{"store_id", "store-1"},
                                            {"document_type", "invoice"},
                                            {"title", "Roofing"},
                                            {"lines", Json::array({{{"quantity", 1}, {"unit_price", 9}}})}},
                                       false));
    runTask(repository->createDocument(Json{{"store_id", "store-1"},
                                            {"document_type", "quotation"},
                                            {"title", "Fencing"},
                                            {"lines", Json::array({{{"quantity", 1}, {"unit_price", 9}}})}},
                                       false));
    storeSale("a", std::nullopt, DateTime::now().addMicroseconds(-3'600'000'000));
    DocumentsPage page(&container);
    page.resize(1280, 900);
    page.show();
    // One invoice, one quotation and one sale make 3.
    ASSERT_EVENTUALLY(page.combinedSummary() && page.combinedSummary()->documentsTotal == 3);
    container.notifier(documentSearchProvider)->set(std::string("roof"));
    // "roof" matches Roofing and drops Fencing, so no quotation is left. The total of 2 is Roofing
    // plus the sale.
    EXPECT_EVENTUALLY(page.combinedSummary() && page.combinedSummary()->documentsTotal == 2 &&
                      page.combinedSummary()->quotationsTotal == 0 &&
                      page.metricCards()[3]->trend() == std::nullopt);
    // A sale is found by its sync status too.
    container.notifier(documentSearchProvider)->set(std::string("pending_sync"));
    EXPECT_EVENTUALLY(page.salesModel()->rowCount() == 1);
}

// Typed quickly, a search is counted once the typing pauses: the counts shown meanwhile are the
// last ones counted, and the ones that follow are those of the text the field holds at the end,
// whatever was typed on the way; clearing the search counts everything again.
TEST_F(DocumentsScreensTest, TheSummaryOfAQuicklyTypedSearchIsThatOfItsLastText) {
    // One invoice and two quotations. The titles share letters on purpose, so the texts typed on
    // the way match different numbers of documents.
    for (const char* title : {"Roofing", "Fencing", "Fence posts"}) {
        runTask(repository->createDocument(
            Json{{"store_id", "store-1"},
                 {"document_type", std::string(title) == "Roofing" ? "invoice" : "quotation"},
                 {"title", title},
                 {"lines", Json::array({{{"quantity", 1}, {"unit_price", 9}}})}},
            false));
    }
    DocumentsPage page(&container);
    page.resize(1280, 900);
    page.show();
    ASSERT_EVENTUALLY(page.combinedSummary() && page.combinedSummary()->documentsTotal == 3);
    // The loop sets the texts without running the event loop, so no new count can arrive
    // meanwhile. The old summary must stay in place at 3 rather than turn empty.
    for (const char* typed : {"r", "ro", "roof", "f", "fence p"}) {
        container.notifier(documentSearchProvider)->set(std::string(typed));
        ASSERT_TRUE(page.combinedSummary());
        EXPECT_EQ(page.combinedSummary()->documentsTotal, 3) << typed;
    }
    // "fence p" matches Fence posts but not Fencing, which has no "fence" in it: one document, a
    // quotation. A late count for "f" or "roof" would show another total.
    EXPECT_EVENTUALLY(page.combinedSummary()->documentsTotal == 1 &&
                      page.combinedSummary()->quotationsTotal == 1);
    EXPECT_EVENTUALLY(page.documentsModel()->rowCount() == 1);
    container.notifier(documentSearchProvider)->set(std::string());
    EXPECT_EVENTUALLY(page.combinedSummary()->documentsTotal == 3 &&
                      page.combinedSummary()->quotationsTotal == 2);
}

TEST_F(DocumentsScreensTest, ARefusedDocumentSaysWhyOnItsCardAndSheetAndCanBeDiscarded) {
    // Passing `true` sends the document within the call. The service refuses "friday" as a due
    // date and the call throws, yet the document stays stored on the device with the refusal on
    // it, which the rest of the test relies on.
    EXPECT_THROW(
        runTask(repository->createDocument(
            Json{{"store_id", "store-1"},
                 {"document_type", "invoice"},
                 {"due_date", "friday"},
                 {"lines", Json::array({{{"description", "Cement"}, {"quantity", 2}, {"unit_price", 5}}})}},
            true)),
        NelvoApiException);
    // The call threw and so returned no record to take the id from. The fixture's ids are
    // predictable, and this is the one the refused document was given.
    const std::string id = "abcdef01-4000-8000-000000000000";
    const CommercialDocumentRecord refused = *runTask(local->readDocument(id));
    const QString reason = QStringLiteral("The due date must be a date in the form YYYY-MM-DD.");

    DocumentsPage page(&container);
    page.resize(1280, 900);
    page.show();
    ASSERT_EVENTUALLY(page.documentsModel()->rowCount() == 1);
    const AppLocalizations& t = localizationsOf(&page);
    // The card's content is computed from the record alone, so it can be checked without reaching
    // into the list's painted rows.
    const DocumentCardContent card = documentCardContent(t, FormatContext{}, refused);
    QStringList chips;
    for (const DocumentCardChip& chip : card.chips) {
        chips << chip.label;
    }
    EXPECT_TRUE(chips.contains(QStringLiteral("Sync failed"))) << chips.join(u',').toStdString();
    EXPECT_FALSE(chips.contains(QStringLiteral("Pending sync")));
    EXPECT_EQ(card.lines.back(), QStringLiteral("The service refused the last change: ") + reason);

    NotificationQueueController queue;
    NotificationService::attach(&queue);
    QWidget window;
    window.resize(1100, 800);
    window.show();
    DocumentDetailSheet sheet(container, id, {}, &window);
    sheet.show();
    ASSERT_EVENTUALLY(sheet.record().has_value() && sheet.discardButton() != nullptr);
    auto* shownReason = sheet.findChild<QLabel*>(QStringLiteral("documentDetailRefusedReason"));
    ASSERT_NE(shownReason, nullptr);
    EXPECT_TRUE(shownReason->text().endsWith(reason));
    // Refused and pending exclude each other on the sheet, as they do among the card's chips
    // above.
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("documentDetailPendingNotice")), nullptr);
    // The user has every document right here, so it is the refusal that takes away confirm,
    // convert, receipt and cancel. Editing remains as the way to mend the document.
    EXPECT_EQ(sheet.shownActions(),
              (std::vector<DocumentAction>{DocumentAction::edit, DocumentAction::preview}));

    // The task starts at once and then waits for the user's confirmation. It is held here so the
    // test can click the button first; running it to its end straight away would wait for a click
    // that never comes.
    QCoro::Task<void> discarding = sheet.discardRefusedChange();
    QAbstractButton* confirm = nullptr;
    ASSERT_EVENTUALLY(
        (confirm = window.findChild<QAbstractButton*>(QStringLiteral("documentDiscardConfirm"))) != nullptr);
    confirm->click();
    runTask(std::move(discarding));
    EXPECT_FALSE(sheet.isVisible());
    NotificationService::attach(nullptr);
    // Discarding a refused new document removes it from the device altogether, and the page that
    // is still open drops its card without being refreshed.
    EXPECT_FALSE(runTask(local->readDocument(id)));
    EXPECT_EVENTUALLY(page.documentsModel()->rowCount() == 0);
}

// The editor stays open over a refused new document; mending it and saving again sends that same
// document, never a second one.
TEST_F(DocumentsScreensTest, SavingAgainAfterTheServiceRefusedANewDocumentSendsThatDocument) {
    QWidget window;
    window.resize(1100, 800);
    window.show();
    DocumentEditorSheet editor(container, std::nullopt, &window);
    editor.show();
    ASSERT_EVENTUALLY(editor.isReady());
    editor.setLineTexts(0, QStringLiteral("Cement"), QStringLiteral("2"), QStringLiteral("50"));
    // The editor lets this text through, and the refusal comes from the service. submit() finishes
    // without throwing: the sheet stays visible and is not accepted.
    editor.dueDateField()->setText(QStringLiteral("friday"));
    runTask(editor.submit());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_NE(editor.result(), int(QDialog::Accepted));

    editor.dueDateField()->setText(QStringLiteral("2026-12-31"));
    runTask(editor.submit());
    EXPECT_EQ(editor.result(), int(QDialog::Accepted));
    const std::vector<CommercialDocumentRecord> stored =
        runTask(local->readDocuments(DocumentListQuery{.storeId = "store-1"}));
    // One record on the device and one on the service: the second save reused the first one's
    // document. Had it created another, either count could be 2.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored.front().dueDate.has_value());
    EXPECT_FALSE(isDocumentPendingSync(stored.front()));
    const Json& records = serviceRecords();
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const Json& record) { return record.value("store_id", "") == "store-1"; }),
              1);
}

TEST_F(DocumentsScreensTest, TheEditorSendsAnotherProductsDetailsAndFillsPartiesFromTheCustomer) {
    // Offline, the update stays in the outbox, where its payload can be read back at the end of
    // the test.
    offline = true;
    // The same catalogue on the service and on the device, whichever the editor's refresh reads.
    test::seedFakeCatalog(service, "store-1", 2);
    // The billing details have a name of their own, the shipping details only an address. That
    // difference decides which name ends up in each block below.
    const Json customer{{"id", "cust-1"},
                        {"store_id", "store-1"},
                        {"name", "Tiwonge Phiri"},
                        {"phone", "0999"},
                        {"is_active", true},
                        {"metadata",
                         {{"billing", {{"name", "Phiri Traders"}, {"address", "Box 12, Lilongwe"}}},
                          {"shipping", {{"address", "Plot 9, Area 47"}}}}}};
    test::fakeCatalog(service)["customers"].push_back(customer);
    const auto posLocal = container.read(posLocalDataSourceProvider);
    for (const Json& product : test::fakeCatalog(service)["products"]) {
        runTask(posLocal->upsertProduct(PosProduct::fromApi(product)));
    }
    runTask(posLocal->upsertCustomer(PosCustomer::fromApi(customer)));
    // The line starts with the id, SKU and barcode of prod-0, so that leftovers would be noticed
    // after the switch to prod-1.
    const CommercialDocumentRecord invoice =
        runTask(repository->createDocument(Json{{"store_id", "store-1"},
                                                {"document_type", "invoice"},
                                                {"lines", Json::array({{{"store_product_id", "prod-0"},
                                                                        {"sku", "SKU-0"},
                                                                        {"barcode", "6001000000000"},
                                                                        {"description", "Old product"},
                                                                        {"quantity", 2},
                                                                        {"unit_price", 5}}})}},
                                           false));
    std::unique_ptr<DocumentEditorSheet> editing = openEditor(invoice.id);
    ASSERT_TRUE(editing);
    DocumentEditorSheet& editor = *editing;
    auto* quantity = editor.findChild<FormattedNumberField*>(QStringLiteral("documentEditorLineQuantity"));
    ASSERT_NE(quantity, nullptr);
    EXPECT_EQ(quantity->decimalPlaces(), 2);

    // Fields are filled after the pick, so the address is waited for first. Index 0 is the name
    // and 3 the address: billing takes "Phiri Traders" from its own details, while shipping,
    // without a name, falls back to the customer's "Tiwonge Phiri".
    editor.pickCustomer("cust-1");
    ASSERT_EVENTUALLY(editor.billingFields()[3]->text() == QStringLiteral("Box 12, Lilongwe"));
    EXPECT_EQ(editor.billingFields()[0]->text(), QStringLiteral("Phiri Traders"));
    EXPECT_EQ(editor.shippingFields()[0]->text(), QStringLiteral("Tiwonge Phiri"));
    EXPECT_EQ(editor.shippingFields()[3]->text(), QStringLiteral("Plot 9, Area 47"));

    editor.pickLineProduct(0, std::string("prod-1"));
    runTask(editor.submit());
    // Copied into a Json value because the parsed payload is a temporary that ends with this
    // statement; a pointer into it would dangle.
    const Json line = Json::parse(queryValue<std::string>(
        "SELECT payload_json FROM document_command_outbox_entries WHERE command_type = ?",
        std::string("update_document")))["lines"][0];
    // All three must come from prod-1. A new id with the old SKU or barcode would describe two
    // products on one line.
    EXPECT_EQ(line.value("store_product_id", ""), "prod-1");
    EXPECT_EQ(line.value("sku", ""), "SKU-1");
    EXPECT_EQ(line.value("barcode", ""), "6001000000001");
}

TEST_F(DocumentsScreensTest, EditingStartsAtTheDocumentsCustomerAndAProductIsTaxedByItsStoresProfile) {
    offline = true;
    test::seedFakeCatalog(service, "store-1", 2);
    // The product names its profile by id only: the store's profiles give its rate.
    test::fakeCatalog(service)["products"][1]["tax_profile_id"] = "tax-vat";
    // Overridden before the editor is opened, so its first read gets this profile. The lambda
    // captures nothing, so the coroutine does not depend on the lambda object staying alive.
    container.overrideWith(taxProfilesProvider, [](Ref&) -> QCoro::Task<std::vector<PosTaxProfile>> {
        PosTaxProfile vat;
        vat.id = "tax-vat";
        vat.storeId = "store-1";
        vat.code = "VAT";
        vat.name = "VAT";
        vat.rate = 16.5;
        co_return std::vector<PosTaxProfile>{vat};
    });
    const Json customer{
        {"id", "cust-1"}, {"store_id", "store-1"}, {"name", "Tiwonge Phiri"}, {"is_active", true}};
    test::fakeCatalog(service)["customers"].push_back(customer);
    const auto posLocal = container.read(posLocalDataSourceProvider);
    for (const Json& product : test::fakeCatalog(service)["products"]) {
        runTask(posLocal->upsertProduct(PosProduct::fromApi(product)));
    }
    runTask(posLocal->upsertCustomer(PosCustomer::fromApi(customer)));
    const CommercialDocumentRecord invoice = runTask(repository->createDocument(
        Json{{"store_id", "store-1"},
             {"document_type", "invoice"},
             {"customer_id", "cust-1"},
             {"lines", Json::array({{{"description", "Old product"}, {"quantity", 3}, {"unit_price", 5}}})}},
        false));
    std::unique_ptr<DocumentEditorSheet> editing = openEditor(invoice.id);
    ASSERT_TRUE(editing);
    DocumentEditorSheet& editor = *editing;
    auto* selector = editor.findChild<QComboBox*>(QStringLiteral("documentEditorCustomer"));
    ASSERT_NE(selector, nullptr);
    // The stored customer must already be selected once the editor is ready, without a pick;
    // otherwise saving an unrelated change could drop the customer.
    EXPECT_EQ(selector->currentData().toString(), QStringLiteral("cust-1"));
    EXPECT_EQ(selector->currentText(), QStringLiteral("Tiwonge Phiri"));

    editor.pickLineProduct(0, std::string("prod-1"));
    runTask(editor.submit());
    const Json payload = Json::parse(queryValue<std::string>(
        "SELECT payload_json FROM document_command_outbox_entries WHERE command_type = ?",
        std::string("update_document")));
    EXPECT_EQ(payload.value("customer_id", ""), "cust-1");
    // The payload carries the rate next to the profile's id: 16.5 found by looking up "tax-vat",
    // as the product itself names no rate.
    EXPECT_EQ(payload["lines"][0].value("tax_profile_id", ""), "tax-vat");
    EXPECT_EQ(payload["lines"][0].value("tax_rate", 0.0), 16.5);
    const CommercialDocumentRecord saved = *runTask(local->readDocument(invoice.id));
    // Nothing has reached the service while offline, so this tax was worked out on the device.
    EXPECT_GT(saved.taxTotal, 0.0);
}

// Built without a parent, the editor is its own window and its width can be set freely. At 960 the
// third holder is 320 wide; at 420 the row falls below 480 and the holders checked are as wide as
// the row.
TEST_F(DocumentsScreensTest, BelowFourHundredEightyPixelsTheEditorsHeaderFieldsTakeTheWholeWidth) {
    DocumentEditorSheet editor(container, std::nullopt);
    editor.resize(960, 800);
    editor.show();
    ASSERT_EVENTUALLY(editor.isReady());
    EXPECT_EVENTUALLY(editor.headerFieldHolders()[2]->width() == 320);
    editor.resize(420, 800);
    EXPECT_EVENTUALLY(editor.headerRow()->width() < 480 &&
                      editor.headerFieldHolders()[0]->width() == editor.headerRow()->width() &&
                      editor.headerFieldHolders()[2]->width() == editor.headerRow()->width());
}

// Saves pictures and checks little else: a step fails when the data does not arrive or a file
// cannot be written.
TEST_F(DocumentsScreensTest, Screenshots) {
    const CommercialDocumentRecord invoice = invoiceWithBalance();
    runTask(repository->createDocument(
        Json{{"store_id", "store-1"},
             {"document_type", "quotation"},
             {"title", "Roofing sheets"},
             {"lines",
              Json::array({{{"description", "Iron sheet 3m"}, {"quantity", 12}, {"unit_price", 18.5}}})}},
        false));
    const DateTime now = DateTime::now();
    storeSale("a", std::string("proforma_invoice"), now.addMicroseconds(-3'600'000'000));
    // 90'000'000'000 microseconds are 25 hours, so the two sales do not fall on the same day.
    storeSale("b", std::nullopt, now.addMicroseconds(-90'000'000'000));
    const QString dir = test::screenshotsFolder();
    using Look = test::ScreenshotCase;
    // Four looks instead of eight: each language appears once in each theme and once at each
    // width.
    for (const Look& look : {Look{"en", ThemeMode::light, {1280, 900}, "wide-en-light"},
                             Look{"ar", ThemeMode::dark, {1280, 900}, "wide-ar-dark"},
                             Look{"en", ThemeMode::dark, {720, 1100}, "narrow-en-dark"},
                             Look{"ar", ThemeMode::light, {720, 1100}, "narrow-ar-light"}}) {
        SCOPED_TRACE(look.name);
        // Kept for the whole turn. The widgets live in inner blocks, so they are gone before the
        // look is.
        test::ScreenshotLook applied(look.language, look.mode);
        {
            DocumentsPage page(&container);
            page.resize(look.size);
            page.show();
            ASSERT_EVENTUALLY(page.results() == DocumentsPage::Results::lists && page.combinedSummary() &&
                              page.salesModel()->rowCount() == 2);
            // The data is in, but layout and painting may need a few more turns of the event loop
            // before the picture is taken.
            QTest::qWait(80);
            ASSERT_TRUE(page.grab().save(dir + QStringLiteral("/documents-page-%1.png").arg(look.name)));
            // Scrolled down to the two lists.
            auto* scroll = page.findChild<QScrollArea*>(QStringLiteral("documentsScroll"));
            ASSERT_NE(scroll, nullptr);
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            QTest::qWait(40);
            ASSERT_TRUE(
                page.grab().save(dir + QStringLiteral("/documents-page-lists-%1.png").arg(look.name)));
        }
        {
            DocumentDetailSheet sheet(container, invoice.id, {});
            // At the wide look the sheet is smaller than the page, 900 × 860; at the narrow look
            // it takes the full 720 × 1100.
            sheet.resize(look.size.width() == 1280 ? QSize(900, 860) : QSize(720, 1100));
            sheet.show();
            ASSERT_EVENTUALLY(sheet.record().has_value());
            QTest::qWait(80);
            ASSERT_TRUE(
                sheet.grab().save(dir + QStringLiteral("/document-detail-sheet-%1.png").arg(look.name)));
        }
        {
            DocumentEditorSheet editor(container, std::nullopt);
            editor.resize(look.size.width() == 1280 ? QSize(960, 860) : QSize(720, 1100));
            editor.show();
            // A fixed wait instead of a check of isReady(), so the picture shows the editor as it
            // stands after that time.
            QTest::qWait(300);
            ASSERT_TRUE(
                editor.grab().save(dir + QStringLiteral("/document-editor-sheet-%1.png").arg(look.name)));
        }
    }
}

}  // namespace
}  // namespace nelvo
