// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The numeric core: one whole gear table and each conversion.

#include "gears.h"
#include "numeric.h"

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
