#pragma once

#include "features/auth/presentation/registration/registration_review.h"

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace nelvo {

// The body of the last step: three bordered sections of label and value rows.
class RegistrationReviewStep final : public QWidget {
    Q_OBJECT

public:
    explicit RegistrationReviewStep(QWidget* parent = nullptr);

    void setSections(const std::vector<RegistrationReviewSection>& sections);
    const std::vector<RegistrationReviewSection>& sections() const { return sections_; }

private:
    QVBoxLayout* layout_;
    std::vector<RegistrationReviewSection> sections_;
};

}  // namespace nelvo
