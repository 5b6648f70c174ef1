// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gears.h"
#include "separators.h"
#include "step.h"

#include <QStringList>
#include <QTest>

#include <cfloat>

using namespace dorvask;

namespace {

// The default table: chainring 39, 2155 mm, sprockets 21 down to 11.
GearFields defaultFields(bool cadenceGiven)
{
    GearFields f;
    f.chainring = u"39";
    f.circumference = u"2155";
    f.cadenceGiven = cadenceGiven;
    f.given = cadenceGiven ? u"90" : u"30";
    const char16_t *teeth[] = {u"21", u"19", u"18", u"17", u"16", u"15", u"14", u"13", u"12", u"11"};
    for (int j = 0; j < SprocketCount; ++j)
        f.sprocket[j] = teeth[j];
    return f;
}

QStringList cells(const std::array<Text, SprocketCount> &texts)
{
    QStringList out;
    for (const Text &t : texts)
        out << QString::fromStdU16String(t);
    return out;
}

QStringList row(const char *spaced, char16_t sep) { return testsep::row(spaced, sep); }

// A field of a table row: "_" is the empty text.
Text field(const QString &table, char16_t sep)
{
    return table == u"_" ? Text() : testsep::localised(table, sep).toStdU16String();
}

// Ten fields from a row of ten, or ten alike from a single word.
std::array<Text, SprocketCount> fields(const QString &spaced, char16_t sep)
{
    const QStringList words = spaced.split(u' ');
    std::array<Text, SprocketCount> out;
    for (int j = 0; j < SprocketCount; ++j)
        out[j] = field(words.size() == 1 ? words[0] : words.value(j), sep);
    return out;
}

// The input fields of one call, from the texts of a table row.
GearFields inputs(const QString &chainring, const QString &sprockets, const QString &circumference,
                  const QString &given, bool cadenceGiven, char16_t sep)
{
    GearFields f;
    f.chainring = field(chainring, sep);
    f.sprocket = fields(sprockets, sep);
    f.circumference = field(circumference, sep);
    f.given = field(given, sep);
    f.cadenceGiven = cadenceGiven;
    return f;
}

}  // namespace

class TestGears : public QObject {
    Q_OBJECT
private slots:
    void fullTable_data();
    void fullTable();
    void secondCallOnUnchangedFieldsIsTheSame();
    void resultsNearRoundingBoundaries_data();
    void resultsNearRoundingBoundaries();
    void resultsAreExactToTheLastDigit_data();
    void resultsAreExactToTheLastDigit();
    void columnWithoutSprocket();
    void failingStepKeepsItsTarget_data();
    void failingStepKeepsItsTarget();
    void overflowThenFiniteStillFails();
};

void TestGears::fullTable_data()
{
    QTest::addColumn<char16_t>("sep");
    QTest::addColumn<bool>("cadenceGiven");
    QTest::addColumn<QStringList>("development");
    QTest::addColumn<QStringList>("result");

    const char *dev = "4.00 4.42 4.67 4.94 5.25 5.60 6.00 6.47 7.00 7.64";
    for (char16_t sep : testsep::Separators) {
        QTest::addRow("%s: cadence 90", qPrintable(testsep::name(sep)))
            << sep << true << row(dev, sep)
            << row("21.60 23.87 25.22 26.68 28.35 30.24 32.40 34.94 37.80 41.26", sep);
        QTest::addRow("%s: speed 30", qPrintable(testsep::name(sep)))
            << sep << false << row(dev, sep)
            << row("125.00 113.12 107.07 101.21 95.24 89.29 83.33 77.28 71.43 65.45", sep);
    }
}

void TestGears::fullTable()
{
    QFETCH(char16_t, sep);
    QFETCH(bool, cadenceGiven);
    QFETCH(QStringList, development);
    QFETCH(QStringList, result);

    GearFields f = defaultFields(cadenceGiven);
    float ratio = 0;
    CalcGears(f, ratio, sep);
    QCOMPARE(cells(f.development), development);
    QCOMPARE(cells(f.result), result);
    QCOMPARE(ratio, 39.0f / 11.0f);  // the last column's ratio is kept
}

void TestGears::secondCallOnUnchangedFieldsIsTheSame()
{
    GearFields f = defaultFields(true);
    float ratio = 0;
    CalcGears(f, ratio, u'.');
    const GearFields first = f;
    CalcGears(f, ratio, u'.');
    QCOMPARE(cells(f.development), cells(first.development));
    QCOMPARE(cells(f.result), cells(first.result));
}

