#pragma once

#include "features/settings/presentation/controllers/fiscal_activation_controller.h"

#include <QDialog>

#include <exception>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace nelvo {

class FiscalizationRepository;
class NelvoButton;
class ProviderContainer;

// Exchanges a terminal activation code for a terminal of the store (the first one, or another
// till). The code goes only into the request; a failure stays in the dialog for another try.
class FiscalActivationDialog final : public QDialog {
    Q_OBJECT

public:
    FiscalActivationDialog(ProviderContainer& container, std::string storeId, bool addNewTill,
                           QWidget* parent = nullptr);

    QLineEdit* codeField() const { return code_; }
    QLineEdit* labelField() const { return label_; }
    QComboBox* environmentField() const { return environment_; }
    QLabel* errorLabel() const { return error_; }
    NelvoButton* activateButton() const { return activate_; }
    bool isBusy() const { return busy_; }
    void submit();

private:
    void setBusy(bool busy);
    void showError(const QString& error);

    FiscalActivationController controller_;
    bool addNewTill_;
    bool busy_ = false;
    QLineEdit* code_;
    QLineEdit* label_ = nullptr;
    QComboBox* environment_;
    QLabel* error_;
    QPushButton* cancel_;
    NelvoButton* activate_;
};

// Asks how the answer from the tax authority was confirmed; Record needs five characters.
class FiscalNoteDialog final : public QDialog {
    Q_OBJECT

public:
    FiscalNoteDialog(const QString& title, const QString& explanation, QWidget* parent = nullptr);

    QPlainTextEdit* noteField() const { return note_; }
    NelvoButton* recordButton() const { return record_; }
    // The trimmed note, once recorded.
    const std::optional<QString>& note() const { return recorded_; }

private:
    QPlainTextEdit* note_;
    QLabel* counter_;
    NelvoButton* record_;
    std::optional<QString> recorded_;
};

// An error's own text, as the fiscal screens show it after "Could not …" (the service's message for
// a refused request).
QString fiscalErrorText(const std::exception_ptr& error);

// The steps of connecting a store to the tax authority's invoicing system.
void showFiscalOnboardingHelp(QWidget* parent);

}  // namespace nelvo
