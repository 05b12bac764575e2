#pragma once

#include "design_system/overlay/nelvo_sheet.h"

#include <QString>

#include <exception>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace nelvo {

class NelvoButton;

// One button of a detail sheet: its object name, label, whether it is the filled one, and what a
// press does.
struct MarketplaceDetailAction {
    QString name;
    QString label;
    bool filled = false;
    std::function<void()> run;
};

// The frame of the listing, request, offer, order and merchant sheets: a spinner until the record
// arrives, the sentence of a read that failed, or the record: a headline row with its status, the
// sheet's lines, and its actions in a row that wraps.
class MarketplaceDetailSheet final : public NelvoSheet {
    Q_OBJECT
public:
    explicit MarketplaceDetailSheet(const QString& name, QWidget* parent = nullptr);

    void showError(const std::exception_ptr& error);
    // `status` empty: no badge. The lines go into `lines` (called with the column to fill).
    void showRecord(const QString& headline, const std::string& status,
                    const std::function<void(QVBoxLayout*, QWidget*)>& lines,
                    const std::vector<MarketplaceDetailAction>& actions);

    // "loading", "error" or "record".
    QString shownForm() const;
    QLabel* headline() const { return headline_; }
    QLabel* errorText() const { return error_; }
    // The record's action of that object name, or null.
    NelvoButton* action(const QString& name) const;
    QStringList actionNames() const;
    QSize sizeHint() const override;

private:
    QStackedWidget* forms_ = nullptr;
    QWidget* record_ = nullptr;
    QLabel* headline_ = nullptr;
    QLabel* error_ = nullptr;
    std::vector<NelvoButton*> actions_;
};

}  // namespace nelvo
