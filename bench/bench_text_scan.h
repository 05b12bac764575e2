#pragma once

#include "bench_percentile.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace nelvo::bench {

// The floor of a list search: the rows' search texts, lower-cased and held ready, and one plain
// substring test of each against the typed text. Whatever a screen does beyond that (its own
// index, counts, the model and the repaint) is the screen's own cost.
class BareTextScan {
public:
    explicit BareTextScan(std::vector<std::string> texts) : texts_(std::move(texts)) {}

    std::size_t size() const { return texts_.size(); }

    // Milliseconds for one pass over every text; `hits` gets the rows that hold the needle.
    double scan(const QString& typed, std::size_t* hits = nullptr) const {
        const std::string needle = typed.trimmed().toLower().toStdString();
        QElapsedTimer clock;
        clock.start();
        std::size_t found = 0;
        for (const std::string& text : texts_) {
            found += needle.empty() || text.find(needle) != std::string::npos ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
        const double millis = double(clock.nsecsElapsed()) / 1e6;
        if (hits) {
            *hits = found;
        }
        return millis;
    }

    // Milliseconds for one memchr over every text laid end to end, for a byte none holds: the
    // least a search that reads each text once can cost.
    double memchrPass() const {
        if (joined_.empty()) {
            for (const std::string& text : texts_) {
                joined_ += text;
            }
        }
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(std::memchr(joined_.data(), '\x01', joined_.size()));
        return double(clock.nsecsElapsed()) / 1e6;
    }

    // The scans of every typed text, `rounds` times over, as the keystrokes were typed.
    std::vector<double> scans(const std::vector<QString>& typed, int rounds) const {
        std::vector<double> millis;
        for (int round = 0; round < rounds; ++round) {
            for (const QString& text : typed) {
                millis.push_back(scan(text));
            }
        }
        return millis;
    }

    // The floor's figures beside the measured keystrokes' in `state`: the median and p99 of each
    // and their ratios.
    static void report(benchmark::State& state, const std::vector<double>& keystrokes,
                       const std::vector<double>& floors) {
        const double floorP50 = std::max(percentile(floors, 0.50), 1e-6);
        const double floorP99 = std::max(percentile(floors, 0.99), 1e-6);
        state.counters["floor_scan_p50_ms"] = floorP50;
        state.counters["floor_scan_p99_ms"] = floorP99;
        state.counters["p50_x_floor"] = percentile(keystrokes, 0.50) / floorP50;
        state.counters["p99_x_floor"] = percentile(keystrokes, 0.99) / floorP99;
    }

private:
    std::vector<std::string> texts_;
    mutable std::string joined_;
};

}  // namespace nelvo::bench
