/*
 * Shows a form for creating or editing a tax profile, with a live preview, and saves it through
 * the controller. The constructor builds the form from a TaxProfileFormStart; edits then flow from
 * the fields through typedRate() and preview() into the preview card. Saving runs validate(),
 * turns draft() into a payload and awaits the controller in runSave(), which stores the answer in
 * saved_ and accepts the sheet. showTaxProfileEditor() waits for the sheet to close and hands
 * saved_ to its caller. The tax type and the fiscal rate id live in members, and the combo boxes
 * only change them when the user picks an entry.
 */
#include "features/products/presentation/tax_profile_editor_sheet.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/format/typed_number.h"
#include "design_system/controls/number_field_rules.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/snack_bar.h"
#include "design_system/theme/nelvo_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringListModel>
#include <QVBoxLayout>

#include <exception>

namespace nelvo {
namespace {

// HexArgb writes the alpha first, the order Qt style sheets read for eight digits: 0xFF1565C0
// becomes #ff1565c0.
QString hex(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

// The label starts hidden so that it takes no room in the layout until setError() gives it a
// message.
QLabel* errorLabel(QWidget* parent, const QString& name) {
    auto* label = NelvoText::label(QString(), NelvoTextStyle::bodySmall, parent);
    label->setObjectName(name);
    NelvoText::setTone(label, NelvoTextTone::danger);
    label->hide();
    return label;
}

// An empty message means no error: it clears the text as well as hiding the label. The text must
// be cleared because validate() and the error getters read it.
void setError(QLabel* label, const QString& message) {
    label->setText(message);
    label->setVisible(!message.isEmpty());
}

QLabel* sectionTitle(const QString& title, QWidget* parent) {
    auto* label = NelvoText::label(title, NelvoTextStyle::titleSmall, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setStyleSheet(QStringLiteral("color:%1;").arg(hex(NelvoTheme::current().colorScheme.primary)));
    return label;
}

}  // namespace

// The controller gets a copy of the store id and the profile's id before both arguments are moved
// into members. Members are initialised in the order of their declaration, so controller_ has to
// stay declared ahead of storeId_ and profile_. An absent profile means a new one.
TaxProfileEditorSheet::TaxProfileEditorSheet(ProviderContainer* container, std::string storeId,
                                             std::optional<PosTaxProfile> profile, QWidget* parent)
    : ProductsSheet(0.92, parent),
      controller_(container, storeId, profile ? std::optional<std::string>(profile->id) : std::nullopt),
      storeId_(std::move(storeId)),
      profile_(std::move(profile)) {
    setObjectName(QStringLiteral("taxProfileEditorSheet"));
    // The texts are looked up from the parent when there is one, otherwise from the sheet itself.
    const AppLocalizations& t = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    const TaxProfileFormStart start = taxProfileFormStart(profile_);
    taxType_ = start.taxType;
    eisTaxRateId_ = start.eisTaxRateId;

    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 4, 12, 8);
    auto* title = NelvoText::label(
        start.editing ? t.productsTaxprofilesEditTaxProfile() : t.productsTaxprofilesNewTaxProfile(),
        NelvoTextStyle::titleLarge, this);
    title->setObjectName(QStringLiteral("taxEditorTitle"));
    header->addWidget(title, 1);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("taxEditorClose"));
    close->setIcon(nelvoIcon(NelvoIconName::close));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    body()->addLayout(header);

    // Only the form is inside the scroll area, so the title and the close button stay in place
    // while it scrolls.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(20, 8, 20, 20);
    column->setSpacing(8);
    scroll->setWidget(form);
    body()->addWidget(scroll, 1);

    buildIdentity(t, start, form, column);
    column->addSpacing(8);
    buildCalculation(t, start, form, column);
    column->addWidget(buildFiscalBox(form));
    column->addSpacing(8);
    buildProfileSettings(t, start, form, column);
    column->addWidget(buildPreviewCard(t, form));
    buildSaveButton(t, start, form, column);
    column->addStretch(1);
    // The first preview has to wait until here, as it reads the code, rate and inclusive fields
    // and writes to the preview labels.
    updatePreview();

