/*
 * Takes a typed or scanned code, has a controller resolve it and shows the outcome as a card under
 * the input. The settings live in providers of the ProviderContainer: chips and dropdown write
 * there and are then repainted from what the providers hold. A code reaches resolve() through
 * Enter, the resolve chip or a line break found in the text, and the outcome comes back
 * separately, through the listener on the controller's state. Store and branch changes arrive by
 * listeners of their own and decide which of two stacked views is visible. Without a container the
 * widgets are still built, but no state is read.
 */
#include "features/barcodes/presentation/pages/barcode_scan_tester_page.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/root/page_registry.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/barcodes/domain/barcode_vocabulary.h"
#include "features/barcodes/presentation/components/barcode_cards.h"
#include "features/barcodes/presentation/components/barcode_labels.h"
#include "features/barcodes/presentation/components/barcode_sheet_frame.h"
#include "features/barcodes/presentation/controllers/barcode_controllers.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// The dynamic property lets a style sheet select these buttons. It is set before the button is
// first shown, because Qt does not restyle a widget when a property changes later.
QPushButton* chip(const QString& label, bool checkable, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setCheckable(checkable);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("barcodeChip", true);
    return button;
}

// The order must match optionLabels in the constructor, since a chip's index selects its provider
// here. The log flag is chip 3 and is handled apart from this table.
const std::array<const NotifierProvider<BarcodeTesterFlagOn>*, 3> kOnFlags{
    &barcodeScanTesterAutoSubmitProvider, &barcodeScanTesterRemoteFallbackProvider,
    &barcodeScanTesterKeepFocusProvider};

// Indexes 0 to 2 read the table and anything higher reads the log flag, so index 3 never reaches
// past the array.
bool flag(ProviderContainer& c, std::size_t index) {
    return index < 3 ? c.read(*kOnFlags[index]) : c.read(barcodeScanTesterLogProvider);
}

// Splits the indexes exactly as flag() does; if the two differed, a chip would display one setting
// and change another.
void setFlag(ProviderContainer& c, std::size_t index, bool on) {
    if (index < 3) {
        c.notifier(*kOnFlags[index])->set(on);
    } else {
        c.notifier(barcodeScanTesterLogProvider)->set(on);
    }
}

}  // namespace

