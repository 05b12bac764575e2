#pragma once

#include "design_system/overlay/window_overlay.h"
#include "features/operations/operations.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace nelvo {

class BranchDropdownLayer;
class ProviderContainer;

// The top bar's chip that names the working branch and opens a panel to switch to another branch
// of the active store, or to all branches. Choosing writes the selected branch id; nothing is
// stored or sent. Without branches (loading, a failed read, no store) it takes no space.
class BranchSelector final : public QWidget {
    Q_OBJECT
public:
    explicit BranchSelector(ProviderContainer* container, QWidget* parent = nullptr);
    ~BranchSelector() override;

    void toggle();
    bool isOpen() const { return open_; }
    QString labelText() const;
    bool isAllBranchesMode() const { return allBranches_; }
    BranchDropdownLayer* dropdown() const { return layer_; }

    // The branch list in use: the provider's data (kept during a refresh), else empty.
    std::vector<BranchOption> branches() const;
    std::optional<std::string> selectedId() const;
    bool branchesLoading() const;
    void select(std::optional<std::string> branchId);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void openPanel();
    void closePanel();
    void refresh();
    void restyle();

    ProviderContainer* container_;
    QLabel* icon_;
    QLabel* label_;
    QLabel* arrow_;
    QPointer<BranchDropdownLayer> layer_;
    QString appliedSheet_;
    bool open_ = false;
    bool hovered_ = false;
    bool allBranches_ = true;
};

// One entry of the panel: its label, the code badge, the check mark when selected.
class BranchDropdownItem final : public QFrame {
    Q_OBJECT
public:
    BranchDropdownItem(const QString& label, const std::optional<std::string>& code, bool selected,
                       bool allBranches, QWidget* parent);
    bool isSelected() const { return selected_; }
    QString label() const { return label_; }

signals:
    void chosen();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void restyle(bool hovered);

    QString label_;
    bool selected_;
};

// The open panel over the window: a press outside the panel closes it. It follows the chip and
// the two providers itself.
class BranchDropdownLayer final : public WindowOverlay {
    Q_OBJECT
public:
    BranchDropdownLayer(BranchSelector* chip, QWidget* window);

    std::vector<BranchDropdownItem*> items() const;
    bool showsSpinner() const;
    void rebuild();

signals:
    void closeRequested();

protected:
    void windowResized() override { place(); }
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place();

    QPointer<BranchSelector> chip_;
    QFrame* panel_;
    QVBoxLayout* list_;
    QLabel* spinner_;
};

}  // namespace nelvo