    // The watch starts last because its callback fills fiscal_ and shows or hides fiscalBox_,
    // which must exist by then.
    controller_.watchFiscalRates(this, [this] { renderFiscalRates(); });
}

void TaxProfileEditorSheet::buildIdentity(const AppLocalizations& t, const TaxProfileFormStart& start,
                                          QWidget* form, QVBoxLayout* column) {
    column->addWidget(sectionTitle(t.productIdentity(), form));
    name_ = new QLineEdit(start.name, form);
    name_->setObjectName(QStringLiteral("taxEditorName"));
    name_->setPlaceholderText(t.productsTaxprofilesEGStandardVat15());
    column->addWidget(
        NelvoText::label(t.productsTaxprofilesProfileName(), NelvoTextStyle::labelMedium, form));
    column->addWidget(name_);
    nameError_ = errorLabel(form, QStringLiteral("taxEditorNameError"));
    column->addWidget(nameError_);
    code_ = new QLineEdit(start.code, form);
    code_->setObjectName(QStringLiteral("taxEditorCode"));
    code_->setPlaceholderText(t.productsTaxprofilesEGVatGstZero());
    auto* suggestions = new QStringListModel(taxCodeSuggestions(QString()), code_);
    // The completer and its model are children of code_ and go away with it. The lambda below
    // keeps a plain pointer to the model.
    auto* completer = new QCompleter(suggestions, code_);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // taxCodeSuggestions() already decides what fits the typed text, so the completer shows the
    // list whole instead of filtering it by prefix again.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->popup()->setProperty("nelvoPopup", true);
    code_->setCompleter(completer);
    connect(code_, &QLineEdit::textEdited, this, [this, suggestions](const QString& typed) {
        const QString kept = sanitizeTaxCode(typed);
        if (kept != typed) {
            // setText() moves the caret to the end, so its place is worked out first and moved
            // back by the number of characters dropped. If a text of five loses one and the caret
            // was at 3, it goes to 2. The lower bound of 0 covers a caret near the start.
            // setText() does not emit textEdited, so this handler does not call itself.
            const int caret = code_->cursorPosition() - int(typed.size() - kept.size());
            code_->setText(kept);
            code_->setCursorPosition(std::max(0, caret));
        }
        suggestions->setStringList(taxCodeSuggestions(kept));
        updatePreview();
    });
    // Enter in the name field moves on to the code field; qOverload selects the setFocus() without
    // a reason argument.
    connect(name_, &QLineEdit::returnPressed, code_, qOverload<>(&QWidget::setFocus));
    column->addWidget(NelvoText::label(t.productsTaxprofilesCode(), NelvoTextStyle::labelMedium, form));
    column->addWidget(code_);
    auto* codeHelp = NelvoText::label(t.productsTaxprofilesShortUppercaseCodeUsedInReceiptsAndReports(),
                                      NelvoTextStyle::bodySmall, form);
    NelvoText::setTone(codeHelp, NelvoTextTone::muted);
    column->addWidget(codeHelp);
    codeError_ = errorLabel(form, QStringLiteral("taxEditorCodeError"));
    column->addWidget(codeError_);
}

void TaxProfileEditorSheet::buildCalculation(const AppLocalizations& t, const TaxProfileFormStart& start,
                                             QWidget* form, QVBoxLayout* column) {
    column->addWidget(sectionTitle(t.productsTaxprofilesTaxCalculation(), form));
    column->addWidget(NelvoText::label(t.productsTaxprofilesTaxType(), NelvoTextStyle::labelMedium, form));
    type_ = new QComboBox(form);
    type_->setObjectName(QStringLiteral("taxEditorType"));
    for (const auto& [label, value] : taxTypeChoices(taxType_)) {
        type_->addItem(label, value);
    }
    // findData() gives -1 for a type that is not in the list. The box then shows no selection,
    // while taxType_ keeps its value and is still what draft() sends.
    type_->setCurrentIndex(type_->findData(QString::fromStdString(taxType_)));
    // activated reports the user's choices only, so the setCurrentIndex() above could not
    // overwrite taxType_.
    connect(type_, &QComboBox::activated, this,
            [this](int index) { taxType_ = type_->itemData(index).toString().toStdString(); });
    column->addWidget(type_);
    column->addWidget(NelvoText::label(t.productsTaxprofilesRate2(), NelvoTextStyle::labelMedium, form));
    auto* rateRow = new QHBoxLayout;
    // The stored rate is written with the number marks that typedRate() later uses to read it
    // back. Without a rate the field starts empty, so the placeholder shows and validate() asks
    // for one.
    rate_ = new QLineEdit(
        start.rate ? typedNumberText(taxRateFieldText(*start.rate), numberMarksOf(this)) : QString(), form);
    rate_->setObjectName(QStringLiteral("taxEditorRate"));
    rate_->setPlaceholderText(QStringLiteral("0.00"));
    rate_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(rate_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // Characters the filter refuses vanish as they are typed. The text is set again only if it
        // changed, and setText() does not trigger textEdited, so there is no loop.
        const QString kept = filterNumberInput(typed, 2, numberMarksOf(this));
        if (kept != typed) {
            rate_->setText(kept);
        }
        updatePreview();
    });
    rateRow->addWidget(rate_, 1);
    rateRow->addWidget(new QLabel(QStringLiteral("%"), form));
    column->addLayout(rateRow);
    auto* rateHelp = NelvoText::label(t.productsTaxprofilesEnter0ForZeroRatedOrExemptItems(),
                                      NelvoTextStyle::bodySmall, form);
    NelvoText::setTone(rateHelp, NelvoTextTone::muted);
    column->addWidget(rateHelp);
    rateError_ = errorLabel(form, QStringLiteral("taxEditorRateError"));
    column->addWidget(rateError_);
    inclusive_ = new QCheckBox(t.productsTaxprofilesTaxInclusive(), form);
    inclusive_->setObjectName(QStringLiteral("taxEditorInclusive"));
    inclusive_->setChecked(start.inclusive);
    column->addWidget(inclusive_);
    inclusiveHint_ = NelvoText::label(QString(), NelvoTextStyle::bodySmall, form);
    NelvoText::setTone(inclusiveHint_, NelvoTextTone::secondary);
    column->addWidget(inclusiveHint_);
    // toggled also fires for setChecked(), so it is connected after the starting value is set.
    // Connected earlier, it would run updatePreview() before the preview labels exist.
    connect(inclusive_, &QCheckBox::toggled, this, [this] { updatePreview(); });
}

