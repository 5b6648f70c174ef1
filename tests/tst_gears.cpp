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
    // The loop below indexes this list up to SprocketCount, so it needs at least that many
    // entries.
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

// A row of ten cells, written with a point for the separator.
QStringList row(const char *spaced, char16_t sep)
{
    return QString::fromStdU16String(testsep::localise(spaced, sep)).split(u' ');
}

void fillAll(std::array<Text, SprocketCount> &texts, const char16_t *text)
{
    texts.fill(text);
}

}  // namespace

// Drives CalcGears, which changes the fields in place and takes the ratio by reference. The caller
// holds that ratio from one call to the next, so several tests make two calls or pick a starting
// ratio to show when it is used. Each test builds its own fields, so none depends on another. Qt
// Test pairs a slot with the one of the same name plus _data, so the two must be renamed together.
class TestGears : public QObject {
    Q_OBJECT
private slots:
    void fullTable_data();
    void fullTable();
    void secondCallOnUnchangedFieldsIsTheSame();
    void unreadableChainringUsesHeldRatio_data();
    void unreadableChainringUsesHeldRatio();
    void columnWithoutSprocket();
    void firstCallWithZeroRatio_data();
    void firstCallWithZeroRatio();
    void zeroDevelopment_data();
    void zeroDevelopment();
    void unreadableGivenKeepsResults_data();
    void unreadableGivenKeepsResults();
    void unreadableCircumferenceKeepsDevelopments();
    void modeSwitchWithFailingStepKeepsOtherModesNumber();
    void ratioTooLargeForSinglePrecisionFails();
    void overflowThenFiniteStillFails();
};

