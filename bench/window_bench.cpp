// SPDX-License-Identifier: MIT
// Heap allocations and time per tick of the real main window: the tick, the
// repaint of what changed and the flush, on Qt's offscreen platform. The
// reference is an event-loop pass with nothing to draw.
#include "Unit1.h"
#include "allocation_counter.h"
#include "forms.h"
#include "run_control.h"
#include "stepping_clock.h"

#include <benchmark/benchmark.h>

#include <QTest>

namespace chrovant {
namespace {

bench::SteppingClock steppingClock;

void reportAllocations(benchmark::State &state, long before)
{
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

class MainWindow {
public:
    explicit MainWindow(DisplayMode mode)
    {
        clockState = ClockState{};
        clockState.mode = mode;
        clockState.presetMinutes = 60; // a countdown that outlasts the run
        setClock(steppingClock);
        createForms();
        Form1->show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(Form1);
        startCount(Form1->context());
        settle();
    }
    ~MainWindow() { destroyForms(); }
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    static void settle()
    {
        for (int i = 0; i < 20; ++i) {
            Form1->Timer1Timer();
            QCoreApplication::processEvents();
        }
    }
};

// Allocations are counted apart for the tick with its repaint requests and
// for Qt's painting and flushing of what they asked for.
void BM_TickAndRepaint(benchmark::State &state)
{
    MainWindow window(static_cast<DisplayMode>(state.range(0)));
    long inTick = 0;
    long inRepaint = 0;
    for (auto _ : state) {
        const long start = bench::allocationCount();
        Form1->Timer1Timer();
        const long ticked = bench::allocationCount();
        QCoreApplication::processEvents();
        inTick += ticked - start;
        inRepaint += bench::allocationCount() - ticked;
    }
    state.counters["tick allocs/call"] =
        benchmark::Counter(static_cast<double>(inTick), benchmark::Counter::kAvgIterations);
    state.counters["repaint allocs/call"] =
        benchmark::Counter(static_cast<double>(inRepaint), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickAndRepaint)->Arg(ModeCountUp)->Arg(ModeTimer)->ArgName("mode");

void BM_ReferenceIdleEventLoopPass(benchmark::State &state)
{
    MainWindow window(ModeCountUp);
    const long before = bench::allocationCount();
    for (auto _ : state)
        QCoreApplication::processEvents();
    reportAllocations(state, before);
}
BENCHMARK(BM_ReferenceIdleEventLoopPass);

} // namespace
} // namespace chrovant
