// SPDX-License-Identifier: MIT
// Time and heap allocations per call of the clock logic's hot paths: the tick
// in each mode, a key release, a lap and a reading of the system's clock. The reference formats the same three
// fields with snprintf, so figures can be read as ratios within one run.
#include "allocation_counter.h"
#include "clock_context.h"
#include "key_commands.h"
#include "lap_log.h"
#include "readout.h"
#include "stepping_clock.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace chrovant {
namespace {

// Accepts every write as the real windows would, without drawing.
class NullClockView final : public ClockView {
public:
    void setText(Label, std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
    [[nodiscard]] std::string button1Caption() const override { return "Stop"; }
    void setButton1Caption(std::string_view) override {}
    void setEnabled(Button, bool) override {}
    [[nodiscard]] bool button3Enabled() const override { return false; }
    void setButton2Visible(bool) override {}
    void focus(Button) override {}
    void setColour(Colour) override {}
    void setCaption(std::string_view) override {}
    void setTimer1Enabled(bool) override {}
    void setTimer1Interval(int) override {}
    void beep() override {}
    [[nodiscard]] bool askOkCancel(std::string_view, std::string_view) override { return false; }
    void closeMainWindow() override {}
    void appendToLapList(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
    [[nodiscard]] bool lapListEndsAtLineStart() const override { return true; }
    void clearLapList() override {}
    [[nodiscard]] std::string lapListText() const override { return "0 , 0 , 1 , 0\r\n"; }
    [[nodiscard]] std::optional<std::string> runSaveDialog() override { return std::nullopt; }
};

struct Bench {
    explicit Bench(DisplayMode mode)
    {
        state.mode = mode;
        state.startBase = mode == ModeTimer ? clock.Now() + 1.0 : 46'000.4; // a countdown that never ends
    }
    ClockState state;
    NullClockView view;
    bench::SteppingClock clock;
    ClockContext context{state, view, clock};
};

void reportAllocations(benchmark::State &state, long before)
{
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_Tick(benchmark::State &state)
{
    Bench bench(static_cast<DisplayMode>(state.range(0)));
    tick(bench.context); // first tick outside the count
    const long before = bench::allocationCount();
    for (auto _ : state)
        tick(bench.context);
    reportAllocations(state, before);
}
BENCHMARK(BM_Tick)->Arg(ModeCountUp)->Arg(ModeTimer)->Arg(ModeWatch)->ArgName("mode");

void BM_ReferenceSnprintfReadout(benchmark::State &state)
{
    bench::SteppingClock clock;
    char fields[3][8];
    const long before = bench::allocationCount();
    for (auto _ : state) {
        const DecodedTime time = DecodeTime(clock.Now() - 46'000.4);
        std::snprintf(fields[0], sizeof fields[0], "%2u", unsigned{time.minute});
        std::snprintf(fields[1], sizeof fields[1], "%2u", unsigned{time.second});
        std::snprintf(fields[2], sizeof fields[2], "%02u", unsigned{time.millisecond} / 10);
        benchmark::DoNotOptimize(fields);
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_ReferenceSnprintfReadout);

void BM_DispatchKey(benchmark::State &state)
{
    Bench bench(ModeTimer);
    const auto key = static_cast<std::uint16_t>(state.range(0));
    const long before = bench::allocationCount();
    for (auto _ : state)
        dispatchKey(bench.context, key, false);
    reportAllocations(state, before);
}
BENCHMARK(BM_DispatchKey)->Arg(13)->Arg(Key::Up)->ArgName("key");

void BM_RecordLap(benchmark::State &state)
{
    Bench bench(ModeCountUp);
    tick(bench.context);
    const long before = bench::allocationCount();
    for (auto _ : state)
        recordLap(bench.context);
    reportAllocations(state, before);
}
BENCHMARK(BM_RecordLap);

// The watch's reading of the system's local time, which asks the C library
// anew for the time zone, against universal time, which needs no zone.
void BM_SystemClock(benchmark::State &state)
{
    const SystemClock clock;
    const bool local = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(local ? clock.Now() : clock.nowUtc());
}
BENCHMARK(BM_SystemClock)->Arg(1)->Arg(0)->ArgName("local");

} // namespace
} // namespace chrovant

BENCHMARK_MAIN();
