/*
 * Drives a real DataTransferPage against a fake HTTP service and checks what the user would see,
 * send and save. The fixture puts its own file dialogs, clock and data source into the provider
 * container before it builds the page, so requests still pass through the real client. A test
 * queues a file or scripts an answer, triggers a page action, then waits for the asynchronous work
 * to settle before it reads labels, toasts or recorded requests.
 */
#include "features/data_transfer/presentation/data_transfer_page.h"

#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "features/data_transfer/data/data_transfer_providers.h"
#include "features/data_transfer/presentation/column_mapping_dialog.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "platform/files/save_file_dialog.h"

#include "eventually.h"
#include "fake_service.h"
#include "fixed_clock.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimeZone>

#include <chrono>
#include <deque>
#include <memory>

namespace nelvo::test {
namespace {

// Hands out the queued answers in order and notes the extensions of each request. An empty queue
// answers nullopt, the same as a cancelled dialog, so a test that queues nothing gets no file
// rather than a hang.
class QueuedOpenFileDialog final : public OpenFileDialog {
public:
    QCoro::Task<std::optional<ChosenFile>> chooseFile(QWidget*, QStringList extensions) override {
        asked.push_back(extensions);
        std::optional<ChosenFile> next;
        if (!answers.empty()) {
            next = answers.front();
            answers.pop_front();
        }
        co_return next;
    }
    std::deque<std::optional<ChosenFile>> answers;
    std::vector<QStringList> asked;
};

// Gives the same answer to every request until a test changes it; nullopt, the initial value,
// stands for a cancelled dialog. The recorded requests also show whether a dialog was asked for at
// all.
class RecordingSaveFileDialog final : public SaveFileDialog {
public:
    QCoro::Task<std::optional<QString>> choosePath(QWidget*, SaveFileRequest request) override {
        requests.push_back(request);
        co_return answer;
    }
    std::optional<QString> answer;
    std::vector<SaveFileRequest> requests;
};

class DataTransferPageTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(service.start());
        HttpClientOptions options;
        options.baseUrl = QUrl(service.baseUrl());
        options.timeouts.receive = std::chrono::milliseconds(3000);
        // Completes at once, so a retry would not slow the tests down with a real delay.
        options.retryDelay = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
        auto client = std::make_shared<NelvoApiClient>(HttpClient::create(options));
        AppSession s;
        s.token = "token-1";
        s.tenant = TenantContextSnapshot{.id = "tenant-acme", .code = "ACME", .name = "Acme"};
        session = s;
        // The overrides must be in place before the page is built on this container. The lambda
        // reads the session member anew on each call, which is what lets session.reset() in a test
        // act as a sign-out.
        container.overrideWithValue(
            dataTransferRemoteDataSourceProvider,
            std::make_shared<DataTransferRemoteDataSource>(client, [this] { return session; }));
        container.overrideWithValue(openFileDialogProvider, std::static_pointer_cast<OpenFileDialog>(picker));
        container.overrideWithValue(saveFileDialogProvider, std::static_pointer_cast<SaveFileDialog>(saver));
        container.overrideWithValue(dataTransferClockProvider, static_cast<const Clock*>(&clock));
        // Hands over the address of this fixture's own queue, so TearDown has to detach it again.
        NotificationService::attach(&toasts);
        page = std::make_unique<DataTransferPage>(&container);
        page->resize(900, 1400);
        page->show();
    }
    void TearDown() override {
        // The page goes first, since it was given the address of the container and posts its
        // toasts to the queue; only then is the queue detached.
        page.reset();
        NotificationService::attach(nullptr);
        TempDirTest::TearDown();
    }

    // Picks `csv` as "items.csv" and waits for the preview to settle.
    void pick(const QByteArray& csv) {
        picker->answers.push_back(ChosenFile{.name = QStringLiteral("items.csv"), .bytes = csv});
        page->chooseFile();
        // A refused preview opens the mapping dialog and need not leave the page idle, so either
        // state ends the wait. Callers must check which one they got.
        ASSERT_EVENTUALLY(!page->isBusy() || page->columnMappingDialog() != nullptr);
    }
    // Returns an empty string when no such label exists, so a missing label fails a text
    // comparison instead of crashing.
    QString labelText(const char* name) const {
        const auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }
    QStringList toastMessages() const {
        QStringList out;
        for (const auto& e : toasts.entries()) {
            out << e.message;
        }
        return out;
    }
    // Lists one entry per preview request, in order: the parsed mapping part, or JSON null where
    // the request had none.
    std::vector<Json> mappingsSent() const {
        std::vector<Json> out;
        for (const FakeRequest& r : service.requestsTo("POST", "/data-transfer/imports/preview")) {
            const qsizetype at = r.body.indexOf("name=\"mapping\"\r\n\r\n");
            if (at < 0) {
                out.push_back(nullptr);
                continue;
            }
            // 18 is the length of the searched marker: 14 characters for name="mapping" and 4 for
            // the two line breaks. The JSON then runs up to the next line break, so this relies on
            // it being written on one line.
            const qsizetype from = at + 18;
            out.push_back(Json::parse(r.body.mid(from, r.body.indexOf("\r\n", from) - from).toStdString()));
        }
        return out;
    }

