/*
 * Shows the form for a new or existing supplier and sends what was typed through a callback. The
 * opening coroutine loads the product catalog first, then shows the sheet and waits until its
 * layer has finished. Linked products live in links_, apart from the input widgets: the picker
 * replaces them as a whole and the summary and chips are drawn again from them. Saving checks the
 * name, builds the body and awaits the callback; success emits a signal that closes the layer,
 * while failure leaves the form open with an error text. Widgets touched after a wait are first
 * checked through a QPointer.
 */
#include "features/operations/presentation/pages/supplier_editor_sheet.h"

#include "features/operations/presentation/pages/supplier_editor_controller.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/logging/nelvo_logger.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/presentation/components/supplier_product_assignment_page.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/controllers/supplier_assignment_catalog_loader.h"
#include "features/operations/presentation/pages/supplier_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"
#include "settings/presentation/store_config_provider.h"

#include <QCheckBox>
#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nelvo {
namespace {

const NelvoLogger& logger() {
    // Made on the first call and shared from then on.
    static const NelvoLogger instance("SupplierEditorSheet");
    return instance;
}

QString colorName(QRgb rgb) {
    // Writes #AARRGGBB, the form style sheets read, so a translucent theme colour keeps its alpha.
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

QWidget* formSectionHeader(const QString& title, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 10, 0, 2);
    line->setSpacing(10);
    QLabel* label = NelvoText::label(title.toUpper(), NelvoTextStyle::labelSmall, row);
    NelvoText::setTone(label, NelvoTextTone::muted);
    QFont font = label->font();
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    label->setFont(font);
    line->addWidget(label);
    auto* divider = new QFrame(row);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(colorName(tokens.border)));
    // The divider has the only stretch in the row, so it fills whatever width the title leaves.
    line->addWidget(divider, 1, Qt::AlignVCenter);
    return row;
}

// A plain text field with a fixed height of about the given number of lines; longer text scrolls
// inside it.
QPlainTextEdit* multiLine(const QString& text, int lines, const QString& name, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    edit->setPlainText(text);
    // Tab moves on to the next field, as it does in the single-line inputs, and does not insert a
    // tab character.
    edit->setTabChangesFocus(true);
    // Measured with the font the field has now, so a later font change does not resize it. With a
    // line spacing of 16, two lines give 16 * 2 + 20 = 52 pixels.
    const int line = edit->fontMetrics().lineSpacing();
    edit->setFixedHeight(line * lines + 20);
    return edit;
}

QWidget* labelled(const QString& label, QWidget* field, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    QLabel* name = NelvoText::label(label, NelvoTextStyle::labelMedium, box);
    NelvoText::setTone(name, NelvoTextTone::secondary);
    column->addWidget(name);
    // The field was made under another parent; from here on the box owns it and deletes it.
    field->setParent(box);
    column->addWidget(field);
    return box;
}

// Returns a layout without a parent. The caller has to add it to another layout, which then owns
// it. Equal stretch gives the two fields the same share of the width.
QHBoxLayout* sideBySide(QWidget* first, QWidget* second) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(first, 1);
    row->addWidget(second, 1);
    return row;
}

QLabel* linkChip(const QString& text, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QLabel* label = NelvoText::label(text, NelvoTextStyle::labelMedium, parent);
    // Every chip has this same name, so one selector styles them all.
    label->setObjectName(QStringLiteral("supplierLinkChip"));
    label->setStyleSheet(QStringLiteral("#supplierLinkChip { border: 1px solid %1; background: %2; "
                                        "border-radius: 12px; padding: 3px 10px; }")
                             .arg(colorName(tokens.border), colorName(tokens.surfaceAlt)));
    return label;
}

FormatContext formatFor(const QWidget* widget, ProviderContainer* container) {
    return screenFormat(widget, container);
}

}  // namespace