QWidget* TaxProfileEditorSheet::buildFiscalBox(QWidget* form) {
    fiscalBox_ = new QWidget(form);
    auto* fiscalColumn = new QVBoxLayout(fiscalBox_);
    fiscalColumn->setContentsMargins(0, 4, 0, 4);
    fiscalColumn->addWidget(
        NelvoText::label(QStringLiteral("MRA EIS Tax Rate"), NelvoTextStyle::labelMedium, fiscalBox_));
    fiscal_ = new QComboBox(fiscalBox_);
    fiscal_->setObjectName(QStringLiteral("taxEditorFiscalRate"));
    connect(fiscal_, &QComboBox::activated, this, [this](int index) {
        const QString id = fiscal_->itemData(index).toString();
        // An entry without an id changes nothing, so the id chosen before stays in eisTaxRateId_.
        if (!id.isEmpty()) {
            eisTaxRateId_ = id.toStdString();
        }
    });
    fiscalColumn->addWidget(fiscal_);
    auto* fiscalHelp =
        NelvoText::label(QStringLiteral("Maps this profile to MRA's own tax rate for e-invoicing."),
                         NelvoTextStyle::bodySmall, fiscalBox_);
    NelvoText::setTone(fiscalHelp, NelvoTextTone::muted);
    fiscalColumn->addWidget(fiscalHelp);
    // The box stays hidden until renderFiscalRates() has choices to offer.
    fiscalBox_->hide();
    return fiscalBox_;
}

