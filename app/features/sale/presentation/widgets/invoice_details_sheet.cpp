/*
 * Draws a stored sale as a scrollable sheet and builds the request with which it is previewed and
 * printed. The sheet keeps its own copy of the sale; a change of session, store configuration or
 * format context throws the drawn content away and builds it again from that copy. Each rebuild
 * gathers texts, session, format and currency once and passes them to the section methods, which
 * append to one column from top to bottom. The buttons start coroutines for the preview, void and
 * refund, and the function that opens the sheet waits for it to close and reduces the result to a
 * bool.
 */
#include "features/sale/presentation/widgets/invoice_details_sheet.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/format/date_time_format.h"
#include "core/state/state.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/printing/printing.h"
#include "features/sale/presentation/controllers/invoice_details_view.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/controllers/sale_fiscal_info.h"
#include "features/sale/presentation/widgets/pos_widget_parts.h"
#include "features/sale/presentation/widgets/sale_reversal_dialogs.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "services/printing_foundation_service_provider.h"
#include "settings/domain/app_language_resolution.h"
#include "settings/presentation/app_settings_controller.h"
#include "settings/presentation/format_context_provider.h"
#include "settings/presentation/store_config_provider.h"

#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// Style sheets take the alpha as a number from 0 to 255, so the percentage is scaled with integer
// division: 12 percent gives 255 * 12 / 100 = 30. The alpha of `tone` itself is ignored.
QString tinted(QRgb tone, int percent) {
    const QColor c = QColor::fromRgba(tone);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(255 * percent / 100);
}

QLabel* statusChip(const StatusChipLook& look, QWidget* parent) {
    // A look without a tone of its own falls back to the theme's primary colour. The text uses the
    // full colour and the background a 12 percent tint of it.
    const QRgb tone = look.tone.value_or(NelvoTheme::current().colorScheme.primary);
    auto* chip = plainTextLabel(look.label, parent);
    chip->setObjectName(QStringLiteral("invoiceStatusChip"));
    chip->setStyleSheet(
        QStringLiteral("color:%1;background:%2;border-radius:10px;padding:3px 10px;font-weight:bold;")
            .arg(QColor::fromRgba(tone).name(), tinted(tone, 12)));
    return chip;
}

// Hands back two things: the frame, which the caller still has to add to a layout, and through
// `body` the frame's inner layout. The heading is already in that layout, so whatever the caller
// adds lands below it.
QFrame* card(const QString& title, QWidget* parent, QVBoxLayout** body) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("invoiceCard"));
    // The id selector limits the border to the frame; without it the labels inside would inherit
    // the border too. It matches only while the object name stays the same, so renaming a card
    // means giving it a new style sheet as well.
    frame->setStyleSheet(QStringLiteral("#invoiceCard{border:1px solid palette(mid);border-radius:12px;}"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    auto* heading = plainTextLabel(title, frame);
    heading->setStyleSheet(QStringLiteral("font-weight:bold;font-size:15px;"));
    layout->addWidget(heading);
    *body = layout;
    return frame;
}

QWidget* infoRow(const QString& label, const QString& value, bool emphasis, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("invoiceInfoRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* left = plainTextLabel(label, row);
    left->setObjectName(QStringLiteral("invoiceInfoLabel"));
    left->setWordWrap(true);
    auto* right = plainTextLabel(value, row);
    right->setObjectName(QStringLiteral("invoiceInfoValue"));
    if (emphasis) {
        right->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
    }
    // The label takes the spare width and may wrap, while the value keeps its natural width at the
    // far end of the row. This lines the amounts up along one edge.
    h->addWidget(left, 1);
    h->addWidget(right);
    return row;
}

QWidget* partySummary(const QString& title, const std::vector<QString>& lines, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("invoicePartySummary"));
    // Both panels get the same width whatever their text, so long address lines wrap inside the
    // panel instead of widening it.
    panel->setFixedWidth(320);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* heading = plainTextLabel(title, panel);
    heading->setStyleSheet(QStringLiteral("font-weight:bold;"));
    v->addWidget(heading);
    for (const QString& line : lines) {
        auto* text = plainTextLabel(line, panel);
        text->setWordWrap(true);
        v->addWidget(text);
    }
    return panel;
}

// The container's format in the currency the sale's amounts are in, on the store's clock.
FormatContext formatFor(ProviderContainer& container, const std::string& currencyCode) {
    // This is a copy, so the changes below do not reach the provider's value. A missing store
    // scope is replaced by a default one to give the currency a place; an existing scope keeps its
    // fields other than currency and country.
    FormatContext format = container.read(formatContextProvider);
    NelvoStoreScope scope = format.storeScope.value_or(NelvoStoreScope{});
    scope.currencyCode = currencyCode;
    scope.countryCode = std::nullopt;
    format.storeScope = std::move(scope);
    return format;
}

// The language is resolved at each call from the current settings and the application's default
// locale. A language changed while a preview is open therefore applies to the next build or print.
std::string documentLanguage(ProviderContainer& container) {
    return resolveDocumentLanguageCode(container.notifier(appSettingsControllerProvider)->current(),
                                       AppLocale::fromQLocale(QLocale()));
}

}  // namespace

