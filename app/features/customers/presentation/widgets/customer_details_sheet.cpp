/*
 * Lays out a read-only view of one customer in a single pass at construction: a heading with an
 * optional edit button, a two-column grid of labels and values, and a card for the notes when
 * there are some. Everything is turned into label text there, so the customer reference is not
 * kept and later changes to the record do not show. The edit action runs only after the sheet has
 * been told to close.
 */
#include "features/customers/presentation/widgets/customer_details_sheet.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/customers/domain/customer_page_index.h"
#include "features/customers/presentation/widgets/customers_ui_kit.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// A missing value and an empty one both become a dash, so a row does not look unfinished.
QString orDash(const std::optional<std::string>& value) {
    return value && !value->empty() ? QString::fromStdString(*value) : QStringLiteral("-");
}

}  // namespace

CustomerDetailsSheet::CustomerDetailsSheet(const PosCustomer& customer, FormatContext format,
                                           std::function<void()> edit, QWidget* parent)
    : NelvoSheet(QString(), Look{false, false, true, {}, 0}, parent) {
    setObjectName(QStringLiteral("customerDetailsSheet"));
    const AppLocalizations& t = localizationsOf(parent ? parent : this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QVBoxLayout* column = this->column();
    QWidget* body = column->parentWidget();
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(12);

    auto* heading = new QHBoxLayout;
    QLabel* name = NelvoText::label(QString::fromStdString(customer.name), NelvoTextStyle::titleLarge, body);
    name->setObjectName(QStringLiteral("customerDetailsName"));
    heading->addWidget(name, 1);
    // An empty function tests as false: no button is made then, and editButton() stays null.
    if (edit) {
        edit_ = new QPushButton(t.commonEdit(), body);
        edit_->setObjectName(QStringLiteral("customerDetailsEdit"));
        connect(edit_, &QPushButton::clicked, this, [this, edit = std::move(edit)] {
            // The sheet is accepted before the action runs, so the editor does not open on top of
            // details that are still waiting for an answer.
            accept();
            edit();
        });
        heading->addWidget(edit_);
    }
    column->addLayout(heading);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    int row = 0;
    // row is both the grid line and the number in the value's object name, so leaving out the tax
    // number renumbers what follows: the billing value is customerDetailsValue4 with it and
    // customerDetailsValue3 without.
    const auto info = [&](const QString& label, const QString& value) {
        QLabel* key = NelvoText::label(label, NelvoTextStyle::bodyMedium, body);
        NelvoText::setTone(key, NelvoTextTone::secondary);
        QLabel* text = NelvoText::label(value, NelvoTextStyle::bodyMedium, body);
        text->setWordWrap(true);
        text->setObjectName(QStringLiteral("customerDetailsValue%1").arg(row));
        grid->addWidget(key, row, 0, Qt::AlignTop);
        grid->addWidget(text, row, 1);
        ++row;
    };
    info(t.productCode(), QString::fromStdString(customer.customerCode));
    info(t.registrationReviewPhone(), orDash(customer.phone));
    info(t.registrationReviewEmail(), orDash(customer.email));
    if (const auto tin = customer.tin()) {
        info(t.customersTin(), QString::fromStdString(*tin));
    }
    info(t.customersBillingTo(), customerContactSummary(customer.billingContact()));
    info(t.customersShippingTo(), customerContactSummary(customer.shippingContact()));
    // Amounts are in minor units. The net balance is shown as stored, not worked out from the two
    // lines above it.
    info(t.checkoutPrepaid(), customersMoney(format, customer.prepaidBalanceMinor));
    info(t.customersDebt(), customersMoney(format, customer.debtBalanceMinor));
    info(t.customersCreditLimit(), customersMoney(format, customer.creditLimitMinor));
    info(t.customersNetBalance(), customersMoney(format, customer.netBalanceMinor));
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    if (customer.notes && !customer.notes->empty()) {
        auto* card = new QFrame(body);
        card->setObjectName(QStringLiteral("customerDetailsNotes"));
        card->setStyleSheet(
            QStringLiteral(
                "#customerDetailsNotes { background: %1; border: 1px solid %2; border-radius: 12px; }")
                .arg(QColor::fromRgba(tokens.surfaceAlt).name(), QColor::fromRgba(tokens.border).name()));
        auto* notes = new QVBoxLayout(card);
        QLabel* text =
            NelvoText::label(QString::fromStdString(*customer.notes), NelvoTextStyle::bodyMedium, card);
        text->setWordWrap(true);
        notes->addWidget(text);
        column->addWidget(card);
    }
    // Takes up the spare height, so the rows stay packed at the top.
    column->addStretch(1);
}

}  // namespace nelvo
