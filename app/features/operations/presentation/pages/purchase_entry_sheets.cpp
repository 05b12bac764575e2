/*
 * Shows purchase entries, orders and returns in detail sheets, and lets an entry's goods be
 * received or sent back. The entry sheet starts from the record in the list, follows the detail
 * provider and redraws itself in render(); its two buttons open PurchaseEntryOperationSheet with
 * the record shown at that moment. That sheet turns one quantity field per line into a request
 * body, sends it through PurchaseEntryController and closes on success. The order and return
 * sheets are drawn once from the record they are given.
 */
#include "features/operations/presentation/pages/purchase_entry_sheets.h"

#include "features/operations/presentation/pages/purchase_entry_controller.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/errors/nelvo_api_exception.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/domain/purchase_entry_operations.h"
#include "features/operations/presentation/components/operations_card_list.h"
#include "features/operations/presentation/components/purchasing_format.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/controllers/purchase_search_lists.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace nelvo {
namespace {

QString qtext(const std::string& value) {
    return QString::fromStdString(value);
}

QLabel* headline(const QString& text, QWidget* parent) {
    QLabel* label = NelvoText::label(text, NelvoTextStyle::headlineSmall, parent);
    QFont bold = label->font();
    bold.setWeight(QFont::Bold);
    label->setFont(bold);
    label->setObjectName(QStringLiteral("purchaseSheetHeadline"));
    // A number or a Latin name starts where the sheet's reading starts, not where its own script
    // would put it.
    keepStartAligned(label);
    return label;
}

QLabel* secondary(const QString& text, QWidget* parent) {
    QLabel* label = NelvoText::label(text, NelvoTextStyle::bodyMedium, parent);
    NelvoText::setTone(label, NelvoTextTone::secondary);
    label->setWordWrap(true);
    keepStartAligned(label);
    return label;
}

OperationsCardList* makeLineList(QWidget* parent) {
    auto* list = new OperationsCardList(parent);
    list->setObjectName(QStringLiteral("purchaseSheetLines"));
    list->setMinimumHeight(240);
    return list;
}

}  // namespace

// Joins the parts with bullets and puts a dash for one that is missing or empty, so each part
// keeps its place: "Mill", no branch and "received" give "Mill • - • received".
QString purchaseSubtitle(std::initializer_list<std::optional<std::string>> parts) {
    QStringList texts;
    for (const auto& part : parts) {
        texts << (part && !part->empty() ? qtext(*part) : QStringLiteral("-"));
    }
    return texts.join(QStringLiteral(" \u2022 "));
}

// ---- entry detail