// The labels and the subtitle are fixed when the request is made, and `textContext` is needed only
// during this call. Fiscal data, language and session are read later, each time a closure runs.
DocumentPreviewRequest storedSalePreviewRequest(ProviderContainer& container, const PosSaleRecord& sale,
                                                const std::optional<std::string>& documentType,
                                                const QObject* textContext) {
    const AppLocalizations& l10n = localizationsOf(textContext);
    // The closures below keep this pointer, so the container must outlive the request. The sale is
    // copied into them and has no such tie.
    ProviderContainer* store = &container;
    // A missing type is passed to the printing service as "sale", while the label below receives
    // the optional as it is.
    const QString docType = QString::fromStdString(documentType.value_or("sale"));
    const QString number = QString::fromStdString(saleDocumentNumber(sale));
    DocumentPreviewRequest request;
    request.documentNumber = number;
    request.fileName = number;
    request.kindLabel = saleDocumentTypeLabel(l10n, documentType);
    request.subtitle = salePartyName(sale, l10n.invoicesWalkIn());
    // Shared by the A4 and the thermal closure, so both carry the same marks. Each fiscal value is
    // copied on its own: a sale with a provider number but no QR value gets the number and leaves
    // the QR option at its default.
    const auto optionsFor = [docType](const SaleFiscalInfo& fiscal) {
        SaleDocumentOptions options;
        options.docType = docType;
        if (fiscal.providerInvoiceNumber) {
            options.fiscalProviderInvoiceNumber = QString::fromStdString(*fiscal.providerInvoiceNumber);
        }
        if (fiscal.qrValue) {
            options.fiscalQrValue = QString::fromStdString(*fiscal.qrValue);
        }
        return options;
    };
    // The captures of a coroutine lambda live in the closure and not in the coroutine frame. The
    // function stored in the request must therefore stay alive until the task it returned has
    // finished.
    request.buildPdf = [store, sale, optionsFor]() -> QCoro::Task<QByteArray> {
        const SaleFiscalInfo fiscal = co_await fetchSaleFiscalInfo(*store, sale);
        const auto printing = store->read(printingFoundationServiceProvider);
        // Language and session are read after the fiscal lookup has been awaited, so a change made
        // during that wait is already in the document.
        QCoro::Task<QByteArray> building =
            printing->buildSalePdf(SalePrintFormat::a4, QString::fromStdString(documentLanguage(*store)),
                                   sale, store->read(signedInSessionProvider), optionsFor(fiscal));
        co_return co_await std::move(building);
    };
    // For other documents the thermal action stays an empty function and its label unset, while
    // the A4 label below is set for every type.
    if (isSaleDocumentType(documentType)) {
        request.thermalPrintAction = [store, sale, optionsFor]() -> QCoro::Task<void> {
            const SaleFiscalInfo fiscal = co_await fetchSaleFiscalInfo(*store, sale);
            const auto printing = store->read(printingFoundationServiceProvider);
            QCoro::Task<void> printingTask = printing->printSale(
                SalePrintFormat::thermal, QString::fromStdString(documentLanguage(*store)), sale,
                store->read(signedInSessionProvider), optionsFor(fiscal));
            co_await std::move(printingTask);
        };
        request.thermalPrintLabel = l10n.posPrintReceipt();
    }
    request.a4PrintLabel = l10n.posCoreInvoicedetailsPrintA4();
    return request;
}

