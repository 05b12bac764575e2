#pragma once

#include "database/core/app_database.h"

#include <QCoroTask>

#include <memory>
#include <string>

namespace nelvo {

// The status the service now gives the sale of `remoteSaleId` (after a void or a refund), written
// into the stored sale in one serialized write, so the lists that show it say so at once; nothing
// when no stored sale has that id or it already reads so.
QCoro::Task<void> recordServiceSaleStatus(std::shared_ptr<AppDatabase> database, std::string remoteSaleId,
                                          std::string status);

}  // namespace nelvo