PurchaseEntryDetailSheet::PurchaseEntryDetailSheet(ProviderContainer* container, PurchaseEntryRecord listed,
                                                   QWidget* parent)
    : OperationsSheet(QString::fromStdString(listed.entryNumber), parent),
      container_(container),
      listed_(std::move(listed)),
      shown_(listed_) {
    setObjectName(QStringLiteral("purchaseEntryDetailSheet"));
    const AppLocalizations& t = localizationsOf(this);
    // The headline below shows the entry number itself, so the base sheet's title would repeat it.
    titleLabel()->hide();
    auto* header = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->addWidget(headline(qtext(listed_.entryNumber), this));
    subtitle_ = secondary({}, this);
    texts->addWidget(subtitle_);
    audit_ = NelvoText::label({}, NelvoTextStyle::bodySmall, this);
    audit_->setObjectName(QStringLiteral("purchaseEntryAudit"));
    NelvoText::setTone(audit_, NelvoTextTone::muted);
    keepStartAligned(audit_);
    texts->addWidget(audit_);
    header->addLayout(texts, 1);
    receive_ = new NelvoButton(t.transfersReceive(), NelvoButtonVariant::primary, NelvoButtonSize::md, this);
    receive_->setObjectName(QStringLiteral("purchaseEntryReceive"));
    receive_->setIcon(nelvoIcon(NelvoIconName::check));
    receive_->setOnPressed([this] { openReceiveSheet(); });
    header->addWidget(receive_, 0, Qt::AlignTop);
    column()->addLayout(header);
    return_ = new NelvoButton(t.operationsPurchasesReturnFoundation(), NelvoButtonVariant::secondary,
                              NelvoButtonSize::md, this);
    return_->setObjectName(QStringLiteral("purchaseEntryReturn"));
    return_->setIcon(nelvoIcon(NelvoIconName::arrowForward));
    return_->setOnPressed([this] { openReturnSheet(); });
    auto* returnRow = new QHBoxLayout;
    returnRow->addWidget(return_);
    returnRow->addStretch(1);
    column()->addLayout(returnRow);
    progress_ = new QProgressBar(this);
    // Equal minimum and maximum make Qt draw a busy bar without a percentage, as the loading time
    // is not known.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(4);
    column()->addWidget(progress_);
    unavailable_ = secondary(t.operationsPurchasesUnableToLoadEntryLinesRightNow(), this);
    unavailable_->setObjectName(QStringLiteral("purchaseEntryLinesUnavailable"));
    column()->addWidget(unavailable_);
    noLines_ = secondary(t.operationsPurchasesNoLineItemsAreAvailableForThisPurchaseEntry(), this);
    noLines_->setObjectName(QStringLiteral("purchaseEntryNoLines"));
    column()->addWidget(noLines_);
    lines_ = makeLineList(this);
    column()->addWidget(lines_, 1);
    // Without a container nothing is loaded, and the sheet stays on the record it was opened with.
    if (container_) {
        watching_ = container_->listen(
            purchaseEntryDetailProvider(listed_.id), this,
            [this](const AsyncValue<PurchaseEntryRecord>& value) {
                detail_ = value;
                render();
            },
            true);
        // A change of session can change whether the user may manage purchases, and with it which
        // buttons are shown.
        session_ = container_->listen(signedInSessionProvider, this, [this](const auto&) { render(); });
    }
    // Draws once at the end, when all the widgets that render() touches have been created.
    render();
}

// Works out the whole sheet again from detail_, listed_ and the session, so it can be run after
// any change in any order. It also sets shown_, the record that the receive and return sheets are
// opened with.
void PurchaseEntryDetailSheet::render() {
    const AppLocalizations& t = localizationsOf(this);
    const PurchaseEntryRecord* loaded = detail_.valueOrNull();
    // The loaded record is used unless the provider reports an error; then the sheet goes back to
    // the listed one, even if an earlier value is still held.
    shown_ = loaded && !detail_.hasError() ? *loaded : listed_;
    subtitle_->setText(purchaseSubtitle({shown_.supplierName, shown_.branchName, shown_.status}));
    const FormatContext format = purchasingFormat(this, container_);
    const std::optional<ExchangeRateAudit> audit = exchangeRateAudit(shown_);
    // The line about the exchange rate appears only for an entry that yields an audit, and its
    // texts are filled in only then.
    audit_->setVisible(audit.has_value());
    if (audit) {
        audit_->setText(t.operationsPurchasesExchangeRateAudit(
            qtext(audit->currencyCode), qtext(audit->baseCurrencyCode), qtext(audit->rateText),
            purchasingMoney(format, audit->baseGrandTotal, audit->baseCurrencyCode)));
    }
    // Without a container there is no session to ask, so both buttons stay hidden.
    const bool manage = container_ && canManagePurchases(container_->read(signedInSessionProvider));
    const bool hasLines = !shown_.lines.empty();
    // An entry with the status "received" cannot be received again from here, but it can still be
    // returned.
    receive_->setVisible(manage && shown_.status != "received");
    // The operation sheet makes one field per line, so opening it for an entry without lines would
    // leave nothing to fill in.
    receive_->setEnabled(hasLines);
    return_->setVisible(manage);
    return_->setEnabled(hasLines);
    const bool loading = detail_.isLoading();
    // The bar shows only while there are no lines. A reload with lines already on screen leaves
    // them in place without it.
    progress_->setVisible(!hasLines && loading);
    unavailable_->setVisible(!hasLines && detail_.hasError());
    noLines_->setVisible(!hasLines && !loading);
    lines_->setVisible(hasLines);
    // The list calls the row function after render() has returned, and shown_ may have been
    // replaced by then. The function therefore owns copies of the lines and the entry, and the row
    // count always matches the lines it reads.
    const std::vector<PurchaseLineRecord> lines = shown_.lines;
    const PurchaseEntryRecord entry = shown_;
    lines_->cards()->setSource(int(lines.size()), [lines, entry, format](int row) {
        const PurchaseLineRecord& line = lines[std::size_t(row)];
        OperationsCard card;
        card.title = qtext(line.productName);
        // Received comes before ordered: 4 of 10 kilograms received reads "4/10 kg", with the
        // line's own unit code at the end.
        card.lines << QStringLiteral("%1/%2 %3")
                          .arg(qtext(plainQuantityText(line.receivedQuantity)),
                               qtext(plainQuantityText(line.orderedQuantity)), qtext(line.unitCode));
        card.trailing = purchasingMoney(format, line.lineTotal, entry.currencyCode);
        // A second amount is added only when the base currency is known and differs from the
        // entry's. An entry in EUR with base USD shows both amounts; one in USD with base USD
        // shows a single amount.
        if (line.lineTotalBaseCurrency && entry.baseCurrencyCode && !entry.baseCurrencyCode->empty() &&
            entry.baseCurrencyCode != entry.currencyCode) {
            card.lines << purchasingMoney(format, *line.lineTotalBaseCurrency, entry.baseCurrencyCode);
        }
        card.chevron = false;
        return card;
    });
}