InvoiceDetailsSheet::InvoiceDetailsSheet(ProviderContainer& container, PosSaleRecord sale,
                                         std::optional<std::string> documentType, QWidget* parent)
    : NelvoSheet(QString(), Look::plain(), parent),
      container_(container),
      sale_(std::move(sale)),
      documentType_(std::move(documentType)) {
    setObjectName(QStringLiteral("invoiceDetailsSheet"));
    QVBoxLayout* layout = column();
    layout->setContentsMargins(0, 0, 0, 0);
    // The scroll area has to exist before the first rebuild, which puts its content into it.
    scroll_ = verticalScrollArea(this);
    layout->addWidget(scroll_);
    container_.listen(signedInSessionProvider, this, [this](const auto&) { rebuild(); });
    container_.listen(storeConfigProvider, this, [this](const auto&) { rebuild(); });
    // The format context is followed as well, because dates, quantities and amounts are turned
    // into text while drawing and would otherwise keep the old format.
    container_.listen(formatContextProvider, this, [this](const auto&) { rebuild(); });
    rebuild();
}

QString InvoiceDetailsSheet::View::money(std::int64_t minor) const {
    return invoiceMoney(format, minor, currency);
}

// Nothing of the previous drawing is reused. Each section sees the same session, format and
// currency, even if a provider changes later, since that change causes a rebuild of its own.
void InvoiceDetailsSheet::rebuild() {
    const AppLocalizations& l10n =
        localizationsOf(parentWidget() ? static_cast<QObject*>(parentWidget()) : this);
    const std::optional<AppSession> session = container_.read(signedInSessionProvider);
    // The currency is resolved from the store configuration and the session, two of the values the
    // constructor listens to. The same code goes into the format and into the view, so the two
    // cannot differ within one drawing.
    const std::string currency = invoiceCurrencyCode(container_.read(storeConfigProvider), nullptr, session);
    auto* content = new QWidget;
    // The view holds a reference to the texts and a plain pointer to the content, which the next
    // rebuild deletes. Sections may use it while they run but must not keep it or capture it in a
    // button's handler.
    const View view{l10n, session, formatFor(container_, currency), currency, content};
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(24, 24, 24, 24);
    v->setSpacing(16);
    addHeader(view, v);
    addActions(view, v);
    addDocumentDetails(view, v);
    addParties(view, v);
    addLineItems(view, v);
    addPayments(view, v);
    addTotals(view, v);
    // The stretch takes up spare height, so a short sale stays at the top instead of having its
    // sections spread over the sheet.
    v->addStretch(1);

    // takeWidget() hands ownership to the caller, so the old content is deleted here together with
    // its buttons and labels; no pointer to them may be kept across a rebuild. The first time it
    // returns null, and deleting null does nothing.
    delete scroll_->takeWidget();
    scroll_->setWidget(content);
}

