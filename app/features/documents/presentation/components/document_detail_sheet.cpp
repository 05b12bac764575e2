/*
 * Shows one document in a sheet and runs the actions its state and the user's rights allow. The
 * constructor listens to the document, the session and the document type settings; each change
 * calls rebuild, which replaces the whole content. A button press goes through press to a
 * coroutine that disables the bar, waits for a dialog or the service, and reports the outcome. The
 * sheet can be destroyed during such a wait, so the coroutines hold a QPointer to it and test that
 * before touching members again.
 */
#include "features/documents/presentation/components/document_detail_sheet.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_api_exception.h"
#include "core/errors/nelvo_error_text.h"
#include "core/format/date_time_format.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/documents/domain/services/document_sync_marks.h"
#include "features/documents/presentation/components/document_detail_texts.h"
#include "features/documents/presentation/components/document_detail_view.h"
#include "features/documents/presentation/components/document_discard_dialog.h"
#include "features/documents/presentation/components/document_labels.h"
#include "features/documents/presentation/components/document_pdf_builder.h"
#include "features/documents/presentation/components/document_print_data.h"
#include "features/documents/presentation/components/document_receipt_dialog.h"
#include "features/documents/presentation/controllers/documents_actions.h"
#include "features/documents/presentation/controllers/documents_view_providers.h"
#include "features/notifications/notifications.h"
#include "features/printing/printing.h"
#include "features/sale/sale.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/domain/app_language_resolution.h"
#include "settings/presentation/app_settings_controller.h"
#include "settings/presentation/doc_type_settings_controller.h"
#include "settings/presentation/format_context_provider.h"
#include "settings/presentation/store_config_provider.h"

#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

FormatContext formatFor(const QWidget* widget, ProviderContainer& container) {
    return screenFormat(widget, &container);
}

// The fixed width gives the tiles equal columns when factRow wraps them; a long value breaks onto
// further lines inside its tile.
QWidget* fact(QWidget* parent, const QString& label, const QString& value) {
    auto* box = new QWidget(parent);
    box->setFixedWidth(180);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel* caption = NelvoText::label(label, NelvoTextStyle::labelSmall, box);
    NelvoText::setTone(caption, NelvoTextTone::secondary);
    keepStartAligned(caption);
    QLabel* text = NelvoText::label(value, NelvoTextStyle::bodyLarge, box);
    text->setWordWrap(true);
    keepStartAligned(text);
    column->addWidget(caption);
    column->addWidget(text);
    return box;
}

// Returns the card and hands its layout back through body for the caller to fill. The heading is
// added first and so is item 0 of that layout, which buildFacts relies on.
QFrame* section(QWidget* parent, const QString& title, QVBoxLayout** body) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("documentDetailSection"));
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // The selector names the card, because an unscoped border would also be drawn around the
    // labels inside it. QColor::name() writes #rrggbb, so any alpha in a theme colour is dropped.
    card->setStyleSheet(
        QStringLiteral("#documentDetailSection { background: %1; border: 1px solid %2; "
                       "border-radius: 12px; }")
            .arg(QColor::fromRgba(tokens.surface).name(), QColor::fromRgba(tokens.border).name()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    QLabel* heading = NelvoText::label(title, NelvoTextStyle::titleSmall, card);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    *body = column;
    return card;
}

QLabel* plain(QWidget* parent, const QString& text, bool secondary = false) {
    QLabel* label = NelvoText::label(text, NelvoTextStyle::bodyMedium, parent);
    label->setWordWrap(true);
    // A wrapped label takes its paragraph's direction from the text: a number or a Latin name
    // would sit at the left of a right-to-left sheet.
    keepStartAligned(label);
    if (secondary) {
        NelvoText::setTone(label, NelvoTextTone::secondary);
    }
    return label;
}

// Works on a copy of the font; the label changes only when the caller sets the result on it.
QFont boldOf(const QLabel* label) {
    QFont font = label->font();
    font.setBold(true);
    return font;
}

struct ActionLook {
    QString label;
    NelvoButtonVariant variant;
    NelvoIconName icon;
};

// The switch has no default, so a compiler can warn when an action is added without a look. The
// empty look at the end serves a value outside the enum.
ActionLook lookOf(const AppLocalizations& t, DocumentAction action) {
    switch (action) {
        case DocumentAction::edit:
            return {t.commonEdit(), NelvoButtonVariant::secondary, NelvoIconName::sparkle};
        case DocumentAction::confirm:
            return {t.docConfirm(), NelvoButtonVariant::primary, NelvoIconName::checkCircle};
        case DocumentAction::markSent:
            return {t.docMarkSent(), NelvoButtonVariant::ghost, NelvoIconName::arrowForward};
        case DocumentAction::accept:
            return {t.docAccept(), NelvoButtonVariant::ghost, NelvoIconName::check};
        case DocumentAction::convert:
            return {t.docConvert(), NelvoButtonVariant::ghost, NelvoIconName::sync};
        case DocumentAction::receipt:
            return {t.docReceipt(), NelvoButtonVariant::ghost, NelvoIconName::receipt};
        case DocumentAction::deliver:
            return {t.docDeliver(), NelvoButtonVariant::ghost, NelvoIconName::box};
        case DocumentAction::cancel:
            return {t.commonCancel(), NelvoButtonVariant::secondary, NelvoIconName::close};
        case DocumentAction::preview:
            return {t.commonPreview(), NelvoButtonVariant::secondary, NelvoIconName::eye};
    }
    return {};
}

// Facts side by side, wrapping onto further rows.
QWidget* factRow(QWidget* parent, const std::vector<DocumentFact>& facts) {
    auto* row = new QWidget(parent);
    auto* wrap = new WrapLayout(row, 12, 12);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const DocumentFact& item : facts) {
        wrap->addWidget(fact(row, item.label, item.value));
    }
    return row;
}