// Opens on shown_ rather than listed_, so the quantities offered come from the loaded detail when
// there is one.
void PurchaseEntryDetailSheet::openReceiveSheet() {
    auto* sheet =
        new PurchaseEntryOperationSheet(container_, PurchaseEntryOperationSheet::Kind::receive, shown_);
    ProviderContainer* container = container_;
    // The callback captures the container instead of this, so it does not depend on the detail
    // sheet still being there.
    openOperationsSheet(this, sheet, [container] {
        if (!container || container->isDisposed()) {
            return;
        }
        container->invalidate(purchaseEntriesProvider);
        container->invalidate(purchaseEntrySearchListProvider);
        // Received goods change the stock, so stock levels and movements are read again along with
        // the entries.
        container->invalidate(inventoryStocksProvider);
        container->invalidate(inventoryMovementsProvider(OptionalKey()));
    });
}

void PurchaseEntryDetailSheet::openReturnSheet() {
    auto* sheet = new PurchaseEntryOperationSheet(container_,
                                                  PurchaseEntryOperationSheet::Kind::purchaseReturn, shown_);
    ProviderContainer* container = container_;
    // A return refreshes the two lists of returns here; the entry and stock lists are left out of
    // this callback.
    openOperationsSheet(this, sheet, [container] {
        if (container && !container->isDisposed()) {
            container->invalidate(purchaseReturnsProvider);
            container->invalidate(purchaseReturnSearchListProvider);
        }
    });
}

// ---- receive and return

