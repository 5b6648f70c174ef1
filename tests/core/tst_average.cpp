// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The average speed on a record of field texts, under every separator.

#include "average.h"
#include "separators.h"

#include <QTest>

using namespace dorvask;

class TestAverage : public QObject {
    Q_OBJECT
private slots:
    void average_data();
    void average();
};

void TestAverage::average_data()
{
    QTest::addColumn<char16_t>("sep");
    QTest::addColumn<AverageFields>("in");
    QTest::addColumn<AverageFields>("out");

    // Distance, hours, minutes, seconds and the speed shown before; then
    // what the five fields hold afterwards. "." is the locale's separator.
    struct Row {
        const char *name;
        const char *in[5];
        const char *out[5];
    };
    const std::string huge = "179" + std::string(306, '0');  // hours that overflow the sum with 1e308 minutes
    const std::string e308 = "1" + std::string(308, '0');
    const std::string farAway = "17" + std::string(307, '0');
    const Row rows[] = {
        {"42 km in 1:30:00", {"42", "1", "30", "0", ""}, {"42", "1", "30", "0", "28.00"}},
        {"100 km in 3:20:00", {"100", "3", "20", "0", ""}, {"100", "3", "20", "0", "30.00"}},
        {"1 km in 7 s", {"1", "0", "0", "7", ""}, {"1", "0", "0", "7", "514.29"}},
        {"10 km in 1 s", {"10", "0", "0", "1", ""}, {"10", "0", "0", "1", "36000.00"}},
        {"no distance", {"0", "2", "0", "0", "old"}, {"0", "2", "0", "0", "0.00"}},
        {"90 minutes are 1.5 h", {"10", "0", "90", "0", ""}, {"10", "0", "90", "0", "6.67"}},
        {"2 h less 60 minutes", {"10", "2", "-60", "0", ""}, {"10", "2", "-60", "0", "10.00"}},
        {"negative hours", {"10", "-1", "0", "0", ""}, {"10", "-1", "0", "0", "-10.00"}},
        {"decimals", {"21.1", "0.5", "0", "0", ""}, {"21.1", "0.5", "0", "0", "42.20"}},
        {"hours typed up to the separator", {"42", "1.", "30", "0", ""}, {"42", "1.", "30", "0", "28.00"}},
        {"huge distance over a huge time", {farAway.c_str(), "2", e308.c_str(), "0", ""},
         {farAway.c_str(), "2", e308.c_str(), "0", "102.00"}},
        // Time fields that are no number become 0, the digits too.
        {"just opened, distance typed", {"5", "", "", "", ""}, {"5", "0", "0", "0", ""}},
        {"letter behind 12", {"42", "12a", "30", "0", "old"}, {"42", "0", "30", "0", "84.00"}},
        {"other separator", {"42", "1,5", "0", "0", "old"}, {"42", "0", "0", "0", "old"}},
        {"lone separator", {"42", ".", "0", "0", "old"}, {"42", "0", "0", "0", "old"}},
        // A step that fails keeps the speed shown.
        {"distance cleared", {"", "1", "30", "0", "28.00"}, {"", "1", "30", "0", "28.00"}},
        {"distance of letters", {"abc", "1", "30", "0", "28.00"}, {"abc", "1", "30", "0", "28.00"}},
        {"total time of zero", {"42", "1", "-60", "0", "28.00"}, {"42", "1", "-60", "0", "28.00"}},
        {"zero over zero", {"0", "0", "0", "0", "28.00"}, {"0", "0", "0", "0", "28.00"}},
        // 1.7e308 km in half an hour is beyond the double range.
        {"overflowing speed", {farAway.c_str(), "0.5", "0", "0", "28.00"}, {farAway.c_str(), "0.5", "0", "0", "28.00"}},
        // 1e308 minutes plus 1.79e308 hours overflow; the quotient would be
        // a finite 0.00, but the step has failed.
        {"overflowing time", {farAway.c_str(), huge.c_str(), e308.c_str(), "0", "102.00"},
         {farAway.c_str(), huge.c_str(), e308.c_str(), "0", "102.00"}},
    };
    const auto record = [](const char *const texts[5], char16_t sep) {
        AverageFields f;
        f.distance = testsep::localise(texts[0], sep);
        f.hours = testsep::localise(texts[1], sep);
        f.minutes = testsep::localise(texts[2], sep);
        f.seconds = testsep::localise(texts[3], sep);
        f.speed = testsep::localise(texts[4], sep);
        return f;
    };
    for (char16_t sep : testsep::Separators)
        for (const Row &r : rows)
            QTest::addRow("%s: %s", qPrintable(testsep::name(sep)), r.name)
                << sep << record(r.in, sep) << record(r.out, sep);
}

void TestAverage::average()
{
    QFETCH(char16_t, sep);
    QFETCH(AverageFields, in);
    QFETCH(AverageFields, out);

    const auto q = [](const Text &t) { return QString::fromStdU16String(t); };
    CalcAverage(in, sep);
    QCOMPARE(q(in.distance), q(out.distance));
    QCOMPARE(q(in.hours), q(out.hours));
    QCOMPARE(q(in.minutes), q(out.minutes));
    QCOMPARE(q(in.seconds), q(out.seconds));
    QCOMPARE(q(in.speed), q(out.speed));
}

QTEST_APPLESS_MAIN(TestAverage)
#include "tst_average.moc"