// links_ is worked out from the members supplier_ and defaultCurrency_, not from the parameters,
// which have been moved from by then. Members are initialised in the order the class declares
// them, so those two must stay declared before links_.
SupplierEditorSheet::SupplierEditorSheet(std::optional<SupplierRecord> supplier,
                                         std::shared_ptr<const SupplierAssignmentCatalog> catalog,
                                         std::string defaultCurrency, FormatContext format, Submit submit,
                                         QWidget* parent)
    : QWidget(parent),
      supplier_(std::move(supplier)),
      catalog_(std::move(catalog)),
      defaultCurrency_(std::move(defaultCurrency)),
      format_(std::move(format)),
      submit_(std::move(submit)),
      links_(supplierLinkDraftsOf(supplier_, defaultCurrency_)) {
    setObjectName(QStringLiteral("supplierEditorSheet"));
    const AppLocalizations& t = localizationsOf(parent);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const SupplierEditorFields initial = SupplierEditorFields::of(supplier_, defaultCurrency_);
    // Kept as a callable member that openLinkedProducts awaits. The widget to open over is looked
    // up at the moment of the call, because the sheet may have a different parent by then than it
    // had here; with no parent at all, window() is the sheet itself.
    pickLinks_ = [this](std::vector<SupplierProductLinkDraft> initialLinks, std::string currency) {
        QWidget* over = parentWidget() ? parentWidget() : window();
        return showSupplierProductAssignmentPage(over, catalog_, std::move(currency), std::move(initialLinks),
                                                 format_);
    };

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll, 1);
    // Has to exist before the first field() call, which creates its input under body_.
    body_ = new QWidget(scroll);
    scroll->setWidget(body_);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);

    QLabel* title = NelvoText::label(supplier_ ? t.suppliersEditTitle() : t.suppliersNew(),
                                     NelvoTextStyle::titleLarge, body_);
    title->setObjectName(QStringLiteral("supplierEditorTitle"));
    column->addWidget(title);

    column->addWidget(formSectionHeader(t.operationsSuppliersBasicInformation(), body_));
    name_ = field(t.suppliersName(), QStringLiteral("supplierEditorName"), initial.name);
    column->addWidget(name_);
    code_ = field(t.suppliersCode2(), QStringLiteral("supplierEditorCode"), initial.supplierCode);
    company_ = field(t.operationsSuppliersCompanyName(), QStringLiteral("supplierEditorCompany"),
                     initial.companyName);
    column->addLayout(sideBySide(code_, company_));

    column->addWidget(formSectionHeader(t.operationsSuppliersContactDetails(), body_));
    contact_ =
        field(t.suppliersContactPerson(), QStringLiteral("supplierEditorContact"), initial.contactPerson);
    column->addWidget(contact_);
    phone_ = field(t.suppliersPhone(), QStringLiteral("supplierEditorPhone"), initial.phone);
    // These hints steer on-screen keyboards only. Other characters can still be typed or pasted,
    // so the phone and email texts are not validated by them.
    phone_->editor()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    email_ = field(t.suppliersEmail(), QStringLiteral("supplierEditorEmail"), initial.email);
    email_->editor()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    column->addLayout(sideBySide(phone_, email_));
    address_ =
        multiLine(QString::fromStdString(initial.address), 2, QStringLiteral("supplierEditorAddress"), body_);
    column->addWidget(labelled(t.operationsSuppliersAddress(), address_, body_));

    column->addWidget(formSectionHeader(t.operationsSuppliersFinancialDetails(), body_));
    taxNumber_ = field(t.operationsSuppliersTaxVatNumber(), QStringLiteral("supplierEditorTaxNumber"),
                       initial.taxNumber);
    currency_ = field(t.operationsSuppliersDefaultCurrency2(), QStringLiteral("supplierEditorCurrency"),
                      initial.defaultCurrency);
    column->addLayout(sideBySide(taxNumber_, currency_));
    active_ = new QCheckBox(t.suppliersActive(), body_);
    active_->setObjectName(QStringLiteral("supplierEditorActive"));
    active_->setChecked(initial.isActive);
    column->addWidget(active_);

    column->addWidget(formSectionHeader(t.suppliersLinkedProducts(), body_));
    auto* linksCard = new QFrame(body_);
    linksCard->setObjectName(QStringLiteral("supplierEditorLinks"));
    linksCard->setStyleSheet(
        QStringLiteral("#supplierEditorLinks { border: 1px solid %1; border-radius: 14px; "
                       "background: %2; }")
            .arg(colorName(tokens.border), colorName(tokens.surfaceAlt)));
    auto* links = new QVBoxLayout(linksCard);
    links->setContentsMargins(14, 12, 14, 12);
    links->setSpacing(8);
    auto* linksHead = new QHBoxLayout;
    auto* linksTexts = new QVBoxLayout;
    linksTexts->addWidget(
        NelvoText::label(t.suppliersPreferredLink(), NelvoTextStyle::titleSmall, linksCard));
    // Starts empty, as renderLinks fills it at the end of the constructor.
    summary_ = NelvoText::label(QString(), NelvoTextStyle::bodySmall, linksCard);
    summary_->setObjectName(QStringLiteral("supplierEditorLinksSummary"));
    summary_->setWordWrap(true);
    NelvoText::setTone(summary_, NelvoTextTone::secondary);
    linksTexts->addWidget(summary_);
    linksHead->addLayout(linksTexts, 1);
    linksButton_ = new NelvoButton(t.commonAdd(), NelvoButtonVariant::secondary, NelvoButtonSize::sm);
    linksButton_->setObjectName(QStringLiteral("supplierEditorLinksButton"));
    linksButton_->setOnPressed(
        [this] { startGuarded(this, openLinkedProducts(), {}, {}, "supplier links"); });
    linksHead->addWidget(linksButton_, 0, Qt::AlignTop);
    links->addLayout(linksHead);
    chips_ = new QWidget(linksCard);
    chipLayout_ = new WrapLayout(chips_, 6, 6);
    links->addWidget(chips_);
    column->addWidget(linksCard);

    column->addWidget(formSectionHeader(t.docNotes(), body_));
    notes_ =
        multiLine(QString::fromStdString(initial.notes), 3, QStringLiteral("supplierEditorNotes"), body_);
    column->addWidget(labelled(t.docNotes(), notes_, body_));
    column->addStretch(1);

    // The save row stays below the scrolling form.
    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("supplierEditorFooter"));
    footer->setStyleSheet(
        QStringLiteral("#supplierEditorFooter { border-top: 1px solid %1; }").arg(colorName(tokens.border)));
    auto* footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(20, 10, 20, 14);
    footerColumn->setSpacing(6);
    error_ = NelvoText::label(QString(), NelvoTextStyle::bodySmall, footer);
    error_->setObjectName(QStringLiteral("supplierEditorError"));
    error_->setWordWrap(true);
    NelvoText::setTone(error_, NelvoTextTone::danger);
    // Hidden until a save fails; errorText() reports an empty string for as long as it is.
    error_->hide();
    footerColumn->addWidget(error_);
    save_ = new NelvoButton(t.commonSave(), NelvoButtonVariant::primary, NelvoButtonSize::lg);
    save_->setObjectName(QStringLiteral("supplierEditorSave"));
    // The qualified this->submit() is needed: inside the constructor the plain name means the
    // callback parameter, which hides the method and has already been moved into submit_.
    save_->setOnPressed([this] { startGuarded(this, this->submit(), {}, {}, "supplier save"); });
    footerColumn->addWidget(save_);
    outer->addWidget(footer);
    // Comes last because it uses the summary, the button and the chip layout, all of which must
    // have been made by now.
    renderLinks();
}