// These two boxes have no handlers: neither affects the preview, and draft() reads them when the
// sheet is saved.
void TaxProfileEditorSheet::buildProfileSettings(const AppLocalizations& t, const TaxProfileFormStart& start,
                                                 QWidget* form, QVBoxLayout* column) {
    column->addWidget(sectionTitle(t.productsTaxprofilesProfileSettings(), form));
    default_ = new QCheckBox(t.productsTaxprofilesDefaultProfile(), form);
    default_->setObjectName(QStringLiteral("taxEditorDefault"));
    default_->setChecked(start.isDefault);
    column->addWidget(default_);
    auto* defaultHelp = NelvoText::label(t.productsTaxprofilesAppliedToProductsWithNoAssignedTaxProfile(),
                                         NelvoTextStyle::bodySmall, form);
    NelvoText::setTone(defaultHelp, NelvoTextTone::secondary);
    column->addWidget(defaultHelp);
    active_ = new QCheckBox(t.suppliersActive(), form);
    active_->setObjectName(QStringLiteral("taxEditorActive"));
    active_->setChecked(start.active);
    column->addWidget(active_);
    auto* activeHelp =
        NelvoText::label(t.productsTaxprofilesInactiveProfilesAreHiddenFromProductAssignmentButKeep(),
                         NelvoTextStyle::bodySmall, form);
    NelvoText::setTone(activeHelp, NelvoTextTone::secondary);
    activeHelp->setWordWrap(true);
    column->addWidget(activeHelp);
}

QWidget* TaxProfileEditorSheet::buildPreviewCard(const AppLocalizations& t, QWidget* form) {
    const NelvoTheme& theme = NelvoTheme::current();
    auto* card = new QFrame(form);
    card->setObjectName(QStringLiteral("taxPreviewCard"));
    card->setStyleSheet(
        QStringLiteral("#taxPreviewCard{background:%1;border:1px solid %2;border-radius:14px;}")
            .arg(hex(theme.tokens.surfaceAlt), hex(theme.tokens.border)));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(14, 12, 14, 12);
    auto* cardHeader = new QHBoxLayout;
    cardHeader->addWidget(
        NelvoText::label(t.productsTaxprofilesLivePreview(), NelvoTextStyle::titleSmall, card), 1);
    auto* example =
        NelvoText::label(t.productsTaxprofilesExampleItemPricedAt10000(), NelvoTextStyle::bodySmall, card);
    NelvoText::setTone(example, NelvoTextTone::muted);
    cardHeader->addWidget(example);
    cardColumn->addLayout(cardHeader);
    auto* items = new QHBoxLayout;
    // Adds one column of the preview, caption over value, and returns the labels through the
    // pointers. labelOut may be null where the caption never changes; valueOut must be valid. The
    // lambda captures by reference and is used only within this function.
    auto previewItem = [&](const QString& label, QLabel** labelOut, QLabel** valueOut, bool highlight,
                           bool bold) {
        auto* box = new QVBoxLayout;
        auto* small = NelvoText::label(label, NelvoTextStyle::bodySmall, card);
        auto* value = NelvoText::label(QString(), NelvoTextStyle::titleMedium, card);
        QFont font = value->font();
        font.setWeight(bold ? QFont::ExtraBold : QFont::DemiBold);
        value->setFont(font);
        if (highlight) {
            const QString primary = hex(theme.colorScheme.primary);
            small->setStyleSheet(QStringLiteral("color:%1;font-weight:bold;").arg(primary));
            value->setStyleSheet(QStringLiteral("color:%1;").arg(primary));
        }
        box->addWidget(small, 0, Qt::AlignHCenter);
        box->addWidget(value, 0, Qt::AlignHCenter);
        // Equal stretch gives the three columns the same width, whatever the length of the
        // amounts.
        items->addLayout(box, 1);
        if (labelOut) {
            *labelOut = small;
        }
        *valueOut = value;
    };
    previewItem(t.productsTaxprofilesBasePrice(), nullptr, &previewBase_, false, false);
    // The tax caption starts empty because updatePreview() writes it together with the amount.
    previewItem(QString(), &previewTaxLabel_, &previewTax_, true, false);
    previewItem(t.productsTaxprofilesTotal(), nullptr, &previewTotal_, false, true);
    previewBase_->setObjectName(QStringLiteral("taxPreviewBase"));
    previewTax_->setObjectName(QStringLiteral("taxPreviewTax"));
    previewTotal_->setObjectName(QStringLiteral("taxPreviewTotal"));
    cardColumn->addLayout(items);
    return card;
}