void TestGears::resultsNearRoundingBoundaries_data()
{
    // Results whose exact value lies a hair (2e-8 of it) from a rounding
    // boundary, the closest that the search of resultsAreExactToTheLastDigit
    // meets at speeds a rider reaches: a constant or an operation done in
    // single precision tips them over.
    QTest::addColumn<QString>("chainring");
    QTest::addColumn<QString>("sprocket");
    QTest::addColumn<QString>("circumference");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("cadenceGiven");
    QTest::addColumn<QString>("development");
    QTest::addColumn<QString>("result");
    QTest::newRow("48/14 on 2155 mm at 50 km/h: 112.764998...") << "48" << "14" << "2155" << "50" << false << "7.39" << "112.76";
    QTest::newRow("32/11 on 2155 mm at 38.6 km/h: 102.5999...") << "32" << "11" << "2155" << "38.6" << false << "6.27" << "102.60";
    QTest::newRow("40/13 on 2155 mm at 57.5 km/h: just below a boundary") << "40" << "13" << "2155" << "57.5" << false << "6.63" << "144.54";
    QTest::newRow("56/20 on 2155 mm at 52.3 km/h: just above a boundary") << "56" << "20" << "2155" << "52.3" << false << "6.03" << "144.56";
    // With a cadence given, the exact results that lie nearest to a boundary
    // lie on it: 65 × 2.05 × 0.06 is 7.995, and so is the shortest form of
    // the double computed in CalcGears' order, a tie that goes away from
    // zero. (Not every tie comes out so: for 25 rev/min on 2.05 m the double
    // is 3.0749999999999997, which shows as 3.07.)
    QTest::newRow("22/16 on 1491 mm at 65 rev/min: the tie 7.995") << "22" << "16" << "1491" << "65" << true << "2.05" << "8.00";
    QTest::newRow("22/12 on 1491 mm at 75 rev/min: the tie 12.285") << "22" << "12" << "1491" << "75" << true << "2.73" << "12.29";
}

void TestGears::resultsNearRoundingBoundaries()
{
    QFETCH(QString, chainring);
    QFETCH(QString, sprocket);
    QFETCH(QString, circumference);
    QFETCH(QString, given);
    QFETCH(bool, cadenceGiven);
    QFETCH(QString, development);
    QFETCH(QString, result);

    for (char16_t sep : testsep::Separators) {
        GearFields f = inputs(chainring, sprocket, circumference, given, cadenceGiven, sep);
        float ratio = 0;
        CalcGears(f, ratio, sep);
        QCOMPARE(QString::fromStdU16String(f.development[0]), testsep::localised(development, sep));
        QCOMPARE(QString::fromStdU16String(f.result[0]), testsep::localised(result, sep));
    }
}

void TestGears::resultsAreExactToTheLastDigit_data()
{
    QTest::addColumn<bool>("cadenceGiven");
    QTest::newRow("cadence given") << true;
    QTest::newRow("speed given") << false;
}