void InvoiceDetailsSheet::addHeader(const View& view, QVBoxLayout* v) {
    const AppLocalizations& l10n = view.l10n;
    QWidget* content = view.content;
    const FormatContext& format = view.format;
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* badge = plainTextLabel(saleDocumentTypeLabel(l10n, documentType_), content);
    badge->setObjectName(QStringLiteral("invoiceTypeBadge"));
    badge->setStyleSheet(QStringLiteral("background:palette(midlight);border-radius:6px;padding:2px 8px;"));
    // The alignment keeps the badge at its own width; without it the background would stretch
    // across the column. Leading and trailing also swap sides in a right-to-left layout.
    titles->addWidget(badge, 0, Qt::AlignLeading);
    auto* number = plainTextLabel(QString::fromStdString(saleDocumentNumber(sale_)), content);
    number->setObjectName(QStringLiteral("invoiceNumber"));
    number->setStyleSheet(QStringLiteral("font-size:22px;font-weight:bold;"));
    titles->addWidget(number);
    titles->addWidget(plainTextLabel(formatDateTime(format, sale_.soldAt), content));
    header->addLayout(titles, 1);
    auto* chips = new QVBoxLayout;
    chips->setSpacing(6);
    chips->addWidget(statusChip(statusChipLook(l10n, sale_.syncStatus), content), 0, Qt::AlignTrailing);
    // The synchronisation chip is shown for each sale, the sale's own status only when it differs
    // from the normal one. A completed sale thus has one chip, and a sale with another status has
    // two.
    if (sale_.status != "completed") {
        chips->addWidget(statusChip(statusChipLook(l10n, sale_.status), content), 0, Qt::AlignTrailing);
    }
    chips->addStretch(1);
    header->addLayout(chips);
    v->addLayout(header);
}

void InvoiceDetailsSheet::addActions(const View& view, QVBoxLayout* v) {
    const AppLocalizations& l10n = view.l10n;
    QWidget* content = view.content;
    const std::optional<AppSession>& session = view.session;
    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    auto* previewButton = new QPushButton(l10n.commonPreview(), content);
    previewButton->setObjectName(QStringLiteral("invoicePreview"));
    connect(previewButton, &QPushButton::clicked, this, &InvoiceDetailsSheet::preview);
    actions->addWidget(previewButton);
    // Void and refund each need two things: a sale that can be reversed and a user with that
    // particular right. The rights come from the session of this drawing, so signing in as someone
    // else adds or removes the buttons through the rebuild.
    const bool reversible = canReverseSale(sale_);
    if (reversible && canVoidSale(session)) {
        auto* voidButton = new QPushButton(QStringLiteral("Void Sale"), content);
        voidButton->setObjectName(QStringLiteral("invoiceVoid"));
        const QString error = QColor::fromRgba(NelvoTheme::current().colorScheme.error).name();
        // The single arg() call fills both %1 places, so text and border get the same colour.
        voidButton->setStyleSheet(
            QStringLiteral("QPushButton{color:%1;border:1px solid %1;border-radius:8px;padding:6px 14px;}")
                .arg(error));
        connect(voidButton, &QPushButton::clicked, this, &InvoiceDetailsSheet::openVoid);
        actions->addWidget(voidButton);
    }
    if (reversible && canRefundSale(session)) {
        auto* refundButton = new QPushButton(QStringLiteral("Refund"), content);
        refundButton->setObjectName(QStringLiteral("invoiceRefund"));
        connect(refundButton, &QPushButton::clicked, this, &InvoiceDetailsSheet::openRefund);
        actions->addWidget(refundButton);
    }
    actions->addStretch(1);
    v->addLayout(actions);
    // The hint explains why the reversal has to wait, so it is meant for users who hold at least
    // one of the two rights. Someone who may only refund sees it; someone with neither right does
    // not.
    if (awaitsServiceForReversal(sale_) && (canVoidSale(session) || canRefundSale(session))) {
        auto* waiting = plainTextLabel(l10n.posCoreInvoicedetailsAwaitingSyncForReversal(), content);
        waiting->setObjectName(QStringLiteral("invoiceAwaitingSync"));
        waiting->setWordWrap(true);
        v->addWidget(waiting);
    }
}

void InvoiceDetailsSheet::addDocumentDetails(const View& view, QVBoxLayout* v) {
    const AppLocalizations& l10n = view.l10n;
    QWidget* content = view.content;
    const std::optional<AppSession>& session = view.session;
    QVBoxLayout* body = nullptr;
    v->addWidget(card(l10n.posCoreInvoicedetailsDocumentDetails(), content, &body));
    body->addWidget(
        infoRow(l10n.docNumber(), QString::fromStdString(saleNumberShown(sale_)), false, content));
    body->addWidget(
        infoRow(l10n.checkoutCustomer(), salePartyName(sale_, l10n.invoicesWalkIn()), false, content));
    // A dash stands in both for a place the session lacks and for one with an empty name, so the
    // row never has a blank value. Without a session, store and branch both show the dash.
    const auto nameOr = [](const std::optional<WorkspaceContextSnapshot>& place) {
        return place && !place->name.empty() ? QString::fromStdString(place->name) : QStringLiteral("-");
    };
    body->addWidget(infoRow(l10n.posCoreInvoicedetailsStore(),
                            nameOr(session ? session->store : std::nullopt), false, content));
    body->addWidget(
        infoRow(l10n.docBranch(), nameOr(session ? session->branch : std::nullopt), false, content));
}

