#pragma once

#include "core/format/format_context.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/customers/domain/pos_customer.h"

#include <functional>

class QPushButton;

namespace nelvo {

// One customer's contacts, tax number, billing and shipping parties, balances and notes; the Edit
// button (when given an action) closes the sheet and hands over to the editor.
class CustomerDetailsSheet final : public NelvoSheet {
    Q_OBJECT
public:
    CustomerDetailsSheet(const PosCustomer& customer, FormatContext format, std::function<void()> edit,
                         QWidget* parent = nullptr);
    QPushButton* editButton() const { return edit_; }

private:
    QPushButton* edit_ = nullptr;
};

}  // namespace nelvo
