#pragma once

#include <QDialog>

namespace nelvo {

class NelvoButton;
class ProviderContainer;

// The first-run introduction to five everyday shortcuts. Either button marks the tutorial as
// done; "Manage shortcuts" goes on to the manager. Closing it any other way leaves it for next time.
class ShortcutsOnboardingDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kFeaturedActions[] = {"help.open", "search.global", "nav.pos",
                                                       "pos.checkout", "settings.open"};

    explicit ShortcutsOnboardingDialog(ProviderContainer* container, QWidget* parent = nullptr);

    NelvoButton* closeButton() const { return close_; }
    NelvoButton* manageButton() const { return manage_; }

private:
    void finish(bool openManager);

    ProviderContainer* container_;
    NelvoButton* close_;
    NelvoButton* manage_;
};

// Shown inside the window of `parent` (InWindowDialogLayer); it goes when closed.
ShortcutsOnboardingDialog* showShortcutsOnboardingDialog(ProviderContainer* container, QWidget* parent);

}  // namespace nelvo
