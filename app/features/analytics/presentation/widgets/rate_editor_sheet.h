#pragma once

#include "design_system/controls/date_picker_field.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/analytics/domain/exchange_rate_entry.h"

#include <QCoroTask>
#include <QValidator>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class QVBoxLayout;

namespace nelvo {

class ProgressRing;
class ProviderContainer;

// Letters only, at most three, upper-cased as they are typed.
class CurrencyCodeValidator final : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// The form of a new exchange rate or of one being edited: checked when Save is pressed, sent
// through the exchange rates notifier, closed (accepted) only after a successful save.
class RateEditorSheet final : public NelvoSheet {
    Q_OBJECT

public:
    RateEditorSheet(ProviderContainer* container, std::optional<ExchangeRateEntry> entry,
                    QWidget* parent = nullptr);

    bool isEdit() const { return entry_.has_value(); }
    QLineEdit* baseField() const { return base_; }
    QLineEdit* quoteField() const { return quote_; }
    QLineEdit* rateField() const { return rate_; }
    QPlainTextEdit* notesField() const { return notes_; }
    DatePickerField* dateField() const { return date_; }
    QCheckBox* activeSwitch() const { return active_; }
    QCheckBox* defaultSwitch() const { return default_; }
    QPushButton* saveButton() const { return save_; }
    ProgressRing* saveRing() const { return saveRing_; }
    // The message under a field ("base", "quote", "rate"), empty when none.
    QString errorOf(const QString& field) const;
    bool isSaving() const { return saving_; }
    // Tests fix "today" and the picker.
    void setToday(std::function<QDate()> today) { today_ = std::move(today); }
    void setDatePicker(DatePickerField::Picker picker) { picker_ = std::move(picker); }

    void submit();

private:
    void buildHeader(QVBoxLayout* outer);
    void addCodeFields(QWidget* form, QVBoxLayout* column);
    void addRateField(QWidget* form, QVBoxLayout* column);
    void addDateField(QWidget* form, QVBoxLayout* column);
    void addNotesField(QWidget* form, QVBoxLayout* column);
    void addToggles(QWidget* form, QVBoxLayout* column);
    void addSaveButton(QWidget* form, QVBoxLayout* column);
    void showInitialValues();
    bool validate();
    // The rate as typed, in the plain form (the language's marks read as every number field reads
    // them).
    QString typedRate() const;
    QCoro::Task<void> save();

    ProviderContainer* container_ = nullptr;
    std::optional<ExchangeRateEntry> entry_;
    QLineEdit* base_ = nullptr;
    QLineEdit* quote_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    DatePickerField* date_ = nullptr;
    QCheckBox* active_ = nullptr;
    QCheckBox* default_ = nullptr;
    QPushButton* save_ = nullptr;
    ProgressRing* saveRing_ = nullptr;
    QLabel* baseError_ = nullptr;
    QLabel* quoteError_ = nullptr;
    QLabel* rateError_ = nullptr;
    std::optional<QDate> effective_;
    bool saving_ = false;
    std::function<QDate()> today_;
    DatePickerField::Picker picker_;
};

// Opens the editor over `parent` and waits: true after a successful save.
QCoro::Task<bool> showRateEditorSheet(QWidget* parent, ProviderContainer* container,
                                      std::optional<ExchangeRateEntry> entry);

}  // namespace nelvo
