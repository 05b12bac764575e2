/*
 * Drives the manual entry sheet as a cashier would, with key presses and a button click, and
 * checks the answer its coroutine gives. One host window serves all cases in turn, so each case
 * has to see its sheet destroyed before the next one opens.
 */
#include "features/sale/presentation/widgets/manual_barcode_entry_sheet.h"

#include "eventually.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace nelvo {
namespace {

enum class Finish { enter, resolveButton, escape };

// What the scanner gets back from the sheet, for what the cashier typed and how the sheet ended.
TEST(ManualBarcodeEntrySheet, AnswersTheTrimmedCodeOnlyWhenSubmitted) {
    struct Case {
        const char* typed;
        Finish finish;
        std::optional<QString> code;
    };
    // Input that trims to nothing answers the same as a dismissal, even though Enter was pressed.
    const Case cases[] = {
        {"  6001000000007 ", Finish::enter, QStringLiteral("6001000000007")},
        {"ABC-12", Finish::resolveButton, QStringLiteral("ABC-12")},
        {"   ", Finish::enter, std::nullopt},
        {"6001000000007", Finish::escape, std::nullopt},
    };
    QWidget host;
    host.resize(480, 320);
    host.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The outer optional says whether the sheet has ended, the inner one whether it gave a
        // code. A dismissed sheet is therefore an engaged outer value holding nullopt, distinct
        // from a sheet still open.
        std::optional<std::optional<QString>> answer;
        // Parent and result are passed as parameters, not captured: the closure is gone after this
        // statement while the coroutine is still suspended, and only parameters are kept in its
        // frame.
        [](QWidget* parent, std::optional<std::optional<QString>>& out) -> QCoro::Task<void> {
            out = co_await showManualBarcodeEntrySheet(parent);
        }(&host, answer);
        auto* sheet = host.findChild<ManualBarcodeEntrySheet*>();
        // The task runs up to its first suspension at the call, so the sheet must already exist
        // without any turn of the event loop.
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->width(), host.width());
        auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("manualBarcodeField"));
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        switch (c.finish) {
            case Finish::enter:
                QTest::keyClick(field, Qt::Key_Return);
                break;
            case Finish::resolveButton:
                sheet->findChild<QPushButton*>(QStringLiteral("resolveBarcodeButton"))->click();
                break;
            case Finish::escape:
                QTest::keyClick(field, Qt::Key_Escape);
                break;
        }
        ASSERT_EVENTUALLY(answer.has_value());
        EXPECT_EQ(*answer, c.code);
        // Without this wait, findChild in the next case could return the old sheet.
        ASSERT_EVENTUALLY(host.findChild<ManualBarcodeEntrySheet*>() == nullptr);
    }
}

}  // namespace
}  // namespace nelvo
