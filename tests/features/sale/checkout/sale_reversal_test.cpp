// Voiding and refunding a sale on the service from its details: what the dialogs show, what they
// send, and that a retried refund is one refund.
#include "core/network/http_client.h"
#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "design_system/overlay/snack_bar.h"
#include "features/sale/data/datasources/pos_sale_rows.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/controllers/sale_refund_lines.h"
#include "features/sale/presentation/widgets/sale_reversal_dialogs.h"

#include "eventually.h"
#include "features/sale/core/pos_sync_fixture.h"
#include "screenshot_look.h"
#include "shown_widget.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace nelvo {
namespace {

// Follows a void or refund from the arithmetic of its lines to the request on the fake service and
// the status in the local database. The first two tests need no window: they cover available
// quantities, form errors and the reuse of command ids. The fixture then shows a sheet over a host
// window, and tests run the dialog flow through ports, waiting for the dialog, filling it in and
// submitting it. Success closes the sheet as accepted, while failure leaves dialog or sheet open
// with a message. One test swaps in the ports of the provider container to see the stored sale
// change.
TEST(RefundLines, AvailableQuantitiesAndTheirSteps) {
    const Json sale{{"line_items",
                     {{{"id", "li-1"}, {"name", "Shirt"}, {"quantity", 5}, {"refunded_quantity", 2}},
                      {{"id", "li-2"}, {"name", "Scarf"}, {"quantity", 2.5}},
                      {{"id", "li-3"}, {"name", "Gone"}, {"quantity", 3}, {"refunded_quantity", 3}},
                      "not an object"}}};
    // What is left is quantity less refunded: 5 - 2 = 3 for li-1 and 2.5 for li-2, which has no
    // refunded quantity. li-3 has 3 - 3 = 0 left and is dropped, as is the entry that is no
    // object, so two lines remain.
    std::vector<RefundLine> lines = refundLinesFrom(sale);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(refundQuantityText(lines[0].available), QStringLiteral("3"));
    EXPECT_EQ(refundQuantityText(lines[1].available), QStringLiteral("2.50"));

    // Plus stops at what is left, also when that is not whole.
    const std::vector<double> scarf{1, 2, 2.5, 2.5};
    // Starting from 0, each step adds 1 but is capped at the 2.5 available: 1, 2, 2.5, and then no
    // further.
    for (double expected : scarf) {
        addOne(lines[1]);
        EXPECT_EQ(lines[1].chosen, expected);
    }
    EXPECT_FALSE(canAddOne(lines[1]));
    // Minus takes a whole 1 from the capped value: 2.5 - 1 = 1.5, not back to the 2 it came from.
    takeOne(lines[1]);
    EXPECT_EQ(lines[1].chosen, 1.5);
    // The Shirt line still has 0 chosen and is left out of the request.
    EXPECT_EQ(chosenRefundItems(lines), Json::array({{{"sale_line_item_id", "li-2"}, {"quantity", 1.5}}}));

    // Missing line items mean nothing to refund, but items of the wrong type throw, and so does a
    // quantity given as text. A damaged answer is thus not mistaken for a sale that is used up.
    EXPECT_TRUE(refundLinesFrom(Json{{"id", "x"}}).empty());
    EXPECT_THROW(refundLinesFrom(Json{{"line_items", "many"}}), std::runtime_error);
    EXPECT_THROW(refundLinesFrom(Json{{"line_items", {{{"id", "a"}, {"quantity", "2"}}}}}),
                 std::runtime_error);
}

TEST(RefundLines, TheReasonComesBeforeTheChoiceAndARetryIsTheSameRequest) {
    std::vector<RefundLine> lines{{"li-1", "Shirt", 3, 0}};
    // Both the reason and the choice are missing here, and the reason is the one reported. A
    // reason made of spaces counts as none.
    EXPECT_EQ(refundFormError(QStringLiteral("  "), lines), QStringLiteral("A reason is required."));
    EXPECT_EQ(refundFormError(QStringLiteral("Damaged"), lines),
              QStringLiteral("Select at least one item to refund."));
    lines[0].chosen = 1;
    EXPECT_EQ(refundFormError(QStringLiteral("Damaged"), lines), std::nullopt);

    // Counts the ids handed out, so the numbers below show exactly when a new one was made.
    int made = 0;
    RefundSubmissions submissions("sale-1", [&made] { return "cmd-" + std::to_string(++made); });
    const Json items = chosenRefundItems(lines);
    // Asking again with the same reason and items returns the same id, which lets the service
    // recognise a retry. A changed reason gives cmd-2 and a changed quantity gives cmd-3, since
    // each is a different refund.
    EXPECT_EQ(submissions.requestFor("Damaged", items).commandId, "cmd-1");
    EXPECT_EQ(submissions.requestFor("Damaged", items).commandId, "cmd-1");
    EXPECT_EQ(submissions.requestFor("Damaged box", items).commandId, "cmd-2");
    lines[0].chosen = 2;
    EXPECT_EQ(submissions.requestFor("Damaged box", chosenRefundItems(lines)).commandId, "cmd-3");
}

// Seeds sale-1 with 3 Shirts and 2.5 Scarves left and shows a sheet over a host window, the place
// from which the dialogs are opened. The helpers below find the open dialog anew on each call.
class SaleReversalTest : public test::PosSyncTest {
protected:
    void SetUp() override {
        PosSyncTest::SetUp();
        service.state()["sale_records"]["sales"]["sale-1"] =
            Json{{"id", "sale-1"},
                 {"status", "completed"},
                 {"line_items",
                  {{{"id", "li-1"}, {"name", "Shirt"}, {"quantity", 5}, {"refunded_quantity", 2}},
                   {{"id", "li-2"}, {"name", "Scarf"}, {"quantity", 2.5}}}}};
        host.resize(900, 700);
        host.show();
        // The sheet is a child of host and is held in a QPointer, which turns null if the sheet is
        // deleted elsewhere.
        sheet = new QDialog(&host);
        // The size of the sale's details in the window, which the dialogs over it stand in.
        sheet->resize(640, 600);
        sheet->show();
        sale.remoteSaleId = "sale-1";
        sale.status = "completed";
    }
    void TearDown() override {
        // The sheet goes before the base fixture is torn down. If it is already gone the pointer
        // is null, and deleting null does nothing.
        delete sheet.data();
        PosSyncTest::TearDown();
    }

