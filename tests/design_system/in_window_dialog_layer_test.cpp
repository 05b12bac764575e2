#include "design_system/overlay/in_window_dialog_layer.h"

#include "eventually.h"
#include "run_task.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace nelvo