// Makes one labelled input under body_ and fills it. The caller places it in a layout and keeps
// the pointer for fields() to read.
NelvoInputFrame* SupplierEditorSheet::field(const QString& label, const QString& name,
                                            const std::string& value) {
    auto* frame = new NelvoInputFrame(body_);
    frame->setObjectName(name);
    frame->setLabel(label);
    frame->editor()->setText(QString::fromStdString(value));
    return frame;
}

QSize SupplierEditorSheet::sizeHint() const {
    // The footer lies outside body_, so the body's hint alone would not count it.
    return {720, body_->sizeHint().height() + 110};
}

// A snapshot of the form as typed, with nothing trimmed or checked. The linked products are not
// part of it and are handed over separately when saving.
SupplierEditorFields SupplierEditorSheet::fields() const {
    SupplierEditorFields fields;
    fields.name = name_->editor()->text().toStdString();
    fields.supplierCode = code_->editor()->text().toStdString();
    fields.companyName = company_->editor()->text().toStdString();
    fields.contactPerson = contact_->editor()->text().toStdString();
    fields.phone = phone_->editor()->text().toStdString();
    fields.email = email_->editor()->text().toStdString();
    fields.address = address_->toPlainText().toStdString();
    fields.taxNumber = taxNumber_->editor()->text().toStdString();
    fields.defaultCurrency = currency_->editor()->text().toStdString();
    fields.notes = notes_->toPlainText().toStdString();
    fields.isActive = active_->isChecked();
    return fields;
}

