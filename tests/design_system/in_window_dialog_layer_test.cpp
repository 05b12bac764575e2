#include "design_system/overlay/in_window_dialog_layer.h"

#include "eventually.h"
#include "run_task.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace nelvo {
namespace {

using test::runTask;

// The awaiting coroutine goes on however the dialog ends, and the dim layer goes with it. The
// layer deletes the dialog as it finishes: an end queued on the dialog would never arrive.
TEST(InWindowDialogTest, TheAwaitedDialogAnswersHoweverItEnds) {
    struct Case {
        const char* name;
        void (*end)(QDialog*);
        int result;
    };
    for (const Case& c : {
             Case{"accepted", [](QDialog* d) { d->accept(); }, QDialog::Accepted},
             Case{"rejected", [](QDialog* d) { d->reject(); }, QDialog::Rejected},
             Case{"closed itself on close",
                  [](QDialog* d) {
                      d->setAttribute(Qt::WA_DeleteOnClose);
                      d->accept();
                  },
                  QDialog::Accepted},
             Case{"deleted unfinished", [](QDialog* d) { delete d; }, QDialog::Rejected},
         }) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(600, 400);
        window.show();
        QPointer<QDialog> dialog = new QDialog(&window);
        auto* button = new QPushButton(QStringLiteral("End"), dialog);
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, end = c.end] { end(dialog); });
        QCoro::Task<int> shown = showInWindowUntilFinished(&window, dialog.data());
        ASSERT_NE(window.findChild<InWindowDialogLayer*>(), nullptr);
        button->click();
        EXPECT_EQ(runTask(std::move(shown)), c.result);
        ASSERT_EVENTUALLY(window.findChild<InWindowDialogLayer*>() == nullptr);
        EXPECT_TRUE(dialog.isNull());
    }
}

QCoro::Task<void> awaitResult(QPointer<QDialog> dialog, std::optional<int>* result) {
    auto finishing = qCoro(dialog.data(), &QDialog::finished);
    *result = co_await std::move(finishing);
}

// The layer owns the dialog and lets it go once it finishes; whoever awaits the dialog still learns
// how it finished, whether it was accepted or rejected.
TEST(InWindowDialogLayer, AnAwaitedDialogReportsItsResultBeforeTheLayerGoes) {
    for (const int outcome : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        QWidget window;
        window.resize(640, 480);
        window.show();
        QPointer<QDialog> dialog = showInWindow(&window, new QDialog);
        QPointer<InWindowDialogLayer> layer = window.findChild<InWindowDialogLayer*>();
        ASSERT_TRUE(layer);
        std::optional<int> result;
        QCoro::Task<void> waiting = awaitResult(dialog, &result);
        // Finished from inside an event, as a click or a service answer finishes it.
        QTimer::singleShot(0, dialog, [dialog, outcome] { dialog->done(outcome); });
        ASSERT_EVENTUALLY(!dialog || !dialog->isVisible());
        EXPECT_TRUE(!layer || !layer->isVisible()) << "the dimmed layer goes from sight at once";
        ASSERT_EVENTUALLY(!layer);
        EXPECT_FALSE(dialog);
        EXPECT_EQ(result, std::optional<int>(outcome));
    }
}

}  // namespace
}  // namespace nelvo
