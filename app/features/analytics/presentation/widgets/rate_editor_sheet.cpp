/*
 * Shows a form for creating or editing an exchange rate, checks it and saves it through the
 * exchange rates notifier. The constructor builds a fixed header and a scrolling form, then fills
 * the fields; whether entry_ is set decides between editing and creating. The save button runs
 * submit(), which stops on a save in progress or a failed validate() and otherwise starts save().
 * The error labels double as the validation result: a hidden label means a valid field. A
 * successful save accepts the sheet, which showRateEditorSheet() reports as true.
 */
#include "features/analytics/presentation/widgets/rate_editor_sheet.h"

#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/format/number_separators.h"
#include "core/format/typed_number.h"
#include "core/state/state.h"
#include "design_system/controls/date_picker_range.h"
#include "design_system/controls/edit_validators.h"
#include "design_system/controls/number_field_rules.h"
#include "design_system/controls/select_all_focus_node.h"
#include "design_system/controls/thousands_separator_input_formatter.h"
#include "design_system/display/field_start_alignment.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/progress_ring.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/analytics/presentation/controllers/analytics_controller.h"
#include "features/analytics/presentation/exchange_rates_view.h"
#include "features/analytics/presentation/widgets/analytics_ui_kit.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

// The sheet's own boxes by name: a bare type selector would also box the editor inside the date
// field, which draws its own outline around it.
QString fieldStyle(const NelvoThemeTokens& tokens) {
    // These names must match the object names set in addCodeFields(), addRateField() and
    // addNotesField(); a field renamed there loses its box.
    return QStringLiteral(
               "QLineEdit#rateEditorBase,QLineEdit#rateEditorQuote,QLineEdit#rateEditorRate,"
               "QPlainTextEdit#rateEditorNotes{background:%1;border:1px solid %2;border-radius:12px;"
               "padding:8px 10px;color:%3;}")
        .arg(analyticsHex(tokens.surfaceAlt), analyticsHex(tokens.border), analyticsHex(tokens.textPrimary));
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = NelvoText::label(text, NelvoTextStyle::labelLarge, parent);
    NelvoText::setTone(label, NelvoTextTone::secondary);
    return label;
}

// Starts hidden, which validate() and errorOf() read as "no error".
QLabel* errorLabel(const QString& name, QWidget* parent) {
    auto* label = NelvoText::label(QString(), NelvoTextStyle::bodySmall, parent);
    label->setObjectName(name);
    NelvoText::setTone(label, NelvoTextTone::danger);
    label->hide();
    return label;
}

// Text and visibility change together: an empty text hides the label, and so clears an error from
// an earlier attempt.
void showError(QLabel* label, const QString& text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

QWidget* toggleRow(QCheckBox* box, NelvoIconName icon, QRgb colour, const QString& title,
                   const QString& subtitle, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 10, 12, 10);
    line->setSpacing(12);
    line->addWidget(analyticsIconSquare(icon, colour, analyticsAlpha(colour, 0.14), row, 34));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* head = NelvoText::label(title, NelvoTextStyle::bodyMedium, row);
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    texts->addWidget(head);
    auto* sub = NelvoText::label(subtitle, NelvoTextStyle::bodySmall, row);
    NelvoText::setTone(sub, NelvoTextTone::muted);
    sub->setWordWrap(true);
    texts->addWidget(sub);
    line->addLayout(texts, 1);
    // The box arrives without a parent; from here on the row owns it.
    box->setParent(row);
    line->addWidget(box);
    return row;
}

}  // namespace

// Rewrites the input instead of rejecting it: non-letters are dropped, letters become capitals.
// Since the answer is Acceptable even for an empty or one-letter text, the check for a missing
// code is left to validate().
QValidator::State CurrencyCodeValidator::validate(QString& input, int& pos) const {
    QString kept;
    int caret = 0;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                            (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        // Accepts ASCII letters only, and the first three win: typing X after the U of "USD" gives
        // "UXSD", which is cut to "UXS".
        if (letter && kept.size() < 3) {
            kept += c.toUpper();
            // Counts the kept characters left of the old caret, so that dropped ones do not shift
            // it. For "u1sd" with the caret at 3, the text becomes "USD" and the caret 2, still
            // between S and D.
            if (i < pos) {
                ++caret;
            }
        }
    }
    input = kept;
    pos = std::min(caret, int(kept.size()));
    return Acceptable;
}