// Each row's title in bold over its subtitle.
void addTitledRows(QWidget* card, QVBoxLayout* body, const std::vector<DocumentPrintLogRow>& rows) {
    for (const DocumentPrintLogRow& entry : rows) {
        QLabel* title = plain(card, entry.title);
        title->setFont(boldOf(title));
        body->addWidget(title);
        body->addWidget(plain(card, entry.subtitle, true));
    }
}

// The stretch factors 5, 2 and 2 must equal those of the title row in buildLines, or the figures
// no longer stand under their titles.
QFrame* lineCard(QWidget* parent, const DocumentLineTexts& texts, const QString& notesCaption) {
    auto* rowBox = new QFrame(parent);
    rowBox->setObjectName(QStringLiteral("documentLineCard"));
    rowBox->setStyleSheet(QStringLiteral("#documentLineCard { border: 1px solid %1; border-radius: 10px; }")
                              .arg(QColor::fromRgba(NelvoTheme::current().tokens.border).name()));
    auto* rowColumn = new QVBoxLayout(rowBox);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* item = new QVBoxLayout;
    QLabel* description = plain(rowBox, texts.item);
    description->setFont(boldOf(description));
    item->addWidget(description);
    if (!texts.itemDetail.isEmpty()) {
        item->addWidget(plain(rowBox, texts.itemDetail, true));
    }
    row->addLayout(item, 5);
    // Both value columns are built alike; looping over pointers avoids copying the texts.
    for (const DocumentLineColumn* value : {&texts.first, &texts.second}) {
        auto* metric = new QVBoxLayout;
        QLabel* v = plain(rowBox, value->value);
        keepEndAligned(v);
        metric->addWidget(v);
        // The caption is optional and may also be present but empty; in either case no blank line
        // is added under the value.
        if (value->caption && !value->caption->isEmpty()) {
            QLabel* c = plain(rowBox, *value->caption, true);
            keepEndAligned(c);
            metric->addWidget(c);
        }
        row->addLayout(metric, 2);
    }
    rowColumn->addLayout(row);
    if (!texts.note.isEmpty()) {
        rowColumn->addWidget(plain(rowBox, notesCaption + QStringLiteral(": ") + texts.note, true));
    }
    return rowBox;
}

}  // namespace

// Sets up the scroll area before listening, because a callback ends in rebuild, which needs
// scroll_. The edit request may be empty; press then ignores the edit action.
DocumentDetailSheet::DocumentDetailSheet(ProviderContainer& container, std::string documentId,
                                         DocumentEditRequest onEdit, QWidget* parent)
    : NelvoSheet(QString(), Look::plain(), parent),
      container_(container),
      documentId_(std::move(documentId)),
      onEdit_(std::move(onEdit)) {
    setObjectName(QStringLiteral("documentDetailSheet"));
    QVBoxLayout* column = this->column();
    column->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll_);
    const auto provider = documentDetailProvider(documentId_);
    detail_ = container_.listen(
        provider, this,
        [this](const AsyncValue<CommercialDocumentRecord>& value) {
            value_ = value;
            // Only a settled value replaces record_. While a reload runs or after it fails, the
            // last good record stays, and press keeps working on that one.
            if (const auto* held = value.valueOrNull(); held && !value.isLoading() && !value.hasError()) {
                record_ = *held;
            }
            rebuild();
        },
        true);
    // The session decides which actions are allowed and the settings decide the store's
    // customization. Both are read in buildContent, so a change in either has to build the content
    // anew.
    watching_.push_back(container_.listen(signedInSessionProvider, this, [this](const auto&) { rebuild(); }));
    watching_.push_back(container_.listen(docTypeSettingsProvider, this, [this](const auto&) { rebuild(); }));
    // Gives the sheet its first content even if no callback has run by now.
    rebuild();
}