    // Wires the dialogs straight to a data source, with no local database behind them. Each lambda
    // holds its own share of the source; the two that co_await keep it through the lambda object,
    // so the ports must outlive a call that is still running.
    SaleReversalPorts portsOver(std::shared_ptr<PosRemoteDataSource> source) {
        SaleReversalPorts ports;
        ports.fetchSale = [source](std::string id) { return source->fetchSale(std::move(id)); };
        ports.voidSale = [source](std::string reason, std::string id) -> QCoro::Task<void> {
            // Awaits the call and drops its result, because the port returns a task without a
            // value. Exceptions still pass through to the flow.
            co_await source->voidSale(std::move(reason), std::move(id));
        };
        ports.refundSale = [source](SaleRefundRequest request) -> QCoro::Task<void> {
            co_await source->refundSale(std::move(request));
        };
        return ports;
    }

    // Null while no dialog is shown. The helpers below dereference it at once, so a test has to
    // wait for the dialog before using them.
    SaleReversalDialog* dialog() { return test::shownWidget<SaleReversalDialog>(); }
    QString error() { return dialog()->findChild<QLabel*>(QStringLiteral("saleReversalError"))->text(); }
    void setReason(const QString& text) {
        dialog()->findChild<QPlainTextEdit*>(QStringLiteral("saleReversalReason"))->setPlainText(text);
    }
    void submit() { dialog()->findChild<QPushButton*>(QStringLiteral("saleReversalSubmit"))->click(); }
    // Rows are numbered from 0 in the order of the refundable lines: row 0 is the Shirt and row 1
    // the Scarf.
    QWidget* row(int i) { return dialog()->findChild<QWidget*>(QStringLiteral("refundRow%1").arg(i)); }
    // Reads the service's own record of the sale, so it counts refunds that were booked, not
    // requests that arrived.
    const Json& refunds() { return service.state()["sale_records"]["sales"]["sale-1"]["refunds"]; }

