/*
 * Builds a read-only sheet about one supplier and opens it over a window. The constructor lays
 * everything out once, from top to bottom, out of the sheet's own copy of the record; the widget
 * helpers make parented pieces that the constructor places in its column. Theme colours are read
 * while the widgets are built and written into their style sheets. The edit button only emits a
 * signal, and the opening function turns that signal into closing the layer and then running the
 * caller's callback.
 */
#include "features/operations/presentation/pages/supplier_detail_sheet.h"

#include "core/format/number_format.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/presentation/pages/supplier_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// Keeps the alpha byte, which the plain QColor(QRgb) constructor would drop. Style sheets read the
// #AARRGGBB form, so 0x80FF0000 becomes "#80ff0000" and is drawn half transparent.
QString colorName(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

// An absent value and an empty one look the same to the reader: both give a dash, so a row never
// ends in a blank.
QString textOr(const std::optional<std::string>& value) {
    return value && !value->empty() ? QString::fromStdString(*value) : QStringLiteral("-");
}

// Replaces whatever style sheet the label had, so any further styling has to go into the same
// string. Hands the label back so that the call can wrap its creation.
QLabel* coloured(QLabel* label, QRgb color) {
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colorName(color)));
    return label;
}

QWidget* sectionHeader(const QString& title, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 12, 0, 4);
    column->setSpacing(6);
    column->addWidget(NelvoText::label(title, NelvoTextStyle::titleSmall, box));
    auto* line = new QFrame(box);
    // The frame has no shape of its own; one pixel of height filled with the border colour is what
    // draws the line.
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(colorName(tokens.border)));
    column->addWidget(line);
    return box;
}

// One row with a muted name at the start and the value at the end. The parent must not be null,
// since its layout direction decides the value's side. Without a colour the value takes the
// theme's primary text colour.
QWidget* infoRow(const QString& label, const QString& value, QWidget* parent,
                 std::optional<QRgb> color = {}) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    QLabel* name = NelvoText::label(label, NelvoTextStyle::bodyMedium, row);
    NelvoText::setTone(name, NelvoTextTone::muted);
    line->addWidget(name);
    // The gap has stretch 1 and the value stretch 2, while the name keeps its natural width. With
    // 300 pixels left beside the name, about 100 go to the gap and 200 to the value, and a longer
    // value wraps.
    line->addStretch(1);
    QLabel* shown = NelvoText::label(value, NelvoTextStyle::labelLarge, row);
    shown->setObjectName(QStringLiteral("supplierInfoValue"));
    shown->setWordWrap(true);
    // The value stands at the row's end; an absolute side, as a plain one is mirrored twice for a
    // text without strong direction ("-") in a right-to-left view.
    shown->setAlignment((parent->isRightToLeft() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute |
                        Qt::AlignVCenter);
    coloured(shown, color.value_or(tokens.textPrimary));
    line->addWidget(shown, 2);
    return row;
}

// A figure above its caption. The foreground colours only the figure; the caption stays muted on
// every card.
QWidget* financeCard(const QString& label, const QString& value, QRgb foreground, QRgb background,
                     QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("supplierFinanceCard"));
    // The rule names the card by its object name because QLabel is a QFrame too: a bare rule would
    // pass the border and the rounded background on to the labels inside.
    card->setStyleSheet(QStringLiteral("#supplierFinanceCard { background: %1; border: 1px solid %2; "
                                       "border-radius: 14px; }")
                            .arg(colorName(background), colorName(tokens.border)));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(2);
    QLabel* shown = coloured(NelvoText::label(value, NelvoTextStyle::titleMedium, card), foreground);
    shown->setObjectName(QStringLiteral("supplierFinanceValue"));
    QFont bold = shown->font();
    bold.setBold(true);
    shown->setFont(bold);
    column->addWidget(shown);
    QLabel* name = NelvoText::label(label, NelvoTextStyle::labelSmall, card);
    NelvoText::setTone(name, NelvoTextTone::muted);
    column->addWidget(name);
    return card;
}

// A round badge with the text that supplierAvatarText derives from the name.
QLabel* avatar(const std::string& name, int size, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* label = new QLabel(supplierAvatarText(name), parent);
    label->setObjectName(QStringLiteral("supplierAvatar"));
    // QLabel guesses the format by default, so a name containing markup would be drawn as rich
    // text. Plain text shows it as it is stored.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(size, size);
    // Radius and font size follow from the size in whole pixels: 56 gives a radius of 28, which
    // makes the square a circle, and a font of 56 * 2 / 5 = 22. The first arg call fills %1 and
    // %2, so the numbers after it land in %3 and %4.
    label->setStyleSheet(QStringLiteral("#supplierAvatar { background: %1; color: %2; border-radius: %3px; "
                                        "font-weight: 700; font-size: %4px; }")
                             .arg(colorName(tokens.brandSoft), colorName(tokens.brand))
                             .arg(size / 2)
                             .arg(size * 2 / 5));
    return label;
}

