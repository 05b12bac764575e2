/*
 * Builds the contents of the home and activity tabs from the states they are handed. Each show()
 * drops the former content and lays out a new column in the tab's scroll area, so no label or list
 * is updated in place. On the home tab addSection picks a loading bar, an error sentence or the
 * built rows for each state separately, so one slow or failed list does not hold back the others.
 * The activity tab counts from the last known values instead, and treats only its drafts as a
 * section with those forms.
 */
#include "features/marketplace/presentation/pages/marketplace_overview_tabs.h"

#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/marketplace/presentation/pages/marketplace_draft_list.h"
#include "features/marketplace/presentation/pages/marketplace_labels.h"
#include "features/marketplace/presentation/pages/marketplace_profile_card_view.h"
#include "features/marketplace/presentation/pages/marketplace_tile_list.h"
#include "features/marketplace/presentation/pages/marketplace_tiles.h"
#include "features/marketplace/presentation/pages/marketplace_widgets.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/pressable_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// The most entries a home section shows.
constexpr std::size_t kRailLength = 4;

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

// Gives `owner` its layout, so it may run only once per tab; both constructors call it, and show()
// then swaps only the scroll area's content.
QScrollArea* scrollingColumn(QWidget* owner) {
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(owner);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // A bar that is always there keeps the content's width the same whether or not it overflows,
    // so wrapped texts and chips do not reflow when a section grows.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(scroll);
    return scroll;
}

// Once this returns, pointers to widgets of the former content are dead. The column's
// parentWidget() is the new content widget, which is how the section builders find the parent for
// what they add.
QVBoxLayout* freshContent(QScrollArea* scroll, const QString& name) {
    auto* content = new QWidget;
    content->setObjectName(name);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    scroll->setWidget(content);  // the previous content goes with it
    return column;
}

// A section of one list: its loading bar, its failure's sentence, or what `data` makes of it.
template <class V, class Data>
void addSection(QVBoxLayout* column, const QWidget* context, const MarketplaceValueState<V>& state,
                Data data) {
    // Widgets made for the section belong to the content, so they go with it at the next rebuild.
    QWidget* parent = column->parentWidget();
    if (state.loading()) {
        column->addWidget(marketplaceLoadingBar(parent));
    } else if (state.failed()) {
        column->addWidget(marketplaceErrorText(context, state.error, parent));
    } else {
        // The value is present here: without one the state is loading, or failed if it has an
        // error. A refresh that still holds its old value comes this way too, whereas a changed
        // filter shows the loading bar and an error shows its sentence even when an old value is
        // held.
        data(*state.value);
    }
}

template <class T>
std::vector<T> firstFour(const MarketplaceRows<T>& rows) {
    // Missing rows and an empty list both give an empty vector, so callers test empty() only. The
    // smaller of the two lengths keeps the end iterator in range: two rows give two, nine give
    // four.
    std::vector<T> out;
    if (rows) {
        out.assign(rows->begin(), rows->begin() + std::ptrdiff_t(std::min(kRailLength, rows->size())));
    }
    return out;
}

QWidget* chipRow(const QStringList& chips, QWidget* parent, const QString& name) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(name);
    auto* flow = new WrapLayout(holder, 8, 8);
    for (const QString& chip : chips) {
        flow->addWidget(marketplaceInfoChip(chip, holder));
    }
    return holder;
}

QLabel* boldText(const QString& text, NelvoTextStyle style, QWidget* parent, const QString& name) {
    auto* label = NelvoText::label(text, style, parent);
    label->setObjectName(name);
    // The style's font is copied and only its weight changed, so the size and family that
    // NelvoText chose stay.
    QFont bold = label->font();
    bold.setWeight(QFont::Bold);
    label->setFont(bold);
    keepStartAligned(label);
    return label;
}