PurchaseEntryOperationSheet::PurchaseEntryOperationSheet(ProviderContainer* container, Kind kind,
                                                         PurchaseEntryRecord entry, QWidget* parent)
    : OperationsSheet(kind == Kind::receive
                          ? localizationsOf(parent).transfersReceive()
                          : localizationsOf(parent).operationsPurchasesPurchaseReturnFoundation(),
                      parent),
      container_(container),
      kind_(kind),
      entry_(std::move(entry)) {
    setObjectName(kind == Kind::receive ? QStringLiteral("receiveEntrySheet")
                                        : QStringLiteral("purchaseReturnSheet"));
    const AppLocalizations& t = localizationsOf(this);
    // The fields are made in the order of entry_.lines, with none skipped, so the text at index i
    // belongs to line i. The body builders receive the texts without any line ids, so this order
    // must be kept.
    for (const PurchaseLineRecord& line : entry_.lines) {
        // A return starts at everything received so far and a receipt at the line's open quantity.
        // With 10 ordered and 4 received, the return field starts at 4.
        const double initial = kind == Kind::receive ? openLineQuantity(line) : line.receivedQuantity;
        auto* controller = new TextController(qtext(plainQuantityText(initial)), this);
        auto* field = new FormattedNumberField(controller, this);
        field->setDecimalPlaces(2);
        field->setRequired(false);
        field->setLabel(QStringLiteral("%1 (%2)").arg(qtext(line.productName), qtext(line.unitCode)));
        if (kind == Kind::receive) {
            // The hint shows ordered minus received: 10 ordered and 4 received give 6.
            field->setSupportingText(t.purchasesLines() + QStringLiteral(": ") +
                                     qtext(plainQuantityText(line.orderedQuantity - line.receivedQuantity)));
        }
        column()->addWidget(field);
        quantities_.push_back(controller);
        fields_.push_back(field);
    }
    column()->addWidget(NelvoText::label(t.operationsPurchasesNote(), NelvoTextStyle::labelMedium, this));
    note_ = new QPlainTextEdit(this);
    note_->setObjectName(QStringLiteral("purchaseOperationNote"));
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 3 + 16);
    column()->addWidget(note_);
    main_ = addMainButton(kind == Kind::receive ? t.transfersConfirmReceipt()
                                                : t.operationsPurchasesCreateReturnDraft());
    // Whatever submit() throws goes to the central error handler. Refusals by the service are
    // shown on the sheet and do not get that far, so the user is not told twice.
    main_->setOnPressed([this] {
        QCoro::Task<void> running = submit();
        startGuarded(this, std::move(running), {}, centralErrorHandler(container_),
                     "purchase entry operation");
    });
}

PurchaseEntryOperationSheet::~PurchaseEntryOperationSheet() = default;

