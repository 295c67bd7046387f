// SPDX-License-Identifier: MIT
// main() of the benchmarks that drive the real windows: the program's own
// application object, on Qt's offscreen platform.
#include "app/application.h"

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    chrovant::app::Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
