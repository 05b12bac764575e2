/*
 * Checks how a document record becomes the view data of the detail page: sync state, parties,
 * payments, relations, print history and timeline. One helper builds the view with all rights
 * granted and default customization, so what differs between results comes from the record alone.
 * Much of the input is loosely typed JSON, and the tests pin what is shown when parts are absent
 * or of another type. List sizes are asserted before indexing, so a missing row ends the test and
 * does not read past the end.
 */
#include "features/documents/presentation/components/document_detail_view.h"

#include "view_test_format.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

const AppLocalizations& en() {
    return test::englishTexts();
}

DocumentDetailView viewOf(const CommercialDocumentRecord& record) {
    return documentDetailView(en(), test::usdFormat(), record, DocumentActionGates{true, true, true},
                              StoreDocumentCustomization{});
}

TEST(DocumentDetailView, ARefusalHidesThePendingNoticeAndPendingWinsOverAnOldRefusal) {
    struct Case {
        const char* number;
        Json metadata;
        std::optional<QString> refused;
        bool pending;
    };
    // The first two rows show that a LOCAL- number is pending without any metadata. In the third
    // an error text replaces the pending state. In the fourth pending_sync is true beside an old
    // error, so the reason is hidden and the document is pending again.
    const Case cases[] = {
        {"INV-1", Json::object(), std::nullopt, false},
        {"LOCAL-1", Json::object(), std::nullopt, true},
        {"LOCAL-1", Json{{"sync_error", "Out of range"}}, QStringLiteral("Out of range"), false},
        {"INV-1", Json{{"sync_error", "Out of range"}, {"pending_sync", true}}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        CommercialDocumentRecord record;
        record.documentNumber = c.number;
        record.metadata = c.metadata;
        const DocumentDetailView view = viewOf(record);
        EXPECT_EQ(view.refusedReason, c.refused) << c.number << ' ' << c.metadata.dump();
        EXPECT_EQ(view.pendingSync, c.pending) << c.number << ' ' << c.metadata.dump();
    }
}

TEST(DocumentDetailView, AShippingPartyEqualToTheBillingOneIsShownOnce) {
    CommercialDocumentRecord record;
    const Json party{{"name", "Grace Banda"}, {"phone", "0999"}};
    // Both sides hold the same object, so the view keeps one card under the billing title.
    record.printPayload = Json{{"counterparty", {{"billing_to", party}, {"shipping_to", party}}}};
    ASSERT_EQ(viewOf(record).parties.size(), 1u);
    EXPECT_EQ(viewOf(record).parties[0].title, en().customersBillingTo());

    // Changing the name alone makes the parties differ, although the phone is still the same, and
    // the second card appears.
    record.printPayload["counterparty"]["shipping_to"]["name"] = "Depot";
    const DocumentDetailView view = viewOf(record);
    ASSERT_EQ(view.parties.size(), 2u);
    EXPECT_EQ(view.parties[1].title, en().customersShippingTo());
    EXPECT_TRUE(view.parties[1].lines.join(QStringLiteral("|")).contains(QStringLiteral("Depot")));
}

TEST(DocumentDetailView, PaymentsReadAnyShapeOfThePrintData) {
    CommercialDocumentRecord record;
    // The first entry mixes types: a padded status, a numeric reference and an amount given as
    // text. They come out as "settled", "4411" and 12.50. The last entry is a plain string, yet it
    // still gets a row, so three are expected.
    record.printPayload = Json{{"payments", Json::array({Json{{"method", "mobile_money"},
                                                              {"status", " settled "},
                                                              {"reference_number", 4411},
                                                              {"amount", "12.5"}},
                                                         Json{{"amount", 3}}, Json("not a payment")})}};
    const DocumentDetailView view = viewOf(record);
    ASSERT_EQ(view.payments.size(), 3u);
    EXPECT_EQ(view.payments[0].title, QStringLiteral("Mobile money"));
    EXPECT_EQ(view.payments[0].subtitle, QStringLiteral("settled \u2022 4411"));
    EXPECT_TRUE(view.payments[0].amount.contains(QStringLiteral("12.50")))
        << view.payments[0].amount.toStdString();
    // Without a method the title is the general word, and with neither status nor reference the
    // subtitle is a dash, not an empty line.
    EXPECT_EQ(view.payments[1].title, QStringLiteral("Payment"));
    EXPECT_EQ(view.payments[1].subtitle, QStringLiteral("-"));
}

TEST(DocumentDetailView, RelationsNameTheOtherDocumentOfEachDirection) {
    CommercialDocumentRecord record;
    DocumentRelationRecord out;
    out.relationType = "converted_to";
    // An outgoing relation shows its target, here INV-7, and an incoming one its source. Both ends
    // are filled so that picking the wrong one would show QUO-1.
    out.sourceDocument = DocumentLinkedRef{.id = "a", .documentNumber = "QUO-1"};
    out.targetDocument = DocumentLinkedRef{.id = "b", .documentNumber = "INV-7"};
    DocumentRelationRecord in;
    in.relationType = "paid_by";
    in.sourceDocument = DocumentLinkedRef{.id = "c", .documentNumber = "RCT-2"};
    // Neither end is set, as when the linked document is not included; the row stays and shows a
    // dash in place of the number.
    DocumentRelationRecord dangling;
    dangling.relationType = "credited_by";
    record.outgoingRelations = {out};
    record.incomingRelations = {in, dangling};
    // Outgoing relations come before incoming ones, and each group keeps its own order.
    EXPECT_EQ(viewOf(record).relations,
              (QStringList{QStringLiteral("Converted to: INV-7"), QStringLiteral("Paid by: RCT-2"),
                           QStringLiteral("Credited by: -")}));
}

TEST(DocumentDetailView, ThePrintHistoryShowsOnlyOnceTheDocumentWasPrinted) {
    CommercialDocumentRecord record;
    record.documentType = "invoice";
    EXPECT_FALSE(viewOf(record).showsPrintHistory);
    EXPECT_TRUE(viewOf(record).printFacts.empty());
    // The count alone opens the section. With no other print data set, the second fact falls back
    // to a dash and the third to the document type.
    record.printCount = 2;
    const DocumentDetailView view = viewOf(record);
    EXPECT_TRUE(view.showsPrintHistory);
    ASSERT_EQ(view.printFacts.size(), 3u);
    EXPECT_EQ(view.printFacts[1].value, QStringLiteral("-"));
    EXPECT_EQ(view.printFacts[2].value, QStringLiteral("invoice"));
}

TEST(DocumentDetailView, AnActivityWithoutActorOrDescriptionReadsAsTheSystemsEvent) {
    CommercialDocumentRecord record;
    DocumentActivityRecord activity;
    activity.eventType = "status_changed";
    record.activities = {activity};
    const DocumentDetailView view = viewOf(record);
    ASSERT_EQ(view.timeline.size(), 1u);
    EXPECT_EQ(view.timeline[0].title, QStringLiteral("Status changed"));
    // Only the start is compared: the actor falls back to the system's name, and what follows the
    // dash is left open.
    EXPECT_TRUE(view.timeline[0].subtitle.startsWith(en().docSystem() + QStringLiteral(" - ")));
}

}  // namespace
}  // namespace nelvo
