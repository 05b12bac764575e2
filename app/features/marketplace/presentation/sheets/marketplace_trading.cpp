/*
 * Connects a marketplace page to its trade flows: its callbacks open detail sheets, conversations,
 * offers, answers and direct buys as coroutines. A detail sheet opens first and is filled when a
 * fresh copy of its record arrives; its buttons start further coroutines. The trade flows show a
 * window, wait for it to close, call the actions object and report the outcome as a notification.
 * The page or the container can go away during any wait, so the coroutines keep a weak pointer to
 * this object and check it after a wait before using it. Exceptions are stored in the catch block
 * and reported after it.
 */
#include "features/marketplace/presentation/sheets/marketplace_trading.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/state/state.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "features/marketplace/data/repositories/marketplace_repository.h"
#include "features/marketplace/presentation/controllers/marketplace_actions.h"
#include "features/marketplace/presentation/controllers/marketplace_list_providers.h"
#include "features/marketplace/presentation/controllers/marketplace_providers.h"
#include "features/marketplace/presentation/pages/marketplace_labels.h"
#include "features/marketplace/presentation/pages/marketplace_page.h"
#include "features/marketplace/presentation/sheets/marketplace_conversation_sheet.h"
#include "features/marketplace/presentation/sheets/marketplace_detail_lines.h"
#include "features/marketplace/presentation/sheets/marketplace_detail_sheet.h"
#include "features/marketplace/presentation/sheets/marketplace_sheet_host.h"
#include "features/marketplace/presentation/sheets/marketplace_trade_forms.h"
#include "features/marketplace/presentation/sheets/marketplace_trade_sheets.h"
#include "features/notifications/notifications.h"
#include "features/operations/operations.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QVBoxLayout>