RateEditorSheet::RateEditorSheet(ProviderContainer* container, std::optional<ExchangeRateEntry> entry,
                                 QWidget* parent)
    : NelvoSheet(QString(), Look::plainWithHandle(), parent),
      container_(container),
      entry_(std::move(entry)) {
    setObjectName(QStringLiteral("rateEditorSheet"));
    // A function and not a stored date, so the limits of the date picker are worked out from the
    // day on which it is opened.
    today_ = [] { return QDate::currentDate(); };
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    setWindowTitle(isEdit() ? t.analyticsExchangeratesEditRate() : t.analyticsExchangeratesNewExchangeRate());
    setStyleSheet(fieldStyle(tokens));
    // Fetched before the local `column` below hides the method of that name.
    QVBoxLayout* outer = column();

    buildHeader(outer);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    form->setObjectName(QStringLiteral("rateEditorForm"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(20, 16, 20, 32);
    column->setSpacing(8);
    scroll->setWidget(form);
    // Only the form scrolls; the header and its close button stay in view in a low window.
    outer->addWidget(scroll, 1);

    addCodeFields(form, column);
    addRateField(form, column);
    addDateField(form, column);
    addNotesField(form, column);
    addToggles(form, column);
    addSaveButton(form, column);
    column->addStretch(1);
    // Needs every field to exist, so it comes after all the add methods.
    showInitialValues();
}

// The icon, the title over its subtitle, the close button and the divider under them.
void RateEditorSheet::buildHeader(QVBoxLayout* outer) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 12, 12, 12);
    header->setSpacing(12);
    header->addWidget(analyticsIconSquare(NelvoIconName::sync, tokens.brand, tokens.brandSoft, this, 40));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = analyticsTitle(
        isEdit() ? t.analyticsExchangeratesEditRate() : t.analyticsExchangeratesNewExchangeRate(), this);
    title->setObjectName(QStringLiteral("rateEditorTitle"));
    titles->addWidget(title);
    auto* subtitle = NelvoText::label(t.analyticsExchangeratesConfigureTheCurrencyExchangePair(),
                                      NelvoTextStyle::bodySmall, this);
    NelvoText::setTone(subtitle, NelvoTextTone::muted);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto* close =
        analyticsIconButton(QStringLiteral("rateEditorClose"), NelvoIconName::close, t.commonCancel(), this);
    // Rejecting closes the sheet without saving, and showRateEditorSheet() then returns false.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close, 0, Qt::AlignTop);
    outer->addLayout(header);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(analyticsHex(tokens.border)));
    outer->addWidget(divider);
}

// The base and quote codes either side of the arrow.
void RateEditorSheet::addCodeFields(QWidget* form, QVBoxLayout* column) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* codes = new QHBoxLayout;
    codes->setSpacing(10);
    // Builds one code field with its caption and error label, and hands both widgets back through
    // the pointers, which fills the members that validate() and save() use.
    auto codeField = [&](const QString& name, const QString& label, const QString& hint, QLineEdit** field,
                         QLabel** error) {
        auto* box = new QVBoxLayout;
        box->setSpacing(4);
        box->addWidget(caption(label, form));
        auto* edit = new QLineEdit(form);
        edit->setObjectName(name);
        edit->setPlaceholderText(hint);
        // The field does not own its validator, so the validator is made its child.
        edit->setValidator(new CurrencyCodeValidator(edit));
        keepStartAligned(edit);
        box->addWidget(edit);
        *error = errorLabel(name + QStringLiteral("Error"), form);
        box->addWidget(*error);
        *field = edit;
        return box;
    };
    codes->addLayout(codeField(QStringLiteral("rateEditorBase"), t.analyticsExchangeratesBaseCurrency(),
                               QStringLiteral("USD"), &base_, &baseError_),
                     1);
    auto* arrow = NelvoText::label(QStringLiteral("\u21C4"), NelvoTextStyle::titleLarge, form);
    arrow->setStyleSheet(QStringLiteral("color:%1;").arg(analyticsHex(tokens.brand)));
    codes->addWidget(arrow, 0, Qt::AlignVCenter);
    codes->addLayout(codeField(QStringLiteral("rateEditorQuote"), t.analyticsExchangeratesQuoteCurrency(),
                               QStringLiteral("IQD"), &quote_, &quoteError_),
                     1);
    column->addLayout(codes);
}

