/*
 * Builds the product editor form and keeps it in step with a shared ProductEditorState. Edits go
 * into the state, and refresh() writes the state back to the widgets. save() hands the state and a
 * set of callbacks to runProductEditorSave(), whose changes come back through onRebuild. A save
 * can outlive the form, so the state is held by shared pointer and the callbacks reach the form
 * through a QPointer. showProductEditorSheet() puts the form in a dialog and turns its close
 * signal into a bool.
 */
#include "features/products/presentation/product_editor/product_editor_sheet.h"

#include "core/async/start_guarded.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/progress_ring.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/barcodes/barcodes.h"
#include "features/catalog/presentation/catalog_import_sheet.h"
#include "features/products/presentation/product_editor/product_editor_sheet_rows.h"
#include "features/products/presentation/product_editor/product_editor_validation.h"
#include "features/products/presentation/product_editor/product_editor_widgets.h"
#include "features/products/presentation/widgets/pos_thumbnail_cache.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCoroSignal>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace nelvo {

using namespace product_editor_ui;

namespace {

// Gives "#aarrggbb", a form Qt style sheets read with the alpha first: 0xFF102030 becomes
// "#ff102030".
QString colorName(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

// Covers the form while a save runs; taps pass through to what lies beneath.
class BusyLayer final : public QWidget {
public:
    explicit BusyLayer(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("productEditorBusyLayer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const AppLocalizations& l10n = localizationsOf(parent);
        auto* center = new QVBoxLayout(this);
        auto* card = new QFrame(this);
        card->setObjectName(QStringLiteral("productEditorBusyCard"));
        card->setFixedWidth(340);
        card->setStyleSheet(cardStyle(QStringLiteral("productEditorBusyCard")));
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(10);
        column->addWidget(new ProgressRing(32, 3, std::nullopt, card), 0, Qt::AlignHCenter);
        auto* title = new QLabel(l10n.commonSaving(), card);
        title->setStyleSheet(QStringLiteral("font-weight:bold;border:none;"));
        column->addWidget(title, 0, Qt::AlignHCenter);
        auto* detail = new QLabel(l10n.productUpdatingProductDetails(), card);
        detail->setWordWrap(true);
        detail->setAlignment(Qt::AlignHCenter);
        detail->setStyleSheet(QStringLiteral("border:none;"));
        column->addWidget(detail);
        center->addWidget(card, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRgb scrim = NelvoTheme::current().colorScheme.scrim;
        // A scrim of 0 counts as not set and gives black. The theme's own alpha is replaced in
        // either case, so the form stays visible under the layer.
        QColor color = scrim ? QColor::fromRgba(scrim) : QColor(Qt::black);
        color.setAlphaF(0.22);
        painter.fillRect(rect(), color);
    }
};

// With onSaved set, the receiver decides what happens next and no close is requested. The
// parameters are taken by value because the coroutine may still need them after the sheet is gone.
QCoro::Task<void> finishSave(QPointer<ProductEditorSheet> sheet,
                             std::function<QCoro::Task<void>(PosProduct)> onSaved, PosProduct saved) {
    if (onSaved) {
        QCoro::Task<void> handing = onSaved(std::move(saved));
        co_await std::move(handing);
        co_return;
    }
    if (sheet) {
        emit sheet->closeRequested(true);
    }
}

}  // namespace

// Builds all widgets once and then fills them with a single refresh(). The hooks that drive the
// state are set first, but refresh() uses the tabs, the cards and the busy layer without checking
// them, so nothing before its call below may trigger a rebuild.
ProductEditorSheet::ProductEditorSheet(product_editor::ProductEditorInputs inputs,
                                       ProductEditorSheetHooks hooks, QWidget* parent)
    : QWidget(parent),
      state_(std::make_shared<product_editor::ProductEditorState>(std::move(inputs))),
      hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("productEditorSheet"));
    state_->onRebuild = [this] { refresh(); };
    mediaImages_ = new PosThumbnailCache(this);
    state_->onDirtyChanged = hooks_.onDirtyChanged;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    // Holds everything that can be edited, apart from the busy layer, so that refresh() can
    // disable the whole form with one call during a save.
    content_ = new QWidget(scroll);
    content_->setObjectName(QStringLiteral("productEditorContent"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(20, 20, 20, 32);
    column->setSpacing(16);
    if (hooks_.showHeader) {
        buildHeader(column);
    }
    column->addWidget(buildFlags());
    column->addWidget(buildTabs());
    // The tabs one above the other, only the chosen one shown: hidden ones take no room, whereas a
    // stacked widget is as tall as its tallest page and spreads a short tab over the details' height.
    tabs_ = {buildDetails(), buildCodesTab(QStringLiteral("productEditorBarcodesTab"), &barcodeTab_),
             buildCodesTab(QStringLiteral("productEditorPackagingTab"), &packagingTab_)};
    for (QWidget* tab : tabs_) {
        column->addWidget(tab);
    }
    column->addStretch(1);
    scroll->setWidget(content_);
    // Made after the scroll area, so it is stacked above it.
    buildBusyLayer();
    refresh();

    // Waits for the next turn of the event loop, so the owner gets the save callback after the
    // constructor has returned. With this as context the timer does nothing if the sheet is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (hooks_.onRegisterSave) {
            // The owner may keep this callback longer than the sheet lives; the QPointer then
            // makes it do nothing.
            hooks_.onRegisterSave([self = QPointer<ProductEditorSheet>(this)] {
                if (self) {
                    self->save();
                }
            });
        }
    });
}

