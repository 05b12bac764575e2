#pragma once

#include "features/products/domain/pos_product.h"

#include <QCoroTask>

class QWidget;

namespace nelvo {

// The question before a product is deleted, over `page`: true once the user confirms.
QCoro::Task<bool> askProductDelete(QWidget* page, const PosProduct& product);

}  // namespace nelvo