void TestGears::resultsAreExactToTheLastDigit()
{
    // Every chainring of the list, every sprocket, every wheel size, and the
    // given values 1 to 999 and 0.1 to 99.9: each result against the same
    // quotient worked out exactly, in integers, from the development shown
    // and the given text, rounded half away from zero. A result that lies
    // exactly on a tie is left to the tie rule.
    QFETCH(bool, cadenceGiven);
    const int chainrings[] = {22, 24, 28, 32, 34, 38, 39, 40, 42, 44, 46, 48, 53, 55, 56};
    const int wheels[] = {1491, 1900, 2050, 2155};
    QList<std::pair<long long, Text>> givens;  // tenths, text
    for (int g = 1; g <= 999; ++g) {
        givens.append({g * 10LL, QString::number(g).toStdU16String()});
        givens.append({g, QStringLiteral("%1.%2").arg(g / 10).arg(g % 10).toStdU16String()});
    }
    // A cell "d.dd" as a whole number of hundredths, -1 for any other text.
    // Read in place: each row below reads 7 million cells, and a QString
    // for each made the test's own reading most of its time.
    const auto hundredths = [](const Text &t) {
        const std::size_t n = t.size();
        if (n < 4 || t[n - 3] != u'.')
            return -1LL;
        long long value = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (i == n - 3)
                continue;
            if (t[i] < u'0' || t[i] > u'9')
                return -1LL;
            value = value * 10 + (t[i] - u'0');
        }
        return value;
    };
    long long compared = 0;
    for (int chainring : chainrings) {
        for (int wheel : wheels) {
            GearFields f;
            f.chainring = QString::number(chainring).toStdU16String();
            f.circumference = QString::number(wheel).toStdU16String();
            f.cadenceGiven = cadenceGiven;
            for (int first = 11; first <= 36; first += SprocketCount) {
                for (int j = 0; j < SprocketCount; ++j)
                    f.sprocket[j] = QString::number(std::min(first + j, 36)).toStdU16String();
                for (const auto &[tenths, text] : givens) {
                    f.given = text;
                    float ratio = 0;
                    CalcGears(f, ratio, u'.');
                    for (int j = 0; j < SprocketCount; ++j) {
                        const long long d = hundredths(f.development[j]);
                        // The result in hundredths is n / m exactly.
                        const long long n = cadenceGiven ? tenths * d * 36 * 100 : tenths * 600000;
                        const long long m = cadenceGiven ? 600000 : 36 * d;
                        if (m == 0 || (2 * n) % (2 * m) == m)
                            continue;
                        const long long exact = (2 * n + m) / (2 * m);
                        const long long shown = hundredths(f.result[j]);
                        if (shown != exact)
                            QFAIL(qPrintable(QStringLiteral("%1/%2 on %3 mm, given %4: shows %5, exactly %6.%7")
                                                 .arg(chainring).arg(QString::fromStdU16String(f.sprocket[j]))
                                                 .arg(wheel).arg(QString::fromStdU16String(text))
                                                 .arg(QString::fromStdU16String(f.result[j]))
                                                 .arg(exact / 100).arg(exact % 100, 2, 10, QChar(u'0'))));
                        ++compared;
                    }
                }
            }
        }
    }
    QVERIFY(compared > 3000000);
}

void TestGears::columnWithoutSprocket()
{
    // Column 0 has no sprocket yet and nothing was computed before: it
    // shows the held ratio 0. Column 4 has none either and takes the ratio
    // of column 3, to its left.
    GearFields f = defaultFields(true);
    f.sprocket[0].clear();
    f.sprocket[4].clear();
    float ratio = 0;
    CalcGears(f, ratio, u'.');
    QCOMPARE(cells(f.development), row("0.00 4.42 4.67 4.94 4.94 5.60 6.00 6.47 7.00 7.64", u'.'));
    QCOMPARE(cells(f.result), row("0.00 23.87 25.22 26.68 26.68 30.24 32.40 34.94 37.80 41.26", u'.'));

    // A second call on the same fields differs: column 0 now starts from
    // the ratio that column 9 left behind.
    CalcGears(f, ratio, u'.');
    QCOMPARE(f.development[0], Text(u"7.64"));
    QCOMPARE(f.result[0], Text(u"41.26"));
}

