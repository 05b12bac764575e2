/*
 * Turns branch figures, names and codes into the texts, colours and sizes of the branch screens,
 * and filters or looks up branches in a list. Results depend on the arguments alone, so the
 * functions can be called in any order.
 */
#include "features/branches/domain/branch_figures.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace nelvo {

// Negative values pass both thresholds and are written in full: -2500 gives "-2500".
QString compactBranchNumber(double value) {
    if (value >= 1'000'000) {
        return QString::number(value / 1'000'000, 'f', 1) + u'M';
    }
    if (value >= 1'000) {
        return QString::number(value / 1'000, 'f', 1) + u'K';
    }
    return QString::number(value, 'f', 0);
}

// 12 gives "12" and 12.5 gives "12.5"; 999.4 already takes the compact path and gives "999".
QString branchOnHandText(double value) {
    if (value > 999) {
        return compactBranchNumber(value);
    }
    return QString::number(value, 'f', std::floor(value) == value ? 0 : 1);
}

// "new york city" gives "NY", and the single word "Downtown" gives "Downt…".
QString abbreviateBranchName(const QString& name) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.size() >= 2) {
        return words[0].left(1).toUpper() + words[1].left(1).toUpper();
    }
    if (name.size() <= 6) {
        return name;
    }
    return name.left(5) + QChar(0x2026);
}

QString branchInitial(const QString& name) {
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

QColor branchPaletteColor(std::size_t position) {
    static constexpr std::array<QRgb, 8> palette{0xFF3B82F6, 0xFF10B981, 0xFFF59E0B, 0xFF8B5CF6,
                                                 0xFFEF4444, 0xFF06B6D4, 0xFFEC4899, 0xFF84CC16};
    return QColor::fromRgba(palette[position % palette.size()]);
}

int branchBarWidth(std::size_t branchCount) {
    return branchCount <= 3 ? 40 : branchCount <= 6 ? 28 : 20;
}

// A top of 90 gives a rough step of 22.5, power 10 and fraction 2.25, which moves up to 5, so the
// step is 50. A top of 1 gives 0.5, raised to 1 for whole numbers.
double branchAxisStep(double top, bool wholeNumbers) {
    // Written as a negation so that NaN is caught too; log10 below needs a positive, finite
    // number.
    if (!(top > 0) || !std::isfinite(top)) {
        return 1;
    }
    const double rough = top / 4;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double fraction = rough / power;
    const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    const double step = nice * power;
    return wholeNumbers ? std::max(1.0, std::round(step)) : step;
}

std::vector<BranchOption> filterBranches(const std::vector<BranchOption>& branches, const QString& query) {
    const QString q = query.toLower().trimmed();
    if (q.isEmpty()) {
        return branches;
    }
    std::vector<BranchOption> kept;
    for (const BranchOption& branch : branches) {
        if (QString::fromStdString(branch.name).toLower().contains(q) ||
            (branch.code && QString::fromStdString(*branch.code).toLower().contains(q))) {
            kept.push_back(branch);
        }
    }
    return kept;
}

// Only ASCII passes, so upper-casing never changes the length; the cursor arithmetic in
// BranchEditorSheet::codeEdited() relies on that.
QString cleanBranchCode(const QString& typed) {
    QString kept;
    for (const QChar c : typed) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' ||
            u == '-') {
            kept.append(c);
        }
    }
    return kept.toUpper();
}

BranchChipLabel branchChipLabel(const std::vector<BranchOption>& branches,
                                const std::optional<std::string>& selectedId) {
    if (selectedId) {
        for (const BranchOption& branch : branches) {
            if (branch.id == *selectedId) {
                return {branch};
            }
        }
    }
    return {};
}

}  // namespace nelvo
