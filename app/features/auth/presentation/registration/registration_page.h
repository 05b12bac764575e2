/*
 * Declares the registration page, whose members fall into three groups: the form with the loaded
 * options, the flags that describe what is going on, and pointers to the widgets that display
 * both. Listeners and input handlers change the first two groups, and refresh carries them over to
 * the third. The public accessors expose the current view, form and widgets without going through
 * the widget tree.
 */
#pragma once

#include "core/errors/nelvo_api_exception.h"
#include "core/state/async_value.h"
#include "features/auth/domain/registration_options.h"
#include "features/auth/presentation/registration/registration_form.h"
#include "features/auth/presentation/registration/registration_picker_options.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>

class QBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;

namespace nelvo {

class AppSettingsController;
class AuthController;
class NelvoButton;
class ProviderContainer;
class RegistrationAccountStep;
class RegistrationBusinessStep;
class RegistrationFormCard;
class RegistrationOptionPickerSheet;
class RegistrationReviewStep;
class RegistrationSummaryPane;
class RegistrationTextField;
class Router;
struct AppSession;

// The screen of "/register": a three-step wizard (account, business, review) that creates a
// business with its owner and signs the owner in. The form's rules live in RegistrationForm; the
// page shows it, forwards input and talks to the session and settings controllers.
class RegistrationPage final : public QWidget {
    Q_OBJECT

public:
    // Which of the stacked views is current. showOptions changes it together with the visible
    // widget, and the Escape handling relies on the two agreeing.
    enum class View { loading, loadError, form };

    // The container is kept as a plain pointer and the router as a reference; the page owns
    // neither, so both must outlive it.
    RegistrationPage(ProviderContainer* container, Router& router, QWidget* parent = nullptr);
    ~RegistrationPage() override;

    View view() const { return view_; }
    const RegistrationForm& form() const { return form_; }
    bool summaryBesideForm() const { return besideForm_; }
    RegistrationSummaryPane* summaryPane() const { return summary_; }
    RegistrationFormCard* formCard() const { return card_; }
    // Uses at, so a key that neither step has registered throws std::out_of_range instead of
    // adding a null entry.
    RegistrationTextField* textField(RegistrationText text) const { return fields_.at(text); }
    RegistrationBusinessStep* businessStep() const { return business_; }
    RegistrationReviewStep* reviewStep() const { return review_; }
    NelvoButton* retryButton() const { return retry_; }
    QPushButton* loadErrorBackButton() const { return loadErrorBack_; }
    // Opens the option picker of a picker field, as a press on the field does.
    RegistrationOptionPickerSheet* openPicker(RegistrationPicker picker);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Takes the page as a QPointer because it may be deleted while the coroutine is suspended.
    static QCoro::Task<void> registerBusiness(QPointer<RegistrationPage> page,
                                              std::shared_ptr<AppSettingsController> settings,
                                              std::shared_ptr<AuthController> auth);

    QWidget* buildLoadingView();
    QWidget* buildErrorView();
    QWidget* buildFormView();
    void arrange(bool besideForm);
    void showOptions(const AsyncValue<RegistrationOptionsSnapshot>& options);
    void showAuthState(const AsyncValue<std::optional<AppSession>>& state);
    void retranslate();
    void refresh();
    void textEdited(RegistrationText field, const QString& text);
    void clearAuthError();
    void choose(RegistrationPicker picker, const std::string& code);
    void chooseTheme(const std::string& mode);
    void goBack();
    void goNext();
    void submit();

    ProviderContainer* container_;
    Router& router_;
    RegistrationForm form_;
    // Empty until the first successful load, then kept through later reloads and errors. Pickers
    // do not open while it is empty.
    std::optional<RegistrationOptionsSnapshot> options_;
    // The service refusal behind the banner; empty means that no banner is shown.
    std::optional<NelvoApiException> bannerError_;
    bool busy_ = false;        // the session state is loading
    bool submitting_ = false;  // from the create button until the registration has ended
    View view_ = View::loading;
    bool besideForm_ = true;
    // The step drawn by the last refresh, compared with the form's step to notice a change.
    int shownStep_ = 0;

    // The widgets below are created in the constructor and belong to Qt's parent tree, so the page
    // does not delete them itself.
    QStackedLayout* views_ = nullptr;
    QWidget* loadingView_ = nullptr;
    QWidget* errorView_ = nullptr;
    QWidget* formView_ = nullptr;
    QLabel* errorText_ = nullptr;
    QLabel* errorIcon_ = nullptr;
    NelvoButton* retry_ = nullptr;
    QPushButton* loadErrorBack_ = nullptr;
    QBoxLayout* formLayout_ = nullptr;
    RegistrationSummaryPane* summary_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    RegistrationFormCard* card_ = nullptr;
    RegistrationAccountStep* account_ = nullptr;
    RegistrationBusinessStep* business_ = nullptr;
    RegistrationReviewStep* review_ = nullptr;
    // The typed fields of the account and business steps by key; the pointers are borrowed from
    // those steps.
    std::map<RegistrationText, RegistrationTextField*> fields_;
    // Becomes null by itself when the sheet is deleted, so a closed sheet leaves no dangling
    // pointer.
    QPointer<RegistrationOptionPickerSheet> sheet_;
};

}  // namespace nelvo
