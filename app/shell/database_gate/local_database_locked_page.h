#pragma once

#include "database/gate/locked_database_texts.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace nelvo {

// The one page shown while the database is locked: what happened, a support report and a reset.
class LocalDatabaseLockedPage final : public QWidget {
    Q_OBJECT

public:
    using ResetAction = std::function<QCoro::Task<void>()>;
    using ReportBuilder = std::function<QCoro::Task<QString>()>;
    // Asks the user to confirm the reset; the default shows ResetConfirmationDialog.
    using ConfirmReset = std::function<bool(QWidget* parent, const LockedDatabaseTexts& texts)>;

    LocalDatabaseLockedPage(LockedDatabaseTexts texts, ResetAction reset, ReportBuilder report,
                            ConfirmReset confirm = {}, QWidget* parent = nullptr);

    bool resetting() const { return resetting_; }
    bool resetFailed() const { return resetFailed_; }
    QPushButton* supportButton() const { return support_; }
    QPushButton* resetButton() const { return reset_; }

    void confirmReset();
    void showSupportReport();

private:
    void setResetting(bool resetting, bool failed);

    LockedDatabaseTexts texts_;
    ResetAction resetAction_;
    ReportBuilder reportBuilder_;
    ConfirmReset confirm_;
    QLabel* failure_;
    QPushButton* support_;
    QPushButton* reset_;
    bool resetting_ = false;
    bool resetFailed_ = false;
};

}  // namespace nelvo