void InvoiceDetailsSheet::addParties(const View& view, QVBoxLayout* v) {
    const AppLocalizations& l10n = view.l10n;
    QWidget* content = view.content;
    const std::optional<PosCustomer>& customer = sale_.cartSnapshot.customer;
    // A sale without a customer gets two empty objects, which makes both conditions below false
    // and leaves the whole section out.
    const Json billing = customer ? customer->billingContact() : Json::object();
    const Json shipping = customer ? customer->shippingContact() : Json::object();
    const std::vector<QString> billingLines = customerPartyLines(billing);
    const std::vector<QString> shippingLines = customerPartyLines(shipping);
    const bool showBilling = !billing.empty();
    // Shipping is shown only when it adds something: with equal billing and shipping contacts
    // there is one panel, with different ones two, and with shipping alone just that one.
    const bool showShipping = !shipping.empty() && !samePartySummary(billing, shipping);
    if (showBilling || showShipping) {
        auto* parties = new QFrame(content);
        parties->setObjectName(QStringLiteral("invoiceParties"));
        auto* wrap = new WrapLayout(parties, 12, 12);
        if (showBilling) {
            wrap->addWidget(partySummary(l10n.customersBillingTo(), billingLines, parties));
        }
        if (showShipping) {
            wrap->addWidget(partySummary(l10n.customersShippingTo(), shippingLines, parties));
        }
        v->addWidget(parties);
    }
}

// Lines are drawn from the cart snapshot stored with the sale, in its order, one tile each. The
// card is added before the loop, so a snapshot without lines still shows the heading.
void InvoiceDetailsSheet::addLineItems(const View& view, QVBoxLayout* v) {
    const AppLocalizations& l10n = view.l10n;
    QWidget* content = view.content;
    const FormatContext& format = view.format;
    QVBoxLayout* body = nullptr;
    v->addWidget(card(l10n.docLineItems(), content, &body));
    for (const CartLine& line : sale_.cartSnapshot.lines) {
        auto* tile = new QFrame(content);
        tile->setObjectName(QStringLiteral("invoiceLineTile"));
        tile->setStyleSheet(
            QStringLiteral("#invoiceLineTile{background:palette(alternate-base);border-radius:10px;}"));
        auto* t = new QVBoxLayout(tile);
        t->setContentsMargins(12, 10, 12, 10);
        t->setSpacing(4);
        auto* top = new QHBoxLayout;
        auto* name = plainTextLabel(QString::fromStdString(line.productName), tile);
        name->setStyleSheet(QStringLiteral("font-weight:bold;"));
        name->setWordWrap(true);
        top->addWidget(name, 1);
        auto* amount = plainTextLabel(view.money(saleLineAmountMinor(line)), tile);
        amount->setObjectName(QStringLiteral("invoiceLineAmount"));
        top->addWidget(amount);
        t->addLayout(top);
        // The variant can be absent or present but empty; both cases skip the label, so no blank
        // row appears in the tile.
        if (line.variantName && !line.variantName->empty()) {
            t->addWidget(plainTextLabel(QString::fromStdString(*line.variantName), tile));
        }
        if (!line.modifiers.empty()) {
            auto* chipsHolder = new QWidget(tile);
            auto* chipWrap = new WrapLayout(chipsHolder, 8, 8);
            for (const CartModifierSelection& m : line.modifiers) {
                // Each chosen modifier becomes a chip of its own: group "Milk" with option "Oat"
                // reads "Milk: Oat".
                auto* chip =
                    plainTextLabel(QString::fromStdString(m.groupName + ": " + m.optionName), chipsHolder);
                chip->setStyleSheet(
                    QStringLiteral("border:1px solid palette(mid);border-radius:8px;padding:1px 8px;"));
                chipWrap->addWidget(chip);
            }
            t->addWidget(chipsHolder);
        }
        auto* quantity = plainTextLabel(saleLineQuantityText(format, line), tile);
        quantity->setObjectName(QStringLiteral("invoiceLineQuantity"));
        t->addWidget(quantity);
        body->addWidget(tile);
    }
}

