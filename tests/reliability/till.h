#pragma once

#include <QString>

#include <string>

class QProcessEnvironment;

namespace nelvo::test {

// What one run of the till child does, passed to it in its environment.
struct TillOrder {
    QString folder{};      // the device: database and secure store
    QString serviceUrl{};  // the fake service's base URL
    int sales = 0;         // checkouts of one line each
    bool sync = false;     // then sync passes until nothing is left to send
    // A fault point at which the process kills itself the first time it is reached.
    std::string stopAt{};
    // The first checkout runs while every database write fails as on a full disk.
    bool diskFullAtFirstCheckout = false;
    // Counts the database writes from the first sale on and prints their number at the end
    // ("database_writes: N"); with killAtWrite above 0 the process dies by SIGKILL at that write.
    bool countWrites = false;
    long long killAtWrite = 0;

    void writeTo(QProcessEnvironment& environment) const;
    static TillOrder fromEnvironment();
};

// The application on one device, in a child process: signs in (or restores the stored session),
// sells through the cart controller and syncs through the sync repository, as the screens and the
// sync controller would. Prints what the parent cannot read from the database ("checkout_failed:",
// "checkout_succeeded_on_full_disk", "cart_lines_after_failure:", "database_writes:").
int runTill(const TillOrder& order);

}  // namespace nelvo::test