void TaxProfileEditorSheet::buildSaveButton(const AppLocalizations& t, const TaxProfileFormStart& start,
                                            QWidget* form, QVBoxLayout* column) {
    const NelvoColorScheme& scheme = NelvoTheme::current().colorScheme;
    saveButton_ = new QPushButton(
        start.editing ? t.branchesSaveChanges() : t.productsTaxprofilesCreateTaxProfile2(), form);
    saveButton_->setObjectName(QStringLiteral("taxEditorSave"));
    saveButton_->setIcon(nelvoIcon(start.editing ? NelvoIconName::check : NelvoIconName::add));
    saveButton_->setFixedHeight(48);
    // The disabled colour is what the user sees while a save is under way, since save() disables
    // the button.
    saveButton_->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:12px;"
                       "font-weight:600;}QPushButton:disabled{background:%3;}")
            .arg(hex(scheme.primary), hex(scheme.onPrimary), hex(scheme.outlineVariant)));
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(saveButton_);
}

// Called by the fiscal rate watch. Without choices the box is hidden, but eisTaxRateId_ is left
// alone, so a profile that already has an id keeps it when saved.
void TaxProfileEditorSheet::renderFiscalRates() {
    const std::optional<TaxFiscalRateChoices> choices = controller_.fiscalRates(eisTaxRateId_);
    if (!choices) {
        fiscalBox_->hide();
        return;
    }
    // The old entries are removed first, otherwise a second call would list the rates twice.
    // Neither clear() nor setCurrentIndex() emits activated, so refilling the box does not alter
    // eisTaxRateId_.
    fiscal_->clear();
    for (const auto& [label, id] : choices->rates) {
        fiscal_->addItem(label, id);
    }
    fiscal_->setCurrentIndex(choices->selected);
    fiscalBox_->show();
}

// Refreshes the hint and the preview labels together from the current fields, so a caller need not
// know which of them its change affects. Call it only once the whole form is built.
void TaxProfileEditorSheet::updatePreview() {
    const AppLocalizations& t = localizationsOf(this);
    inclusiveHint_->setText(inclusive_->isChecked()
                                ? t.productsTaxprofilesPriceAlreadyIncludesTaxTaxIsExtractedFromThe()
                                : t.productsTaxprofilesTaxIsAddedOnTopOfThePriceAt());
    const TaxPreview shown = preview();
    previewBase_->setText(shown.basePrice);
    previewTaxLabel_->setText(shown.taxLabel);
    previewTax_->setText(shown.tax);
    previewTotal_->setText(shown.total);
}

// The preview, the validation and the draft all take the rate from here, so they judge the same
// text whatever number marks the user typed.
QString TaxProfileEditorSheet::typedRate() const {
    return numberFieldRawText(rate_->text(), numberMarksOf(this));
}

TaxPreview TaxProfileEditorSheet::preview() const {
    return taxPreview(typedRate(), inclusive_->isChecked(), code_->text());
}

QString TaxProfileEditorSheet::nameError() const {
    return nameError_->isVisible() || !nameError_->text().isEmpty() ? nameError_->text() : QString();
}

// The label's text doubles as the error state: it is set by validate() and stays until the next
// validation.
QString TaxProfileEditorSheet::codeError() const {
    return codeError_->text();
}

QString TaxProfileEditorSheet::rateError() const {
    return rateError_->text();
}

// Collects the form as it stands, without checking it; save() calls validate() first. The tax type
// and the fiscal rate id come from the members, not from the combo boxes, so values that a box
// cannot show are kept.
TaxProfileDraft TaxProfileEditorSheet::draft() const {
    TaxProfileDraft draft;
    draft.storeId = storeId_;
    draft.code = code_->text();
    draft.name = name_->text();
    draft.taxType = taxType_;
    draft.rateText = typedRate();
    draft.isInclusive = inclusive_->isChecked();
    draft.isDefault = default_->isChecked();
    draft.isActive = active_->isChecked();
    draft.eisTaxRateId = eisTaxRateId_;
    return draft;
}