// Builds the body, checks it, sends it and closes the sheet. The checks run before the saving
// state is set, so their early returns leave the sheet ready for another try.
QCoro::Task<void> PurchaseEntryOperationSheet::submit() {
    if (saving() || !container_) {
        co_return;
    }
    const AppLocalizations& t = localizationsOf(this);
    std::vector<std::string> texts;
    for (const TextController* quantity : quantities_) {
        texts.push_back(quantity->text().toStdString());
    }
    const std::string note = note_->toPlainText().toStdString();
    const auto storeId = container_->read(activeStoreIdProvider);
    // No body means that no usable quantity was entered, and the message asks for one above zero.
    // A return's body may be built here with an empty store id, but the store check below stops it
    // before it is sent.
    const std::optional<Json> body =
        kind_ == Kind::receive ? receiveEntryBody(entry_, texts, note)
                               : purchaseReturnBody(entry_, texts, note, storeId.value_or(std::string()));
    if (!body) {
        showOperationSheetError(this,
                                kind_ == Kind::receive
                                    ? t.operationsPurchasesEnterAtLeastOneReceivedQuantityGreaterThanZero()
                                    : t.operationsPurchasesEnterAtLeastOneReturnQuantityGreaterThanZero());
        co_return;
    }
    // Comes after the check for quantities, so a form with nothing entered is told about that
    // first.
    if (entryLinesLackIds(entry_, texts)) {
        showOperationSheetError(this, t.operationsPurchasesEntryLinesNotOnService());
        co_return;
    }
    // The user cannot correct a missing store in this sheet, so it is thrown for the central
    // handler instead of being shown beside the fields.
    if (!storeId || storeId->empty()) {
        throw std::runtime_error("A purchase entry operation needs an active store.");
    }
    // The sheet may be closed and destroyed during the request, so what follows the wait uses this
    // pointer and the local copies below, not the members.
    QPointer<PurchaseEntryOperationSheet> self(this);
    ProviderContainer* container = container_;
    const PurchaseEntryController controller(container);
    const PurchaseEntryRecord entry = entry_;
    const Kind kind = kind_;
    // Set right before sending; together with the saving() test at the top it keeps a second press
    // from sending the same goods again.
    setSaving(true);
    std::exception_ptr failure;
    try {
        if (kind == Kind::receive) {
            QCoro::Task<void> receiving = controller.receive(entry, *body, *storeId);
            co_await std::move(receiving);
        } else {
            QCoro::Task<void> returning = controller.returnGoods(entry, *body);
            co_await std::move(returning);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The controller has already invalidated what depends on the entry, so a sheet closed in the
    // meantime leaves nothing more to do.
    if (!failure) {
        // The service took it, and the sheet is done.
        if (self) {
            self->setSaving(false);
            self->accept();
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    self->setSaving(false);
    // An answer from the service that refuses the request is shown on the open sheet with the
    // quantities as typed. Any other exception is rethrown below for the central handler.
    if (const std::optional<NelvoApiException> refused = asNelvoApiException(failure)) {
        // Looked up again after the wait, once the sheet is known to exist, rather than through
        // the reference taken before it.
        const AppLocalizations& texts = localizationsOf(self.data());
        showOperationSheetError(self, operationSheetErrorMessage(*refused, texts.errorValidationFailed(),
                                                                 texts.docRequestFailed()));
        co_return;
    }
    std::rethrow_exception(failure);
}

// ---- order and return details

PurchaseOrderDetailSheet::PurchaseOrderDetailSheet(ProviderContainer* container,
                                                   const PurchaseOrderRecord& order, QWidget* parent)
    : OperationsSheet(qtext(order.purchaseNumber), parent), lines_(makeLineList(this)) {
    // An order is drawn once from the record passed in, with no loading and no buttons. The
    // container serves only to get the number and money format.
    setObjectName(QStringLiteral("purchaseOrderDetailSheet"));
    titleLabel()->hide();
    column()->addWidget(headline(qtext(order.purchaseNumber), this));
    column()->addWidget(
        secondary(purchaseSubtitle({order.supplierName, order.branchName, order.status}), this));
    column()->addWidget(lines_, 1);
    const FormatContext format = purchasingFormat(this, container);
    // The order is a reference that may be gone when the list asks for a row, so the row function
    // holds its own copy of the lines.
    const std::vector<PurchaseLineRecord> lines = order.lines;
    lines_->cards()->setSource(int(lines.size()), [lines, format](int row) {
        const PurchaseLineRecord& line = lines[std::size_t(row)];
        OperationsCard card;
        card.title = qtext(line.productName);
        // An order's card shows what was ordered, such as "10 kg", without the received part that
        // an entry's card has.
        card.lines << qtext(plainQuantityText(line.orderedQuantity)) + QLatin1Char(' ') +
                          qtext(line.unitCode);
        card.trailing = purchasingMoney(format, line.lineTotal);
        card.chevron = false;
        return card;
    });
}

PurchaseReturnDetailSheet::PurchaseReturnDetailSheet(ProviderContainer* container,
                                                     const PurchaseReturnRecord& purchaseReturn,
                                                     QWidget* parent)
    : OperationsSheet(qtext(purchaseReturn.returnNumber), parent), lines_(makeLineList(this)) {
    setObjectName(QStringLiteral("purchaseReturnDetailSheet"));
    titleLabel()->hide();
    column()->addWidget(headline(qtext(purchaseReturn.returnNumber), this));
    // A return names the entry it belongs to where the other sheets show the branch.
    column()->addWidget(
        secondary(purchaseSubtitle({purchaseReturn.supplierName, purchaseReturn.purchaseEntryNumber,
                                    purchaseReturn.status}),
                  this));
    column()->addWidget(lines_, 1);
    const FormatContext format = purchasingFormat(this, container);
    // Copied for the same reason as an order's lines: rows are built after this constructor has
    // returned.
    const std::vector<PurchaseReturnLineRecord> lines = purchaseReturn.lines;
    lines_->cards()->setSource(int(lines.size()), [lines, format](int row) {
        const PurchaseReturnLineRecord& line = lines[std::size_t(row)];
        OperationsCard card;
        // The product name is optional on a return line; a dash keeps the card from having an
        // empty title.
        card.title =
            line.productName && !line.productName->empty() ? qtext(*line.productName) : QStringLiteral("-");
        card.lines << qtext(plainQuantityText(line.quantity)) + QLatin1Char(' ') + qtext(line.unitCode);
        // The amount is worked out from the unit cost: 4 units at 2.50 show as 10.00 in the
        // format's money style.
        card.trailing = purchasingMoney(format, line.unitCost * line.quantity);
        card.chevron = false;
        return card;
    });
}

}  // namespace nelvo
