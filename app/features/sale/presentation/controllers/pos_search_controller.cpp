#include "features/sale/presentation/controllers/pos_search_controller.h"

namespace nelvo {

PosSearchController::PosSearchController(std::unique_ptr<OneShotTimer> timer, WriteQuery writeQuery)
    : debouncer_(std::move(timer)), writeQuery_(std::move(writeQuery)) {}

void PosSearchController::textEdited(const QString& text) {
    debouncer_.call([this, text] { writeQuery_(text); });
}

void PosSearchController::clear() {
    debouncer_.cancel();
    writeQuery_(QString());
}

QString PosSearchController::pick(const QString& option, const AddProductNamed& addProductNamed) {
    debouncer_.cancel();
    recent_.save(option);
    if (addProductNamed && addProductNamed(option)) {
        writeQuery_(QString());
        return {};
    }
    writeQuery_(option);
    return option;
}

std::optional<QString> PosSearchController::syncedText(const QString& query, const QString& fieldText) const {
    if (debouncer_.isPending() || fieldText == query) {
        return std::nullopt;
    }
    return query;
}

}  // namespace nelvo
