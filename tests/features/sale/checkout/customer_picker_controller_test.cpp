/*
 * Drives the customer picker's controller through ports whose loads stop at a gate, so a test can
 * look at the controller while a load is pending and then let it end. A test sets the answer or
 * the failure, calls choose or create, checks the waiting state and opens the gate. Answer and
 * failure are read only after the gate, so they must be set before it opens. The checks directly
 * after the opening count on the waiting loads being resumed within that call.
 */
#include "features/customers/presentation/controllers/customer_picker_controller.h"

#include "gate.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace nelvo {
namespace {

PosCustomer customerNamed(const std::string& id, const std::string& name) {
    PosCustomer customer;
    customer.id = id;
    customer.name = name;
    return customer;
}

// Declared ahead because the ports call the coroutine, while its body needs the complete struct.
struct PickerLoads;
QCoro::Task<std::optional<PosCustomer>> answerAtGate(PickerLoads* loads);

// Each load waits at its gate and then answers what the test set. The ports hand back free
// coroutines: a picker closed meanwhile takes its ports with it.
struct PickerLoads {
    // The ports point back to this object, which therefore has to outlive the picker and every
    // load still waiting; the tests declare it first.
    CustomerPickerController::Ports ports() {
        CustomerPickerController::Ports p;
        p.loadCustomer = [this](std::string id) {
            // Recorded before the gate, so a test can see which ids were asked for while the load
            // still waits.
            asked.push_back(id);
            return answerAtGate(this);
        };
        p.createCustomer = [this] {
            ++editorsOpened;
            return answerAtGate(this);
        };
        p.reloadDirectory = [this] { ++reloads; };
        p.reportError = [this](std::exception_ptr) { ++reported; };
        return p;
    }

    test::Gate gate;
    std::optional<PosCustomer> answer;
    bool fail = false;
    std::vector<std::string> asked;
    int editorsOpened = 0;
    int reloads = 0;
    int reported = 0;
};

// The pointer is a parameter and so lives in the coroutine's own frame. A lambda coroutine would
// reach it through its captures, which are gone once the picker has destroyed its ports.
QCoro::Task<std::optional<PosCustomer>> answerAtGate(PickerLoads* loads) {
    co_await loads->gate.wait();
    if (loads->fail)
        throw std::runtime_error("store closed");
    co_return loads->answer;
}

// The second choice comes while the first is still loading and must be dropped, not queued: c2 is
// never asked for, neither at once nor after the gate opens.
TEST(CustomerPickerControllerTest, AChosenRowIsReadOnceAndItsCustomerChosen) {
    PickerLoads loads;
    loads.answer = customerNamed("c1", "Chikondi");
    std::vector<std::string> chosen;
    CustomerPickerController picker(loads.ports(), [&](PosCustomer c) { chosen.push_back(c.name); });
    picker.choose("c1");
    picker.choose("c2");
    EXPECT_TRUE(picker.choosing());
    EXPECT_EQ(loads.asked, std::vector<std::string>{"c1"}) << "a second tap waits for the first";
    loads.gate.open();
    EXPECT_FALSE(picker.choosing());
    EXPECT_EQ(chosen, std::vector<std::string>{"Chikondi"});
}

// A customer that is no longer there is an empty answer and passes silently; a load that throws is
// reported once. Both must clear the choosing state, or the picker would ignore every later tap.
TEST(CustomerPickerControllerTest, AGoneOrUnreadableCustomerChoosesNothing) {
    struct Case {
        bool fail;
        int reported;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        PickerLoads loads;
        loads.fail = c.fail;
        int chosen = 0;
        CustomerPickerController picker(loads.ports(), [&](PosCustomer) { ++chosen; });
        picker.choose("gone");
        loads.gate.open();
        EXPECT_EQ(chosen, 0);
        EXPECT_EQ(loads.reported, c.reported) << "failing " << c.fail;
        EXPECT_FALSE(picker.choosing()) << "the next tap is read again";
        picker.choose("again");
        EXPECT_EQ(loads.asked.size(), 2u);
    }
}

// Saved, cancelled and failed creations all reload the directory exactly once; only a saved
// customer is chosen, and only a failure is reported.
TEST(CustomerPickerControllerTest, ACreationReloadsTheDirectoryWhateverItEndsWith) {
    struct Case {
        std::optional<PosCustomer> saved;
        bool fail;
        int chosen;
        int reported;
    };
    const Case cases[] = {
        {customerNamed("n1", "New"), false, 1, 0},
        {std::nullopt, false, 0, 0},
        {std::nullopt, true, 0, 1},
    };
    for (const Case& c : cases) {
        PickerLoads loads;
        loads.answer = c.saved;
        loads.fail = c.fail;
        int chosen = 0;
        CustomerPickerController picker(loads.ports(), [&](PosCustomer) { ++chosen; });
        picker.create();
        EXPECT_EQ(loads.editorsOpened, 1);
        loads.gate.open();
        EXPECT_EQ(loads.reloads, 1);
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(loads.reported, c.reported);
    }
}

// Both a choice and a creation are pending when the picker goes away. Neither may call the chosen
// callback afterwards, but the creation may have stored a customer, so its reload still has to
// happen. The choice adds none, hence exactly one.
TEST(CustomerPickerControllerTest, APickerClosedMeanwhileChoosesNothingButTheDirectoryIsReadAgain) {
    PickerLoads loads;
    loads.answer = customerNamed("c1", "Chikondi");
    int chosen = 0;
    auto picker = std::make_unique<CustomerPickerController>(loads.ports(), [&](PosCustomer) { ++chosen; });
    picker->choose("c1");
    picker->create();
    picker.reset();
    loads.gate.open();
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(loads.reloads, 1);
    EXPECT_EQ(loads.reported, 0);
}

}  // namespace
}  // namespace nelvo
