// The windows the benchmark opens: each measure builds a window on the
// installed platform's archive and waits until it is ready and painted.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace memora::bench {

struct WindowMeasure {
    QString name;
    std::function<void()> run;
    // Runs once before the timed runs, untimed: builds what run works on.
    std::function<void()> prepare = {};
    // Runs once after the timed runs: lets go of what prepare built.
    std::function<void()> finish = {};
    // The most cards the measure runs on (0: any number); an import stops
    // past its limit of rows, so its measures leave out the larger archives.
    int cardsMax = 0;
    // The measure of the same run this one is set against (its best over
    // that one's best, printed under it); empty: none.
    QString comparedTo = {};
};

std::vector<WindowMeasure> windowMeasures();

}  // namespace memora::bench
