// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The numeric core: one whole gear table, one average speed, the typed
// filter's rule and each conversion.

#include "average.h"
#include "gears.h"
#include "numeric.h"
#include "typed_filter.h"

#include <benchmark/benchmark.h>

using namespace dorvask;

namespace {

GearFields defaultTable()
{
    GearFields f;
    f.chainring = u"39";
    f.given = u"90";
    f.circumference = u"2155";
    const char16_t *teeth[] = {u"21", u"19", u"18", u"17", u"16", u"15", u"14", u"13", u"12", u"11"};
    for (int j = 0; j < SprocketCount; ++j)
        f.sprocket[j] = teeth[j];
    return f;
}

void BM_CalcGears(benchmark::State &state)
{
    GearFields f = defaultTable();
    f.cadenceGiven = state.range(0) != 0;
    float ratio = 0;
    for (auto _ : state) {
        CalcGears(f, ratio, u',');
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_CalcGears)->Arg(1)->Arg(0)->ArgName("cadenceGiven");

void BM_CalcAverage(benchmark::State &state)
{
    // 42 km in 1:30:00, and a just-opened window whose time fields all
    // become "0".
    const bool corrects = state.range(0) != 0;
    for (auto _ : state) {
        AverageFields f;
        f.distance = u"42";
        if (!corrects) {
            f.hours = u"1";
            f.minutes = u"30";
            f.seconds = u"0";
        }
        CalcAverage(f, u',');
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_CalcAverage)->Arg(0)->Arg(1)->ArgName("correctsTime");

void BM_IsAcceptable(benchmark::State &state)
{
    const Text text = u"12,";
    for (auto _ : state)
        benchmark::DoNotOptimize(IsAcceptable(text, 3, u','));
}
BENCHMARK(BM_IsAcceptable);

void BM_EatBack(benchmark::State &state)
{
    // A digit past the limit, and the longest paste a field takes.
    const Text text = state.range(0) ? Text(32767, u'x') : Text(u"1405");
    const int caret = static_cast<int>(text.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(EatBack(text, caret, 0, 0, 3, u','));
}
BENCHMARK(BM_EatBack)->Arg(0)->Arg(1)->ArgName("fullPaste");

void BM_ParseNumber(benchmark::State &state)
{
    const Text text = u"4,00";
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseNumber(text, u','));
}
BENCHMARK(BM_ParseNumber);

void BM_IsNumberRejects(benchmark::State &state)
{
    const Text text = u"39x";
    for (auto _ : state)
        benchmark::DoNotOptimize(IsNumber(text, u','));
}
BENCHMARK(BM_IsNumberRejects);

void BM_FormatTwoDecimals(benchmark::State &state)
{
    // A speed of the default table, and the near-tie of its 13-tooth column.
    double value = state.range(0) ? (2155.0 / 1000) * 3 : 21.6;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(FormatTwoDecimals(value, u','));
    }
}
BENCHMARK(BM_FormatTwoDecimals)->Arg(0)->Arg(1)->ArgName("nearTie");

void BM_IntegerText(benchmark::State &state)
{
    std::int16_t value = 2155;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(IntegerText(value));
    }
}
BENCHMARK(BM_IntegerText);

}  // namespace
