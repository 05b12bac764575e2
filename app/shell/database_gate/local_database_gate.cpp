/*
 * Puts the application on screen first and lets a coroutine prepare the database beside it,
 * swapping in the locked page if the preparation fails as locked. Both pages go through
 * setContent, and the locked page reaches back into reset and buildReport through the lambdas it
 * is given. The coroutines copy what they need out of the gate before suspending, because the
 * widget may be destroyed while they wait.
 */
#include "shell/database_gate/local_database_gate.h"

#include "core/async/start_guarded.h"
#include "core/logging/nelvo_logger.h"
#include "database/gate/locked_database_report.h"

#include <QStackedLayout>

namespace nelvo {

namespace {

// The source is taken by value so that the coroutine frame keeps it alive until prepare ends.
QCoro::Task<bool> preparedIsLocked(std::shared_ptr<LockedDatabaseSource> source) {
    try {
        co_await source->prepare();
    } catch (...) {
        // Other failures surface through the database's own connection, which prepares again.
        co_return source->isLockedFailure(std::current_exception());
    }
    co_return false;
}

}  // namespace

LocalDatabaseGate::LocalDatabaseGate(AppBuilder builder, std::shared_ptr<LockedDatabaseSource> source,
                                     DeviceIdReader readDeviceId, LockedDatabaseTexts texts,
                                     LocalDatabaseLockedPage::ConfirmReset confirm, QWidget* parent)
    : QWidget(parent),
      builder_(std::move(builder)),
      source_(std::move(source)),
      readDeviceId_(std::move(readDeviceId)),
      texts_(std::move(texts)),
      confirm_(std::move(confirm)),
      layout_(new QStackedLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    showApplication();
    startGuarded<bool>(this, preparedIsLocked(source_), [this](bool isLocked) {
        if (isLocked) {
            showLocked();
        }
    });
}

void LocalDatabaseGate::setContent(QWidget* widget) {
    QWidget* previous = content_;
    content_ = widget;
    layout_->addWidget(widget);
    layout_->setCurrentWidget(widget);
    // The new page is already current here, so the stack is not left empty. deleteLater matters
    // because the outgoing page may still have code running that led to this call.
    if (previous) {
        layout_->removeWidget(previous);
        previous->deleteLater();
    }
}

void LocalDatabaseGate::showApplication() {
    locked_ = false;
    setContent(builder_(generation_));
}

void LocalDatabaseGate::showLocked() {
    locked_ = true;
    setContent(new LocalDatabaseLockedPage(
        texts_, [this]() { return reset(); }, [this]() { return buildReport(); }, confirm_));
}

QCoro::Task<void> LocalDatabaseGate::reset() {
    QPointer<LocalDatabaseGate> self(this);
    auto source = source_;
    co_await source->quarantineLockedDatabase();
    co_await source->prepare();
    // The gate may have gone during either wait; self is then null and no member is touched.
    if (self) {
        // Raised before the rebuild because showApplication passes it to the builder: 0 at first,
        // 1 after the first reset.
        ++generation_;
        showApplication();
    }
}

QCoro::Task<QString> LocalDatabaseGate::buildReport() {
    auto source = source_;
    std::optional<QString> deviceId;
    try {
        // The local copy keeps the callable and its captures alive across the wait. An empty
        // reader leaves deviceId unset.
        if (auto reader = readDeviceId_) {
            deviceId = co_await reader();
        }
    } catch (...) {
        static const NelvoLogger logger("LocalDatabaseGate");
        logger.warning("report.device_id_unread", nullptr, errorText(std::current_exception()));
        deviceId.reset();  // the report still goes out, with "-"
    }
    co_return buildLockedDatabaseReport(
        gatherLockedDatabaseReportFacts(source->databaseName(), source->databasePath(), deviceId));
}

}  // namespace nelvo