void TestGears::failingStepKeepsItsTarget_data()
{
    // The fields of one call, the cells and held ratio before it, and what
    // they are afterwards. A row of cells is written with a point for the
    // separator; a single word stands for ten alike, "_" for an empty text.
    QTest::addColumn<QString>("chainring");
    QTest::addColumn<QString>("sprockets");
    QTest::addColumn<QString>("circumference");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("cadenceGiven");
    QTest::addColumn<float>("ratioBefore");
    QTest::addColumn<QString>("developmentBefore");
    QTest::addColumn<QString>("resultBefore");
    QTest::addColumn<QString>("developmentAfter");
    QTest::addColumn<QString>("resultAfter");
    QTest::addColumn<float>("ratioAfter");

    const char *teeth = "21 19 18 17 16 15 14 13 12 11";
    const float held = 39.0f / 11.0f;  // what column 9 of the default table leaves behind
    // Every ratio step fails: every column uses the ratio held from before.
    for (const char *chainring : {"_", "Combo1", "3x"})
        QTest::addRow("unreadable chainring %s: the held ratio everywhere", chainring)
            << chainring << teeth << "2155" << "90" << true << held << "old" << "old" << "7.64" << "41.26" << held;
    // The first call of a window, before any ratio was computed.
    QTest::newRow("no ratio yet, cadence given: speeds of 0")
        << "Combo1" << teeth << "2155" << "90" << true << 0.0f << "old" << "old" << "0.00" << "0.00" << 0.0f;
    QTest::newRow("no ratio yet, speed given: the division by 0 keeps the results")
        << "Combo1" << teeth << "2155" << "30" << false << 0.0f << "old" << "old" << "0.00" << "old" << 0.0f;
    // A development of 0.00: speed 0, and a cadence for it divides by 0.
    QTest::newRow("chainring 0, cadence given")
        << "0" << teeth << "2155" << "90" << true << 1.5f << "old" << "old" << "0.00" << "0.00" << 0.0f;
    QTest::newRow("chainring 0, speed given")
        << "0" << teeth << "2155" << "30" << false << 1.5f << "old" << "old" << "0.00" << "old" << 0.0f;
    QTest::newRow("development rounds to 0.00, cadence given")
        << "1" << "36" << "1" << "90" << true << 1.5f << "old" << "old" << "0.00" << "0.00" << 1.0f / 36.0f;
    QTest::newRow("development rounds to 0.00, speed given")
        << "1" << "36" << "1" << "30" << false << 1.5f << "old" << "old" << "0.00" << "old" << 1.0f / 36.0f;
    // An unreadable given value: the developments are still written.
    for (const bool cadence : {true, false})
        QTest::addRow("unreadable given value, %s given", cadence ? "cadence" : "speed")
            << "39" << teeth << "2155" << "_" << cadence << 0.0f << "old" << "old"
            << "4.00 4.42 4.67 4.94 5.25 5.60 6.00 6.47 7.00 7.64" << "old" << held;
    // After a switch of mode the result keeps the other mode's number.
    QTest::newRow("speed given but unreadable: the speeds stay")
        << "39" << teeth << "2155" << "-" << false << held << "4.00" << "21.60 23.87 25.22 26.68 28.35 30.24 32.40 34.94 37.80 41.26"
        << "4.00 4.42 4.67 4.94 5.25 5.60 6.00 6.47 7.00 7.64"
        << "21.60 23.87 25.22 26.68 28.35 30.24 32.40 34.94 37.80 41.26" << held;
    // An unreadable circumference: the developments keep their texts, and
    // the results are computed from whatever of those reads as a number.
    QTest::newRow("unreadable circumference")
        << "39" << teeth << "22a" << "90" << true << 0.0f << "5.00 5.00 x 5.00 5.00 5.00 5.00 5.00 5.00 5.00" << "old"
        << "5.00 5.00 x 5.00 5.00 5.00 5.00 5.00 5.00 5.00"
        << "27.00 27.00 old 27.00 27.00 27.00 27.00 27.00 27.00 27.00" << held;
    // 1e40 is a fine double but overflows single precision.
    QTest::newRow("ratio too large for single precision")
        << ("1" + QString(40, u'0')) << "1" << "2155" << "90" << true << 2.0f << "old" << "old" << "4.31" << "23.27" << 2.0f;
}

void TestGears::failingStepKeepsItsTarget()
{
    QFETCH(QString, chainring);
    QFETCH(QString, sprockets);
    QFETCH(QString, circumference);
    QFETCH(QString, given);
    QFETCH(bool, cadenceGiven);
    QFETCH(float, ratioBefore);
    QFETCH(QString, developmentBefore);
    QFETCH(QString, resultBefore);
    QFETCH(QString, developmentAfter);
    QFETCH(QString, resultAfter);
    QFETCH(float, ratioAfter);

    for (char16_t sep : testsep::Separators) {
        GearFields f = inputs(chainring, sprockets, circumference, given, cadenceGiven, sep);
        f.development = fields(developmentBefore, sep);
        f.result = fields(resultBefore, sep);
        float ratio = ratioBefore;
        CalcGears(f, ratio, sep);
        QCOMPARE(cells(f.development), cells(fields(developmentAfter, sep)));
        QCOMPARE(cells(f.result), cells(fields(resultAfter, sep)));
        QCOMPARE(ratio, ratioAfter);
    }
}

void TestGears::overflowThenFiniteStillFails()
{
    // The overflowed sum makes the quotient a finite 0, but the step has
    // faulted and must not write.
    Step s(u'.');
    const double sum = s.add(DBL_MAX, DBL_MAX);
    const double quotient = s.div(1, sum);
    QCOMPARE(quotient, 0.0);
    QVERIFY(!s.ok());

    Step huge(u'.');
    const double product = huge.mul(huge.read(u"1" + Text(300, u'0')), 1e10);
    (void)huge.div(1, product);
    QVERIFY(!huge.ok());

    Step fine(u'.');
    (void)fine.div(fine.read(u"1"), fine.read(u"3"));
    QVERIFY(fine.ok());
}

QTEST_APPLESS_MAIN(TestGears)
#include "tst_gears.moc"