ProductEditorSheet::~ProductEditorSheet() {
    // A save still waiting on the service keeps the state; it must not reach this form any more.
    state_->onRebuild = nullptr;
    // Cleared for the same reason: markSaved() still runs on the state after the form is gone.
    state_->onDirtyChanged = nullptr;
}

void ProductEditorSheet::buildHeader(QVBoxLayout* column) {
    const AppLocalizations& l10n = localizationsOf(this);
    auto* header = new QHBoxLayout;
    auto* title =
        new QLabel(state_->creating() ? l10n.productCreateProduct() : l10n.productEditProduct(), content_);
    title->setObjectName(QStringLiteral("productEditorTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
    header->addWidget(title, 1);
    // Created without text, because refresh() sets the label and the enabled state from the saving
    // flag. Without a header the pointer is not set here, so refresh() checks it.
    headerSave_ = new QPushButton(content_);
    headerSave_->setObjectName(QStringLiteral("productEditorHeaderSave"));
    headerSave_->setStyleSheet(
        QStringLiteral(
            "QPushButton{background:%1;color:white;border:none;border-radius:10px;padding:9px 18px;"
            "font-weight:bold;}QPushButton:disabled{background:%2;}")
            .arg(colorName(NelvoTheme::current().colorScheme.primary),
                 colorName(NelvoTheme::current().colorScheme.outline)));
    connect(headerSave_, &QPushButton::clicked, this, &ProductEditorSheet::save);
    header->addWidget(headerSave_);
    column->addLayout(header);
}

// One helper serves all four switches through a pointer to a bool member of the state. The chip
// writes that member, and refresh() reads it back through the pair kept in flagChips_.
QWidget* ProductEditorSheet::buildFlags() {
    const AppLocalizations& l10n = localizationsOf(this);
    using State = product_editor::ProductEditorState;
    std::vector<QWidget*> chips;
    const auto flag = [&](const char* name, const QString& label, bool State::*member) {
        QPushButton* button = chip(
            QString::fromLatin1(name), label, (*state_).*member,
            [this, member](bool on) {
                (*state_).*member = on;
                refresh();
                state_->markDirty();
            },
            content_);
        flagChips_.emplace_back(button, member);
        chips.push_back(button);
    };
    flag("productEditorActive", l10n.commonActive(), &State::isActive);
    flag("productEditorSellable", l10n.commonSellable(), &State::isSellable);
    flag("productEditorTrackInventory", l10n.productTrackInventory(), &State::trackInventory);
    flag("productEditorCustomizable", l10n.productCustomizable(), &State::isCustomizable);
    return wrapRow(chips, content_);
}

QWidget* ProductEditorSheet::buildTabs() {
    const AppLocalizations& l10n = localizationsOf(this);
    std::vector<QWidget*> chips;
    // The order has to match the numeric values of ProductEditorTab and the order of tabs_,
    // because refresh() compares the enum value with the position in both lists.
    const std::pair<QString, product_editor::ProductEditorTab> tabs[] = {
        {l10n.productDetails(), product_editor::ProductEditorTab::details},
        {l10n.barcodeManagerBarcodes(), product_editor::ProductEditorTab::barcodes},
        {l10n.productPackaging(), product_editor::ProductEditorTab::packaging},
    };
    for (const auto& [label, tab] : tabs) {
        // Starts unchecked; refresh() checks the chosen one. The callback ignores the chip's new
        // value, so pressing the chosen tab again keeps it chosen. Changing tabs does not mark the
        // form dirty.
        QPushButton* button = chip(
            QStringLiteral("productEditorTab"), label, false,
            [this, tab = tab](bool) {
                state_->tab = tab;
                refresh();
            },
            content_);
        tabChips_.push_back(button);
        chips.push_back(button);
    }
    return wrapRow(chips, content_);
}

QWidget* ProductEditorSheet::buildDetails() {
    auto* details = new QWidget(content_);
    details->setObjectName(QStringLiteral("productEditorDetails"));
    auto* column = new QVBoxLayout(details);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(buildIdentity());
    column->addWidget(buildMedia());
    column->addWidget(buildPricing());
    column->addWidget(buildDates());
    column->addWidget(buildUnits());
    column->addWidget(buildVariants());
    column->addWidget(buildGroups());
    return details;
}

void ProductEditorSheet::buildBusyLayer() {
    busy_ = new BusyLayer(this);
    busy_->hide();
}

// The busy layer lies outside the layout, so its size has to follow the sheet by hand.
void ProductEditorSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    busy_->setGeometry(rect());
}

// Starts a save and returns without waiting for it. The callbacks may run after the sheet is gone,
// so they hold a QPointer, and the hooks they need are copied instead of being read from hooks_.
void ProductEditorSheet::save() {
    const AppLocalizations& l10n = localizationsOf(this);
    QPointer<ProductEditorSheet> self(this);
    product_editor::ProductEditorSaveView view;
    // A sheet that is gone counts as invalid, which stops the save before anything is sent.
    view.validateForm = [self] { return self && self->validateForm(); };
    view.showError = [self](const QString& message) {
        if (self) {
            NelvoToast::error(self, message);
        }
    };
    view.showSuccess = [self](const QString& message) {
        if (self) {
            NelvoToast::success(self, message);
        }
    };
    view.handleError = [self, handle = hooks_.handleError](std::exception_ptr error) {
        if (self && handle) {
            handle(error);
        }
    };
    // The save asks this again after its waits; the answer can change from true to false between
    // two steps.
    view.shown = [self] { return !self.isNull(); };
    view.finish = [self, onSaved = hooks_.onSaved](PosProduct saved) {
        return finishSave(self, onSaved, std::move(saved));
    };
    product_editor::ProductEditorSaveTexts texts{
        l10n.productSelectUnitsFirst(), l10n.productSavedSuccessfully(), l10n.errorTitleValidation()};
    // The coroutine takes its arguments by value, so the state and the ports stay alive in it
    // without the sheet. A QCoro task runs at once up to its first wait, so the form checks are
    // already done when this line ends.
    QCoro::Task<void> saving =
        product_editor::runProductEditorSave(state_, hooks_.ports, std::move(view), texts);
    startGuarded(this, std::move(saving), {}, hooks_.handleError, "product editor save");
}

// Checks the whole form without stopping at the first problem, so all messages appear together. It
// runs before a save and again after the service refused one, when it puts the service's messages
// on the fields.
bool ProductEditorSheet::validateForm() {
    const AppLocalizations& l10n = localizationsOf(this);
    bool valid = true;
    // A message from the service wins over the local check and makes the form invalid until the
    // state's field errors are cleared.
    const std::optional<std::string> nameError = state_->fieldError("name");
    if (nameError) {
        name_->setErrorText(QString::fromStdString(*nameError));
        valid = false;
    } else {
        // Spaces alone count as blank, so "   " is reported as required.
        const bool blank = name_->editor()->text().trimmed().isEmpty();
        name_->setErrorText(blank ? l10n.commonRequired() : QString());
        valid = !blank;
    }
    for (const auto& [field, key] : numberFields_) {
        // The call stands left of the &&, so a field is still checked, and shows its message, when
        // an earlier one has already failed. The card loops below use the same order.
        valid = !field->validate() && valid;
    }
    // Checks the value in the state, not the text in the widget. A value in range clears the
    // message unless the service sent one for this field, which then stays.
    if (!product_editor::isPrecisionInRange(QString::fromStdString(state_->quantityPrecision))) {
        quantityPrecision_->setErrorText(l10n.productQuantityPrecisionHint());
        valid = false;
    } else if (!state_->fieldError("quantity_precision")) {
        quantityPrecision_->setErrorText({});
    }
    for (auto& [draft, card] : unitCards_) {
        valid = (!card || card->validate()) && valid;
    }
    for (auto& [draft, card] : variantCards_) {
        valid = (!card || card->validate()) && valid;
    }
    for (auto& [draft, card] : groupCards_) {
        valid = (!card || card->validate()) && valid;
    }
    // Remembers which service messages are on screen, so they can be told apart from local ones
    // when the state drops them.
    shownServerMessages_ = state_->fieldErrors();
    return valid;
}

// Takes service messages off the name and number fields once the state no longer holds any. It
// does nothing while the state still has errors, or when none were shown.
void ProductEditorSheet::clearShownServerMessages() {
    if (shownServerMessages_.empty() || !state_->fieldErrors().empty()) {
        return;
    }
    // The first edit after a failed save takes the server's messages off their fields.
    const auto clearIf = [this](const std::string& key, const QString& shown, auto clear) {
        // The text is compared as well as the key: if a local check has since put its own message
        // on the field, that one stays.
        auto it = shownServerMessages_.find(key);
        if (it != shownServerMessages_.end() && QString::fromStdString(it->second) == shown) {
            clear();
        }
    };
    clearIf("name", name_->errorText(), [this] { name_->setErrorText({}); });
    for (const auto& [field, key] : numberFields_) {
        clearIf(key, field->frame()->errorText(), [field = field] { field->frame()->setErrorText({}); });
    }
    shownServerMessages_.clear();
}

void ProductEditorSheet::scanBarcodes(bool bulk) {
    if (!hooks_.scanBarcodes) {
        return;
    }
    // A result after the editor closed is dropped by the guard.
    startGuarded<std::vector<std::string>>(
        this, hooks_.scanBarcodes(this, bulk),
        [this](std::vector<std::string> codes) {
            // An empty result leaves the form as it was, with no refresh.
            if (codes.empty()) {
                return;
            }
            state_->addScannedBarcodes(codes);
            refresh();
        },
        hooks_.handleError, "product editor barcode scan");
}

// Brings the widgets in line with the state. It can be called at any time once the constructor has
// built them, and as often as needed, because it works from the state and not from what changed.
void ProductEditorSheet::refresh() {
    // Setting texts and checks below can emit signals whose handlers call refresh() again. Such a
    // nested call returns here instead of running over a half-updated form.
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    const AppLocalizations& l10n = localizationsOf(this);
    if (headerSave_) {
        headerSave_->setText(state_->saving ? l10n.commonSaving() : l10n.productSaveProduct());
        headerSave_->setEnabled(!state_->saving);
    }
    for (const auto& [button, member] : flagChips_) {
        button->setChecked((*state_).*member);
    }
    const int tab = static_cast<int>(state_->tab);
    for (int i = 0; i < static_cast<int>(tabChips_.size()); ++i) {
        tabChips_[static_cast<std::size_t>(i)]->setChecked(i == tab);
    }
    // Position 0 is shown when the tab value is 0, and so on; the other pages are hidden.
    for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) {
        tabs_[static_cast<std::size_t>(i)]->setVisible(i == tab);
    }
    refreshSelectors();
    // The name and translations can be entered only while no existing category is chosen.
    categoryName_->setEnabled(!state_->categoryId.has_value());
    categoryTranslations_->setVisible(!state_->categoryId.has_value());
    if (const std::optional<std::string> error = state_->fieldError("quantity_precision")) {
        quantityPrecision_->setErrorText(QString::fromStdString(*error));
    } else if (shownServerMessages_.count("quantity_precision")) {
        quantityPrecision_->setErrorText({});
    }
    setErrorLine(mediaError_, state_->fieldError("media"));
    refreshMedia();
    refreshCodeTabs();
    if (barcode_) {
        const QString text = QString::fromStdString(state_->barcode);
        // setText() moves the cursor to the end, so it is skipped when the text already matches;
        // otherwise typing in the middle of a code would throw the cursor out of place.
        if (barcode_->editor()->text() != text) {
            barcode_->editor()->setText(text);
            barcode_->editor()->setCursorPosition(static_cast<int>(text.size()));
        }
        if (const std::optional<std::string> error = state_->fieldError("barcodes")) {
            barcode_->setErrorText(QString::fromStdString(*error));
        } else if (shownServerMessages_.count("barcodes")) {
            barcode_->setErrorText({});
        }
    }
    // Has to come after the precision and barcode checks above, because it empties the list of
    // shown messages they look into.
    clearShownServerMessages();
    refreshDates();

    // Matches the unit cards to the drafts in the state; the function passed in makes the row for
    // a draft. Variants and modifier groups below are handled the same way.
    syncCards(unitRows_, state_->units, unitCards_,
              [this](const std::shared_ptr<product_editor::UnitDraft>& unit) {
                  ProductEditorCardCallbacks callbacks;
                  // For edits that other parts of the form show too: it refreshes before marking
                  // the form dirty. The edited callback leaves the widgets alone and only marks
                  // the change.
                  callbacks.changed = [this] {
                      refresh();
                      state_->markDirty();
                  };
                  callbacks.edited = [this] { state_->markDirty(); };
                  // Held weakly, so the callbacks do not keep a removed draft alive. If the draft
                  // is gone by the time one runs, nothing happens.
                  std::weak_ptr<product_editor::UnitDraft> weak = unit;
                  callbacks.remove = [this, weak] {
                      if (auto draft = weak.lock()) {
                          state_->removeUnit(draft);
                      }
                  };
                  auto* row = new UnitRow(
                      unit, std::move(callbacks),
                      [this, weak](product_editor::UnitRole role, bool selected) {
                          if (auto draft = weak.lock()) {
                              state_->setUnitRole(draft, role, selected);
                          }
                      },
                      content_);
                  return row;
              });
    // Runs after the cards are matched, so the count is current. With two units both can be
    // removed; once one is left, it cannot.
    for (auto& [draft, card] : unitCards_) {
        if (card) {
            card->setRemovable(state_->units.size() > 1);
        }
    }
    syncCards(variantRows_, state_->variants, variantCards_,
              [this](const std::shared_ptr<product_editor::VariantDraft>& variant) {
                  ProductEditorCardCallbacks callbacks;
                  callbacks.changed = [this] {
                      refresh();
                      state_->markDirty();
                  };
                  callbacks.edited = [this] { state_->markDirty(); };
                  std::weak_ptr<product_editor::VariantDraft> weak = variant;
                  callbacks.remove = [this, weak] {
                      if (auto draft = weak.lock()) {
                          state_->removeVariant(draft);
                      }
                  };
                  return new VariantRow(
                      variant, std::move(callbacks),
                      [this, weak](bool selected) {
                          if (auto draft = weak.lock()) {
                              state_->setDefaultVariant(draft, selected);
                          }
                      },
                      content_);
              });
    syncCards(groupRows_, state_->modifierGroups, groupCards_,
              [this](const std::shared_ptr<product_editor::ModifierGroupDraft>& group) {
                  ProductEditorCardCallbacks callbacks;
                  callbacks.changed = [this] {
                      refresh();
                      state_->markDirty();
                  };
                  callbacks.edited = [this] { state_->markDirty(); };
                  std::weak_ptr<product_editor::ModifierGroupDraft> weak = group;
                  callbacks.remove = [this, weak] {
                      if (auto draft = weak.lock()) {
                          state_->removeGroup(draft);
                      }
                  };
                  return new GroupCard(group, std::move(callbacks), content_);
              });
    busy_->setVisible(state_->saving);
    // Widgets created after the layer would lie above it, so it is brought to the front again.
    busy_->raise();
    // No edit may land while the save runs: it would be lost when the form closes after it.
    content_->setEnabled(!state_->saving);
    refreshing_ = false;
    // Comes after the guard is released, so a hook that leads back to refresh() gets a full pass.
    // The hook is told only when the flag has changed, not on each refresh.
    if (shownSaving_ != state_->saving) {
        shownSaving_ = state_->saving;
        if (hooks_.onSavingChanged) {
            hooks_.onSavingChanged(shownSaving_);
        }
    }
}

