// SPDX-License-Identifier: MIT
// What the lap list costs in the real windows on Qt's offscreen platform, by
// how many lines it already holds (0, 10,000 and 100,000):
// - a lap, typed as the key L on the main window, with the event-loop pass
//   that lays out and paints it, the lap window hidden or shown: laps per
//   second, and that figure against the empty list's of the same run ("vs
//   empty list", 1 where a lap costs the same however long the list is);
// - the lap window's first show, up to its first painting;
// - writing the list to a file once it is chosen: reading the text, looking
//   for characters code page 932 cannot hold, converting and writing it.
#include "Unit1.h"
#include "Unit2.h"
#include "allocation_counter.h"
#include "forms.h"
#include "key_commands.h"
#include "lap_log.h"
#include "stepping_clock.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <map>
#include <optional>

namespace chrovant {
namespace {

bench::SteppingClock steppingClock;

// The program's windows with a lap list of the given length, the lap window
// shown or not.
class LapWindows {
public:
    LapWindows(std::int64_t lines, bool lapWindowShown)
    {
        clockState = ClockState{};
        setClock(steppingClock);
        createForms();
        Form1->show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(Form1);
        std::string list;
        for (std::int64_t lap = 0; lap < lines; ++lap)
            list += lapLine(DecodeTime(static_cast<double>(lap) * 1.234 / 86'400.0)) + "\r\n";
        Form2->appendToLapList(QString::fromStdString(list));
        if (lapWindowShown)
            show(Form2);
        QCoreApplication::processEvents();
    }
    ~LapWindows() { destroyForms(); }
    LapWindows(const LapWindows &) = delete;
    LapWindows &operator=(const LapWindows &) = delete;

    static void show(QWidget *window)
    {
        window->show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window);
        QCoreApplication::processEvents();
    }
};

// Laps per second into the empty list, by whether the lap window is shown:
// the run's reference, measured before the longer lists.
std::map<bool, double> emptyListLapsPerSecond;

void BM_Lap(benchmark::State &state)
{
    const std::int64_t lines = state.range(0);
    const bool shown = state.range(1) != 0;
    const LapWindows windows(lines, shown);
    const long allocationsBefore = bench::allocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Form1->Button1KeyUp(Key::L, false);
        QCoreApplication::processEvents();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double lapsPerSecond = static_cast<double>(state.iterations()) / spent.count();
    if (lines == 0)
        emptyListLapsPerSecond[shown] = lapsPerSecond;
    state.counters["laps/s"] = lapsPerSecond;
    if (emptyListLapsPerSecond.contains(shown))
        state.counters["vs empty list"] = lapsPerSecond / emptyListLapsPerSecond[shown];
    state.counters["allocs/lap"] = benchmark::Counter(static_cast<double>(bench::allocationCount() - allocationsBefore),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Lap)
    ->ArgNames({"lines", "shown"})
    ->Args({0, 0})
    ->Args({10'000, 0})
    ->Args({100'000, 0})
    ->Args({0, 1})
    ->Args({10'000, 1})
    ->Args({100'000, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_FirstShowOfTheLapWindow(benchmark::State &state)
{
    std::optional<LapWindows> windows;
    for (auto _ : state) {
        state.PauseTiming();
        windows.reset();
        windows.emplace(state.range(0), false);
        state.ResumeTiming();
        LapWindows::show(Form2);
    }
}
BENCHMARK(BM_FirstShowOfTheLapWindow)
    ->ArgName("lines")
    ->Arg(0)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_WriteLapList(benchmark::State &state)
{
    const LapWindows windows(state.range(0), false);
    const QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("laps.csv")).toStdString();
    for (auto _ : state)
        writeLapList(Form1->context(), path);
}
BENCHMARK(BM_WriteLapList)->ArgName("lines")->Arg(0)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace chrovant