void RateEditorSheet::addRateField(QWidget* form, QVBoxLayout* column) {
    const AppLocalizations& t = localizationsOf(this);
    column->addWidget(caption(t.exchangeRatesRate(), form));
    rate_ = new QLineEdit(form);
    rate_->setObjectName(QStringLiteral("rateEditorRate"));
    rate_->setPlaceholderText(QStringLiteral("1300.00"));
    rate_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Groups the digits while typing, with the marks of the sheet's locale. The text in the field
    // is therefore not a plain number; typedRate() is the way to read it.
    rate_->setValidator(
        new ThousandsSeparatorValidator(ThousandsSeparatorInputFormatter(numberMarksOf(this)), rate_));
    new SelectAllFocusNode(rate_);
    keepStartAligned(rate_);
    column->addWidget(rate_);
    rateError_ = errorLabel(QStringLiteral("rateEditorRateError"), form);
    column->addWidget(rateError_);
    auto* support = NelvoText::label(t.analyticsExchangeratesUnitsOfQuoteCurrencyPer1UnitOfBase(),
                                     NelvoTextStyle::bodySmall, form);
    NelvoText::setTone(support, NelvoTextTone::muted);
    column->addWidget(support);
}

// The effective date, picked from 2000 up to the last date the editor allows.
void RateEditorSheet::addDateField(QWidget* form, QVBoxLayout* column) {
    const AppLocalizations& t = localizationsOf(this);
    date_ = new DatePickerField(form);
    date_->setObjectName(QStringLiteral("rateEditorDate"));
    date_->setLabel(t.exchangeRatesEffective());
    date_->setHint(t.analyticsExchangeratesSelectDateOptional());
    // Runs each time the picker opens. The limits and the starting day of the request are
    // replaced, the rest is passed on.
    date_->setPicker([this](QWidget* parent, const DatePickerRequest& request) {
        const QDate today = today_();
        DatePickerRequest bounded = request;
        bounded.firstDate = QDate(2000, 1, 1);
        bounded.lastDate = rateEditorLastDate(today);
        // Starts at the chosen day, or today when there is none, moved inside the limits: a stored
        // date in 1999 opens at 1 January 2000.
        bounded.initialDate = std::clamp(effective_.value_or(today), bounded.firstDate, bounded.lastDate);
        // A picker_ that has been set takes the place of the calendar dialog, and gets the same
        // bounded request.
        const std::optional<QDate> picked =
            picker_ ? picker_(parent, bounded) : DatePickerField::showCalendarDialog(parent, bounded);
        // Checks the answer as well, since a picker_ need not keep to the limits; a day outside
        // them counts as no pick.
        if (picked && (*picked < bounded.firstDate || *picked > bounded.lastDate)) {
            return std::optional<QDate>();
        }
        return picked;
    });
    // effective_ is what save() reads and the field is what the user sees, so both are set
    // together. An empty value clears the date.
    date_->setOnChanged([this](const std::optional<QDate>& value) {
        effective_ = value;
        date_->setValue(value);
    });
    column->addWidget(date_);
}

void RateEditorSheet::addNotesField(QWidget* form, QVBoxLayout* column) {
    const AppLocalizations& t = localizationsOf(this);
    column->addWidget(caption(t.analyticsExchangeratesNotesOptional(), form));
    notes_ = new QPlainTextEdit(form);
    notes_->setObjectName(QStringLiteral("rateEditorNotes"));
    notes_->setPlaceholderText(t.analyticsExchangeratesInternalReference());
    notes_->setFixedHeight(64);
    column->addWidget(notes_);
}