    QWidget host;
    QPointer<QDialog> sheet;
    PosSaleRecord sale;
};

TEST_F(SaleReversalTest, ARefundSendsTheChosenLinesWithOneReferenceAndClosesTheSheet) {
    test::ScreenshotLook look("en");
    // The flow runs until the user has finished with the dialog, so it is not awaited here;
    // waiting for its end would block the clicks that bring it about.
    QCoro::Task<void> flow = openRefundDialog(sheet, portsOver(remote), sale);
    ASSERT_EVENTUALLY(dialog() != nullptr);
    EXPECT_EQ(row(0)->findChild<QLabel*>(QStringLiteral("refundAvailable"))->text(),
              QStringLiteral("Available: 3"));
    EXPECT_EQ(row(1)->findChild<QLabel*>(QStringLiteral("refundAvailable"))->text(),
              QStringLiteral("Available: 2.50"));
    auto* plus = row(1)->findChild<QPushButton*>(QStringLiteral("refundPlus"));
    // The third click goes from 2 to the remaining 2.5 and not to 3, after which plus is disabled.
    for (int i = 0; i < 3; ++i) {
        plus->click();
    }
    EXPECT_EQ(row(1)->findChild<QLabel*>(QStringLiteral("refundChosen"))->text(), QStringLiteral("2.50"));
    EXPECT_FALSE(plus->isEnabled());

    // The lines are chosen but the reason is empty. The form refuses on the spot, so the error can
    // be read without waiting, and no request is made.
    submit();
    EXPECT_EQ(error(), QStringLiteral("A reason is required."));
    EXPECT_TRUE(service.requestsTo("POST", "/sales/sale-1/refund").empty());

    setReason(QStringLiteral("  Wrong size "));
    submit();
    ASSERT_EVENTUALLY(sheet->result() == QDialog::Accepted);
    const auto sent = service.requestsTo("POST", "/sales/sale-1/refund");
    ASSERT_EQ(sent.size(), 1u);
    const Json body = sent[0].json();
    EXPECT_EQ(body["reason"], "Wrong size");
    // The untouched Shirt row is not sent at all, rather than sent with a quantity of 0.
    EXPECT_EQ(body["line_items"], Json::array({{{"sale_line_item_id", "li-2"}, {"quantity", 2.5}}}));
    // The same id travels in the body and in the command header, so the refund carries one
    // reference wherever the service looks for it.
    EXPECT_EQ(body["reversal_reference"], sent[0].header("X-Command-Id").toStdString());
    EXPECT_NE(host.findChild<SnackBar*>(), nullptr);
    EXPECT_EQ(host.findChild<SnackBar*>()->text(), QStringLiteral("Refund submitted."));
}

TEST_F(SaleReversalTest, ARetryAfterALateAnswerRefundsOnce) {
    HttpClientOptions options;
    options.baseUrl = QUrl(service.baseUrl());
    // The client gives up after 300 ms, while the refund answer is delayed by 1500 ms below. The
    // service can therefore book a refund whose answer the client never sees.
    options.timeouts.receive = std::chrono::milliseconds(300);
    // Returns at once, so the client's own retries add no waiting time to the test.
    options.retryDelay = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
    auto impatient = std::make_shared<PosRemoteDataSource>(
        std::make_shared<NelvoApiClient>(HttpClient::create(options)), auth);
    QCoro::Task<void> flow = openRefundDialog(sheet, portsOver(impatient), sale);
    ASSERT_EVENTUALLY(dialog() != nullptr);
    row(0)->findChild<QPushButton*>(QStringLiteral("refundPlus"))->click();
    setReason(QStringLiteral("Damaged"));
    // Set after the dialog is open. The key concerns the answer to a refund, and the sale has been
    // loaded by then.
    service.state()["sale_records"]["refund_answer_delay_ms"] = 1500;
    submit();
    ASSERT_EVENTUALLY(!dialog()->busy());
    EXPECT_FALSE(error().isEmpty());
    // A QDialog's result is 0 until it is accepted, so the failed attempt has not closed the
    // sheet.
    EXPECT_EQ(sheet->result(), 0);

    // Reason and items are unchanged, so this submit must reuse the command id of the first.
    submit();
    ASSERT_EVENTUALLY(sheet->result() == QDialog::Accepted);
    const auto sent = service.requestsTo("POST", "/sales/sale-1/refund");
    // The client may repeat a request by itself, so the exact number of posts is left open. What
    // matters is that the first and the last carry one id and that a single refund is booked.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.front().header("X-Command-Id"), sent.back().header("X-Command-Id"));
    EXPECT_EQ(refunds().size(), 1u);
}

TEST_F(SaleReversalTest, AVoidPostsTheTrimmedReasonAndClosesTheSheetWithTrue) {
    test::ScreenshotLook look("en");
    QCoro::Task<void> flow = openVoidDialog(sheet, portsOver(remote), sale);
    ASSERT_EVENTUALLY(dialog() != nullptr);
    // Spaces alone are refused like an empty reason, and the dialog stays open for the next
    // attempt.
    setReason(QStringLiteral("   "));
    submit();
    EXPECT_EQ(error(), QStringLiteral("A reason is required."));
    setReason(QStringLiteral("  Typed twice  "));
    submit();
    ASSERT_EVENTUALLY(sheet->result() == QDialog::Accepted);
    const auto sent = service.requestsTo("POST", "/sales/sale-1/void");
    ASSERT_EQ(sent.size(), 1u);
    // The whole body is compared, so a void sends the trimmed reason and no other field.
    EXPECT_EQ(sent[0].json(), (Json{{"reason", "Typed twice"}}));
    EXPECT_EQ(host.findChild<SnackBar*>()->text(), QStringLiteral("Sale voided."));
}

TEST_F(SaleReversalTest, TheStoredSaleTakesItsStatusAfterAVoidOrARefund) {
    // This container has the database as well as the remote source, so the ports made from it can
    // reach the local row of the sale.
    ProviderContainer container;
    container.overrideWithValue(appDatabaseProvider, db);
    container.overrideWithValue(posRemoteDataSourceProvider, remote);
    service.state()["sale_records"]["sales"]["sale-2"] =
        Json{{"id", "sale-2"}, {"status", "completed"}, {"line_items", {{{"id", "li-9"}, {"quantity", 2}}}}};
    // Writes a completed, synced sale whose local and remote ids differ, so the ports have to find
    // the row from the remote id they are given.
    const auto store = [this](const std::string& localId, const std::string& remoteId) {
        PosSaleRecord stored;
        stored.localId = localId;
        stored.localSaleNumber = "SALE-" + localId;
        stored.remoteSaleId = remoteId;
        stored.storeId = "store-1";
        stored.status = "completed";
        stored.syncStatus = "synced";
        stored.cartSnapshot = PosCart::empty("cart-" + localId);
        const DateTime now = DateTime::fromMillisecondsSinceEpoch(1'765'000'000'000, true);
        test::runTask(db->serializedWrite(
            [&](SqlConnection& c) { db->posSaleEntries().upsert(c, saleToCompanion(stored, now)); }));
    };
    // Reads the row afresh from the database on each call. The lookup is dereferenced unchecked,
    // so the sale must have been stored first.
    const auto statusOf = [this](const std::string& localId) {
        return test::runTask(db->read([&](SqlConnection& c) {
            return saleFromEntry(*db->posSaleEntries().findByKey(c, localId)).status;
        }));
    };
    store("local-1", "sale-1");
    store("local-2", "sale-2");

    // Unlike portsOver, which just forwards to the service, these ports also bring the stored sale
    // up to date.
    const SaleReversalPorts ports = saleReversalPorts(container);
    // By the time the task ends the new status is already in the database, so it can be read
    // without waiting.
    test::runTask(ports.voidSale("Typo", "sale-1"));
    EXPECT_EQ(statusOf("local-1"), "voided");
    // Refunds 1 of the 2 pieces on sale-2, which leaves the sale partially refunded and not fully.
    test::runTask(ports.refundSale(SaleRefundRequest::create(
        "sale-2", "Damaged", Json::array({{{"sale_line_item_id", "li-9"}, {"quantity", 1}}}))));
    EXPECT_EQ(statusOf("local-2"), "partially_refunded");
}

TEST_F(SaleReversalTest, NothingLeftOrAFailedLoadOpensNoDialog) {
    // 3 sold and 3 refunded leave no line to choose from, so the flow ends with a message.
    service.state()["sale_records"]["sales"]["sale-2"] =
        Json{{"id", "sale-2"}, {"line_items", {{{"id", "a"}, {"quantity", 3}, {"refunded_quantity", 3}}}}};
    PosSaleRecord spent = sale;
    spent.remoteSaleId = "sale-2";
    // Can be run to its end because no dialog is expected; one that opened would keep the flow
    // waiting for input.
    test::runTask(openRefundDialog(sheet, portsOver(remote), spent));
    EXPECT_EQ(dialog(), nullptr);
    // The sheet stays open over the window, so what it says stands over the sheet.
    ASSERT_NE(sheet->findChild<SnackBar*>(), nullptr);
    EXPECT_EQ(sheet->findChild<SnackBar*>()->text(), QStringLiteral("Nothing left on this sale to refund."));
    // Removes the first message, so that the search after the next flow cannot find it again.
    delete sheet->findChild<SnackBar*>();

    PosSaleRecord unknown = sale;
    // The service has no sale with this id, so loading fails before a dialog could open. The
    // reason is appended to the sheet's own wording.
    unknown.remoteSaleId = "sale-404";
    test::runTask(openRefundDialog(sheet, portsOver(remote), unknown));
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_NE(sheet->findChild<SnackBar*>(), nullptr);
    EXPECT_EQ(sheet->findChild<SnackBar*>()->text(),
              QStringLiteral("Could not load sale for refund: The requested resource could not be found."));
    EXPECT_TRUE(sheet->isVisible());
}

// A refusal is worded for the cashier, never shown as the exception, and the dialog stays whole:
// its buttons fit, and it can be tried again or cancelled.
TEST_F(SaleReversalTest, AFailedVoidShowsTheErrorTextAndStaysUsable) {
    // A copy of the sale with an id unknown to the service. The void dialog still opens, unlike
    // the refund dialog above, and the refusal comes with the submit.
    PosSaleRecord unknown = sale;
    unknown.remoteSaleId = "sale-404";
    QCoro::Task<void> flow = openVoidDialog(sheet, portsOver(remote), unknown);
    ASSERT_EVENTUALLY(dialog() != nullptr);
    setReason(QStringLiteral("Typed twice"));
    submit();
    // Being idle alone would not prove that the answer has been shown, so the error text has to be
    // there too.
    ASSERT_EVENTUALLY(!dialog()->busy() && !error().isEmpty());
    EXPECT_EQ(error(), QStringLiteral("The requested resource could not be found."));
    EXPECT_FALSE(error().contains(QStringLiteral("Exception")));
    auto* button = dialog()->findChild<QPushButton*>(QStringLiteral("saleReversalSubmit"));
    EXPECT_TRUE(button->isEnabled());
    // The error text has just appeared and may move the buttons, so pending layout work runs
    // before anything is measured.
    QCoreApplication::processEvents();
    // The button's position is mapped into the dialog's coordinates, as its own geometry is
    // relative to its direct parent.
    const QRect inDialog(button->mapTo(dialog(), QPoint(0, 0)), button->size());
    EXPECT_TRUE(dialog()->rect().contains(inDialog)) << "the button is cut off";
    // The button may lie inside the dialog and still be squeezed, so its width is checked against
    // what its label asks for.
    EXPECT_GE(button->width(), button->sizeHint().width());
    EXPECT_TRUE(dialog()->findChild<QPushButton*>(QStringLiteral("saleReversalCancel"))->isEnabled());
}

// In a window narrower than the dialog wants, the reason field wraps in what room it has: its
// scroll bars once came and went there without end and starved every answer of the event loop.
TEST_F(SaleReversalTest, ANarrowWindowLeavesTheDialogAnsweringItsRequests) {
    // Shrinks the sheet from the fixture's 640 x 600 before the dialog opens, so the dialog is
    // laid out in the small space from the start.
    sheet->resize(240, 200);
    PosSaleRecord unknown = sale;
    unknown.remoteSaleId = "sale-404";
    QCoro::Task<void> flow = openVoidDialog(sheet, portsOver(remote), unknown);
    ASSERT_EVENTUALLY(dialog() != nullptr);
    setReason(QStringLiteral("Typed twice, then a longer explanation"));
    submit();
    // The answer is delivered by the event loop, so this wait ends well only if layout work leaves
    // the loop free.
    ASSERT_EVENTUALLY(!dialog()->busy() && !error().isEmpty());
}

// Saves the refund and void dialogs in two languages and two themes, eight pictures in all. As
// with the sheet, the check is that they can be grabbed and saved.
TEST_F(SaleReversalTest, Screenshots) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    for (const char* language : {"en", "ar"}) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            test::ScreenshotLook look(language, mode);
            const QString suffix = QStringLiteral("%1-%2").arg(QString::fromLatin1(language),
                                                               mode == ThemeMode::dark ? "dark" : "light");
            // Built directly, without ports or a flow, from the seeded sale; its rows are the same
            // Shirt and Scarf as in the tests above.
            SaleReversalDialog refund(SaleReversalDialog::Kind::refund,
                                      refundLinesFrom(service.state()["sale_records"]["sales"]["sale-1"]));
            // Puts an error in by hand so that the picture includes the error line.
            refund.setError(QStringLiteral("Select at least one item to refund."));
            refund.show();
            QTest::qWait(50);
            ASSERT_TRUE(refund.grab().save(
                QDir(dir).absoluteFilePath(QStringLiteral("refund-dialog-%1.png").arg(suffix))));
            // A void takes back the whole sale, so the dialog gets an empty list of lines.
            SaleReversalDialog voiding(SaleReversalDialog::Kind::voidSale, {});
            voiding.show();
            QTest::qWait(50);
            ASSERT_TRUE(voiding.grab().save(
                QDir(dir).absoluteFilePath(QStringLiteral("void-dialog-%1.png").arg(suffix))));
        }
    }
}

}  // namespace
}  // namespace nelvo