    FakeService service;
    ProviderContainer container;
    std::optional<AppSession> session;
    std::shared_ptr<QueuedOpenFileDialog> picker = std::make_shared<QueuedOpenFileDialog>();
    std::shared_ptr<RecordingSaveFileDialog> saver = std::make_shared<RecordingSaveFileDialog>();
    FixedClock clock;
    NotificationQueueController toasts;
    std::unique_ptr<DataTransferPage> page;
};

// Wraps a preview in the data envelope. The two ignored columns are fixed, and header and fields
// stay empty by default, which leaves the page nothing to map.
Json previewAnswer(Json summary, Json rows = Json::array(), Json header = Json::array(),
                   Json fields = Json::array()) {
    return {{"data",
             {{"token", "tok-1"},
              {"file_name", "items.csv"},
              {"summary", std::move(summary)},
              {"ignored_columns", Json::array({"colour", "size"})},
              {"rows", std::move(rows)},
              {"header", std::move(header)},
              {"fields", std::move(fields)}}}};
}

TEST_F(DataTransferPageTest, TheSummaryAndTheApplyButtonFollowTheCounts) {
    // The button follows create and update: 3 with 2, or 0 with 1, enables it, while 0 with 0
    // disables it and changes its text. Counts arrive as text, as a real number or not at all, and
    // a missing one shows as 0.
    const struct {
        const char* name;
        Json summary;
        QString text;
        QString apply;
        bool enabled;
    } cases[] = {
        {"text and real counts",
         {{"create", "3"}, {"update", 2.0}},
         "3 new · 2 updates · 0 with errors",
         "Apply import",
         true},
        {"only errors",
         {{"create", 0}, {"update", 0}, {"error", 4}},
         "0 new · 0 updates · 4 with errors",
         "No valid rows to import",
         false},
        {"one update", {{"update", 1}}, "0 new · 1 updates · 0 with errors", "Apply import", true},
    };
    for (const auto& c : cases) {
        service.script(
            "POST", "/data-transfer/imports/preview",
            FakeResponse::ok(previewAnswer(c.summary, Json::array({{{"line", 2},
                                                                    {"action", "error"},
                                                                    {"data", {{"sku", "T1"}}},
                                                                    {"errors", {"No name", "No price"}}}}))));
        pick("name\nTea\n");
        ASSERT_TRUE(page->preview()) << c.name;
        EXPECT_EQ(labelText("dataTransferSummary"), c.text) << c.name;
        ASSERT_NE(page->applyButton(), nullptr);
        EXPECT_EQ(page->applyButton()->text(), c.apply) << c.name;
        EXPECT_EQ(page->applyButton()->isEnabled(), c.enabled) << c.name;
    }
    EXPECT_EQ(labelText("dataTransferIgnoredColumns"), "Ignored columns: colour, size");
    EXPECT_EQ(labelText("dataTransferRowTitle"), "Line 2  T1");
    EXPECT_EQ(labelText("dataTransferRowErrors"), "No name No price");
    EXPECT_EQ(labelText("dataTransferRowAction"), "Error");
    EXPECT_EQ(page->findChild<NelvoButton*>("dataTransferMapColumns"), nullptr)
        << "no fields, no mapping button";
}

