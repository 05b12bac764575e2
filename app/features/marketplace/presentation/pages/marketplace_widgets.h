#pragma once

#include <QFrame>
#include <QString>

#include <exception>
#include <string>

class QLabel;
class QProgressBar;
class QWidget;

namespace nelvo {

class AppLocalizations;

// The small pieces every marketplace view is made of.
QLabel* marketplaceStatusBadge(const AppLocalizations& texts, const std::string& status,
                               QWidget* parent = nullptr);
QWidget* marketplaceInfoChip(const QString& label, QWidget* parent = nullptr);
QLabel* marketplaceSectionTitle(const QString& title, QWidget* parent = nullptr);
// A centred message with a margin on every side.
QLabel* marketplaceEmptyState(const QString& message, QWidget* parent = nullptr);
// The thin bar of a section that is loading.
QProgressBar* marketplaceLoadingBar(QWidget* parent = nullptr);
// The sentence of a failed read.
QLabel* marketplaceErrorText(const QWidget* context, const std::exception_ptr& error,
                             QWidget* parent = nullptr);
// A card with a label and, under it, a large bold value.
QFrame* marketplaceValueTile(const QString& label, const QString& value, const QString& name,
                             QWidget* parent = nullptr);
// A rounded card on the theme's surface.
QFrame* marketplaceCard(const QString& name, QWidget* parent = nullptr);

}  // namespace nelvo