// Builds all widgets first and connects the state last, because the listeners write into the
// labels, chips and layouts made here.
BarcodeScanTesterPage::BarcodeScanTesterPage(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("barcodeScanTesterPage"));
    setStyleSheet(barcodeChipStyleSheet());
    const AppLocalizations& t = localizationsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The order of adding fixes the indexes storeChanged() uses: 0 is the message for a missing
    // store, 1 the tester itself.
    root_ = new QStackedWidget(this);
    outer->addWidget(root_);
    QLabel* noStore = barcodePlainLabel(t.errorNoStoreContext(), root_);
    noStore->setObjectName(QStringLiteral("barcodeTesterNoStore"));
    noStore->setAlignment(Qt::AlignCenter);
    root_->addWidget(noStore);

    auto* content = new QWidget(root_);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    root_->addWidget(content);

    // Created without a parent because the section card further down receives it as its content.
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(10);
    field_ = new NelvoInputFrame(body);
    field_->setObjectName(QStringLiteral("barcodeTesterField"));
    field_->setHint(t.barcodeScanTesterHint());
    field_->setPrefixIcon(QIcon::fromTheme(QStringLiteral("view-barcode")));
    // Codes read from left to right even when the interface language runs the other way.
    field_->editor()->setLayoutDirection(Qt::LeftToRight);
    // Enter resolves whatever the auto-submit option says; that option only governs line breaks
    // found inside the text.
    connect(field_->editor(), &QLineEdit::returnPressed, this, [this] { resolve(); });
    // textChanged also fires when the program sets the text, which is why scannerInput() checks
    // writingBack_.
    connect(field_->editor(), &QLineEdit::textChanged, this,
            [this](const QString& typed) { scannerInput(typed); });
    bodyColumn->addWidget(field_);

    auto* controlsHolder = new QWidget(body);
    auto* controls = new WrapLayout(controlsHolder, 8, 8);
    controls->setContentsMargins(0, 0, 0, 0);
    purpose_ = new NelvoDropdown(controlsHolder);
    purpose_->setObjectName(QStringLiteral("barcodeTesterPurpose"));
    purpose_->setLabel(t.barcodeManagerPurposeTitle());
    purpose_->setItems(barcodeDropdownItems(barcode_vocabulary::kPurposes, [this](std::string_view v) {
        return barcodePurposeLabel(localizationsOf(this), v);
    }));
    purpose_->setMinimumWidth(220);
    // A null value is not stored, and renderOptions() then puts the dropdown back on the purpose
    // the provider holds.
    purpose_->setOnChanged([this](const QVariant& value) {
        if (container_ && !value.isNull()) {
            container_->notifier(barcodeScanTesterPurposeProvider)->set(value.toString().toStdString());
        }
        renderOptions();
    });
    controls->addWidget(purpose_);
    QPushButton* resolveChip = chip(t.barcodeScanTesterResolve(), false, controlsHolder);
    resolveChip->setObjectName(QStringLiteral("barcodeTesterResolve"));
    connect(resolveChip, &QPushButton::clicked, this, [this] { resolve(); });
    controls->addWidget(resolveChip);
    QPushButton* clearChip = chip(t.commonClear(), false, controlsHolder);
    clearChip->setObjectName(QStringLiteral("barcodeTesterClear"));
    connect(clearChip, &QPushButton::clicked, this, [this] { clear(); });
    controls->addWidget(clearChip);
    bodyColumn->addWidget(controlsHolder);

    auto* optionsHolder = new QWidget(body);
    auto* optionRow = new WrapLayout(optionsHolder, 8, 8);
    optionRow->setContentsMargins(0, 0, 0, 0);
    const std::array<QString, 4> optionLabels{
        t.barcodeScanTesterAutoSubmitOnNewline(), t.barcodeScanTesterRemoteFallback(),
        t.barcodeScanTesterKeepScannerFocus(), t.barcodeScanTesterLogScan()};
    for (std::size_t i = 0; i < options_.size(); ++i) {
        options_[i] = chip(optionLabels[i], true, optionsHolder);
        options_[i]->setObjectName(QStringLiteral("barcodeTesterOption%1").arg(i));
        // A checkable button has already flipped itself when this runs, so renderOptions() sets it
        // again from the stored flag. The clicked signal is used because setChecked() does not
        // emit it; repainting the chips therefore cannot write the flags again.
        connect(options_[i], &QPushButton::clicked, this, [this, i](bool on) {
            if (container_) {
                setFlag(*container_, i, on);
            }
            renderOptions();
        });
        optionRow->addWidget(options_[i]);
    }
    bodyColumn->addWidget(optionsHolder);

    auto* contextLine = new QHBoxLayout();
    storeLine_ = barcodePlainLabel(QString(), body);
    storeLine_->setObjectName(QStringLiteral("barcodeTesterStore"));
    branchLine_ = barcodePlainLabel(QString(), body);
    branchLine_->setObjectName(QStringLiteral("barcodeTesterBranch"));
    for (QLabel* line : {storeLine_, branchLine_}) {
        NelvoText::apply(line, NelvoTextStyle::bodySmall);
        NelvoText::setTone(line, NelvoTextTone::secondary);
    }
    contextLine->addWidget(storeLine_);
    contextLine->addStretch(1);
    contextLine->addWidget(branchLine_);
    bodyColumn->addLayout(contextLine);

    column->addWidget(new BarcodeSectionCard(t.barcodeManagerScanTester(), t.barcodeScanTesterSubtitle(),
                                             body, {}, content));
    // Holds the single result widget that renderResult() swaps; the stretch after it keeps the
    // result directly below the card.
    resultColumn_ = new QVBoxLayout();
    column->addLayout(resultColumn_);
    column->addStretch(1);

    // With no container the stack stays on its first view, the missing-store message.
    if (!container_) {
        return;
    }
    container_->listen(activeStoreIdProvider, this, [this](const auto&) { storeChanged(); });
    container_->listen(activeBranchIdProvider, this, [this](const auto&) { storeChanged(); });
    container_->listen(
        barcodeScanTesterControllerProvider, this,
        [this](const AsyncValue<std::optional<PosBarcodeResolution>>& state) { renderResult(state); }, true);
    // Fills the store lines and the chips once directly, so they are right before any provider
    // changes.
    storeChanged();
    renderOptions();
}

// Needs a container: it is reached only after the constructor's null check or from the listeners
// set up there. An empty store id counts as no store, and an empty branch id as no branch
// override.
void BarcodeScanTesterPage::storeChanged() {
    const std::optional<std::string> store = container_->read(activeStoreIdProvider);
    const bool hasStore = store && !store->empty();
    root_->setCurrentIndex(hasStore ? 1 : 0);
    const AppLocalizations& t = localizationsOf(this);
    const std::optional<std::string> branch = container_->read(activeBranchIdProvider);
    storeLine_->setText(t.barcodeScanTesterStore(QString::fromStdString(store.value_or(""))));
    branchLine_->setText(branch && !branch->empty()
                             ? t.barcodeScanTesterBranch(QString::fromStdString(*branch))
                             : t.barcodeScanTesterNoBranchOverride());
}