// `open` is called without a test, and calling an empty std::function throws, so the caller must
// pass one that is set. addThreadRail passes a lambda that checks the tab's handler itself.
QWidget* threadRow(const AppLocalizations& t, const FormatContext& format,
                   const MarketplaceThreadRecord& thread, std::function<void()> open, QWidget* parent) {
    auto* row = new PressableWidget(parent);
    row->setObjectName(QStringLiteral("marketplaceThreadRow"));
    row->setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 8, 8, 8);
    auto* icon = new QLabel(row);
    icon->setPixmap(nelvoIcon(NelvoIconName::inbox).pixmap(22, 22));
    line->addWidget(icon);
    auto* texts = new QVBoxLayout;
    // Only an absent subject falls back to the context's word; a subject that is present but empty
    // is shown as it is.
    const QString title =
        thread.subject ? qtext(*thread.subject) : marketplaceContextLabel(t, thread.contextType);
    texts->addWidget(
        boldText(title, NelvoTextStyle::bodyLarge, row, QStringLiteral("marketplaceThreadTitle")));
    auto* preview =
        NelvoText::label(thread.lastMessagePreview ? qtext(*thread.lastMessagePreview) : QStringLiteral("-"),
                         NelvoTextStyle::bodyMedium, row);
    NelvoText::setTone(preview, NelvoTextTone::secondary);
    keepStartAligned(preview);
    texts->addWidget(preview);
    // The texts take all the spare width, which pushes the time to the end edge.
    line->addLayout(texts, 1);
    auto* when =
        NelvoText::label(formatDateTime(format, thread.lastMessageAt, false), NelvoTextStyle::bodySmall, row);
    NelvoText::setTone(when, NelvoTextTone::muted);
    line->addWidget(when);
    // The row is also the connection's context, so the handler is released with it.
    QObject::connect(row, &PressableWidget::clicked, row, [open = std::move(open)] { open(); });
    return row;
}

// Up to four tiles of listings or requests side by side; a tile opens its record.
template <class Record, class Tile>
void addTileRail(QVBoxLayout* column, bool listings, std::vector<Record> rows, const QString& emptyText,
                 const QString& name, Tile tile, const std::function<void(const Record&)>& open,
                 const AppLocalizations& t, const FormatContext& format) {
    QWidget* content = column->parentWidget();
    // Both lambdas below share this one vector, so copying them does not copy the records, and the
    // row number the rail reports is an index into the very rows it was given. The last lambda to
    // go frees it.
    const auto four = std::make_shared<const std::vector<Record>>(std::move(rows));
    if (four->empty()) {
        column->addWidget(marketplaceEmptyState(emptyText, content));
        return;
    }
    auto* rail = new MarketplaceTileList(listings, true, content);
    rail->setObjectName(name);
    // The tile maker is handed to the rail and can run after this function has returned. It holds
    // the localizations by address, so they must outlive the rail, while `format` is copied into
    // it.
    const AppLocalizations* texts = &t;
    rail->setTiles(int(four->size()), [four, texts, format, tile](int row) {
        return tile(*texts, format, (*four)[std::size_t(row)]);
    });
    QObject::connect(rail, &MarketplaceTileList::tileActivated, rail, [four, open](int row) {
        // Without a handler the tiles still show, and activating one does nothing.
        if (open) {
            open((*four)[std::size_t(row)]);
        }
    });
    column->addWidget(rail);
}

QWidget* offerCard(const AppLocalizations& t, const FormatContext& format,
                   const MarketplaceOfferRecord& offer, QWidget* parent) {
    QFrame* card = marketplaceCard(QStringLiteral("marketplaceOfferCard"), parent);
    // One width for each card, whatever its title, lets the wrapping layout set them out evenly.
    card->setFixedWidth(260);
    auto* lines = new QVBoxLayout(card);
    lines->setContentsMargins(14, 12, 14, 12);
    lines->addWidget(marketplaceStatusBadge(t, offer.status, card), 0, Qt::AlignLeading);
    lines->addWidget(boldText(qtext(offer.title), NelvoTextStyle::bodyLarge, card,
                              QStringLiteral("marketplaceOfferTitle")));
    MoneyFormatOptions options;
    // The amount is shown in the offer's own currency, not one taken from the format context.
    options.currencyCode = offer.currencyCode;
    auto* price = NelvoText::label(formatMoney(format, offer.offeredPriceAmount, options),
                                   NelvoTextStyle::bodyMedium, card);
    keepStartAligned(price);
    lines->addWidget(price);
    return card;
}

}  // namespace

// The base widget is complete before scroll_ is initialised, so `this` can already take a layout
// there. The tab stays blank until the first show().
MarketplaceHomeTab::MarketplaceHomeTab(QWidget* parent) : QWidget(parent), scroll_(scrollingColumn(this)) {
    setObjectName(QStringLiteral("marketplaceHomeTab"));
}