// The name serves both as the object name and as the selector in the style sheet, so it has to be
// a valid style sheet identifier. The two must stay equal or the pill loses its colours.
QLabel* pill(const QString& text, QRgb foreground, QRgb background, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(
        QStringLiteral("#%1 { background: %2; color: %3; border-radius: 10px; padding: 2px 10px; "
                       "font-weight: 700; }")
            .arg(name, colorName(background), colorName(foreground)));
    return label;
}

}  // namespace

// Takes the record by value and moves it into the member, so the body below must read supplier_
// and not the emptied parameter. The texts are looked up through the parent.
SupplierDetailSheet::SupplierDetailSheet(SupplierRecord supplier, bool canManage, FormatContext format,
                                         QWidget* parent)
    : QWidget(parent), supplier_(std::move(supplier)), format_(std::move(format)) {
    setObjectName(QStringLiteral("supplierDetailSheet"));
    const AppLocalizations& t = localizationsOf(parent);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // Lets the body follow the viewport's width, which the wrapping labels need; the sheet then
    // scrolls when the body is taller than the room it gets.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    body_ = new QWidget(scroll);
    scroll->setWidget(body_);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(6);

    // Header.
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(avatar(supplier_.name, 56, body_), 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    QLabel* name =
        NelvoText::label(QString::fromStdString(supplier_.name), NelvoTextStyle::headlineSmall, body_);
    name->setObjectName(QStringLiteral("supplierDetailName"));
    name->setWordWrap(true);
    names->addWidget(name);
    // The header leaves out a missing company, while the contact section below still shows its row
    // with a dash.
    if (supplier_.companyName && !supplier_.companyName->empty()) {
        QLabel* company = NelvoText::label(QString::fromStdString(*supplier_.companyName),
                                           NelvoTextStyle::bodyMedium, body_);
        NelvoText::setTone(company, NelvoTextTone::muted);
        names->addWidget(company);
    }
    header->addLayout(names, 1);
    if (!supplier_.isActive) {
        header->addWidget(pill(t.commonInactive(), tokens.danger, tokens.dangerSoft,
                               QStringLiteral("supplierInactiveBadge"), body_),
                          0, Qt::AlignTop);
    }
    // Without the right to manage, no button is made and edit_ stays null, so callers of
    // editButton() have to check it.
    if (canManage) {
        // The button is made without a parent; it comes under body_ when the header layout is
        // added to the column below.
        edit_ = new NelvoButton(t.commonEdit(), NelvoButtonVariant::primary, NelvoButtonSize::sm);
        edit_->setObjectName(QStringLiteral("supplierDetailEdit"));
        edit_->setOnPressed([this] { emit editRequested(); });
        header->addWidget(edit_, 0, Qt::AlignTop);
    }
    column->addLayout(header);
    column->addSpacing(12);

    // Finance cards.
    auto* finance = new QHBoxLayout;
    finance->setSpacing(10);
    // Strictly above zero: a balance of 25 is shown in warning colours, while 0 and -25 both get
    // the success colours on the card and the normal text colour in the financial details.
    const bool owed = supplier_.balance > 0;
    // The three cards have the same stretch, so they share the row's width evenly as long as their
    // contents fit.
    finance->addWidget(financeCard(t.suppliersBalance(), formatMoney(format_, supplier_.balance),
                                   owed ? tokens.warning : tokens.success,
                                   owed ? tokens.warningSoft : tokens.successSoft, body_),
                       1);
    finance->addWidget(financeCard(t.reportsPurchaseOrders(), QString::number(supplier_.purchaseOrdersCount),
                                   tokens.textPrimary, tokens.surface, body_),
                       1);
    finance->addWidget(
        financeCard(t.operationsSuppliersReceipts(), QString::number(supplier_.purchaseEntriesCount),
                    tokens.textPrimary, tokens.surface, body_),
        1);
    column->addLayout(finance);

    column->addWidget(sectionHeader(t.operationsSuppliersContactInformation(), body_));
    column->addWidget(infoRow(t.suppliersCode(), textOr(supplier_.supplierCode), body_));
    column->addWidget(infoRow(t.operationsSuppliersCompany(), textOr(supplier_.companyName), body_));
    column->addWidget(infoRow(t.suppliersContact(), textOr(supplier_.contactPerson), body_));
    column->addWidget(infoRow(t.suppliersPhone(), textOr(supplier_.phone), body_));
    column->addWidget(infoRow(t.suppliersEmail(), textOr(supplier_.email), body_));
    // Unlike the rows above, the address row is left out altogether when there is nothing to show.
    if (supplier_.address && !supplier_.address->empty()) {
        column->addWidget(
            infoRow(t.operationsSuppliersAddress(), QString::fromStdString(*supplier_.address), body_));
    }

    column->addWidget(sectionHeader(t.operationsSuppliersFinancialDetails(), body_));
    column->addWidget(infoRow(t.operationsSuppliersTaxNumber(), textOr(supplier_.taxNumber), body_));
    column->addWidget(
        infoRow(t.operationsSuppliersDefaultCurrency(), textOr(supplier_.defaultCurrency), body_));
    column->addWidget(infoRow(t.suppliersBalance(), formatMoney(format_, supplier_.balance), body_,
                              owed ? std::optional<QRgb>(tokens.warning) : std::nullopt));

    if (supplier_.notes && !supplier_.notes->empty()) {
        column->addWidget(sectionHeader(t.docNotes(), body_));
        // Notes are free text, so they are shown as plain text with their line breaks kept, and
        // any markup in them stays literal.
        auto* notes = new QLabel(QString::fromStdString(*supplier_.notes), body_);
        notes->setObjectName(QStringLiteral("supplierDetailNotes"));
        notes->setTextFormat(Qt::PlainText);
        notes->setWordWrap(true);
        notes->setStyleSheet(
            QStringLiteral("#supplierDetailNotes { border: 1px solid %1; border-radius: 12px; "
                           "padding: 10px; }")
                .arg(colorName(tokens.border)));
        column->addWidget(notes);
    }

    column->addWidget(sectionHeader(t.suppliersLinkedProducts(), body_));
    // The section heading is there either way; with no links this line takes the place of the
    // tiles, as the loop below then does nothing.
    if (supplier_.productLinks.empty()) {
        QLabel* none = NelvoText::label(t.suppliersNoLinks(), NelvoTextStyle::bodyMedium, body_);
        none->setObjectName(QStringLiteral("supplierDetailNoLinks"));
        NelvoText::setTone(none, NelvoTextTone::muted);
        column->addWidget(none);
    }
    // Tiles follow the order of the record's links; nothing is sorted here. All tiles share the
    // same object names, so a lookup by name finds several widgets when there are several links.
    for (const SupplierProductLinkRecord& link : supplier_.productLinks) {
        auto* tile = new QWidget(body_);
        tile->setObjectName(QStringLiteral("supplierLinkTile"));
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(0, 6, 0, 6);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel* title = NelvoText::label(textOr(link.productName), NelvoTextStyle::titleSmall, tile);
        title->setObjectName(QStringLiteral("supplierLinkTitle"));
        texts->addWidget(title);
        QLabel* subtitle = NelvoText::label(supplierLinkSubtitle(t, link), NelvoTextStyle::bodySmall, tile);
        subtitle->setObjectName(QStringLiteral("supplierLinkSubtitle"));
        NelvoText::setTone(subtitle, NelvoTextTone::secondary);
        subtitle->setWordWrap(true);
        texts->addWidget(subtitle);
        // The texts take the spare width and the trailing column keeps its natural one, so a long
        // subtitle wraps and does not squeeze the cost.
        row->addLayout(texts, 1);
        auto* trailing = new QVBoxLayout;
        trailing->setSpacing(4);
        QLabel* cost =
            NelvoText::label(supplierLinkCostText(format_, link), NelvoTextStyle::titleSmall, tile);
        cost->setObjectName(QStringLiteral("supplierLinkCost"));
        cost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        trailing->addWidget(cost, 0, Qt::AlignRight);
        if (link.isPreferred) {
            trailing->addWidget(pill(t.suppliersPreferred(), tokens.success, tokens.successSoft,
                                     QStringLiteral("supplierPreferredBadge"), tile),
                                0, Qt::AlignRight);
        }
        row->addLayout(trailing);
        column->addWidget(tile);
    }
    // Takes up spare height, so that a short record stays at the top and its rows are not spread
    // apart.
    column->addStretch(1);
}

QSize SupplierDetailSheet::sizeHint() const {
    // Asks the body and not the scroll area, because QScrollArea caps its own size hint and would
    // report too little for a long record.
    return {720, body_->sizeHint().height() + 8};
}

// The context must not be null, as its window becomes the sheet's parent. The sheet keeps its own
// copies of the record and the format, so the references need to last only for this call.
NelvoSheet* showSupplierDetailSheet(QWidget* context, const SupplierRecord& supplier, bool canManage,
                                    const FormatContext& format, std::function<void()> onEdit) {
    QWidget* window = context->window();
    auto* sheet = new SupplierDetailSheet(supplier, canManage, format, window);
    NelvoSheet* layer = showContentSheet(window, sheet);
    // The layer is the receiver, so the connection ends with it. Closing comes first, so that
    // whatever onEdit opens does not appear while this sheet is still waiting to be closed. An
    // empty onEdit is skipped, since calling an empty std::function throws.
    QObject::connect(sheet, &SupplierDetailSheet::editRequested, layer,
                     [layer = QPointer<NelvoSheet>(layer), onEdit = std::move(onEdit)] {
                         if (layer) {
                             layer->finish();
                         }
                         if (onEdit) {
                             onEdit();
                         }
                     });
    return layer;
}

}  // namespace nelvo
