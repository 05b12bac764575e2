#include "design_system/overlay/in_window_dialog_layer.h"

#include "eventually.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace nelvo {
namespace {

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