// The order of the calls is the order on screen. The five states are dereferenced without a test,
// so the pointers to them must be set, whereas the handlers may be empty. The lambdas passed to
// addSection may capture by reference because it runs them before it returns.
void MarketplaceHomeTab::show(const MarketplaceHomeInputs& in, const FormatContext& format) {
    const AppLocalizations& t = localizationsOf(this);
    QVBoxLayout* column = freshContent(scroll_, QStringLiteral("marketplaceHomeContent"));
    addSection(column, this, *in.profile,
               [&](const std::optional<MarketplaceMerchantProfileRecord>& profile) {
                   column->addWidget(
                       profileCard(in, marketplaceProfileCardView(t, profile), column->parentWidget()));
               });
    addListingRail(column, in, format);
    addRequestRail(column, in, format);
    addThreadRail(column, in, format);
    addOfferPulse(column, in, format);
    // Takes the height left over, so short content stays at the top instead of spreading out.
    column->addStretch(1);
}

QWidget* MarketplaceHomeTab::profileCard(const MarketplaceHomeInputs& in,
                                         const MarketplaceProfileCardView& view, QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    QFrame* card = marketplaceCard(QStringLiteral("marketplaceProfileCard"), parent);
    auto* lines = new QVBoxLayout(card);
    lines->setContentsMargins(16, 16, 16, 16);
    lines->setSpacing(10);
    auto* top = new QHBoxLayout;
    auto* heading = new QVBoxLayout;
    heading->addWidget(
        boldText(view.name, NelvoTextStyle::titleLarge, card, QStringLiteral("marketplaceProfileName")));
    auto* about = NelvoText::label(view.description, NelvoTextStyle::bodyMedium, card);
    about->setObjectName(QStringLiteral("marketplaceProfileDescription"));
    about->setWordWrap(true);
    NelvoText::setTone(about, NelvoTextTone::secondary);
    keepStartAligned(about);
    heading->addWidget(about);
    top->addLayout(heading, 1);
    // A button exists only if its handler does, so the caller hides an action by leaving its
    // handler empty.
    if (in.refineProfile) {
        auto* refine = new NelvoButton(t.marketplaceRefineProfile(), NelvoButtonVariant::secondary,
                                       NelvoButtonSize::sm, card);
        refine->setObjectName(QStringLiteral("marketplaceRefineProfile"));
        refine->setOnPressed(in.refineProfile);
        top->addWidget(refine, 0, Qt::AlignTop);
    }
    lines->addLayout(top);
    lines->addWidget(chipRow(view.chips, card, QStringLiteral("marketplaceProfileChips")));
    // The row is made only when it has a button, so a card without actions has no blank space at
    // its foot.
    if (in.publishListing || in.postRequest) {
        auto* actions = new QHBoxLayout;
        if (in.publishListing) {
            auto* publish = new NelvoButton(t.marketplacePublishListing(), NelvoButtonVariant::primary,
                                            NelvoButtonSize::md, card);
            publish->setObjectName(QStringLiteral("marketplacePublishListing"));
            publish->setOnPressed(in.publishListing);
            actions->addWidget(publish);
        }
        if (in.postRequest) {
            auto* post = new NelvoButton(t.marketplacePostRequest(), NelvoButtonVariant::secondary,
                                         NelvoButtonSize::md, card);
            post->setObjectName(QStringLiteral("marketplacePostRequest"));
            post->setOnPressed(in.postRequest);
            actions->addWidget(post);
        }
        actions->addStretch(1);
        lines->addLayout(actions);
    }
    return card;
}

void MarketplaceHomeTab::addListingRail(QVBoxLayout* column, const MarketplaceHomeInputs& in,
                                        const FormatContext& format) {
    const AppLocalizations& t = localizationsOf(this);
    // The title is added outside addSection, so it stays in place while the list loads or has
    // failed.
    column->addWidget(marketplaceSectionTitle(t.marketplaceFreshListings(), column->parentWidget()));
    addSection(column, this, *in.listings, [&](const MarketplaceRows<MarketplaceListingRecord>& rows) {
        addTileRail(column, true, firstFour(rows), t.marketplaceNoListingsAvailable(),
                    QStringLiteral("marketplaceListingRail"), marketplaceListingTile, in.openListing, t,
                    format);
    });
}