DocumentDetailSheet::~DocumentDetailSheet() = default;

// Replaces the content instead of updating it, so no child widget may be kept across a call. The
// branches are ordered: loading without a value, then a settled error, then the held record. An
// error therefore covers a record that was on show, while a reload that still has a value leaves
// the record visible.
void DocumentDetailSheet::rebuild() {
    // These pointers lead into the content about to be deleted, so they are dropped before
    // buildContent registers new ones.
    buttons_.clear();
    discardButton_ = nullptr;
    QWidget* content = nullptr;
    if (value_.isLoading() && !value_.hasValue()) {
        content = new QLabel(QStringLiteral("\u2026"));
        static_cast<QLabel*>(content)->setAlignment(Qt::AlignCenter);
    } else if (value_.hasError() && !value_.isLoading()) {
        auto* label = new QLabel(NelvoErrorText::of(this, value_.error()));
        label->setObjectName(QStringLiteral("documentDetailError"));
        label->setWordWrap(true);
        label->setMargin(24);
        content = label;
    } else if (record_) {
        content = buildContent(*record_);
    } else {
        content = new QLabel(QStringLiteral("\u2026"));
    }
    // setWidget would delete the previous widget at once. Taking it out first allows deleteLater,
    // which matters because a rebuild can start from a handler of a button inside that old
    // content.
    QWidget* old = scroll_->takeWidget();
    scroll_->setWidget(content);
    if (old) {
        old->deleteLater();
    }
}

// Works out rights, settings and store, lets documentDetailView turn them into texts, and then
// only lays these out. The order of the calls below is the order of the cards on screen.
QWidget* DocumentDetailSheet::buildContent(const CommercialDocumentRecord& record) {
    const AppLocalizations& t = localizationsOf(this);
    const FormatContext format = formatFor(this, container_);
    const std::optional<AppSession> session = container_.read(signedInSessionProvider);
    const DocumentActionGates gates{canManageDocuments(session), canApproveDocuments(session),
                                    canPrintDocuments(session)};
    // Until the settings have arrived the defaults apply, so the document appears without waiting
    // for them.
    const DocTypeSettings settings = [&] {
        const auto held = container_.read(docTypeSettingsProvider);
        return held.valueOrNull() ? *held.valueOrNull() : DocTypeSettings{};
    }();
    // The document's own store comes first, so a document from another store keeps that store's
    // customization; the session's store is used when the record names none.
    const std::optional<std::string> storeId =
        record.storeId
            ? record.storeId
            : (session && session->store ? std::optional<std::string>(session->store->id) : std::nullopt);
    const DocumentDetailView view =
        documentDetailView(t, format, record, gates, settings.customizationForStore(storeId));
    // The header line and the print rows are kept as text for headerLine() and printHistoryRows(),
    // which can then answer without searching the widgets. The rows are cleared first, or each
    // rebuild would add them again.
    headerLine_ = view.headerLine;
    printRows_.clear();
    for (const DocumentPrintLogRow& log : view.printLogs) {
        printRows_ << log.title + QStringLiteral(" | ") + log.subtitle;
    }

    // Has no parent yet: rebuild passes it to the scroll area, which takes ownership.
    auto* root = new QWidget;
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(12);
    column->addLayout(buildHeader(root, view));
    if (QWidget* notice = buildSyncNotice(root, view, gates.manage)) {
        column->addWidget(notice);
    }
    column->addWidget(buildActionBar(root, view));
    column->addWidget(buildFacts(root, view));
    // Builders of optional cards return null when they have nothing to show, and this skips them,
    // so no empty card or double spacing appears.
    const auto add = [column](QWidget* card) {
        if (card) {
            column->addWidget(card);
        }
    };
    add(buildOverview(root, view));
    add(buildParties(root, view));
    add(buildPrintHistory(root, view));
    add(buildPayments(root, view));
    add(buildBranding(root, view));
    column->addWidget(buildLines(root, view));
    add(buildRelations(root, view));
    add(buildNotes(root, view));
    add(buildTimeline(root, view));
    // Takes up the spare height, so a short document keeps its cards at the top instead of
    // spreading them.
    column->addStretch(1);
    return root;
}

