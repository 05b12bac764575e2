/*
 * Supplies checkout tests with a cart, service errors, a preview service they answer by hand, and
 * a sheet model wired to both that service and manual timers. A test moves time with advance(),
 * which lets the model's delayed request reach FakePreviewService. The call is recorded in
 * requests and suspends until answer() or fail() opens its gate, and then the model takes in the
 * result. Local pricing runs through the real CheckoutPaymentCalculator, so amounts in the tests
 * are computed figures.
 */
#pragma once

#include "core/errors/nelvo_api_exception.h"
#include "features/sale/domain/checkout_payment_calculator.h"
#include "features/sale/domain/pos_cart.h"
#include "features/sale/domain/pos_checkout_preview.h"
#include "features/sale/presentation/checkout/checkout_sheet_model.h"
#include "gate.h"
#include "manual_timers.h"

#include <QCoroTask>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo::test {

// The line price and the stored total are set apart on purpose: a test can pass 10000 and 0 to get
// a cart whose line is worth 100.00 while its stored grand total is still zero.
inline PosCart cartOfTotal(std::int64_t unitPriceMinor, std::int64_t storedTotalMinor) {
    PosCart cart = PosCart::empty("active-cart");
    cart.storeId = "store-1";
    cart.lines.push_back(CartLine{.id = "line-1",
                                  .productId = "p-1",
                                  .productName = "Tea",
                                  .quantity = 1,
                                  .unitPriceMinor = unitPriceMinor,
                                  .baseUnitPriceMinor = unitPriceMinor});
    CartTotals totals;
    totals.grandTotalMinor = storedTotalMinor;
    cart.totals = totals;
    return cart;
}

// An empty status means that no HTTP answer came back, which the tests use for being offline. The
// error is wrapped in an exception_ptr so that it can be kept until fail() hands it to a waiting
// request.
inline std::exception_ptr apiFailure(std::optional<int> status, QString message, FieldErrors errors = {}) {
    NelvoApiException::Details details;
    details.message = std::move(message);
    details.statusCode = status;
    details.errors = std::move(errors);
    return std::make_exception_ptr(NelvoApiException(std::move(details)));
}

// Nothing is paid yet in these totals, so the due amount equals the grand total.
inline CartTotals totalsOf(std::int64_t grandTotalMinor) {
    CartTotals totals;
    totals.grandTotalMinor = grandTotalMinor;
    totals.dueTotalMinor = grandTotalMinor;
    return totals;
}

// The service's preview: each request waits until the test answers it.
class FakePreviewService {
public:
    // Keeps the arguments as the model sent them, for tests to inspect, next to the parts that
    // answer() and fail() share with the suspended coroutine.
    struct Request {
        PosCart cart;
        std::vector<CartPayment> payments;
        // The designated initialisers in preview() leave these three out, so the defaults run and
        // each request gets its own gate, answer and failure.
        std::shared_ptr<Gate> gate = std::make_shared<Gate>();
        std::shared_ptr<PosCheckoutPreview> answer = std::make_shared<PosCheckoutPreview>();
        std::shared_ptr<std::exception_ptr> failure = std::make_shared<std::exception_ptr>();
    };

    std::vector<Request> requests;
    // Answer at once with these totals instead of waiting.
    std::optional<PosCheckoutPreview> immediate;
    std::exception_ptr immediateFailure;

    // The request is recorded before any wait, so a test can count it at once. A set
    // immediateFailure wins over immediate, and both skip the gate.
    QCoro::Task<PosCheckoutPreview> preview(PosCart cart, std::vector<CartPayment> payments) {
        if (immediateFailure) {
            requests.push_back(Request{.cart = std::move(cart), .payments = std::move(payments)});
            std::rethrow_exception(immediateFailure);
        }
        if (immediate) {
            requests.push_back(Request{.cart = std::move(cart), .payments = std::move(payments)});
            co_return *immediate;
        }
        Request request{.cart = std::move(cart), .payments = std::move(payments)};
        // These pointers are copied before the request is moved into the vector. The coroutine
        // must not hold a reference into requests, because a later push_back can reallocate it
        // during the wait.
        auto gate = request.gate;
        auto answer = request.answer;
        auto failure = request.failure;
        requests.push_back(std::move(request));
        co_await gate->wait();
        if (*failure) {
            std::rethrow_exception(*failure);
        }
        co_return *answer;
    }

    // The answer is stored before the gate opens, since the resumed coroutine reads it straight
    // away. An index without a request throws from at().
    void answer(std::size_t index, PosCheckoutPreview preview) {
        *requests.at(index).answer = std::move(preview);
        requests.at(index).gate->open();
    }
    void fail(std::size_t index, std::exception_ptr error) {
        *requests.at(index).failure = std::move(error);
        requests.at(index).gate->open();
    }
};

// A checkout sheet's logic over the real local pricing, a fake service and manual timers.
struct SheetHarness {
    // The model is declared last and so is destroyed first, while the timers, service and handled
    // list that it reaches through its ports still exist.
    ManualTimers timers;
    FakePreviewService service;
    std::vector<std::exception_ptr> handled;
    std::shared_ptr<CheckoutSheetModel> model;

    using Settle = std::function<CheckoutPaymentResolution(const PosCart&, std::span<const CartPayment>)>;

    // `settle` is the sheet's own pricing; by default the cart priced with the profiles its
    // products carry.
    explicit SheetHarness(PosCart cart, std::string documentType = "sale", bool hasSession = true,
                          PaymentMethodAccess access = {}, Settle settle = {}) {
        CheckoutSheetPorts ports;
        // This port and handleError capture this, so a harness must stay where it was built and
        // must not be copied or moved while its model is in use.
        ports.requestPreview = [this](PosCart c, std::vector<CartPayment> p) {
            return service.preview(std::move(c), std::move(p));
        };
        ports.settleAgainstCart =
            settle ? std::move(settle) : [](const PosCart& c, std::span<const CartPayment> p) {
                return CheckoutPaymentCalculator().settle(c, p, false);
            };
        ports.settleAgainstTotals = [](const CartTotals& t, std::span<const CartPayment> p) {
            return CheckoutPaymentCalculator().settleAgainstTotals(t, false, p);
        };
        ports.handleError = [this](std::exception_ptr e) { handled.push_back(e); };
        model = CheckoutSheetModel::create(CheckoutSheetSetup{.cart = std::move(cart),
                                                              .documentType = std::move(documentType),
                                                              .hasSession = hasSession,
                                                              .methodAccess = access},
                                           std::move(ports), timers.makeTimer());
    }

    void advance(int ms) { timers.advance(std::chrono::milliseconds(ms)); }
    // Needs at least one payment row; a quotation has none, and front() on an empty list is
    // undefined.
    const PaymentDraft& first() const { return model->payments().drafts().front(); }
};

}  // namespace nelvo::test