void MarketplaceHomeTab::addRequestRail(QVBoxLayout* column, const MarketplaceHomeInputs& in,
                                        const FormatContext& format) {
    const AppLocalizations& t = localizationsOf(this);
    column->addWidget(marketplaceSectionTitle(t.marketplaceDemandSignals(), column->parentWidget()));
    addSection(column, this, *in.requests, [&](const MarketplaceRows<MarketplaceRequestRecord>& rows) {
        // `false` marks the rail as one of requests; the listing rail passes `true`. It has to
        // agree with the tile function given beside it.
        addTileRail(column, false, firstFour(rows), t.marketplaceNoRequestsAvailable(),
                    QStringLiteral("marketplaceRequestRail"), marketplaceRequestTile, in.openRequest, t,
                    format);
    });
}

void MarketplaceHomeTab::addThreadRail(QVBoxLayout* column, const MarketplaceHomeInputs& in,
                                       const FormatContext& format) {
    const AppLocalizations& t = localizationsOf(this);
    QWidget* content = column->parentWidget();
    column->addWidget(marketplaceSectionTitle(t.marketplaceOpenConversations(), content));
    addSection(column, this, *in.threads, [&](const MarketplaceRows<MarketplaceThreadRecord>& rows) {
        const std::vector<MarketplaceThreadRecord> four = firstFour(rows);
        if (four.empty()) {
            column->addWidget(marketplaceEmptyState(t.marketplaceNoConversationsShort(), content));
            return;
        }
        auto* rail = new QWidget(content);
        rail->setObjectName(QStringLiteral("marketplaceThreadRail"));
        auto* stack = new QVBoxLayout(rail);
        stack->setContentsMargins(0, 0, 0, 0);
        for (const MarketplaceThreadRecord& thread : four) {
            // `four` ends with this lambda, so each row keeps its own copy of its thread and of
            // the handler for a later click.
            stack->addWidget(threadRow(
                t, format, thread,
                [thread, open = in.openThread] {
                    if (open) {
                        open(thread);
                    }
                },
                rail));
        }
        column->addWidget(rail);
    });
}

void MarketplaceHomeTab::addOfferPulse(QVBoxLayout* column, const MarketplaceHomeInputs& in,
                                       const FormatContext& format) {
    const AppLocalizations& t = localizationsOf(this);
    QWidget* content = column->parentWidget();
    column->addWidget(marketplaceSectionTitle(t.marketplaceOfferPulse(), content));
    addSection(column, this, *in.offers, [&](const MarketplaceRows<MarketplaceOfferRecord>& rows) {
        // These are the first four offers whatever their status, and their cards get no click
        // handler. The activity tab's figure for open offers counts pending ones only, so the two
        // need not agree.
        const std::vector<MarketplaceOfferRecord> four = firstFour(rows);
        if (four.empty()) {
            column->addWidget(marketplaceEmptyState(t.marketplaceNoOffersYet(), content));
            return;
        }
        auto* pulse = new QWidget(content);
        pulse->setObjectName(QStringLiteral("marketplaceOfferPulse"));
        auto* flow = new WrapLayout(pulse, 12, 12);
        for (const MarketplaceOfferRecord& offer : four) {
            flow->addWidget(offerCard(t, format, offer, pulse));
        }
        column->addWidget(pulse);
    });
}

MarketplaceActivityTab::MarketplaceActivityTab(QWidget* parent)
    : QWidget(parent), scroll_(scrollingColumn(this)) {
    setObjectName(QStringLiteral("marketplaceActivityTab"));
}