// Returns a layout without an owner; addLayout in buildContent takes it over, while the labels and
// the button already belong to root.
QHBoxLayout* DocumentDetailSheet::buildHeader(QWidget* root, const DocumentDetailView& view) {
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    QLabel* number = NelvoText::label(view.number, NelvoTextStyle::headlineSmall, root);
    QFont bold = number->font();
    bold.setBold(true);
    number->setFont(bold);
    number->setObjectName(QStringLiteral("documentDetailNumber"));
    keepStartAligned(number);
    QLabel* line = plain(root, view.headerLine, true);
    line->setObjectName(QStringLiteral("documentDetailHeaderLine"));
    titles->addWidget(number);
    titles->addWidget(line);
    header->addLayout(titles, 1);
    auto* close = new QToolButton(root);
    close->setObjectName(QStringLiteral("documentDetailClose"));
    close->setIcon(tintedIcon(nelvoIcon(NelvoIconName::close),
                              QColor::fromRgba(NelvoTheme::current().tokens.textPrimary), QSize(20, 20)));
    close->setAutoRaise(true);
    // Closing goes through reject, the same way discardRefusedChange ends the sheet once the
    // document is gone.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close, 0, Qt::AlignTop);
    return header;
}

// A refusal is looked at before the pending mark, so at most one notice appears; null means the
// document needs none. mayDiscard carries the manage right: without it the user still reads the
// reason but gets no button.
QWidget* DocumentDetailSheet::buildSyncNotice(QWidget* root, const DocumentDetailView& view,
                                              bool mayDiscard) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    if (view.refusedReason) {
        auto* notice = new QFrame(root);
        notice->setObjectName(QStringLiteral("documentDetailRefusedNotice"));
        // The background is bound to the frame's name, while the colour rule reaches the labels
        // inside, so both texts take the danger tone.
        notice->setStyleSheet(
            QStringLiteral("QFrame#documentDetailRefusedNotice { background: %1; "
                           "border-radius: 10px; } QLabel { color: %2; }")
                .arg(QColor::fromRgba(tokens.dangerSoft).name(), QColor::fromRgba(tokens.danger).name()));
        auto* noticeColumn = new QVBoxLayout(notice);
        noticeColumn->setContentsMargins(12, 10, 12, 10);
        QLabel* reason = plain(notice, t.docSyncRefusedNotice(*view.refusedReason));
        reason->setObjectName(QStringLiteral("documentDetailRefusedReason"));
        noticeColumn->addWidget(reason);
        noticeColumn->addWidget(plain(notice, t.docSyncRefusedHint()));
        if (mayDiscard) {
            auto* discard =
                new NelvoButton(t.docDiscardChange(), NelvoButtonVariant::ghost, NelvoButtonSize::sm);
            discard->setObjectName(QStringLiteral("documentDetailDiscard"));
            discard->setIcon(nelvoIcon(NelvoIconName::close));
            // A rebuild can happen while an action runs, so a new button takes over the present
            // busy state instead of starting enabled.
            discard->setEnabled(!busy_);
            discard->setOnPressed(
                [this] { startGuarded(this, discardRefusedChange(), {}, {}, "document discard"); });
            // Kept apart from buttons_ because discarding is no DocumentAction; setBusy has to
            // reach it separately.
            discardButton_ = discard;
            noticeColumn->addWidget(discard, 0, Qt::AlignLeft);
        }
        return notice;
    }
    if (!view.pendingSync) {
        return nullptr;
    }
    QLabel* notice = plain(root, t.docQueuedSyncMsg());
    notice->setObjectName(QStringLiteral("documentDetailPendingNotice"));
    notice->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px; padding: 10px; }")
            .arg(QColor::fromRgba(tokens.warningSoft).name(), QColor::fromRgba(tokens.textPrimary).name()));
    return notice;
}

// Creates one button for each action the view allows and registers it in buttons_, through which
// setBusy and actionButton find it. Rights are already settled in view.actions, so nothing is
// checked here again.
QWidget* DocumentDetailSheet::buildActionBar(QWidget* root, const DocumentDetailView& view) {
    const AppLocalizations& t = localizationsOf(this);
    auto* bar = new QWidget(root);
    bar->setObjectName(QStringLiteral("documentDetailActions"));
    auto* wrap = new WrapLayout(bar, 8, 8);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (DocumentAction action : view.actions) {
        const ActionLook look = lookOf(t, action);
        auto* button = new NelvoButton(look.label, look.variant, NelvoButtonSize::sm);
        button->setIcon(nelvoIcon(look.icon));
        // The name ends in the enum's number, so reordering DocumentAction changes the names by
        // which these buttons can be looked up.
        button->setObjectName(QStringLiteral("documentAction%1").arg(int(action)));
        button->setEnabled(!busy_);
        // Captures the action, not the record: press takes the record held at the time of the
        // click.
        button->setOnPressed([this, action] { press(action); });
        wrap->addWidget(button);
        buttons_[action] = button;
    }
    return bar;
}

// section always adds a heading, so this card hides it afterwards by taking item 0 of the body.
// Anything placed before the heading in section would be hidden in its stead.
QWidget* DocumentDetailSheet::buildFacts(QWidget* root, const DocumentDetailView& view) {
    QVBoxLayout* body = nullptr;
    QFrame* facts = section(root, localizationsOf(this).invoicesDocumentdetailDocumentDetails(), &body);
    body->addWidget(factRow(facts, view.facts));
    // The facts card carries no title of its own.
    body->itemAt(0)->widget()->hide();
    return facts;
}