namespace nelvo {
namespace {

// The repository is held until its call ends, should its provider be rebuilt meanwhile.
template <class T>
QCoro::Task<T> holding(std::shared_ptr<MarketplaceRepository> repository, QCoro::Task<T> call) {
    // The pointer is a by-value parameter, so the coroutine's frame owns it across this wait. The
    // cast below merely marks it as used.
    T value = co_await std::move(call);
    (void)repository;
    co_return value;
}

// What a detail sheet offers, decided when it opens.
struct Rights {
    // Filled by position as offers, listings, requests, profile id, so the order of the fields
    // matters. A sheet passes false for a right it does not ask about, as openOffer() does for
    // listings and requests.
    bool offers = false;
    bool listings = false;
    bool requests = false;
    std::optional<std::string> myProfileId;
};

}  // namespace

// The callbacks are stored in the page and hold a plain pointer to the new object. That works
// because the object is a child of the same page; it must not be deleted on its own while the
// callbacks are still set.
MarketplaceTrading* MarketplaceTrading::install(MarketplacePage* page, ProviderContainer* container) {
    auto* trading = new MarketplaceTrading(page, container);
    // The records arrive by value and are moved into the coroutine's own parameters, so a flow
    // does not depend on the row it was opened from.
    page->openListing = [trading](MarketplaceListingRecord listing) {
        return trading->openListing(std::move(listing));
    };
    page->openRequest = [trading](MarketplaceRequestRecord request) {
        return trading->openRequest(std::move(request));
    };
    page->openOffer = [trading](MarketplaceOfferRecord offer) {
        return trading->openOffer(std::move(offer));
    };
    page->openOrder = [trading](MarketplaceOrderRecord order) {
        return trading->openOrder(std::move(order));
    };
    page->openThread = [trading](MarketplaceThreadRecord thread) {
        return trading->openThread(std::move(thread));
    };
    page->respondToOffer = [trading](MarketplaceOfferRecord offer) {
        return trading->respondToOffer(std::move(offer));
    };
    page->showMerchantProfile = [trading](MarketplaceMerchantProfileRecord merchant) {
        return trading->showMerchantProfile(std::move(merchant));
    };
    page->showNewConversationComposer = [trading] { return trading->showNewConversationComposer(); };
    return trading;
}

MarketplaceTrading::MarketplaceTrading(MarketplacePage* page, ProviderContainer* container)
    : QObject(page), page_(page), container_(container) {
    setObjectName(QStringLiteral("marketplaceTrading"));
}

// True while there is a page to show windows on and a container to read providers from. Both can
// end during a wait, so an answer from before a co_await no longer counts after it.
bool MarketplaceTrading::live() const {
    return page_ && container_ && !container_->isDisposed();
}

// Reads the container without a check, as actions() does; callers have to ask live() first.
std::shared_ptr<MarketplaceRepository> MarketplaceTrading::repository() const {
    return container_->read(marketplaceRepositoryProvider);
}

std::shared_ptr<MarketplaceActions> MarketplaceTrading::actions() const {
    return container_->read(marketplaceActionsProvider);
}

// Unlike repository() this may be called at any time: without a living container it answers as if
// nobody were signed in, and the rights are then derived from no session.
std::optional<AppSession> MarketplaceTrading::session() const {
    return live() ? container_->read(signedInSessionProvider) : std::nullopt;
}

std::optional<std::string> MarketplaceTrading::myProfileId() const {
    if (!live()) {
        return std::nullopt;
    }
    // Three cases end in "unknown": the provider has no value yet, its value is an empty profile,
    // or the profile has an empty id. The last must not pass as an id, or it could match a record
    // whose merchant id is empty too.
    const auto profile = container_->read(marketplaceProfileProvider);
    if (const auto* held = profile.valueOrNull(); held && *held && !(*held)->id.empty()) {
        return (*held)->id;
    }
    return std::nullopt;
}

// Needs the page but not the container, so a failure can still be reported after the container was
// disposed. Without a page it is dropped.
void MarketplaceTrading::notifyError(const std::exception_ptr& error) const {
    if (page_) {
        NotificationService::showError(localizationsOf(page_).marketplaceTitle(),
                                       NelvoErrorText::of(page_, error));
    }
}

// success = false gives an informational notice, not an error; errors go through notifyError().
void MarketplaceTrading::notify(const QString& message, bool success) const {
    if (!page_) {
        return;
    }
    const QString title = localizationsOf(page_).marketplaceTitle();
    if (success) {
        NotificationService::showSuccess(title, message);
    } else {
        NotificationService::showInfo(title, message);
    }
}

// For coroutines nobody awaits, such as those behind the sheet buttons. Exceptions the task did
// not handle itself end up in notifyError(), reached through a weak pointer because the task may
// outlast this object.
void MarketplaceTrading::start(QCoro::Task<void> task, const char* what) {
    QPointer<MarketplaceTrading> self(this);
    startGuarded(
        this, std::move(task), {},
        [self](std::exception_ptr error) {
            if (self) {
                self->notifyError(error);
            }
        },
        what);
}

// ---- detail sheets

namespace {

// Shows a detail sheet over `context` that waits for the fresh copy of its record; `show` fills it
// once the copy arrived, a failed read shows its sentence. Returns once the sheet has closed.
template <class Record>
QCoro::Task<void> showFresh(QWidget* context, QString name, std::shared_ptr<MarketplaceRepository> source,
                            QCoro::Task<Record> reading,
                            std::function<void(QPointer<MarketplaceDetailSheet>, Record)> show) {
    auto* sheet = new MarketplaceDetailSheet(name);
    QPointer<MarketplaceDetailSheet> held(sheet);
    // The guarded read is set going before the wait below. That wait lasts until the sheet closes,
    // so in the opposite order the record would not reach the sheet while it is open.
    startGuarded<Record>(
        sheet, holding(std::move(source), std::move(reading)),
        [held, show = std::move(show)](Record fresh) {
            // The user may close the sheet before the read ends; a late record or error is then
            // dropped.
            if (held) {
                show(held, std::move(fresh));
            }
        },
        [held](std::exception_ptr error) {
            if (held) {
                held->showError(error);
            }
        },
        "marketplace detail read");
    co_await showMarketplaceSheet(context, sheet);
}

}  // namespace

// The operation is stored and called only at the press, when this object may be gone or no longer
// live; the press then does nothing. `what` is kept as a bare pointer for that later call, so it
// has to be a string literal or live as long.
MarketplaceDetailAction MarketplaceTrading::action(
    QString name, QString label, bool filled, std::function<QCoro::Task<void>(MarketplaceTrading&)> operation,
    const char* what) {
    QPointer<MarketplaceTrading> self(this);
    return {std::move(name), std::move(label), filled, [self, operation = std::move(operation), what] {
                if (self && self->live()) {
                    self->start(operation(*self), what);
                }
            }};
}

// The sheet is held weakly, so the button's callback does not keep a pointer to a deleted window;
// converse() accepts null for it.
MarketplaceDetailAction MarketplaceTrading::conversationAction(QString name, QString label,
                                                               QPointer<MarketplaceDetailSheet> from,
                                                               std::optional<MarketplaceThreadRecord> carried,
                                                               MarketplaceThreadContext context) {
    return action(
        std::move(name), std::move(label), false,
        [from, carried, context](MarketplaceTrading& trading) {
            return trading.converse(from.data(), carried, context);
        },
        "marketplace conversation");
}

QCoro::Task<void> MarketplaceTrading::openListing(MarketplaceListingRecord listed) {
    if (!live()) {
        co_return;
    }
    const std::optional<AppSession> signedIn = session();
    // Rights and profile id are read before the first wait and copied into `show`, so a change of
    // session while the sheet is loading does not alter its buttons.
    const Rights rights{canManageMarketplaceOffers(signedIn), canManageMarketplaceListings(signedIn), false,
                        myProfileId()};
    QPointer<MarketplaceTrading> self(this);
    // `listed` is the row as the page had it, `fresh` the copy just read. The sheet shows the
    // fresh one; the row is needed again only for the direct buy.
    const auto show = [self, listed, rights](QPointer<MarketplaceDetailSheet> held,
                                             MarketplaceListingRecord fresh) {
        if (!self || !self->live()) {
            return;
        }
        const AppLocalizations& t = localizationsOf(held);
        const FormatContext format = purchasingFormat(held, self->container_);
        std::vector<MarketplaceDetailAction> actions;
        if (rights.offers) {
            actions.push_back(self->action(
                QStringLiteral("marketplaceSendOffer"), t.marketplaceSendOffer(), true,
                [fresh](MarketplaceTrading& trading) {
                    // The lambda owns a copy of the record and hands another to the composer, so
                    // the offer does not depend on the sheet staying open.
                    return trading.showOfferComposer(fresh, std::nullopt);
                },
                "marketplace offer"));
        }
        // The context names just the listing. No thread is carried, so converse() has to resolve
        // one when the button is pressed.
        MarketplaceThreadContext about;
        about.listingId = fresh.id;
        actions.push_back(self->conversationAction(QStringLiteral("marketplaceMessage"),
                                                   t.marketplaceMessage(), held, std::nullopt, about));
        // Both copies must allow a direct purchase. A row that allowed it but was switched off
        // since gets no button; one switched on since gets it once the page passes a newer row.
        if (listed.isDirectPurchaseEnabled && fresh.isDirectPurchaseEnabled) {
            actions.push_back(self->action(
                QStringLiteral("marketplaceDirectBuy"), t.marketplaceDirectBuy(), false,
                [fresh](MarketplaceTrading& trading) { return trading.startDirectBuy(fresh); },
                "marketplace direct buy"));
        }
        if (marketplaceMayEdit(fresh.merchantProfileId, rights.myProfileId, rights.listings)) {
            actions.push_back(self->action(
                QStringLiteral("marketplaceEdit"), t.commonEdit(), false,
                [fresh](MarketplaceTrading& trading) { return trading.page_->showListingEditor(fresh); },
                "marketplace listing editor"));
        }
        // The callback refers to locals of this function (t, format, fresh), so it can only be
        // used while showRecord() is running, not kept for a later redraw.
        held->showRecord(
            QString::fromStdString(fresh.title), fresh.status,
            [&](QVBoxLayout* column, QWidget* parent) {
                marketplaceListingLines(column, parent, t, format, fresh);
            },
            actions);
    };
    // `source` is passed as a copy and not moved: the order in which arguments are evaluated is
    // not fixed, and a move could empty it before listingById() is called on it.
    const std::shared_ptr<MarketplaceRepository> source = repository();
    co_await showFresh<MarketplaceListingRecord>(page_, QStringLiteral("marketplaceListingSheet"), source,
                                                 source->listingById(listed.id), show);
}

QCoro::Task<void> MarketplaceTrading::openRequest(MarketplaceRequestRecord listed) {
    if (!live()) {
        co_return;
    }
    const std::optional<AppSession> signedIn = session();
    const Rights rights{canManageMarketplaceOffers(signedIn), false, canManageMarketplaceRequests(signedIn),
                        myProfileId()};
    QPointer<MarketplaceTrading> self(this);
    // Works like the listing's version, but keeps no copy of the row, since nothing here compares
    // the old state with the new one.
    const auto show = [self, rights](QPointer<MarketplaceDetailSheet> held, MarketplaceRequestRecord fresh) {
        if (!self || !self->live()) {
            return;
        }
        const AppLocalizations& t = localizationsOf(held);
        const FormatContext format = purchasingFormat(held, self->container_);
        std::vector<MarketplaceDetailAction> actions;
        if (rights.offers) {
            actions.push_back(self->action(
                QStringLiteral("marketplaceSendOffer"), t.marketplaceSendOffer(), true,
                [fresh](MarketplaceTrading& trading) {
                    // Without a listing the composer takes the request as the item offered on.
                    return trading.showOfferComposer(std::nullopt, fresh);
                },
                "marketplace offer"));
        }
        MarketplaceThreadContext about;
        about.requestId = fresh.id;
        actions.push_back(self->conversationAction(QStringLiteral("marketplaceMessage"),
                                                   t.marketplaceMessage(), held, std::nullopt, about));
        if (marketplaceMayEdit(fresh.merchantProfileId, rights.myProfileId, rights.requests)) {
            actions.push_back(self->action(
                QStringLiteral("marketplaceEdit"), t.commonEdit(), false,
                [fresh](MarketplaceTrading& trading) { return trading.page_->showRequestEditor(fresh); },
                "marketplace request editor"));
        }
        held->showRecord(
            QString::fromStdString(fresh.title), fresh.status,
            [&](QVBoxLayout* column, QWidget* parent) {
                marketplaceRequestLines(column, parent, t, format, fresh);
            },
            actions);
    };
    const std::shared_ptr<MarketplaceRepository> source = repository();
    co_await showFresh<MarketplaceRequestRecord>(page_, QStringLiteral("marketplaceRequestSheet"), source,
                                                 source->requestById(listed.id), show);
}

QCoro::Task<void> MarketplaceTrading::openOffer(MarketplaceOfferRecord listed) {
    if (!live()) {
        co_return;
    }
    const Rights rights{canManageMarketplaceOffers(session()), false, false, myProfileId()};
    QPointer<MarketplaceTrading> self(this);
    const auto show = [self, rights](QPointer<MarketplaceDetailSheet> held, MarketplaceOfferRecord fresh) {
        if (!self || !self->live()) {
            return;
        }
        const AppLocalizations& t = localizationsOf(held);
        const FormatContext format = purchasingFormat(held, self->container_);
        std::vector<MarketplaceDetailAction> actions;
        // Judged on the fresh copy, so an offer that was answered after the page loaded its rows
        // is not offered for an answer again.
        if (marketplaceMayRespond(fresh, rights.myProfileId, rights.offers)) {
            actions.push_back(self->action(
                QStringLiteral("marketplaceRespond"), t.marketplaceRespond(), true,
                [fresh](MarketplaceTrading& trading) { return trading.respondToOffer(fresh); },
                "marketplace offer response"));
        }
        MarketplaceThreadContext about;
        about.offerId = fresh.id;
        // An offer that already has a thread passes it along; converse() then opens it directly,
        // without a call to resolve one.
        actions.push_back(self->conversationAction(QStringLiteral("marketplaceConversation"),
                                                   t.marketplaceConversation(), held, fresh.thread, about));
        // The order is copied into the button, but openOrder() uses just its id to read a fresh
        // copy again.
        if (fresh.order) {
            actions.push_back(self->action(
                QStringLiteral("marketplaceOrder"), t.marketplaceOrderSingular(), false,
                [held, order = *fresh.order](MarketplaceTrading& trading) {
                    // Only this sheet, and only while it is open.
                    if (held && held->isVisible()) {
                        // Closed before the order opens, so the order's sheet does not stack on
                        // top of the offer's. This also ends the wait in the openOffer() call that
                        // showed the sheet.
                        held->reject();
                    }
                    return trading.openOrder(order);
                },
                "marketplace order"));
        }
        held->showRecord(
            QString::fromStdString(fresh.title), fresh.status,
            [&](QVBoxLayout* column, QWidget* parent) {
                marketplaceOfferLines(column, parent, format, fresh);
            },
            actions);
    };
    const std::shared_ptr<MarketplaceRepository> source = repository();
    co_await showFresh<MarketplaceOfferRecord>(page_, QStringLiteral("marketplaceOfferSheet"), source,
                                               source->offerById(listed.id), show);
}

QCoro::Task<void> MarketplaceTrading::openOrder(MarketplaceOrderRecord listed) {
    if (!live()) {
        co_return;
    }
    QPointer<MarketplaceTrading> self(this);
    // No rights are gathered here, because the conversation is the one action an order's sheet
    // has.
    const auto show = [self](QPointer<MarketplaceDetailSheet> held, MarketplaceOrderRecord fresh) {
        if (!self || !self->live()) {
            return;
        }
        const AppLocalizations& t = localizationsOf(held);
        const FormatContext format = purchasingFormat(held, self->container_);
        MarketplaceThreadContext about;
        about.orderId = fresh.id;
        held->showRecord(
            QString::fromStdString(fresh.orderNumber), fresh.status,
            [&](QVBoxLayout* column, QWidget* parent) {
                marketplaceOrderLines(column, parent, t, format, fresh);
            },
            {self->conversationAction(QStringLiteral("marketplaceOpenConversation"),
                                      t.marketplaceOpenConversation(), held, fresh.thread, about)});
    };
    const std::shared_ptr<MarketplaceRepository> source = repository();
    co_await showFresh<MarketplaceOrderRecord>(page_, QStringLiteral("marketplaceOrderSheet"), source,
                                               source->orderById(listed.id), show);
}

// Reads first and opens the sheet afterwards, the reverse of the other details: a failed read
// gives a notification and no window at all.
QCoro::Task<void> MarketplaceTrading::showMerchantProfile(MarketplaceMerchantProfileRecord listed) {
    if (!live()) {
        co_return;
    }
    QPointer<MarketplaceTrading> self(this);
    const std::shared_ptr<MarketplaceRepository> source = repository();
    std::optional<MarketplaceMerchantProfileRecord> fresh;
    std::exception_ptr failure;
    try {
        fresh = co_await holding(source, source->merchantById(listed.id));
    } catch (...) {
        failure = std::current_exception();
    }
    // This check comes before the failure is looked at, so an error that arrives after the page or
    // container has gone is not reported.
    if (!self || !self->live()) {
        co_return;
    }
    if (failure) {
        self->notifyError(failure);
        co_return;
    }
    // Created only after the checks above, so no early return leaves a sheet behind without an
    // owner.
    auto* sheet = new MarketplaceDetailSheet(QStringLiteral("marketplaceMerchantSheet"));
    const AppLocalizations& t = localizationsOf(self->page_);
    sheet->showRecord(QString::fromStdString(fresh->displayName), std::string(),
                      [&t, &fresh](QVBoxLayout* column, QWidget* parent) {
                          marketplaceMerchantLines(column, parent, t, *fresh);
                      },
                      {});
    co_await showMarketplaceSheet(self->page_, sheet);
}

// Opens the carried thread, or resolves one from the context first. The asking sheet is closed
// only after that has worked, so on a failure it stays open and the user can try again.
QCoro::Task<void> MarketplaceTrading::converse(QPointer<QDialog> from,
                                               std::optional<MarketplaceThreadRecord> carried,
                                               MarketplaceThreadContext context) {
    QPointer<MarketplaceTrading> self(this);
    MarketplaceThreadRecord thread;
    // A carried thread with an empty id counts as none, since openThread() would return without
    // showing anything.
    if (carried && !carried->id.empty()) {
        thread = *carried;
    } else {
        const std::shared_ptr<MarketplaceActions> held = actions();
        std::exception_ptr failure;
        try {
            thread = co_await held->resolveThread(std::move(context), false);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            if (self) {
                self->notifyError(failure);
            }
            co_return;
        }
    }
    if (!self || !self->live()) {
        co_return;
    }
    // Only the sheet that asked, and only while it is still open.
    if (from && from->isVisible()) {
        from->reject();
    }
    co_await self->openThread(std::move(thread));
}

// ---- conversation

QCoro::Task<void> MarketplaceTrading::openThread(MarketplaceThreadRecord thread) {
    // A thread without an id is ignored without a notice: there is nothing to load messages for.
    if (!live() || thread.id.empty()) {
        co_return;
    }
    QPointer<MarketplaceTrading> self(this);
    const std::string threadId = thread.id;
    // The sheet calls back with the typed text and gets a task telling whether it was sent. The id
    // is captured by value, because the sheet can ask many times after this call has moved on.
    auto* sheet = new MarketplaceConversationSheet(container_, threadId, [self, threadId](QString text) {
        return sendReply(self, threadId, std::move(text));
    });
    co_await showMarketplaceSheet(page_, sheet);
}

// Gets the object as a weak pointer rather than through `this`, so it can tell after the wait
// whether it still exists. The result is true only when sendMessage() ended without an exception;
// otherwise the error has been reported if that was still possible.
QCoro::Task<bool> MarketplaceTrading::sendReply(QPointer<MarketplaceTrading> self, std::string threadId,
                                                QString text) {
    if (!self || !self->live()) {
        co_return false;
    }
    // This local share keeps the actions object alive until the call ends, even if its provider is
    // rebuilt or the container goes away meanwhile.
    const std::shared_ptr<MarketplaceActions> actions = self->actions();
    std::exception_ptr failure;
    try {
        co_await actions->sendMessage(threadId, text.toStdString());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (self) {
            self->notifyError(failure);
        }
        co_return false;
    }
    co_return true;
}

// ---- trades

QCoro::Task<void> MarketplaceTrading::showOfferComposer(std::optional<MarketplaceListingRecord> listing,
                                                        std::optional<MarketplaceRequestRecord> request) {
    // At least one item is required: below, the request is dereferenced unchecked whenever there
    // is no listing.
    if (!live() || (!listing && !request)) {
        co_return;
    }
    QPointer<MarketplaceTrading> self(this);
    ProviderContainer* container = container_;
    // The pointers lead into this coroutine's own parameters, so they stay valid across the waits.
    // If both items are given, the listing wins and the request is ignored.
    const MarketplaceListingRecord* onListing = listing ? &*listing : nullptr;
    const MarketplaceRequestRecord* onRequest = onListing ? nullptr : &*request;
    const auto catalogueValue = container->read(productCatalogProvider);
    // A copy, so the input is later built from the same products the picker showed, even if the
    // provider changes meanwhile. A catalogue without a value becomes an empty list, and the
    // picker then has just its first entry.
    const std::vector<PosProduct> catalogue =
        catalogueValue.valueOrNull() ? *catalogueValue.valueOrNull() : std::vector<PosProduct>{};
    // Shared with the composer, which writes into it as the user types; after the wait the values
    // are read here and not from the sheet.
    auto form = std::make_shared<MarketplaceOfferForm>(MarketplaceOfferForm::of(onListing, onRequest));
    const int result = co_await showMarketplaceSheet(page_, new MarketplaceOfferComposer(form, catalogue));
    if (result != QDialog::Accepted || !self || !self->live()) {
        co_return;
    }
    const MarketplaceOfferInput input = form->toInput(catalogue, onListing, onRequest);
    const std::shared_ptr<MarketplaceActions> actions = self->actions();
    std::exception_ptr failure;
    try {
        co_await actions->createOffer(input, marketplaceOfferTitle(onListing, onRequest));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // An offer the service could not take is kept as a draft by the repository; it shows once
        // the drafts are read again.
        if (self) {
            self->notifyError(failure);
        }
        co_return;
    }
    // The offer is in by now, and the notice needs the page but no provider, so the page is
    // checked here instead of live().
    if (self && self->page_) {
        self->notify(localizationsOf(self->page_).marketplaceOfferSubmitted(), true);
    }
}

QCoro::Task<void> MarketplaceTrading::respondToOffer(MarketplaceOfferRecord offer) {
    // An offer that is no longer pending is passed over without a dialog or a notice.
    if (!live() || offer.status != "pending") {
        co_return;
    }
    QPointer<MarketplaceTrading> self(this);
    auto* dialog = new MarketplaceRespondDialog;
    auto answer = std::make_shared<std::pair<std::string, QString>>();
    // Takes the answer out while the dialog still exists, since it may be gone once the wait below
    // returns. "finished" is emitted on cancel too, so the answer is filled either way and
    // `result` has to decide.
    connect(dialog, &QDialog::finished, dialog, [dialog, answer] {
        *answer = {dialog->decision(), dialog->note()};
    });
    const int result = co_await showInWindowUntilFinished(page_, dialog);
    if (result != QDialog::Accepted || !self || !self->live()) {
        co_return;
    }
    const std::shared_ptr<MarketplaceActions> actions = self->actions();
    MarketplaceOfferRecord answered;
    std::exception_ptr failure;
    try {
        answered = co_await actions->respondToOffer(answer->first, offer.id,
                                                    marketplaceResponseNote(answer->second));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (self) {
            self->notifyError(failure);
        }
        co_return;
    }
    if (!self || !self->page_) {
        co_return;
    }
    // Has to come before openOrder(), which returns only when its sheet is closed; the notice
    // would otherwise appear long after the answer.
    self->notify(localizationsOf(self->page_).marketplaceOfferUpdated(), true);
    // When the answer comes back with an order, that order is shown straight away; without one the
    // flow ends with the notice.
    if (answered.order) {
        co_await self->openOrder(*answered.order);
    }
}

QCoro::Task<void> MarketplaceTrading::startDirectBuy(MarketplaceListingRecord listing) {
    if (!live()) {
        co_return;
    }
    QPointer<MarketplaceTrading> self(this);
    auto* dialog = new MarketplaceDirectBuyDialog;
    auto quantity = std::make_shared<std::optional<double>>();
    // Keeps the quantity past the dialog's end. With "3" typed it stores 3.0; a text that is no
    // valid quantity stores an empty optional.
    connect(dialog, &QDialog::finished, dialog, [dialog, quantity] { *quantity = dialog->quantity(); });
    const int result = co_await showInWindowUntilFinished(page_, dialog);
    // The test of *quantity guards the double dereference below: the first star goes through the
    // shared pointer, the second into the optional.
    if (result != QDialog::Accepted || !*quantity || !self || !self->live()) {
        co_return;
    }
    const std::shared_ptr<MarketplaceActions> actions = self->actions();
    MarketplaceOrderRecord order;
    std::exception_ptr failure;
    try {
        order = co_await actions->buyDirectly(listing, **quantity);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (self) {
            self->notifyError(failure);
        }
        co_return;
    }
    if (!self || !self->page_) {
        co_return;
    }
    self->notify(localizationsOf(self->page_).marketplaceOrderInitiated(), true);
    // The purchase is made by now; openOrder() reads the new order once more by its id and checks
    // for itself whether the container is still there.
    co_await self->openOrder(std::move(order));
}

QCoro::Task<void> MarketplaceTrading::showNewConversationComposer() {
    if (!live()) {
        co_return;
    }
    QPointer<MarketplaceTrading> self(this);
    ProviderContainer* container = container_;
    const auto directory = container->read(marketplaceMerchantsProvider);
    std::vector<MarketplaceMerchantProfileRecord> merchants;
    // The directory may have no value yet, or a value without a list. Both leave `merchants` empty
    // and end like an empty directory: with a notice in place of a sheet where nothing could be
    // chosen.
    if (const auto* rows = directory.valueOrNull(); rows && *rows) {
        merchants = **rows;
    }
    if (merchants.empty()) {
        notify(localizationsOf(page_).marketplaceNoMerchantsConversation(), false);
        co_return;
    }
    auto* sheet = new MarketplaceNewConversationSheet(std::move(merchants));
    auto chosen = std::make_shared<std::optional<MarketplaceThreadContext>>();
    // The context is built from the sheet's fields, so it has to be taken now, before the sheet
    // can be destroyed. It is empty when no merchant was chosen.
    connect(sheet, &QDialog::finished, sheet, [sheet, chosen] { *chosen = sheet->context(); });
    const int result = co_await showMarketplaceSheet(page_, sheet);
    if (result != QDialog::Accepted || !*chosen || !self || !self->live()) {
        co_return;
    }
    const std::shared_ptr<MarketplaceActions> actions = self->actions();
    MarketplaceThreadRecord thread;
    std::exception_ptr failure;
    try {
        thread = co_await actions->resolveThread(**chosen, true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (self) {
            self->notifyError(failure);
        }
        co_return;
    }
    // Checked again because resolving the thread was another wait; the conversation sheet needs
    // both the page and the container.
    if (!self || !self->live()) {
        co_return;
    }
    co_await self->openThread(std::move(thread));
}

}  // namespace nelvo
