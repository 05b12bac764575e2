#pragma once

#include <QStackedWidget>

class QLabel;

namespace nelvo {

class NelvoEmptyState;
class OperationsCardList;

// One tab of an operations page: a progress indicator while its list loads, the failure's
// sentence, the cards, or an empty state.
class OperationsTabPane final : public QStackedWidget {
    Q_OBJECT
public:
    enum class State { loading, error, list, empty };
    explicit OperationsTabPane(QWidget* parent = nullptr);

    State state() const { return state_; }
    OperationsCardList* list() const { return list_; }
    QLabel* errorLabel() const { return error_; }
    NelvoEmptyState* emptyState() const { return empty_; }

    void showLoading();
    void showError(const QString& sentence);
    void showList();
    // Takes `state`, replacing the one shown before.
    void showEmpty(NelvoEmptyState* state);

private:
    State state_ = State::loading;
    QWidget* loading_;
    QLabel* error_;
    OperationsCardList* list_;
    QWidget* emptyHolder_;
    NelvoEmptyState* empty_ = nullptr;
};

}  // namespace nelvo