// Uses the same title as the facts card, whose heading is hidden, so the title appears once on the
// sheet.
QWidget* DocumentDetailSheet::buildOverview(QWidget* root, const DocumentDetailView& view) {
    if (view.overview.empty()) {
        return nullptr;
    }
    QVBoxLayout* body = nullptr;
    QFrame* card = section(root, localizationsOf(this).invoicesDocumentdetailDocumentDetails(), &body);
    body->addWidget(factRow(card, view.overview));
    return card;
}

QWidget* DocumentDetailSheet::buildParties(QWidget* root, const DocumentDetailView& view) {
    if (view.parties.empty()) {
        return nullptr;
    }
    QVBoxLayout* body = nullptr;
    QFrame* card = section(root, localizationsOf(this).invoicesDocumentdetailBillingAndShipping(), &body);
    auto* row = new QWidget(card);
    auto* rowWrap = new WrapLayout(row, 12, 12);
    rowWrap->setContentsMargins(0, 0, 0, 0);
    for (const DocumentPartyPanel& panel : view.parties) {
        auto* box = new QFrame(row);
        // A fixed width lets two panels stand side by side where there is room and wrap below each
        // other on a narrow sheet.
        box->setFixedWidth(320);
        box->setObjectName(QStringLiteral("documentPartyPanel"));
        box->setStyleSheet(QStringLiteral("#documentPartyPanel { background: %1; border-radius: 10px; }")
                               .arg(QColor::fromRgba(NelvoTheme::current().tokens.surfaceAlt).name()));
        auto* lines = new QVBoxLayout(box);
        QLabel* heading = plain(box, panel.title);
        heading->setFont(boldOf(heading));
        lines->addWidget(heading);
        for (const QString& text : panel.lines) {
            lines->addWidget(plain(box, text));
        }
        rowWrap->addWidget(box);
    }
    body->addWidget(row);
    return card;
}

// Depends on a flag of the view and not on the rows, so the card can appear with its facts while
// no print has been logged.
QWidget* DocumentDetailSheet::buildPrintHistory(QWidget* root, const DocumentDetailView& view) {
    if (!view.showsPrintHistory) {
        return nullptr;
    }
    QVBoxLayout* body = nullptr;
    QFrame* card = section(root, localizationsOf(this).invoicesDocumentdetailPrintHistory(), &body);
    body->addWidget(factRow(card, view.printFacts));
    addTitledRows(card, body, view.printLogs);
    return card;
}

// The title and subtitle take the free width through stretch 1, which pushes the amount to the end
// of the row.
QWidget* DocumentDetailSheet::buildPayments(QWidget* root, const DocumentDetailView& view) {
    if (view.payments.empty()) {
        return nullptr;
    }
    QVBoxLayout* body = nullptr;
    QFrame* card = section(root, localizationsOf(this).checkoutPayments(), &body);
    for (const DocumentPaymentRow& payment : view.payments) {
        auto* row = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        QLabel* title = plain(card, payment.title);
        title->setFont(boldOf(title));
        texts->addWidget(title);
        texts->addWidget(plain(card, payment.subtitle, true));
        row->addLayout(texts, 1);
        // The amount arrives as finished text in the view; no formatting or arithmetic is done
        // here.
        row->addWidget(plain(card, payment.amount));
        body->addLayout(row);
    }
    return card;
}

QWidget* DocumentDetailSheet::buildBranding(QWidget* root, const DocumentDetailView& view) {
    if (view.branding.isEmpty()) {
        return nullptr;
    }
    QVBoxLayout* body = nullptr;
    QFrame* card = section(root, localizationsOf(this).invoicesDocumentdetailBrandingAndFooter(), &body);
    for (const QString& text : view.branding) {
        body->addWidget(plain(card, text));
    }
    return card;
}

// Unlike the optional cards this one is never null: a document without lines shows a dash, and
// buildContent adds the card without testing it.
QWidget* DocumentDetailSheet::buildLines(QWidget* root, const DocumentDetailView& view) {
    const AppLocalizations& t = localizationsOf(this);
    QVBoxLayout* body = nullptr;
    QFrame* card = section(root, t.docLineItems(), &body);
    if (view.lines.empty()) {
        body->addWidget(plain(card, QStringLiteral("-"), true));
        return card;
    }
    auto* head = new QHBoxLayout;
    // The stretch factors 5, 2 and 2 are repeated in lineCard; both places have to change
    // together.
    head->addWidget(plain(card, t.docItem(), true), 5);
    QLabel* a = plain(card, view.lineTitles.first, true);
    keepEndAligned(a);
    QLabel* b = plain(card, view.lineTitles.second, true);
    keepEndAligned(b);
    head->addWidget(a, 2);
    head->addWidget(b, 2);
    body->addLayout(head);
    for (const DocumentLineTexts& texts : view.lines) {
        body->addWidget(lineCard(card, texts, t.docNotes()));
    }
    return card;
}