// Checks the three fields without stopping at the first problem, so the user sees every message at
// once. Messages from an earlier attempt are cleared for fields that are now right.
bool TaxProfileEditorSheet::validate() {
    const AppLocalizations& t = localizationsOf(this);
    // A name of blanks only is trimmed to nothing and counts as missing; the code below is treated
    // the same way.
    setError(nameError_,
             name_->text().trimmed().isEmpty() ? t.productsTaxprofilesNameIsRequired() : QString());
    setError(codeError_,
             code_->text().trimmed().isEmpty() ? t.productsTaxprofilesCodeIsRequired() : QString());
    QString rateMessage;
    // An empty optional means the rate is fine. Anything other than a missing rate gets the
    // message about the range from 0 to 100.
    if (const auto problem = validateTaxRate(typedRate())) {
        rateMessage = *problem == TaxRateProblem::required
                          ? t.productsTaxprofilesRateIsRequired()
                          : t.productsTaxprofilesEnterAValidRateBetween0And100();
    }
    setError(rateError_, rateMessage);
    return nameError_->text().isEmpty() && codeError_->text().isEmpty() && rateMessage.isEmpty();
}

void TaxProfileEditorSheet::save() {
    // saving_ is tested first, so a second request during a save neither starts another nor
    // touches the messages. It is reset only after a failure, because success closes the sheet.
    if (saving_ || !validate()) {
        return;
    }
    saving_ = true;
    saveButton_->setEnabled(false);
    // The payload is built before the save starts, so typing while it runs does not change what is
    // sent.
    startGuarded(this, runSave(taxProfilePayload(draft())), {}, {}, "tax profile save");
}

// The payload is taken by value, so the coroutine's frame owns it for as long as the save is
// suspended.
QCoro::Task<void> TaxProfileEditorSheet::runSave(Json payload) {
    // The sheet can be destroyed while the save is awaited, and the coroutine would then go on
    // with a dangling this. The guard tells the two cases apart.
    QPointer<TaxProfileEditorSheet> guard(this);
    std::exception_ptr failure;
    std::optional<PosTaxProfile> answer;
    try {
        QCoro::Task<PosTaxProfile> saving = controller_.save(std::move(payload));
        answer = co_await std::move(saving);
    } catch (...) {
        // The exception is kept instead of being handled on the spot, so that the guard is checked
        // once for both outcomes before any member is used.
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    // After a failure the sheet stays open with its entries, and the button is enabled again for
    // another try.
    if (failure) {
        saving_ = false;
        saveButton_->setEnabled(true);
        // The sentence the error handler would show, not the exception's own text.
        SnackBar::showError(this, localizationsOf(this).productsTaxprofilesError() + QStringLiteral(": ") +
                                      NelvoErrorText::of(this, failure));
        co_return;
    }
    // saved_ must be set before accept(), because closing the sheet lets showTaxProfileEditor() go
    // on and read it.
    saved_ = answer;
    accept();
}

// Gives the saved profile, or nothing if the sheet was closed without a successful save, as saved_
// is filled only by one.
QCoro::Task<std::optional<PosTaxProfile>> showTaxProfileEditor(QWidget* context, ProviderContainer* container,
                                                               std::string storeId,
                                                               std::optional<PosTaxProfile> profile) {
    if (!context) {
        co_return std::nullopt;
    }
    // The sheet is a child of context and is destroyed with it, possibly while it is still open.
    // The QPointer makes that visible after the wait.
    QPointer<TaxProfileEditorSheet> sheet =
        new TaxProfileEditorSheet(container, std::move(storeId), std::move(profile), context);
    QCoro::Task<int> running = runProductsSheet(context, QPointer<ProductsSheet>(sheet.data()));
    co_await std::move(running);
    // The answer is copied out before the sheet is released; a sheet that is already gone gives an
    // empty result.
    std::optional<PosTaxProfile> saved = sheet ? sheet->saved() : std::nullopt;
    if (sheet) {
        // Deletion waits for the event loop, so a sheet that is still inside accept() further up
        // the stack is not destroyed under it.
        sheet->deleteLater();
    }
    co_return saved;
}

}  // namespace nelvo