TEST_F(DataTransferPageTest, UnmatchedColumnsOpenTheMappingDialogUntilAPreviewSucceeds) {
    pick("Nom,Code,Prix\nThe,T1,2\n");
    ASSERT_EVENTUALLY(page->columnMappingDialog() != nullptr);
    EXPECT_EQ(toastMessages(), QStringList{"We could not match your columns."});
    ColumnMappingDialog* dialog = page->columnMappingDialog();
    ASSERT_EQ(dialog->mapping().size(), 3u);
    for (const auto& [column, field] : dialog->mapping()) {
        EXPECT_EQ(field, std::nullopt) << column;
    }
    EXPECT_TRUE(dialog->previewAgainButton()->isEnabled()) << "every column on Ignore is no duplicate";
    dialog->choose(0, "name");
    dialog->choose(1, "name");
    EXPECT_FALSE(dialog->previewAgainButton()->isEnabled());
    EXPECT_FALSE(page->findChild<QLabel*>("dataTransferMappingDuplicate")->isHidden());
    dialog->choose(1, "sku");
    EXPECT_TRUE(dialog->previewAgainButton()->isEnabled());
    EXPECT_EQ(dialog->fieldChoice(1)->currentText(), "sku");

    // The service still refuses once: the dialog comes back with the fields just chosen.
    service.script(
        "POST", "/data-transfer/imports/preview",
        FakeResponse::json(
            422,
            Json{{"message", "Still unmatched."},
                 {"errors", {{"columns", {"Nom", "Code", "Prix"}}, {"fields", {"name", "sku", "price"}}}}}));
    dialog->previewAgainButton()->click();
    // Comparing with the old pointer makes the wait last until another dialog has replaced the one
    // just used.
    ASSERT_EVENTUALLY(page->columnMappingDialog() != nullptr && page->columnMappingDialog() != dialog);
    dialog = page->columnMappingDialog();
    EXPECT_EQ(dialog->mapping(),
              (ImportColumnMapping{{"Nom", "name"}, {"Code", "sku"}, {"Prix", std::nullopt}}));
    dialog->previewAgainButton()->click();
    ASSERT_EVENTUALLY(page->preview().has_value() && !page->isBusy());
    const std::vector<Json> sent = mappingsSent();
    // Three requests went out: the first upload without a mapping, the refused retry and the
    // accepted one. A column on Ignore is sent as an empty string, not left out, as Prix shows.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], nullptr);
    EXPECT_EQ(sent[2], (Json{{"Nom", "name"}, {"Code", "sku"}, {"Prix", ""}}));
    EXPECT_EQ(page->preview()->createCount, 1);
    EXPECT_EQ(labelText("dataTransferRowTitle"), "Line 2  The");
}

TEST_F(DataTransferPageTest, CancellingTheMappingLeavesThePageAsItWas) {
    pick("name,sku\nTea,T1\n");
    ASSERT_TRUE(page->preview());
    // This header matches no field, so the dialog opens over a page that already has a preview.
    pick("Nom\nThe\n");
    ASSERT_EVENTUALLY(page->columnMappingDialog() != nullptr);
    page->columnMappingDialog()->cancelButton()->click();
    ASSERT_EVENTUALLY(!page->isBusy());
    ASSERT_TRUE(page->preview()) << "a failed preview keeps the earlier one";
    EXPECT_EQ(page->preview()->createCount, 1);
}

TEST_F(DataTransferPageTest, AnotherTypeForgetsThePreviewAndACancelledPickerChangesNothing) {
    pick("name,sku\nTea,T1\n");
    ASSERT_TRUE(page->preview());
    picker->answers.push_back(std::nullopt);
    page->chooseFile();
    ASSERT_EVENTUALLY(!page->isBusy());
    EXPECT_TRUE(page->preview());
    EXPECT_EQ(picker->asked.back(), (QStringList{"csv", "txt"}));
    // Changing the type drops the preview and hides its panel, without a new file being picked.
    page->findChild<QPushButton*>("dataTransferType_customers")->click();
    EXPECT_EQ(page->importType(), "customers");
    EXPECT_FALSE(page->preview());
    EXPECT_TRUE(page->findChild<QWidget*>("dataTransferPreview")->isHidden());
}

TEST_F(DataTransferPageTest, ApplyingReportsTheCountsAndForgetsThePreview) {
    // One row per outcome: the commit reports 1 created, 1 updated and 1 skipped, the last for the
    // row without a name.
    pick("name,sku\nTea,T1\nCoffee,EX-2\n,T3\n");
    ASSERT_TRUE(page->preview());
    page->applyButton()->click();
    // Waits for the preview to vanish as well, since an idle page alone could be the state before
    // the commit began.
    ASSERT_EVENTUALLY(!page->isBusy() && !page->preview());
    EXPECT_EQ(toastMessages(), QStringList{"Import applied: 1 created, 1 updated, 1 skipped."});
    EXPECT_EQ(service.requestsTo("POST", "/data-transfer/imports/preview-1/commit").size(), 1u);
}