QWidget* DocumentDetailSheet::buildRelations(QWidget* root, const DocumentDetailView& view) {
    if (view.relations.isEmpty()) {
        return nullptr;
    }
    QVBoxLayout* body = nullptr;
    QFrame* card = section(root, localizationsOf(this).docRelatedDocuments(), &body);
    auto* row = new QWidget(card);
    auto* rowWrap = new WrapLayout(row, 8, 8);
    rowWrap->setContentsMargins(0, 0, 0, 0);
    for (const QString& text : view.relations) {
        QLabel* label = plain(row, text);
        // plain switches wrapping on, which would let a chip break its text; off, each chip is as
        // wide as its text and WrapLayout moves whole chips to the next row.
        label->setWordWrap(false);
        label->setStyleSheet(
            QStringLiteral("QLabel { border: 1px solid %1; border-radius: 12px; padding: 4px 10px; }")
                .arg(QColor::fromRgba(NelvoTheme::current().tokens.border).name()));
        rowWrap->addWidget(label);
    }
    body->addWidget(row);
    return card;
}

QWidget* DocumentDetailSheet::buildNotes(QWidget* root, const DocumentDetailView& view) {
    if (view.notes.isEmpty()) {
        return nullptr;
    }
    QVBoxLayout* body = nullptr;
    QFrame* card = section(root, localizationsOf(this).docNotes(), &body);
    body->addWidget(plain(card, view.notes));
    return card;
}

QWidget* DocumentDetailSheet::buildTimeline(QWidget* root, const DocumentDetailView& view) {
    if (view.timeline.empty()) {
        return nullptr;
    }
    QVBoxLayout* body = nullptr;
    QFrame* card = section(root, localizationsOf(this).docTimeline(), &body);
    addTitledRows(card, body, view.timeline);
    return card;
}

// Lists the actions in the order buttons_ iterates, which need not be the order on screen. The
// list is empty while a loading or error text is shown.
std::vector<DocumentAction> DocumentDetailSheet::shownActions() const {
    std::vector<DocumentAction> actions;
    for (const auto& [action, button] : buttons_) {
        actions.push_back(action);
    }
    return actions;
}

// Null means the action is not on offer at present. The pointer is good until the next rebuild, so
// callers should not store it.
NelvoButton* DocumentDetailSheet::actionButton(DocumentAction action) const {
    const auto found = buttons_.find(action);
    return found == buttons_.end() ? nullptr : found->second;
}

QString DocumentDetailSheet::headerLine() const {
    return headerLine_;
}

QStringList DocumentDetailSheet::printHistoryRows() const {
    return printRows_;
}

// Sets the flag as well as the buttons: the flag stops a second start in press and gives buttons
// made by a later rebuild the right state. Each coroutine that sets it must clear it on every way
// out where the sheet still exists.
void DocumentDetailSheet::setBusy(bool busy) {
    busy_ = busy;
    for (const auto& [action, button] : buttons_) {
        button->setEnabled(!busy);
    }
    if (discardButton_) {
        discardButton_->setEnabled(!busy);
    }
}

// Entry point for each button of the bar. Edit, convert, receipt and preview have their own flow;
// the remaining actions are plain status changes sent through runAction. Presses are ignored while
// busy or before a record has arrived.
void DocumentDetailSheet::press(DocumentAction action) {
    if (busy_ || !record_) {
        return;
    }
    // Copied because a refresh can replace record_ while the action is under way; the action then
    // finishes with the record the user pressed on.
    const CommercialDocumentRecord record = *record_;
    const std::shared_ptr<DocumentsActions> actions = container_.read(documentsActionsProvider);
    const std::string id = record.id;
    switch (action) {
        case DocumentAction::edit:
            if (onEdit_) {
                startGuarded(this, onEdit_(this, record), {}, {}, "document edit");
            }
            return;
        case DocumentAction::convert:
            startGuarded(this, convertDocument(record), {}, {}, "document conversion");
            return;
        case DocumentAction::receipt:
            startGuarded(this, issueReceipt(record), {}, {}, "document receipt");
            return;
        case DocumentAction::preview:
            startGuarded(this, previewDocument(record), {}, {}, "document preview");
            return;
        // Confirm, mark sent, accept, deliver and cancel arrive here and differ only in the input
        // built for them. A new action without a case of its own would also be sent as a
        // transition.
        default: {
            Json input = documentTransitionInput(action, record);
            startGuarded(this,
                         runAction([actions, id, input]() { return actions->transitionDocument(id, input); }),
                         {}, {}, "document action");
            return;
        }
    }
}