// Shows the editor in a dialog over the window of context and waits until it closes. The result is
// true only when the dialog was accepted, and false at once when there is no window to show it in.
QCoro::Task<bool> showProductEditorSheet(QWidget* context, product_editor::ProductEditorInputs inputs,
                                         ProductEditorSheetHooks hooks) {
    QPointer<QWidget> window = context ? context->window() : nullptr;
    if (!window) {
        co_return false;
    }
    // The form brings its own header with the title and save button, which is why the dialog below
    // gets an empty title.
    hooks.showHeader = true;
    // Overrides whatever the caller set: without onSaved, finishSave() emits closeRequested(true),
    // which accepts the dialog and ends the wait below.
    hooks.onSaved = nullptr;
    QPointer<NelvoSheet> dialog = new NelvoSheet(QString(), NelvoSheet::Look::plain(), window);
    dialog->setObjectName(QStringLiteral("productEditorDialog"));
    auto* sheet = new ProductEditorSheet(std::move(inputs), std::move(hooks), dialog);
    dialog->column()->addWidget(sheet);
    // The dialog is captured through its QPointer, so the handler does not keep it alive and
    // checks it before use.
    QObject::connect(sheet, &ProductEditorSheet::closeRequested, dialog.data(), [dialog](bool saved) {
        if (dialog) {
            saved ? dialog->accept() : dialog->reject();
        }
    });
    const int result =
        co_await showInWindowUntilFinished(window, dialog.data(), InWindowPlacement::sheet(980, 0.9));
    co_return result == QDialog::Accepted;
}

}  // namespace nelvo