// The active and default switches on a panel of their own.
void RateEditorSheet::addToggles(QWidget* form, QVBoxLayout* column) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* panel = new QFrame(form);
    panel->setObjectName(QStringLiteral("rateEditorToggles"));
    panel->setStyleSheet(
        QStringLiteral("QFrame#rateEditorToggles{background:%1;border:1px solid %2;border-radius:14px;}")
            .arg(analyticsHex(tokens.surfaceAlt), analyticsHex(tokens.border)));
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(0);
    // Both boxes are made without a parent because toggleRow() puts them into their rows.
    active_ = new QCheckBox;
    active_->setObjectName(QStringLiteral("rateEditorActive"));
    default_ = new QCheckBox;
    default_->setObjectName(QStringLiteral("rateEditorDefault"));
    panelColumn->addWidget(toggleRow(active_, NelvoIconName::checkCircle, 0xFF22C55E, t.commonActive(),
                                     t.analyticsExchangeratesRateIsAvailableForConversions(), panel));
    auto* line = new QFrame(panel);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(analyticsHex(tokens.border)));
    panelColumn->addWidget(line);
    panelColumn->addWidget(toggleRow(default_, NelvoIconName::sparkle, 0xFFF59E0B,
                                     t.analyticsExchangeratesSetAsDefault2(),
                                     t.analyticsExchangeratesUsedAcrossAllFinancialRecords(), panel));
    column->addSpacing(6);
    column->addWidget(panel);
    column->addSpacing(10);
}

void RateEditorSheet::addSaveButton(QWidget* form, QVBoxLayout* column) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    save_ = new QPushButton(t.commonSave(), form);
    save_->setObjectName(QStringLiteral("rateEditorSave"));
    save_->setCursor(Qt::PointingHandCursor);
    save_->setMinimumHeight(44);
    save_->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:12px;"
                       "font-weight:700;} QPushButton:disabled{background:%2;}")
            .arg(analyticsHex(tokens.brand), analyticsHex(tokens.borderStrong)));
    connect(save_, &QPushButton::clicked, this, &RateEditorSheet::submit);
    // While saving the button holds a small ring in place of its label.
    auto* ringRow = new QHBoxLayout(save_);
    ringRow->setContentsMargins(0, 0, 0, 0);
    // Sits in a layout on the button itself, so it stays centred at any button width. save() swaps
    // it with the label.
    saveRing_ = new ProgressRing(18, 2, QColor(Qt::white), save_);
    saveRing_->setObjectName(QStringLiteral("rateEditorSaveRing"));
    saveRing_->hide();
    ringRow->addWidget(saveRing_, 0, Qt::AlignCenter);
    column->addWidget(save_);
}

// The edited entry's values, or a new entry's: active, not the default, no date.
void RateEditorSheet::showInitialValues() {
    // A new entry skips this block, leaving the fields empty with their placeholders.
    if (entry_) {
        base_->setText(QString::fromStdString(entry_->baseCurrencyCode));
        quote_->setText(QString::fromStdString(entry_->quoteCurrencyCode));
        // The stored rate opens as its plain decimal text; grouping starts with the first edit, and
        // the field's validator would group it at once.
        const QValidator* grouping = rate_->validator();
        // Passing nullptr only detaches the validator and does not delete it, so the same object
        // can be put back after the text is set.
        rate_->setValidator(nullptr);
        rate_->setText(typedNumberText(rateEditorText(entry_->rate), numberMarksOf(this)));
        rate_->setValidator(grouping);
        notes_->setPlainText(QString::fromStdString(entry_->notes.value_or("")));
        if (entry_->effectiveAt) {
            // The day is taken in local time, which can differ from the stored one: 22:30 UTC is
            // already the next day at UTC+3.
            effective_ = entry_->effectiveAt->toLocal().toQDateTime().date();
        }
    }
    // Checked for a new entry and for every stored status other than exactly "inactive".
    active_->setChecked(!entry_ || entry_->status != "inactive");
    default_->setChecked(entry_ && entry_->isDefault);
    date_->setValue(effective_);
}

QString RateEditorSheet::errorOf(const QString& field) const {
    // Any name other than "base" and "quote" gives the error of the rate.
    const QLabel* label = field == QLatin1String("base")    ? baseError_
                          : field == QLatin1String("quote") ? quoteError_
                                                            : rateError_;
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false while
    // the sheet is not on screen, and the error would be lost.
    return label->isHidden() ? QString() : label->text();
}

QString RateEditorSheet::typedRate() const {
    // Both the check in validate() and the values in save() read the rate through here, so the
    // number checked is the number sent.
    return numberFieldRawText(rate_->text(), numberMarksOf(this));
}

