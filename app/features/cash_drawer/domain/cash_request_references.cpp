/*
 * Tracks one request at a time: referenceFor puts it in sending_, and settle then either forgets
 * it or moves it to unanswered_, where the next call with the same key finds it.
 */
#include "features/cash_drawer/domain/cash_request_references.h"

#include <QUuid>

namespace nelvo {

CashRequestReferences::CashRequestReferences(IdSource newId) : newId_(std::move(newId)) {
    if (!newId_) {
        newId_ = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(); };
    }
}

std::string CashRequestReferences::referenceFor(const std::string& key) {
    if (unanswered_ && unanswered_->key == key) {
        sending_ = unanswered_;
        return unanswered_->reference;
    }
    unanswered_.reset();
    sending_ = Pending{key, newId_()};
    return sending_->reference;
}

void CashRequestReferences::settle(const std::string& reference, bool answered) {
    // An outcome for anything but the latest reference is ignored.
    if (!sending_ || sending_->reference != reference) {
        return;
    }
    if (answered) {
        unanswered_.reset();
    } else {
        unanswered_ = sending_;
    }
    sending_.reset();
}

}  // namespace nelvo