// Falls back to the id when there is no catalog or it does not know the product, so a link to such
// a product still gets a name on its chip.
std::string SupplierEditorSheet::productNameFor(const std::string& productId) const {
    const SupplierAssignmentProduct* product = catalog_ ? catalog_->find(productId) : nullptr;
    return product ? product->name : productId;
}

// The one order used for the chips, for the picker's starting list and for the saved body. For a
// product the catalog lacks, the lookup answers nullopt and not the id, which lets the sorting
// tell an unknown name from a real one.
std::vector<SupplierProductLinkDraft> SupplierEditorSheet::sortedLinkDrafts() const {
    return sortedSupplierLinkDrafts(links_, [this](const std::string& id) -> std::optional<std::string> {
        const SupplierAssignmentProduct* product = catalog_ ? catalog_->find(id) : nullptr;
        return product ? std::optional<std::string>(product->name) : std::nullopt;
    });
}

std::size_t SupplierEditorSheet::preferredLinksCount() const {
    std::size_t count = 0;
    for (const auto& [key, link] : links_) {
        count += link.isPreferred ? 1 : 0;
    }
    return count;
}

// Reads the chips back from the layout, so it reports what is on display and not what links_
// holds. Items without a label are passed over.
QStringList SupplierEditorSheet::chipTexts() const {
    QStringList chips;
    for (int i = 0; i < chipLayout_->count(); ++i) {
        if (auto* label = qobject_cast<QLabel*>(chipLayout_->itemAt(i)->widget())) {
            chips << label->text();
        }
    }
    return chips;
}

QString SupplierEditorSheet::summaryText() const {
    return summary_->text();
}

QString SupplierEditorSheet::errorText() const {
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false while
    // the sheet around it is not yet shown, and a real error would then read as empty.
    return error_->isHidden() ? QString() : error_->text();
}