// Goes through all three fields without stopping at the first error, so the user sees everything
// to correct at once.
bool RateEditorSheet::validate() {
    const AppLocalizations& t = localizationsOf(this);
    const QString required = t.productRequired();
    showError(baseError_, rateFieldMissing(base_->text()) ? required : QString());
    showError(quoteError_, rateFieldMissing(quote_->text()) ? required : QString());
    // An empty rate gets the "required" text; one that was typed but cannot be parsed as a
    // positive rate gets the more exact message.
    if (rateFieldMissing(rate_->text())) {
        showError(rateError_, required);
    } else {
        showError(rateError_, parsedPositiveRate(typedRate())
                                  ? QString()
                                  : t.analyticsExchangeratesEnterAValidPositiveNumber());
    }
    return baseError_->isHidden() && quoteError_->isHidden() && rateError_->isHidden();
}

void RateEditorSheet::submit() {
    // saving_ stops a second save also when submit() is not reached through the button, which is
    // disabled meanwhile.
    if (saving_ || !validate()) {
        return;
    }
    startGuarded(this, save(), {}, {}, "rate editor save");
}

QCoro::Task<void> RateEditorSheet::save() {
    // The sheet may be closed and destroyed while the request runs. The coroutine keeps its
    // locals, but members may be touched after a co_await only once `self` has been checked.
    QPointer<RateEditorSheet> self(this);
    ProviderContainer* container = container_;
    saving_ = true;
    save_->setEnabled(false);
    save_->setText(QString());
    saveRing_->show();
    // Read before the first co_await, so changes typed during the save do not get into the
    // request.
    RateEditorValues values{base_->text(),         quote_->text(), typedRate(),          active_->isChecked(),
                            default_->isChecked(), effective_,     notes_->toPlainText()};
    if (entry_) {
        // effective_ holds just a day; the stored moment, with its time, goes along so that
        // rateEditorBody() has both.
        values.keptEffective = entry_->effectiveAt;
    }
    const Json body = rateEditorBody(values);
    // Copied into locals so that the request and the choice of toast do not depend on entry_ after
    // the wait.
    const bool editing = isEdit();
    const std::string id = editing ? entry_->id : std::string();
    std::exception_ptr failure;
    try {
        const auto notifier = container->notifier(exchangeRatesProvider);
        if (editing) {
            co_await notifier->updateEntry(id, body);
        } else {
            co_await notifier->createEntry(body);
        }
    } catch (...) {
        // Kept for later instead of handled here, so that success and failure both pass the check
        // of `self` first.
        failure = std::current_exception();
    }
    // Without a sheet there is nothing left to restore: neither the toast nor the error handler
    // runs.
    if (!self) {
        co_return;
    }
    const AppLocalizations& t = localizationsOf(this);
    // Undone before the outcome is looked at, so a failed save leaves the form usable again.
    saving_ = false;
    save_->setEnabled(true);
    saveRing_->hide();
    save_->setText(t.commonSave());
    if (failure) {
        // The sheet stays open with everything the user typed, ready for another try.
        centralErrorHandler(container)(failure);
        co_return;
    }
    NelvoToast::success(
        this, editing ? t.analyticsExchangeratesRateUpdated() : t.analyticsExchangeratesRateCreated());
    // Reached only after a successful save; this is what makes the awaiting caller get true.
    accept();
}

// True means that an entry was created or updated, so a caller can tell whether its list has
// changed.
QCoro::Task<bool> showRateEditorSheet(QWidget* parent, ProviderContainer* container,
                                      std::optional<ExchangeRateEntry> entry) {
    QPointer<RateEditorSheet> sheet = new RateEditorSheet(container, std::move(entry), parent);
    if (QWidget* window = parent ? parent->window() : nullptr) {
        // At most 560 by 760, and never larger than the window: a window of 1280 by 720 gives 560
        // by 720. Without a parent the sheet keeps its own size.
        sheet->resize(std::min(window->width(), 560), std::min(window->height(), 760));
    }
    QCoro::Task<int> shown = showInWindowUntilFinished(parent, sheet.data());
    const int result = co_await std::move(shown);
    // Depends on the result code alone, so the sheet itself is not needed after the wait.
    co_return result == QDialog::Accepted;
}

}  // namespace nelvo