// Runs one service call and reports its result. The action is taken by value, so its captures live
// in the coroutine until the call is over. A caller that has already disabled the bar passes
// holdingBar as true; otherwise the busy test would return at once and the call would never be
// made.
QCoro::Task<void> DocumentDetailSheet::runAction(
    std::function<QCoro::Task<CommercialDocumentRecord>()> action, bool holdingBar) {
    if (busy_ && !holdingBar) {
        co_return;
    }
    QPointer<DocumentDetailSheet> self(this);
    // The container and the id are taken out now because members cannot be read after the wait if
    // the sheet has been destroyed.
    ProviderContainer& container = container_;
    const std::string documentId = documentId_;
    setBusy(true);
    std::optional<CommercialDocumentRecord> result;
    std::optional<QString> apiMessage;
    std::exception_ptr other;
    try {
        auto running = action();
        result = co_await std::move(running);
    } catch (const NelvoApiException& error) {
        apiMessage = error.message();
    } catch (...) {
        // Other errors are held back so that the bar is enabled again before they are rethrown to
        // whoever awaits this task.
        other = std::current_exception();
    }
    if (result) {
        // Done before the test for the sheet: the change took place, so the cached detail is
        // outdated even if the sheet was closed meanwhile.
        container.invalidate(documentDetailProvider(documentId));
    }
    // From here on members are used, so a destroyed sheet ends the task; its notice, and any
    // error, is then not shown.
    if (!self) {
        co_return;
    }
    setBusy(false);
    const AppLocalizations& t = localizationsOf(this);
    if (result) {
        // A result can be a change stored for later sending, so the user is told it is queued and
        // not that it is done.
        if (isDocumentPendingSync(*result)) {
            NotificationService::showSuccess(t.docQueuedSync(), t.docQueuedSyncMsg());
        } else {
            NotificationService::showSuccess(t.docUpdated(), t.docUpdated());
        }
    } else if (apiMessage) {
        // The title already says that something failed; an empty service message falls back to
        // that text so the notice is never blank.
        NotificationService::showError(t.errorGeneral(),
                                       apiMessage->isEmpty() ? t.errorGeneral() : *apiMessage);
    } else if (other) {
        std::rethrow_exception(other);
    }
}

// Asks first, then discards, with the bar disabled over both waits. The answer tells whether the
// document still exists: true leaves the sheet open, false closes it. After each wait the sheet is
// tested before a member is read.
QCoro::Task<void> DocumentDetailSheet::discardRefusedChange() {
    if (busy_) {
        co_return;
    }
    QPointer<DocumentDetailSheet> self(this);
    setBusy(true);
    auto asking = confirmDocumentDiscard(this);
    const bool confirmed = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    // Declining is no error; the bar has to be enabled again here because nothing further down
    // will run.
    if (!confirmed) {
        setBusy(false);
        co_return;
    }
    const std::shared_ptr<DocumentsActions> actions = container_.read(documentsActionsProvider);
    // Stays empty when the call throws, which separates a failure from a call that returned false.
    std::optional<bool> kept;
    std::optional<QString> apiMessage;
    std::exception_ptr other;
    try {
        auto discarding = actions->discardRefusedChange(documentId_);
        kept = co_await std::move(discarding);
    } catch (const NelvoApiException& error) {
        apiMessage = error.message();
    } catch (...) {
        other = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    // Comes before the notices and the rethrow, so the buttons work again whichever way the call
    // ended.
    setBusy(false);
    const AppLocalizations& t = localizationsOf(this);
    if (kept) {
        NotificationService::showSuccess(t.docChangeDiscarded(), t.docChangeDiscarded());
        if (!*kept) {
            // The document left the device: nothing is left to show.
            reject();
        }
    } else if (apiMessage) {
        NotificationService::showError(t.errorGeneral(),
                                       apiMessage->isEmpty() ? t.errorGeneral() : *apiMessage);
    } else if (other) {
        std::rethrow_exception(other);
    }
}

// Takes the record by value: the caller's copy is gone once press returns, while this task may
// still wait for the dialog. The remaining balance is passed to the dialog, and its answer becomes
// the amount and method of the receipt.
QCoro::Task<void> DocumentDetailSheet::issueReceipt(CommercialDocumentRecord record) {
    QPointer<DocumentDetailSheet> self(this);
    // The bar stays disabled from the dialog to the receipt's end, so a second press opens nothing.
    setBusy(true);
    auto asking = askDocumentReceipt(this, record.remainingBalance);
    const std::optional<DocumentReceiptAnswer> answer = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    // No answer means the dialog was left without issuing; nothing is sent and the bar is enabled
    // again.
    if (!answer) {
        setBusy(false);
        co_return;
    }
    const std::shared_ptr<DocumentsActions> actions = container_.read(documentsActionsProvider);
    const std::string id = record.id;
    const Json input{{"amount_paid", answer->amount}, {"payment_method", answer->method}};
    // Passes true because the bar was disabled before the dialog; runAction then enables it when
    // the call ends.
    auto running = runAction([actions, id, input]() { return actions->createReceipt(id, input); }, true);
    co_await std::move(running);
}

// Offers the targets the document's type can become and sends the chosen one. A type without
// targets returns before the bar is disabled, so there is nothing to undo.
QCoro::Task<void> DocumentDetailSheet::convertDocument(CommercialDocumentRecord record) {
    const std::vector<std::string> targets = documentConversionTargets(record.documentType);
    if (targets.empty()) {
        co_return;
    }
    const AppLocalizations& t = localizationsOf(this);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("documentConversionMenu"));
    for (const std::string& target : targets) {
        // Any target other than the two tested gets the delivery label, so a further kind of
        // target needs a branch here.
        const QString label = target == "proforma_invoice" ? t.docConvertToProforma()
                              : target == "invoice"        ? t.docConvertToInvoice()
                                                           : t.docConvertToDelivery();
        // The target's code travels with the menu entry, so the choice is read from data and not
        // from the translated label.
        menu.addAction(label)->setData(qtext(target));
    }
    NelvoButton* anchor = actionButton(DocumentAction::convert);
    QPointer<DocumentDetailSheet> self(this);
    setBusy(true);
    // Opens under the lower left corner of the convert button, or at the cursor when that button
    // is not on show. exec returns null when the menu is dismissed.
    QAction* chosen = menu.exec(anchor ? anchor->mapToGlobal(QPoint(0, anchor->height())) : QCursor::pos());
    if (!self) {
        co_return;
    }
    if (!chosen) {
        setBusy(false);
        co_return;
    }
    const std::shared_ptr<DocumentsActions> actions = container_.read(documentsActionsProvider);
    const std::string id = record.id;
    const Json input{{"target_type", chosen->data().toString().toStdString()}};
    auto running = runAction([actions, id, input]() { return actions->convertDocument(id, input); }, true);
    co_await std::move(running);
}

