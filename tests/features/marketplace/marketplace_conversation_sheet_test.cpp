/*
 * Tests the conversation sheet of the marketplace page: how messages are drawn, how a reply is
 * sent and what remains after a failure. A test shapes the seeded tenant data first, then opens
 * the page and the thread, because both read from the fake service. The header and the message
 * list load independently and each reports its own form, so tests wait for both. Sending runs from
 * the reply field through the send action to the service and back into a new read of the thread.
 */
#include "features/marketplace/presentation/sheets/marketplace_conversation_sheet.h"
#include "core/logging/nelvo_logger.h"
#include "design_system/controls/nelvo_button.h"
#include "features/marketplace/presentation/sheets/marketplace_chat_bubbles.h"

#include "marketplace_sheets_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <stdexcept>

namespace nelvo {
namespace {

using test::runTask;

// Adds access to the open conversation and to the seeded thread on top of the shared page fixture.
class MarketplaceConversationSheetTest : public test::MarketplaceSheetsTest {
protected:
    MarketplaceConversationSheet* conversation() const { return shown<MarketplaceConversationSheet>(); }
    // The seeded conversation about ACME's rice request, shown once its thread and messages arrived.
    MarketplaceConversationSheet* openRice() {
        // Uses EXPECT because an ASSERT cannot leave a function that returns a value. After a
        // timeout the result may be null, so callers check the pointer themselves.
        start(page->openThread, seeded<MarketplaceThreadRecord>("threads", 0));
        EXPECT_TRUE(test::waitUntil([this] {
            return conversation() && conversation()->headerForm() == "thread" &&
                   conversation()->messagesForm() == "list";
        }));
        return conversation();
    }
    // Call it before open(), while the data has not been read yet. The sender is the shop's own
    // profile, so the message would be drawn as an own bubble if its type did not decide first.
    void addSystemMessage(const char* body) {
        tenant()["threads"][0]["messages"].push_back({{"id", "msg-sys"},
                                                      {"sender_profile_id", "mp-acme"},
                                                      {"sender_name", "Acme Stores"},
                                                      {"message_type", "system"},
                                                      {"body", body},
                                                      {"created_at", "2025-11-06T10:00:00Z"}});
    }
};

TEST_F(MarketplaceConversationSheetTest, MessagesAreDrawnOnTheirSideAndSystemOnesAsCentredPills) {
    addSystemMessage("Offer accepted.");
    open();
    MarketplaceConversationSheet* sheet = openRice();
    ASSERT_NE(sheet, nullptr);
    const auto bubbles = sheet->messageList()->findChildren<MarketplaceChatBubble*>();
    // Three messages, two bubbles: the system one must not be counted among them.
    ASSERT_EQ(bubbles.size(), 2);
    EXPECT_FALSE(bubbles[0]->own());
    EXPECT_EQ(bubbles[0]->senderLabel()->text(), "Lilongwe Wholesale");
    EXPECT_TRUE(bubbles[1]->own());
    EXPECT_EQ(bubbles[1]->senderLabel(), nullptr);
    // The own one at the end of the line, the other's at its start.
    const int listWidth = sheet->messageList()->width();
    // Positions are checked as shares of the width. In a list 400 wide, the other's bubble starts
    // left of 100, the own one ends right of 300 and the pill is centred at 200, give or take 12.
    EXPECT_LT(bubbles[0]->geometry().left(), listWidth / 4);
    EXPECT_GT(bubbles[1]->geometry().right(), listWidth * 3 / 4);
    const auto system = sheet->messageList()->findChildren<MarketplaceSystemBubble*>();
    ASSERT_EQ(system.size(), 1);
    EXPECT_EQ(system[0]->bodyLabel()->text(), "Offer accepted.");
    EXPECT_TRUE(system[0]->bodyLabel()->font().italic());
    EXPECT_NEAR(system[0]->geometry().center().x(), listWidth / 2, 12);
    // The body is the pill's only label, so it shows neither a sender nor a time.
    EXPECT_EQ(system[0]->findChildren<QLabel*>().size(), 1);
    auto* header = sheet->findChild<MarketplaceConversationHeader*>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->titleLabel()->text(), "Rice wanted weekly");
    EXPECT_EQ(header->contextLabel()->text(), "Request");
    EXPECT_EQ(header->closedPill(), nullptr);
}

TEST_F(MarketplaceConversationSheetTest, WithoutAnOwnProfileEveryMessageIsAnothers) {
    tenant()["profile"] = Json::object();
    open();
    const auto profile = container.read(marketplaceProfileProvider);
    // A missing profile may arrive as no record or as a record with an empty id; either way there
    // is no id to match a sender against.
    ASSERT_TRUE(profile.valueOrNull() &&
                (!profile.valueOrNull()->has_value() || (*profile.valueOrNull())->id.empty()));
    MarketplaceConversationSheet* sheet = openRice();
    ASSERT_NE(sheet, nullptr);
    const auto bubbles = sheet->messageList()->findChildren<MarketplaceChatBubble*>();
    ASSERT_EQ(bubbles.size(), 2);
    for (const MarketplaceChatBubble* bubble : bubbles) {
        EXPECT_FALSE(bubble->own());
        ASSERT_NE(bubble->senderLabel(), nullptr);
    }
    // The same message is drawn as an own one, without a name, when the profile is known.
    EXPECT_EQ(bubbles[1]->senderLabel()->text(), "Acme Stores");
}

TEST_F(MarketplaceConversationSheetTest, AThreadWithoutSubjectOrMessagesShowsWhatItIsAbout) {
    Json& thread = tenant()["threads"][0];
    // The blank subject makes the title fall back to the kind of context, so title and context
    // line read the same.
    thread["subject"] = "";
    thread["status"] = "closed";
    thread["messages"] = Json::array();
    thread["context_type"] = "order";
    open();
    start(page->openThread, seeded<MarketplaceThreadRecord>("threads", 0));
    // The helper waits for a list and would time out here, since a thread without messages shows
    // the "empty" form.
    ASSERT_EVENTUALLY(conversation() && conversation()->headerForm() == "thread" &&
                      conversation()->messagesForm() == "empty");
    auto* header = conversation()->findChild<MarketplaceConversationHeader*>();
    EXPECT_EQ(header->titleLabel()->text(), "Order");
    EXPECT_EQ(header->contextLabel()->text(), "Order");
    ASSERT_NE(header->closedPill(), nullptr);
    EXPECT_EQ(header->closedPill()->text(), "Closed");
    // A closed thread is only marked as such; replying stays possible.
    EXPECT_TRUE(conversation()->replyField()->isEnabled());
    EXPECT_TRUE(conversation()->sendButton()->isEnabled());
}

TEST_F(MarketplaceConversationSheetTest, AReplyIsSentTrimmedOnceAndTheFieldClearsOnlyAfterItWentOut) {
    open();
    MarketplaceConversationSheet* sheet = openRice();
    ASSERT_NE(sheet, nullptr);
    const QString blanks = QStringLiteral("   \n  ");
    sheet->replyField()->setPlainText(blanks);
    sheet->sendButton()->click();
    // The pause gives a request sent by mistake the time to reach the service before its absence
    // is checked.
    QTest::qWait(50);
    EXPECT_TRUE(service.requestsTo("POST", "/marketplace/threads/thr-1/messages").empty());
    EXPECT_EQ(sheet->replyField()->toPlainText(), blanks);
    EXPECT_FALSE(sheet->sending());

    // The delay keeps the first send open long enough to observe the busy state and to try a
    // second one.
    delay("message_send", 300);
    sheet->replyField()->setPlainText("  Can you do 30,000?  ");
    sheet->sendButton()->click();
    EXPECT_TRUE(sheet->sending());
    EXPECT_FALSE(sheet->sendButton()->isEnabled());
    // Calls send() directly, past the disabled button, so the sheet's own guard has to stop the
    // second send; one body below proves that it did.
    sheet->send();
    ASSERT_EVENTUALLY(!sheet->sending());
    EXPECT_EQ(sent("POST", "/marketplace/threads/thr-1/messages"),
              (std::vector<Json>{Json{{"body", "Can you do 30,000?"}}}));
    EXPECT_TRUE(sheet->replyField()->toPlainText().isEmpty());
    // The thread and its messages are read again and the reply shows.
    ASSERT_EVENTUALLY_EQ(sheet->messageList()->findChildren<MarketplaceChatBubble*>().size(), 3);
    EXPECT_TRUE(toasts.entries().isEmpty());
}

TEST_F(MarketplaceConversationSheetTest, TheReplyFieldGrowsWithItsTextUpToFourLines) {
    open();
    MarketplaceConversationSheet* sheet = openRice();
    ASSERT_NE(sheet, nullptr);
    QPlainTextEdit* field = sheet->replyField();
    // The empty field sets the one-line height that it must return to once cleared, as it is after
    // a reply has gone out.
    const int one = field->height();
    field->setPlainText("a\nb");
    const int two = field->height();
    field->setPlainText("a\nb\nc\nd");
    const int four = field->height();
    field->setPlainText("a\nb\nc\nd\ne\nf\ng");
    EXPECT_LT(one, two);
    EXPECT_LT(two, four);
    // Seven lines take no more height than four.
    EXPECT_EQ(field->height(), four);
    field->clear();
    EXPECT_EQ(field->height(), one);
}

TEST_F(MarketplaceConversationSheetTest, AReplyTheServiceRefusesStaysInTheFieldAndIsReported) {
    open();
    MarketplaceConversationSheet* sheet = openRice();
    ASSERT_NE(sheet, nullptr);
    for (const int status : {422, 503}) {
        SCOPED_TRACE(status);
        fail("message_send", status);
        // Toasts pile up over the rounds, so each round counts from its own start.
        const qsizetype before = toasts.entries().size();
        sheet->replyField()->setPlainText("Please confirm.");
        sheet->sendButton()->click();
        ASSERT_EVENTUALLY_EQ(toasts.entries().size(), before + 1);
        ASSERT_EVENTUALLY(!sheet->sending());
        EXPECT_EQ(toasts.entries().last().type, NotificationType::error);
        EXPECT_EQ(toasts.entries().last().title, "Marketplace");
        // The text survives, so the user can send it again without retyping.
        EXPECT_EQ(sheet->replyField()->toPlainText(), "Please confirm.");
        EXPECT_TRUE(sheet->sendButton()->isEnabled());
    }
    // Only the failure without an answer worth keeping became a draft.
    const std::vector<MarketplaceDraftRecord> drafts = runTask(repository->drafts());
    // Two failed sends leave one draft, so the status decides whether a reply is stored for later.
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_EQ(drafts.front().type, "message");
}

TEST_F(MarketplaceConversationSheetTest, ASendActionThatFailsItselfKeepsTheReplyAndIsLogged) {
    open();
    // Emptied so that the entry found below can only come from this send.
    log_buffer::clearForTests();
    // Built by hand rather than through the page, which allows a send action of the test's own.
    // The co_return after the throw is never reached, but it makes the lambda a coroutine: the
    // exception then travels inside the task instead of leaving the call at once.
    const auto sheet =
        std::make_unique<MarketplaceConversationSheet>(&container, "thr-1", [](QString) -> QCoro::Task<bool> {
            throw std::runtime_error("reply could not be encoded");
            co_return true;
        });
    sheet->replyField()->setPlainText("Please confirm.");
    sheet->send();
    // An exception must also end the busy state, or the button would stay disabled.
    ASSERT_EVENTUALLY(!sheet->sending());
    EXPECT_EQ(sheet->replyField()->toPlainText(), "Please confirm.");
    const std::vector<NelvoLogEntry> entries = log_buffer::snapshot();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const NelvoLogEntry& entry) {
        return entry.event == "reply_send_failed" && entry.error &&
               entry.error->find("could not be encoded") != std::string::npos;
    }));
}

TEST_F(MarketplaceConversationSheetTest, AThreadThatCannotBeReadStillListsItsStoredMessages) {
    open();
    // This read succeeds and leaves the messages stored; only after it does the route start to
    // fail.
    runTask(repository->threadById("thr-1"));
    fail("thread", 503);
    // Drops a thread the provider may already hold, so that opening the sheet has to ask the
    // failing service.
    container.invalidate(marketplaceThreadDetailProvider);
    start(page->openThread, seeded<MarketplaceThreadRecord>("threads", 0));
    ASSERT_EVENTUALLY(conversation() && conversation()->headerForm() == "error" &&
                      conversation()->messagesForm() == "list");
    EXPECT_EQ(conversation()->messageList()->findChildren<MarketplaceChatBubble*>().size(), 2);
}

}  // namespace
}  // namespace nelvo