// Draws the summary, the button text and the chips anew from links_. It has to be called after
// each change of links_, since nothing watches the map.
void SupplierEditorSheet::renderLinks() {
    const AppLocalizations& t = localizationsOf(this);
    summary_->setText(supplierLinksSummary(t, links_.size(), preferredLinksCount()));
    linksButton_->setText(links_.empty() ? t.commonAdd() : t.commonEdit());
    // takeAt only detaches an item, so both the widget and the item have to be deleted here. It
    // gives null once the layout is empty, which ends the loop.
    while (QLayoutItem* item = chipLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    std::vector<std::string> names;
    // The names are collected in sorted order first, because supplierLinkChipTexts turns the whole
    // list into chip texts at once.
    for (const SupplierProductLinkDraft& link : sortedLinkDrafts()) {
        names.push_back(productNameFor(link.storeProductId));
    }
    for (const std::string& text : supplierLinkChipTexts(names)) {
        chipLayout_->addWidget(linkChip(QString::fromStdString(text), chips_));
    }
    // Without links the holder is hidden, so that it leaves no empty strip in the card.
    chips_->setVisible(!links_.empty());
}

// nullopt means that nothing was picked and the links stay as they are. A list, even an empty one,
// replaces them all: three links and an empty pick leave none. The change stays in the sheet until
// it is saved.
void SupplierEditorSheet::applyPickedLinks(
    const std::optional<std::vector<SupplierProductLinkDraft>>& links) {
    if (!links) {
        return;
    }
    links_ = supplierLinkDraftsFrom(*links);
    renderLinks();
}

QCoro::Task<void> SupplierEditorSheet::openLinkedProducts() {
    // The picker gets the currency now in the field, even if it has not been saved; with the field
    // empty it gets the default currency.
    const std::optional<std::string> typed = supplierEmptyToNull(currency_->editor()->text().toStdString());
    QPointer<SupplierEditorSheet> self(this);
    QCoro::Task<std::optional<std::vector<SupplierProductLinkDraft>>> picking =
        pickLinks_(sortedLinkDrafts(), typed.value_or(defaultCurrency_));
    const std::optional<std::vector<SupplierProductLinkDraft>> picked = co_await std::move(picking);
    // The sheet may have been destroyed while the picker was open; the pick is then dropped.
    if (self) {
        self->applyPickedLinks(picked);
    }
}

// Keeps the flag and the button in step. The flag is what submit() tests; the disabled button only
// stops presses.
void SupplierEditorSheet::setSaving(bool saving) {
    const AppLocalizations& t = localizationsOf(this);
    saving_ = saving;
    save_->setEnabled(!saving);
    save_->setLoading(saving);
    save_->setText(saving ? t.commonSaving() : t.commonSave());
}

QCoro::Task<void> SupplierEditorSheet::submit() {
    // A call made while a save is still on its way ends here, so the same form is not sent twice.
    // The flag is set before the first wait, which leaves no gap for a second press.
    if (saving_) {
        co_return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const SupplierEditorFields typed = fields();
    // Trimming serves the check alone. A name of two spaces is refused, while " North " passes and
    // goes on to supplierEditorBody with its spaces.
    if (QString::fromStdString(typed.name).trimmed().isEmpty()) {
        name_->setErrorText(t.commonRequired());
        co_return;
    }
    // Clears what an earlier attempt left behind, so that an old error does not stand beside the
    // new save.
    name_->setErrorText(QString());
    error_->hide();
    setSaving(true);
    // Built before the wait, so whatever is typed while the save runs is not part of it.
    const Json body = supplierEditorBody(typed, sortedLinkDrafts());
    QPointer<SupplierEditorSheet> self(this);
    // The failure is carried out of the catch block so that both outcomes pass the same check for
    // a destroyed sheet and the same reset of the button.
    std::exception_ptr failure;
    try {
        QCoro::Task<void> saving = submit_(body);
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    // Past this point the sheet is known to exist. Before it only locals may be used, as they live
    // in the coroutine and not in the sheet.
    if (!self) {
        co_return;
    }
    // Done on success and failure alike; after a failure the button works again and the typed
    // values are still there for another try.
    self->setSaving(false);
    if (failure) {
        logger().warning("supplier.save_failed", nullptr, NelvoErrorText::of(self, failure).toStdString());
        self->error_->setText(NelvoErrorText::of(self, failure));
        self->error_->show();
        co_return;
    }
    // Comes last because the handler connected to this signal closes the layer, so nothing should
    // use the sheet afterwards.
    emit self->saved();
}

// Ends without showing anything when the context or container is null, or when no store is active.
// Otherwise the task lasts until the sheet is closed.
QCoro::Task<void> showSupplierEditorSheet(QWidget* context, ProviderContainer* container,
                                          std::optional<SupplierRecord> supplier) {
    if (!context || !container) {
        co_return;
    }
    const std::optional<std::string> storeId = container->read(activeStoreIdProvider);
    if (!storeId || storeId->empty()) {
        co_return;
    }
    // The context may be destroyed while the catalog loads, so after the wait only the guard is
    // used and the raw pointer is not.
    QPointer<QWidget> guard(context);
    QCoro::Task<std::shared_ptr<const SupplierAssignmentCatalog>> loading =
        loadActiveStoreSupplierCatalog(container, context);
    std::shared_ptr<const SupplierAssignmentCatalog> catalog = co_await std::move(loading);
    if (!guard) {
        co_return;
    }
    QWidget* window = guard->window();
    // The currency amounts are shown in: the store's configured one, else its tenant's.
    const std::string currency =
        supplierDefaultCurrency(container->read(activeStoreScopeProvider).currencyCode);
    // Copied out before the record is moved into the sheet below. It stays empty for a new
    // supplier.
    const std::optional<std::string> supplierId =
        supplier ? std::optional<std::string>(supplier->id) : std::nullopt;
    // The lambda is no coroutine itself: it passes its values into one and returns that task. The
    // container is held as a bare pointer, so it has to outlive a save that is still running.
    SupplierEditorSheet::Submit submit = [container, supplierId](Json body) {
        return saveSupplierAndRefreshLists(container, supplierId, std::move(body));
    };
    auto* sheet = new SupplierEditorSheet(std::move(supplier), std::move(catalog), currency,
                                          formatFor(guard, container), std::move(submit), window);
    QPointer<NelvoSheet> layer = showContentSheet(window, sheet);
    // Closes the sheet only after a successful save. The layer is both the receiver and watched by
    // the QPointer, so a layer that is already gone is left alone.
    QObject::connect(sheet, &SupplierEditorSheet::saved, layer.data(), [layer] {
        if (layer) {
            layer->finish();
        }
    });
    // Holds the caller until the layer has finished, whether by a save or by being dismissed. The
    // task returns nothing, so the caller cannot tell the two apart.
    co_await dialogFinished(layer.data());
}

}  // namespace nelvo