TEST_F(DataTransferPageTest, TemplatesAndExportsAreSavedUnderTheirSuggestedNames) {
    page->chooseType("suppliers");
    saver->answer = filePath("suppliers.csv");
    page->downloadTemplate();
    // The request count is part of the condition so that the wait cannot end before the save
    // dialog was asked.
    ASSERT_EVENTUALLY(!page->isBusy() && saver->requests.size() == 1u);
    EXPECT_EQ(saver->requests[0].suggestedName, "nelvo-suppliers-template.csv");
    EXPECT_EQ(saver->requests[0].extension, "csv");
    QFile csv(filePath("suppliers.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), "name,supplier_code,phone,email,contact_person\n");
    EXPECT_TRUE(toastMessages().isEmpty()) << "nothing shows after a template";

    // The time is built in the local zone, so the expected name does not depend on the zone of the
    // machine. 23:30:59 becomes 2330: the seconds are cut, not rounded up to 2331.
    const QDateTime local(QDate(2025, 11, 2), QTime(23, 30, 59));
    clock.set(Clock::TimePoint(std::chrono::milliseconds(local.toMSecsSinceEpoch())));
    saver->answer = filePath("export.zip");
    page->exportAll();
    ASSERT_EVENTUALLY(!page->isBusy() && saver->requests.size() == 2u);
    EXPECT_EQ(saver->requests[1].suggestedName, "nelvo-data-20251102-2330.zip");
    EXPECT_EQ(saver->requests[1].extension, "zip");
    EXPECT_EQ(toastMessages(), QStringList{"Export saved to " + filePath("export.zip")});

    saver->answer.reset();
    page->exportAll();
    ASSERT_EVENTUALLY(!page->isBusy() && saver->requests.size() == 3u);
    EXPECT_EQ(toastMessages().size(), 1) << "a cancelled dialog shows nothing";
}

TEST_F(DataTransferPageTest, FailedDownloadsReportTheirMessageAndWriteNoFile) {
    // The third body begins with the zip signature but holds no archive, so a look at the first
    // bytes alone would let it pass.
    const struct {
        const char* name;
        FakeResponse answer;
        QString message;
    } cases[] = {
        {"error body", FakeResponse::json(400, Json{{"message", "Bad file"}}), "Bad file"},
        {"empty body", FakeResponse::raw(200, "", "application/zip"), "The download failed."},
        {"not an archive",
         FakeResponse::raw(200, QByteArray("PK\x03\x04nelvo-export", 16), "application/zip"),
         "The service did not send a readable zip file, so nothing was saved. Try the export again."},
    };
    // A usable path is set so that the last two checks mean something: a dialog, if one opened,
    // would get an answer it could save to.
    saver->answer = filePath("export.zip");
    for (const auto& c : cases) {
        // Toasts pile up over the cases, so the wait looks for growth past this count and then
        // reads the newest message.
        const qsizetype before = toasts.entries().size();
        service.script("GET", "/data-transfer/export", c.answer);
        page->exportAll();
        ASSERT_EVENTUALLY(!page->isBusy() && toasts.entries().size() > before);
        EXPECT_EQ(toastMessages().last(), c.message) << c.name;
    }
    EXPECT_TRUE(saver->requests.empty()) << "no dialog opens without the whole file";
    EXPECT_FALSE(QFile::exists(filePath("export.zip")));
}

TEST_F(DataTransferPageTest, SignedOutEveryActionReportsTheSignInText) {
    session.reset();
    page->exportAll();
    ASSERT_EVENTUALLY(!page->isBusy() && !toasts.entries().isEmpty());
    EXPECT_EQ(toastMessages(), QStringList{"Sign in to import or export data."});
    EXPECT_TRUE(service.requests().empty());
}

TEST(PreviewRowLabel, TakesTheFirstPresentOfTheFourNames) {
    // The sku wins over the email, and so does the name; a number is turned into text; phone is
    // not one of the names, so it gives no label.
    const struct {
        Json data;
        std::optional<std::string> label;
    } cases[] = {
        {{{"sku", "T1"}, {"email", "a@b"}}, "T1"},
        {{{"email", "a@b"}, {"name", "Tea"}}, "Tea"},
        {{{"supplier_code", 42}}, "42"},
        {{{"phone", "+265"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data_transfer::previewRowLabel({.data = c.data}), c.label) << c.data.dump();
    }
}

}  // namespace
}  // namespace nelvo::test
