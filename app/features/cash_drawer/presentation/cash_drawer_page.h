#pragma once

#include "features/cash_drawer/domain/cash_session_view.h"
#include "features/cash_drawer/presentation/cash_drawer_dialogs.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace nelvo {

class CashDrawerController;
class ProviderContainer;

// The dialogs the page asks through; each defaults to the real dialog over the page.
struct CashDrawerPageHooks {
    std::function<QCoro::Task<std::optional<CashMovementEntry>>(QWidget* page, QString title)> askMovement{};
    std::function<QCoro::Task<bool>(QWidget* page, std::int64_t pendingCount)> askCloseWithPendingSales{};
    std::function<QCoro::Task<std::optional<QString>>(QWidget* page)> askBlindCount{};
    std::function<QCoro::Task<void>(QWidget* page, CashSessionView session, std::string locale)>
        showSummary{};
    std::function<QCoro::Task<std::optional<QString>>(QWidget* page, CashSessionView review,
                                                      std::string locale)>
        askApproval{};
};

// "/cash-drawer": the open shift of the signed-in branch with its float, cash in and out, and the
// blind count that closes it; managers also approve the variances of closed shifts. Everything
// is read from and sent to the service; before a close the device's unsent sales are pushed so
// the service's expected cash includes them.
class CashDrawerPage final : public QWidget {
    Q_OBJECT
public:
    explicit CashDrawerPage(ProviderContainer* container, CashDrawerPageHooks hooks = {},
                            QWidget* parent = nullptr);

    QCoro::Task<void> load();
    QCoro::Task<void> openDrawer();
    QCoro::Task<void> recordMovement(std::string type);
    QCoro::Task<void> closeDrawer();
    QCoro::Task<void> approve(std::string sessionId);

    // What the body shows: "loading", "error", "closed" (no open session) or "open".
    QString shownState() const;
    bool isBusy() const;
    const std::optional<CashSessionView>& session() const;
    const std::vector<CashSessionView>& reviews() const;
    QLineEdit* floatField() const;
    QToolButton* refreshButton() const;
    // A button of the shown body by its object name ("cashOpenButton", "cashPayInButton", ...).
    QPushButton* button(const QString& name) const;
    QString errorText() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void render();
    QWidget* buildReviews(QWidget* parent);
    QWidget* buildClosed(QWidget* parent);
    QWidget* buildOpen(QWidget* parent);
    QPushButton* actionButton(const QString& text, const char* name, bool tonal, QWidget* parent);
    QString messageFor(std::exception_ptr error) const;
    std::string formattingLocale() const;
    QString typeLabel(const std::string& type) const;
    void start(QCoro::Task<void> task, const char* what);

    ProviderContainer* container_;
    CashDrawerPageHooks hooks_;
    CashDrawerController* controller_;
    QString floatText_;

    QLabel* title_ = nullptr;
    QToolButton* refresh_ = nullptr;
    QStackedWidget* states_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    QPushButton* retry_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* contentColumn_ = nullptr;
    QPointer<QWidget> body_;
    QPointer<QLineEdit> floatField_;
};

}  // namespace nelvo
