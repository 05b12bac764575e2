#pragma once

#include <QString>

#include <vector>

namespace nelvo {

class AppLocalizations;
class RegistrationForm;
struct RegistrationOptionsSnapshot;

struct RegistrationReviewRow {
    QString label;
    QString value;  // "-" when the entry is blank
    bool operator==(const RegistrationReviewRow&) const = default;
};

struct RegistrationReviewSection {
    QString title;
    std::vector<RegistrationReviewRow> rows;
    bool operator==(const RegistrationReviewSection&) const = default;
};

// The three sections of the review step: owner, workspace and preferences.
std::vector<RegistrationReviewSection> registrationReviewSections(const RegistrationForm& form,
                                                                  const RegistrationOptionsSnapshot& options,
                                                                  const AppLocalizations& texts);

}  // namespace nelvo
