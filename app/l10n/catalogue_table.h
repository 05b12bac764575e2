#pragma once

#include <QString>
#include <QStringView>

#include <span>

#include "l10n/catalogue_data.h"
#include "l10n/message_arg.h"

namespace nelvo::catalogue_detail {

// The text of a message without arguments.
QString catalogueText(const CatalogueTable& table, QStringView localeName, int key);

// The text of a message with its arguments joined in; plural forms are chosen by the plural rule
// of localeName.
QString catalogueFormat(const CatalogueTable& table, QStringView localeName, int key,
                        std::span<const MessageArg> args);

}  // namespace nelvo::catalogue_detail