// Makes the controls mirror the providers; a purpose that was never chosen is shown as "sale".
void BarcodeScanTesterPage::renderOptions() {
    if (!container_) {
        return;
    }
    for (std::size_t i = 0; i < options_.size(); ++i) {
        options_[i]->setChecked(flag(*container_, i));
    }
    purpose_->setValue(
        QString::fromStdString(container_->read(barcodeScanTesterPurposeProvider).value_or("sale")));
}

// With auto-submit on, a line break in the text acts as the end of a scan: "123\r\n" becomes "123"
// in the field and is resolved at once. Text without a break is left alone until Enter or the
// chip.
void BarcodeScanTesterPage::scannerInput(const QString& typed) {
    if (writingBack_ || !container_ || !container_->read(barcodeScanTesterAutoSubmitProvider)) {
        return;
    }
    if (!typed.contains(QLatin1Char('\n')) && !typed.contains(QLatin1Char('\r'))) {
        return;
    }
    QString code = typed;
    code.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    // setText() emits textChanged before it returns and so re-enters this method; the flag ends
    // that nested call at its first check.
    writingBack_ = true;
    field_->editor()->setText(code.trimmed());
    field_->editor()->setCursorPosition(int(field_->editor()->text().size()));
    writingBack_ = false;
    resolve();
}

// Blank or whitespace-only text gives an error toast and never reaches the controller. The outcome
// is not handled here but arrives in renderResult().
void BarcodeScanTesterPage::resolve() {
    if (!container_) {
        return;
    }
    const QString code = field_->editor()->text().trimmed();
    if (code.isEmpty()) {
        NelvoToast::error(this, localizationsOf(this).barcodeScanTesterEnterBarcodeToResolve());
        return;
    }
    auto controller = container_->notifier(barcodeScanTesterControllerProvider);
    startGuarded(this, controller->resolve(code.toStdString()), [this] {
        // With keep-focus on, the field is emptied so the next scan does not append to the last
        // code. Clearing emits textChanged too, but empty text holds no line break, so nothing is
        // resolved.
        if (container_ && container_->read(barcodeScanTesterKeepFocusProvider)) {
            field_->editor()->clear();
            field_->editor()->setFocus();
        }
    });
}

void BarcodeScanTesterPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    field_->editor()->setFocus();
}

// The controller is reset as well, because emptying the field alone would leave the last result in
// its state.
void BarcodeScanTesterPage::clear() {
    field_->editor()->clear();
    if (container_) {
        container_->notifier(barcodeScanTesterControllerProvider)->clear();
    }
    field_->editor()->setFocus();
}

// Replaces the result widget for each new state. The old one is deleted when control returns to
// the event loop, but result_ is reset at once, so resultView() does not hand out a widget about
// to go.
void BarcodeScanTesterPage::renderResult(const AsyncValue<std::optional<PosBarcodeResolution>>& state) {
    if (result_) {
        result_->deleteLater();
        result_ = nullptr;
    }
    const AppLocalizations& t = localizationsOf(this);
    // Loading is tested first, so a running request shows the bar even if the state still carries
    // an earlier value or error.
    if (state.isLoading()) {
        auto* progress = new QProgressBar(this);
        progress->setObjectName(QStringLiteral("barcodeTesterProgress"));
        // An equal minimum and maximum of 0 makes Qt draw a busy indicator instead of a
        // percentage.
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        result_ = progress;
    } else if (state.hasError()) {
        auto* card =
            new BarcodeSectionCard(NelvoErrorText::of(this, state.error()), QString(), nullptr, {}, this);
        card->setObjectName(QStringLiteral("barcodeTesterError"));
        result_ = card;
    } else if (state.valueOrNull() && *state.valueOrNull()) {
        result_ = new BarcodeResolutionCard(**state.valueOrNull(), this);
    } else {
        auto* card = new BarcodeSectionCard(t.barcodeScanTesterEmptyState(), QString(), nullptr, {}, this);
        card->setObjectName(QStringLiteral("barcodeTesterEmpty"));
        result_ = card;
    }
    resultColumn_->addWidget(result_);
}

namespace {

// The lambda creates the page without a parent, so its caller has to take ownership.
const PageRegistration kBarcodeScanTesterPage{
    "BarcodeScanTesterPage",
    [](const PageContext& context) -> QWidget* { return new BarcodeScanTesterPage(context.container); }};

}  // namespace

}  // namespace nelvo