void InvoiceDetailsSheet::addPayments(const View& view, QVBoxLayout* v) {
    const AppLocalizations& l10n = view.l10n;
    QWidget* content = view.content;
    QVBoxLayout* body = nullptr;
    // Unlike the line items, this card is left out entirely when there is nothing to list.
    // Payments are not merged, so two with the same method give two rows.
    if (!sale_.payments.empty()) {
        v->addWidget(card(l10n.posCoreInvoicedetailsPaymentBreakdown(), content, &body));
        for (const CartPayment& payment : sale_.payments) {
            body->addWidget(infoRow(salePaymentLabel(l10n, payment.method), view.money(payment.amountMinor),
                                    false, content));
        }
    }
}

void InvoiceDetailsSheet::addTotals(const View& view, QVBoxLayout* v) {
    const AppLocalizations& l10n = view.l10n;
    QWidget* content = view.content;
    QVBoxLayout* body = nullptr;
    QFrame* totals = card(l10n.posCoreInvoicedetailsTotals(), content, &body);
    totals->setProperty("invoiceTotals", true);
    // The new name no longer matches the selector set by card(), so the border has to be declared
    // again under this name or the card would lose it.
    totals->setObjectName(QStringLiteral("invoiceTotals"));
    totals->setStyleSheet(
        QStringLiteral("#invoiceTotals{border:1px solid palette(mid);border-radius:12px;}"));
    // Which rows appear, and in what order, is decided by invoiceTotalsRows; here a row marked
    // with emphasis only gets the larger bold value.
    for (const InvoiceTotalsRow& row : invoiceTotalsRows(l10n, sale_)) {
        body->addWidget(infoRow(row.label, view.money(row.amountMinor), row.emphasis, content));
    }
    v->addWidget(totals);
}

// The request is made at the click, so its labels use the texts in force at that moment. It takes
// its own copy of the sale and does not depend on the sheet's.
void InvoiceDetailsSheet::preview() {
    startGuarded(this,
                 showDocumentPreviewPage(this, container_,
                                         storedSalePreviewRequest(container_, sale_, documentType_, this)),
                 {}, centralErrorHandler(&container_), "invoice preview");
}

// Whether the sale may be voided is tested in addActions, where the button is made, and not here.
// The same split holds for the refund below.
void InvoiceDetailsSheet::openVoid() {
    startGuarded(this, openVoidDialog(this, saleReversalPorts(container_), sale_), {},
                 centralErrorHandler(&container_), "sale void");
}

void InvoiceDetailsSheet::openRefund() {
    startGuarded(this, openRefundDialog(this, saleReversalPorts(container_), sale_), {},
                 centralErrorHandler(&container_), "sale refund");
}

QCoro::Task<bool> showInvoiceDetailsSheet(QWidget* context, ProviderContainer& container, PosSaleRecord sale,
                                          std::optional<std::string> documentType) {
    // A null context, or a window that is already gone, ends here with false before a sheet is
    // created.
    QPointer<QWidget> window = context ? context->window() : nullptr;
    if (!window) {
        co_return false;
    }
    QPointer<InvoiceDetailsSheet> sheet =
        new InvoiceDetailsSheet(container, std::move(sale), std::move(documentType), window);
    // The answer comes from the awaited result and not from the sheet, so it does not matter
    // whether the sheet still exists by then. Any result other than Accepted counts as closed
    // without a reversal.
    const int result =
        co_await showInWindowUntilFinished(window, sheet.data(), InWindowPlacement::sheet(860, 0.9));
    co_return result == QDialog::Accepted;
}

}  // namespace nelvo
