#pragma once

#include "database/gate/locked_database_source.h"
#include "shell/database_gate/local_database_locked_page.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;

namespace nelvo {

// The outermost element: shows the application at once and prepares the database beside it; when
// the file cannot be unlocked on this device, replaces the application with the locked page. A
// confirmed reset moves the file aside and builds the application anew (a new generation).
class LocalDatabaseGate final : public QWidget {
    Q_OBJECT

public:
    using AppBuilder = std::function<QWidget*(int generation)>;
    using DeviceIdReader = std::function<QCoro::Task<std::optional<QString>>()>;

    LocalDatabaseGate(AppBuilder builder, std::shared_ptr<LockedDatabaseSource> source,
                      DeviceIdReader readDeviceId, LockedDatabaseTexts texts = {},
                      LocalDatabaseLockedPage::ConfirmReset confirm = {}, QWidget* parent = nullptr);

    bool locked() const { return locked_; }
    int generation() const { return generation_; }
    QWidget* content() const { return content_; }

    QCoro::Task<void> reset();
    QCoro::Task<QString> buildReport();

private:
    void showApplication();
    void showLocked();
    void setContent(QWidget* widget);

    AppBuilder builder_;
    std::shared_ptr<LockedDatabaseSource> source_;
    DeviceIdReader readDeviceId_;
    LockedDatabaseTexts texts_;
    LocalDatabaseLockedPage::ConfirmReset confirm_;
    QStackedLayout* layout_;
    QPointer<QWidget> content_;
    bool locked_ = false;
    int generation_ = 0;
};

}  // namespace nelvo