void MarketplaceActivityTab::show(const MarketplaceActivityInputs& in) {
    const AppLocalizations& t = localizationsOf(this);
    QVBoxLayout* column = freshContent(scroll_, QStringLiteral("marketplaceActivityContent"));
    QWidget* content = column->parentWidget();
    // May be null, and each use below allows for that. A missing profile shows "-" as its name and
    // the words for "retailer", "mixed" and "public"; a profile that lacks a business type or
    // sales model gets the same default for that chip.
    const MarketplaceMerchantProfileRecord* profile = in.profile;

    QFrame* posture = marketplaceCard(QStringLiteral("marketplacePostureCard"), content);
    auto* lines = new QVBoxLayout(posture);
    lines->setContentsMargins(16, 16, 16, 16);
    lines->setSpacing(8);
    lines->addWidget(boldText(t.marketplacePosture(), NelvoTextStyle::titleMedium, posture,
                              QStringLiteral("marketplacePostureTitle")));
    auto* name = NelvoText::label(profile ? qtext(profile->displayName) : QStringLiteral("-"),
                                  NelvoTextStyle::bodyLarge, posture);
    name->setObjectName(QStringLiteral("marketplacePostureName"));
    keepStartAligned(name);
    lines->addWidget(name);
    lines->addWidget(chipRow(
        {marketplaceSalesModelLabel(t, profile ? profile->businessType.value_or("retailer") : "retailer"),
         marketplaceSalesModelLabel(t, profile ? profile->salesModel.value_or("mixed") : "mixed"),
         marketplaceVisibilityLabel(t, profile ? profile->visibility : "public")},
        posture, QStringLiteral("marketplacePostureChips")));
    column->addWidget(posture);

    // Three things count as 0: no state, a state with no value yet, and a value without rows.
    // Reading lastKnown() keeps a figure steady while a changed filter is loading, where shown()
    // would give null and drop it to 0. An error that comes without a value clears the state, and
    // then the figure does become 0.
    const auto count = [](const auto* state) -> std::size_t {
        const auto* rows = state ? state->lastKnown() : nullptr;
        return rows && *rows ? (*rows)->size() : 0;
    };
    std::size_t openOffers = 0;
    if (const auto* offers = in.offers ? in.offers->lastKnown() : nullptr; offers && *offers) {
        for (const MarketplaceOfferRecord& offer : **offers) {
            // Accepted, rejected and other offers add nothing: pending, accepted, pending gives 2.
            openOffers += offer.status == "pending" ? 1 : 0;
        }
    }
    auto* blocks = new QHBoxLayout;
    blocks->setSpacing(12);
    const std::pair<QString, std::size_t> figures[] = {{t.marketplaceMyListings(), count(in.myListings)},
                                                       {t.marketplaceMyRequests(), count(in.myRequests)},
                                                       {t.marketplaceOpenOffers(), openOffers},
                                                       {t.marketplaceLocalDrafts(), count(in.drafts)}};
    for (const auto& [label, figure] : figures) {
        // The equal stretch shares the width evenly among the figures.
        blocks->addWidget(marketplaceValueTile(label, QString::number(qulonglong(figure)),
                                               QStringLiteral("marketplaceActivityBlock"), content),
                          1);
    }
    column->addLayout(blocks);
    column->addWidget(marketplaceSectionTitle(t.marketplaceDraftRecovery(), content));

    // The former list was deleted with the former content. Clearing the pointer first leaves it
    // null in the branches that make no list.
    drafts_ = nullptr;
    // Dereferenced without a test, so `in.drafts` must be set, although the count above would
    // accept null.
    const MarketplaceRowsState<MarketplaceDraftRecord>& drafts = *in.drafts;
    // The order of these two tests does not matter, as failed() and loading() cannot both be true.
    // The third branch may read the value because neither holds by then.
    if (drafts.failed()) {
        column->addWidget(marketplaceErrorText(this, drafts.error, content));
    } else if (drafts.loading()) {
        column->addWidget(marketplaceLoadingBar(content));
    } else if (!*drafts.value || (*drafts.value)->empty()) {
        column->addWidget(marketplaceEmptyState(t.marketplaceNoDraftsWaiting(), content));
    } else {
        // The handlers below capture this copy, so a row number from the list keeps its meaning
        // even if the state takes new drafts before the next show().
        const MarketplaceRows<MarketplaceDraftRecord> rows = *drafts.value;
        // One label per draft in the same order, since the list receives rows and types side by
        // side.
        QStringList types;
        for (const MarketplaceDraftRecord& draft : *rows) {
            types << marketplaceDraftTypeLabel(t, draft.type);
        }
        drafts_ = new MarketplaceDraftList(content);
        drafts_->setDrafts(rows, types);
        // Allows 72 for each draft up to six: two drafts ask for at least 144, ten for 432. The
        // cap keeps a long list from stretching the whole page.
        drafts_->setMinimumHeight(std::min<int>(int(rows->size()), 6) * 72);
        connect(drafts_, &MarketplaceDraftList::openPressed, drafts_, [rows, open = in.openDraft](int row) {
            if (open) {
                // The row is used as an index without a range check, so it must come from this
                // list and the rows set on it above.
                open((*rows)[std::size_t(row)]);
            }
        });
        connect(drafts_, &MarketplaceDraftList::deletePressed, drafts_,
                [rows, remove = in.deleteDraft](int row) {
                    if (remove) {
                        remove((*rows)[std::size_t(row)]);
                    }
                });
        column->addWidget(drafts_, 1);
    }
    // Without a draft list this takes all the spare height; with one, the list has a stretch of 1
    // as well and the two share it.
    column->addStretch(1);
}

}  // namespace nelvo