void TestGears::fullTable_data()
{
    QTest::addColumn<char16_t>("sep");
    QTest::addColumn<bool>("cadenceGiven");
    QTest::addColumn<QStringList>("development");
    QTest::addColumn<QStringList>("result");

    // Development is chainring / sprocket × circumference in metres: 39 / 21 × 2.155 = 4.002,
    // shown as 4.00.
    const char *dev = "4.00 4.42 4.67 4.94 5.25 5.60 6.00 6.47 7.00 7.64";
    for (char16_t sep : testsep::Separators) {
        // The results follow from the two-decimal development, not from the full product. In
        // column 1, 4.42 × 90 × 60 / 1000 = 23.868 gives 23.87, while the unrounded 4.4234 would
        // give 23.89. The separator therefore matters for reading as well as for writing.
        QTest::addRow("%s: cadence 90", qPrintable(testsep::name(sep)))
            << sep << true << row(dev, sep)
            << row("21.60 23.87 25.22 26.68 28.35 30.24 32.40 34.94 37.80 41.26", sep);
        // The same relation solved for cadence: 30 × 1000 / 60 / 4.00 = 125.00, and column 1 gives
        // 500 / 4.42 = 113.12.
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
    // A copy, because the next call works on the cells of f itself. That call starts from the held
    // 39/11 instead of 0, which makes no difference here: with chainring and sprockets readable,
    // each column works out its own ratio.
    const GearFields first = f;
    CalcGears(f, ratio, u'.');
    QCOMPARE(cells(f.development), cells(first.development));
    QCOMPARE(cells(f.result), cells(first.result));
}

void TestGears::unreadableChainringUsesHeldRatio_data()
{
    QTest::addColumn<QString>("chainring");
    QTest::newRow("empty") << "";
    QTest::newRow("placeholder") << "Combo1";
    // The text counts as a whole: if its leading 3 were read, column 0 would show 3 / 21 × 2.155 =
    // 0.31 instead of 7.64.
    QTest::newRow("digit and letter") << "3x";
}

void TestGears::unreadableChainringUsesHeldRatio()
{
    // Every ratio step fails, so every column uses the ratio of column 9
    // from the call before: 39/11 in single precision on 2155 mm.
    QFETCH(QString, chainring);
    GearFields f = defaultFields(true);
    float ratio = 0;
    CalcGears(f, ratio, u'.');
    // Changed only after the first call, which has to leave 39/11 behind; from a ratio of 0 the
    // developments would be 0.00, as in firstCallWithZeroRatio.
    f.chainring = chainring.toStdU16String();
    CalcGears(f, ratio, u'.');
    QCOMPARE(cells(f.development), row("7.64 7.64 7.64 7.64 7.64 7.64 7.64 7.64 7.64 7.64", u'.'));
    QCOMPARE(cells(f.result), row("41.26 41.26 41.26 41.26 41.26 41.26 41.26 41.26 41.26 41.26", u'.'));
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

void TestGears::firstCallWithZeroRatio_data()
{
    QTest::addColumn<bool>("cadenceGiven");
    QTest::addColumn<QStringList>("result");
    QTest::newRow("cadence given: speeds of 0") << true << row("0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00", u'.');
    QTest::newRow("speed given: division by 0 keeps the cells") << false << row("old old old old old old old old old old", u'.');
}

void TestGears::firstCallWithZeroRatio()
{
    QFETCH(bool, cadenceGiven);
    QFETCH(QStringList, result);
    GearFields f = defaultFields(cadenceGiven);
    f.chainring = u"Combo1";
    // A marker that no calculation produces: a cell still reading "old" was not written, whereas
    // one reading 0.00 was.
    fillAll(f.result, u"old");
    float ratio = 0;
    CalcGears(f, ratio, u'.');
    QCOMPARE(cells(f.development), row("0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00", u'.'));
    QCOMPARE(cells(f.result), result);
    QCOMPARE(ratio, 0.0f);
}

void TestGears::zeroDevelopment_data()
{
    QTest::addColumn<QString>("chainring");
    QTest::addColumn<QString>("sprocket");
    QTest::addColumn<QString>("circumference");
    QTest::addColumn<bool>("cadenceGiven");
    QTest::addColumn<QString>("result");
    // Speed from a development of 0 is 0; cadence for it divides by 0.
    QTest::newRow("chainring 0, cadence given") << "0" << "21" << "2155" << true << "0.00";
    QTest::newRow("chainring 0, speed given") << "0" << "21" << "2155" << false << "old";
    QTest::newRow("product rounds to 0.00, cadence given") << "1" << "36" << "1" << true << "0.00";
    // 1 / 36 × 0.001 is about 0.000028, so the cell reads 0.00 and the cadence step divides by
    // that 0. The unrounded value would have given 18000000.00.
    QTest::newRow("product rounds to 0.00, speed given") << "1" << "36" << "1" << false << "old";
}

void TestGears::zeroDevelopment()
{
    QFETCH(QString, chainring);
    QFETCH(QString, sprocket);
    QFETCH(QString, circumference);
    QFETCH(bool, cadenceGiven);
    QFETCH(QString, result);
    GearFields f = defaultFields(cadenceGiven);
    f.chainring = chainring.toStdU16String();
    f.sprocket.fill(sprocket.toStdU16String());
    f.circumference = circumference.toStdU16String();
    fillAll(f.result, u"old");
    // Not 0, so that a failed ratio step would show up: with chainring 0 the held 1.5 would give
    // 1.5 × 2.155 = 3.23 instead of 0.00. A chainring of 0 is a readable number, and the ratio 0
    // it gives is used.
    float ratio = 1.5f;
    CalcGears(f, ratio, u'.');
    QCOMPARE(f.development[3], Text(u"0.00"));
    QCOMPARE(QString::fromStdU16String(f.result[3]), result);
}

void TestGears::unreadableGivenKeepsResults_data()
{
    QTest::addColumn<bool>("cadenceGiven");
    QTest::newRow("cadence given") << true;
    QTest::newRow("speed given") << false;
}

void TestGears::unreadableGivenKeepsResults()
{
    QFETCH(bool, cadenceGiven);
    GearFields f = defaultFields(cadenceGiven);
    f.given.clear();
    fillAll(f.result, u"old");
    float ratio = 0;
    CalcGears(f, ratio, u'.');
    QCOMPARE(cells(f.development), row("4.00 4.42 4.67 4.94 5.25 5.60 6.00 6.47 7.00 7.64", u'.'));
    QCOMPARE(cells(f.result), row("old old old old old old old old old old", u'.'));
}

void TestGears::unreadableCircumferenceKeepsDevelopments()
{
    // The developments keep their texts; the results are computed from
    // whatever of those texts reads as a number.
    GearFields f = defaultFields(true);
    f.circumference = u"22a";
    fillAll(f.development, u"5.00");
    // Column 2 has no readable development, so its result step fails and "old" stays; the others
    // give 5.00 × 90 × 60 / 1000 = 27.00.
    f.development[2] = u"x";
    fillAll(f.result, u"old");
    float ratio = 0;
    CalcGears(f, ratio, u'.');
    QCOMPARE(cells(f.development), row("5.00 5.00 x 5.00 5.00 5.00 5.00 5.00 5.00 5.00", u'.'));
    QCOMPARE(cells(f.result), row("27.00 27.00 old 27.00 27.00 27.00 27.00 27.00 27.00 27.00", u'.'));
}

void TestGears::modeSwitchWithFailingStepKeepsOtherModesNumber()
{
    GearFields f = defaultFields(true);
    float ratio = 0;
    CalcGears(f, ratio, u'.');
    f.cadenceGiven = false;
    // The step of the new mode fails at its input and leaves the cell alone; a readable 30 here
    // would have written 125.00.
    f.given = u"-";
    CalcGears(f, ratio, u'.');
    QCOMPARE(f.result[0], Text(u"21.60"));  // still the speed of cadence mode
}

void TestGears::ratioTooLargeForSinglePrecisionFails()
{
    // 1e40 is a fine double but overflows single precision: the ratio step
    // fails and the held ratio is used.
    GearFields f = defaultFields(true);
    f.chainring = u"1" + Text(40, u'0');
    f.sprocket.fill(u"1");
    // Starts at 2 so that the fallback is visible: 2 × 2.155 = 4.31. The largest float is about
    // 3.4e38.
    float ratio = 2.0f;
    CalcGears(f, ratio, u'.');
    QCOMPARE(ratio, 2.0f);
    QCOMPARE(f.development[0], Text(u"4.31"));
}

void TestGears::overflowThenFiniteStillFails()
{
    // The overflowed sum makes the quotient a finite 0, but the step has
    // faulted and must not write.
    Step s(u'.');
    // DBL_MAX + DBL_MAX is infinite, and 1 divided by infinity is exactly 0. The quotient alone
    // would not show the overflow, so ok() has to remember it from the earlier operation.
    const double sum = s.add(DBL_MAX, DBL_MAX);
    const double quotient = s.div(1, sum);
    QCOMPARE(quotient, 0.0);
    QVERIFY(!s.ok());

    Step huge(u'.');
    // 1e300 still fits a double; only the product 1e310 passes the limit of about 1.8e308.
    const double product = huge.mul(huge.read(u"1" + Text(300, u'0')), 1e10);
    (void)huge.div(1, product);
    QVERIFY(!huge.ok());

    // The opposite case: 1/3 is inexact, but rounding is no fault.
    Step fine(u'.');
    (void)fine.div(fine.read(u"1"), fine.read(u"3"));
    QVERIFY(fine.ok());
}

QTEST_APPLESS_MAIN(TestGears)
#include "tst_gears.moc"