// Opens the preview without disabling the bar, as the document itself is not changed. Printing and
// sharing come back through two callbacks, which record the event with the service.
QCoro::Task<void> DocumentDetailSheet::previewDocument(CommercialDocumentRecord record) {
    const QString language = QString::fromStdString(resolveDocumentLanguageCode(
        container_.notifier(appSettingsControllerProvider)->current(), AppLocale::fromQLocale(locale())));
    DocumentPreviewRequest request =
        documentPdfPreviewRequest(record, container_.read(signedInSessionProvider), language);
    request.subtitle = documentPrimaryCustomerName(record, printSection(record, "counterparty"));
    request.statusLabel = documentStatusLabel(localizationsOf(this), qtext(record.status));
    const std::shared_ptr<DocumentsActions> actions = container_.read(documentsActionsProvider);
    // The record shown when the preview opened decides between a first print and a reprint.
    const QString printed = record.printCount < 1 ? QStringLiteral("printed") : QStringLiteral("reprinted");
    // Holds its own copies of the record and the actions, because the callbacks run after this
    // point, when the user prints or shares. Each event starts a separate guarded task, so the
    // preview does not wait for the log entry.
    const auto log = [this, actions, record](const QString& actionType) {
        startGuarded<CommercialDocumentRecord>(
            this, actions->logPrint(record.id, documentPrintLogPayload(actionType, record)), {}, {},
            "document print log");
    };
    request.onPrinted = [log, printed] { log(printed); };
    request.onShared = [log] { log(QStringLiteral("shared")); };
    auto showing = showDocumentPreviewPage(this, container_, std::move(request));
    co_await std::move(showing);
}

// Shows the sheet in the window that holds the context widget and completes when it is finished.
// Without a context there is no window, so nothing opens. The container is passed by reference and
// has to outlive the sheet.
QCoro::Task<void> showDocumentDetailSheet(QWidget* context, ProviderContainer& container,
                                          std::string documentId, DocumentEditRequest onEdit) {
    QPointer<QWidget> window = context ? context->window() : nullptr;
    if (!window) {
        co_return;
    }
    // The window is the parent, not the context widget, so the sheet does not vanish when a
    // rebuild of the page deletes the widget that opened it.
    QPointer<DocumentDetailSheet> sheet =
        new DocumentDetailSheet(container, std::move(documentId), std::move(onEdit), window);
    co_await showInWindowUntilFinished(window, sheet.data(), InWindowPlacement::sheet(900, 0.9));
}

}  // namespace nelvo
