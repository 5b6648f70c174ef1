// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric.h"
#include "separators.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace dorvask;

namespace {
// Checks the decimal parser, the two-decimal formatter and the integer writer. Each slot ending in
// _data fills a table that Qt Test feeds, row by row, to the slot of the same name without the
// suffix, so column names and types have to match the QFETCH calls there. The table rows pass
// through testsep::localise, which lets one table serve every separator. The remaining checks
// compare two implementations with each other instead of with fixed answers: the fast path against
// the digit path and, except on Windows, the C++ library against the C library.
QString q(const std::u16string &s) { return QString::fromStdU16String(s); }
}

// QCOMPARE, QVERIFY and QFAIL return from the slot at the first failure, so a later line may rely
// on what an earlier one checked.
class TestNumeric : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void format_data();
    void format();
    void formatHuge();
    void formatReadsBackAsShown();
    void formatFastPathAgreesWithDigits();
#ifndef Q_OS_WIN
    // These two slots sit under the same condition as their definitions further down; the two
    // guards must change together, or a slot is left without a body.
    void libraryAndCReadAlike();
    void libraryAndCGiveTheSameShortestDigits();
#endif
    void integerText();
};

void TestNumeric::parse_data()
{
    QTest::addColumn<std::u16string>("text");
    QTest::addColumn<char16_t>("sep");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    // Rows hold bare char pointers, some from c_str(), so the strings behind them must stay alive
    // until the loops below have copied the text into the table.
    struct Row { const char *name; const char *text; bool valid; double value; };
    const std::string zeros400(400, '0');
    // This is 1e-401, far below half the smallest denormal (about 4.9e-324), so the nearest double
    // is zero. It still counts as a valid number, unlike overflow.
    static const std::string tiny = "0." + zeros400 + "1";
    static const std::string negTiny = "-" + tiny;
    static const std::string huge = "1" + zeros400;
    static const std::string maxPlus = "17976931348623159" + std::string(292, '0');  // rounds to +inf
    // 17 digits and 292 zeros make 309 digits. 1.7976931348623157e308 is nearest to DBL_MAX, while
    // the same number ending in 9 lies past the midpoint to 2^1024 and so has no finite double.
    static const std::string maxDbl = "17976931348623157" + std::string(292, '0');
    static const std::string long9 = "1" + std::string(60, '0') + ".";
    static const std::string hugeSep = huge + ".";
    const Row rows[] = {
        {"whole number", "39", true, 39},
        {"circumference", "2155", true, 2155},
        {"two decimals", "4.00", true, 4},
        {"fraction", "5.5", true, 5.5},
        {"negative", "-5", true, -5},
        {"negative fraction", "-0.25", true, -0.25},
        {"leading zeros", "007", true, 7},
        {"correctly rounded", "0.1", true, 0.1},
        {"ties to even past 2^53", "9007199254740993", true, 9007199254740992.0},
        {"largest double", maxDbl.c_str(), true, DBL_MAX},
        {"underflow reads as zero", tiny.c_str(), true, 0.0},
        {"negative underflow", negTiny.c_str(), true, -0.0},
        {"empty", "", false, 0},
        {"lone minus", "-", false, 0},
        {"letters", "abc", false, 0},
        {"digits then letter", "12a", false, 0},
        {"other locale's separator", "5,5", false, 0},
        {"two separators", "1.2.3", false, 0},
        {"trailing separator", "5.", true, 5},
        {"negative, trailing separator", "-5.", true, -5},
        {"zero, trailing separator", "0.", true, 0},
        {"long digits, trailing separator", long9.c_str(), true, 1e60},
        {"overflow, trailing separator", hugeSep.c_str(), false, 0},
        {"lone separator", ".", false, 0},
        {"minus and separator", "-.", false, 0},
        {"leading separator", ".5", false, 0},
        {"two trailing separators", "5..", false, 0},
        {"trailing other separator", "5,", false, 0},
        {"plus sign", "+5", false, 0},
        {"double minus", "--5", false, 0},
        {"minus after digits", "5-", false, 0},
        {"leading blank", " 5", false, 0},
        {"trailing blank", "5 ", false, 0},
        {"exponent", "1e5", false, 0},
        {"exponent after a fraction", "1.5e5", false, 0},
        {"letter after a fraction", "5.5a", false, 0},
        {"blank after a fraction", "5.5 ", false, 0},
        {"hex", "0x10", false, 0},
        {"infinity", "inf", false, 0},
        {"nan", "nan", false, 0},
        {"overflow", huge.c_str(), false, 0},
        {"rounds past the largest double", maxPlus.c_str(), false, 0},
    };
    // The separator's name goes into the tag so that the same row under two separators can be told
    // apart in a failure report.
    for (char16_t sep : testsep::Separators) {
        for (const Row &r : rows)
            QTest::addRow("%s: %s", qPrintable(testsep::name(sep)), r.name)
                << testsep::localise(r.text, sep) << sep << r.valid << r.value;
    }
    // Digits from other scripts are not ASCII digits.
    QTest::newRow("arabic-indic digits") << std::u16string(u"\u0661\u0662") << u'.' << false << 0.0;
    QTest::newRow("fullwidth digits") << std::u16string(u"\uFF11\uFF12") << u'.' << false << 0.0;
}

void TestNumeric::parse()
{
    QFETCH(std::u16string, text);
    QFETCH(char16_t, sep);
    QFETCH(bool, valid);
    QFETCH(double, value);

    const auto parsed = ParseNumber(text, sep);
    QCOMPARE(parsed.has_value(), valid);
    // IsNumber must give the same verdict as ParseNumber on every row, valid or not.
    QCOMPARE(IsNumber(text, sep), valid);
    // Reaching this with valid set means the optional holds a value, since the comparison above
    // would have returned otherwise; an empty one must not be dereferenced.
    if (valid) {
        QCOMPARE(*parsed, value);
        // -0.0 compares equal to 0.0, so only the sign bit shows whether "negative underflow" kept
        // its minus.
        QCOMPARE(std::signbit(*parsed), std::signbit(value));
    }
}

void TestNumeric::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<char16_t>("sep");
    QTest::addColumn<QString>("expected");

    struct Row { const char *name; double value; const char *expected; };
    // Rounding is expected to start from the shortest decimal that reads back as the same double.
    // So 9.995 is a tie and carries to 10.00, while 0.1249999 stays below one and gives 0.12. A
    // result that rounds to zero loses its minus: -0.004 gives 0.00.
    const Row rows[] = {
        {"21.6", 21.6, "21.60"},
        {"125", 125, "125.00"},
        {"0.5", 0.5, "0.50"},
        {"zero", 0, "0.00"},
        {"4.0021427", 4.0021427, "4.00"},
        {"7.6404545", 7.6404545, "7.64"},
        // 2.155 × 3 is held just below 6.465; its shortest form is 6.465,
        // and a tie goes away from zero.
        {"development of 39/13 on 2155 mm", (2155.0 / 1000) * 3, "6.47"},
        {"exact tie", 0.125, "0.13"},
        {"negative tie", -0.125, "-0.13"},
        {"below the tie", 0.1249999, "0.12"},
        {"carry into a new digit", 9.995, "10.00"},
        {"carry through nines", 99.999, "100.00"},
        {"smallest that rounds up", 0.005, "0.01"},
        {"rounds down to zero", 0.0049, "0.00"},
        {"negative that rounds to zero", -0.004, "0.00"},
        {"negative zero", -0.0, "0.00"},
        {"tiny", 1e-300, "0.00"},
        {"negative", -10, "-10.00"},
        {"no grouping", 36000, "36000.00"},
        {"no exponent", 1e20, "100000000000000000000.00"},
    };
    for (char16_t sep : testsep::Separators)
        for (const Row &r : rows)
            QTest::addRow("%s: %s", qPrintable(testsep::name(sep)), r.name)
                << r.value << sep << q(testsep::localise(r.expected, sep));
}

void TestNumeric::format()
{
    QFETCH(double, value);
    QFETCH(char16_t, sep);
    QFETCH(QString, expected);
    QCOMPARE(q(FormatTwoDecimals(value, sep)), expected);
}

void TestNumeric::formatHuge()
{
    // The largest double has 309 integer digits, all of which are written.
    const QString text = q(FormatTwoDecimals(-DBL_MAX, u'.'));
    // The 17 shortest digits come first and zeros fill the rest of the integer part. The exact
    // binary value would show other digits there, so the two checks together pin the zero fill.
    QVERIFY(text.startsWith(QStringLiteral("-17976931348623157")));
    QVERIFY(text.endsWith(QStringLiteral("000.00")));
    // One character for the minus, 309 integer digits, and three for ".00".
    QCOMPARE(text.size(), 1 + 309 + 3);
}

void TestNumeric::formatReadsBackAsShown()
{
    // A written value reads back as the two-decimal value shown, under
    // either separator: that is what the gear table computes with.
    for (char16_t sep : testsep::Separators) {
        // The input is not what comes back: 4.0021427 is written as 4.00 and must read as exactly
        // the number that text shows.
        QCOMPARE(*ParseNumber(FormatTwoDecimals(4.0021427, sep), sep), 4.0);
        QCOMPARE(*ParseNumber(FormatTwoDecimals(21.6, sep), sep), 21.6);
        QCOMPARE(*ParseNumber(FormatTwoDecimals(-0.004, sep), sep), 0.0);
    }
}

void TestNumeric::formatFastPathAgreesWithDigits()
{
    // Every thousandth up to 1000, each with its neighbours a few ulps
    // away: the ties and near-ties where a shortcut would go wrong.
    for (int k = -1000000; k <= 1000000; k += 7) {
        // k moves in steps of 7, which shares no factor with 1000, so the samples still run
        // through every ending from 000 to 999, including those in 5 that make ties.
        double v = k / 1000.0;
        for (int step = 0; step < 3; ++step)
            v = std::nextafter(v, -HUGE_VAL);
        // After three steps down, seven values are tried: three below the thousandth, the
        // thousandth itself, and three above.
        for (int step = 0; step < 7; ++step, v = std::nextafter(v, HUGE_VAL)) {
            // On failure the value is printed with 17 significant digits, enough to identify any
            // double uniquely.
            if (FormatTwoDecimals(v, u'.') != detail::FormatTwoDecimalsByDigits(v, u'.'))
                QFAIL(qPrintable(QStringLiteral("differs at %1").arg(v, 0, 'g', 17)));
        }
    }
    // Larger magnitudes, where doubles lie further apart. 4503599627370495.5 is 2^52 - 0.5, the
    // largest double that still has a fraction.
    for (double v : {1e11 + 0.005, 999999999999.995, 1e12, 4503599627370495.5, 123456.785})
        QCOMPARE(q(FormatTwoDecimals(v, u'.')), q(detail::FormatTwoDecimalsByDigits(v, u'.')));
}

// The core reads and writes through the C++ library's <charconv> where the
// library has it, and through the C library where it has not (the page's
// WebAssembly, with musl's C library): on Linux both are there, and must
// agree exactly. (Windows' C library is not held to it: its printf and
// strtod between them read a 16-digit form back as a double whose shortest
// form has 17, so one of them is not exact; the program on Windows takes
// <charconv>'s way.)
#ifndef Q_OS_WIN
void TestNumeric::libraryAndCReadAlike()
{
    // Several entries straddle a limit. 1e308 fits and 1e309 overflows; 2e-324 is under half the
    // smallest denormal and rounds to zero, while 3e-324 rounds up to it; the long number ending
    // in 8 before its zeros still rounds to DBL_MAX, the one ending in 9 does not.
    std::vector<std::string> texts = {"0", "-0", "39", "0.1", "5.5", "-0.25", "007", "9007199254740993",
                                      "2.2250738585072011", "1" + std::string(308, '0'), "1" + std::string(309, '0'),
                                      "17976931348623158" + std::string(292, '0'), "17976931348623159" + std::string(292, '0'),
                                      "0." + std::string(323, '0') + "2", "0." + std::string(323, '0') + "3",
                                      "0." + std::string(320, '0') + "1", "-0." + std::string(400, '0') + "1",
                                      "0.000000000000000000000000000000000000000000000000000001",
                                      // Halfway between two doubles, and just either side.
                                      "9007199254740993.0000000000000000001", "9007199254740992.9999999999999999999",
                                      "1.00000000000000011102230246251565404236316680908203125",
                                      "1.00000000000000011102230246251565404236316680908203124"};
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937_64 random(2155);
    for (int i = 0; i < 20000; ++i) {
        std::string t = random() % 4 == 0 ? "-" : "";
        // Between 1 and 25 digits, leading zeros included, so many texts carry more digits than a
        // double can hold and need real rounding.
        const int whole = 1 + static_cast<int>(random() % 25);
        for (int d = 0; d < whole; ++d)
            t += static_cast<char>('0' + random() % 10);
        if (random() % 2) {
            t += '.';
            // At least one digit follows the point, so none of the random texts ends in a
            // separator.
            const int fraction = 1 + static_cast<int>(random() % 30);
            for (int d = 0; d < fraction; ++d)
                t += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(t);
    }
    for (const std::string &t : texts) {
        const double byLibrary = detail::ReadDecimalByLibrary(t.data(), t.size());
        const double byC = detail::ReadDecimalByC(t.data(), t.size());
        // Comparing bytes is stricter than ==: it tells -0.0 from 0.0, which matters for "-0" and
        // the negative underflow above.
        if (std::memcmp(&byLibrary, &byC, sizeof(double)) != 0)
            QFAIL(qPrintable(QStringLiteral("%1: %2 by the library, %3 by the C library")
                                 .arg(QString::fromStdString(t.substr(0, 60))).arg(byLibrary, 0, 'g', 17).arg(byC, 0, 'g', 17)));
    }
}

void TestNumeric::libraryAndCGiveTheSameShortestDigits()
{
    std::vector<double> values = {0.0, 1.0, 0.125, 6.465, (2155.0 / 1000) * 3, 1e23, 5e-324, DBL_MIN, DBL_MAX,
                                  9007199254740993.0, 0.3};
    // Every power of two: where a double's neighbours lie unevenly around it.
    for (int e = -1074; e <= 1023; ++e)
        values.push_back(std::ldexp(1.0, e));
    // Thousandths and their near neighbours: the ties of the two decimals.
    for (int k = 1; k <= 10000000; k += 997) {
        // The loop yields 10031 thousandths, each with the two doubles just above it, so 30093
        // values.
        double v = k / 1000.0;
        for (int step = 0; step < 3; ++step, v = std::nextafter(v, HUGE_VAL))
            values.push_back(v);
    }
    // Doubles from every part of the range.
    std::mt19937_64 random(2155);
    // The lists above supply 32202 values, so this adds 7798 random ones. Raising the counts above
    // past 40000 would leave none.
    while (values.size() < 40000) {
        // The mask clears the sign bit, so only non-negative values are drawn. Random bits also
        // make the exponent random, which spreads the values over tiny and huge magnitudes alike.
        const std::uint64_t bits = random() & 0x7FFFFFFFFFFFFFFFu;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        // A pattern whose exponent bits are all ones is an infinity or a NaN, which has no digits
        // to compare; another is drawn in its place.
        if (std::isfinite(v))
            values.push_back(v);
    }
    for (double v : values) {
        const detail::ShortestDigits a = detail::ShortestByLibrary(v);
        const detail::ShortestDigits b = detail::ShortestByC(v);
        // Only the first count characters of the digits take part, together with the exponent, so
        // whatever lies behind them in the buffer cannot cause a difference.
        const auto text = [](const detail::ShortestDigits &d) {
            return QStringLiteral("%1e%2").arg(QLatin1String(d.digits.data(), d.count)).arg(d.exponent);
        };
        if (text(a) != text(b))
            QFAIL(qPrintable(QStringLiteral("%1: %2 by the library, %3 by the C library")
                                 .arg(v, 0, 'g', 17).arg(text(a), text(b))));
    }
}

#endif

void TestNumeric::integerText()
{
    QCOMPARE(q(IntegerText(11)), QStringLiteral("11"));
    QCOMPARE(q(IntegerText(2155)), QStringLiteral("2155"));
    // Zero must still give one digit, which a loop that stops once the value reaches zero would
    // miss.
    QCOMPARE(q(IntegerText(0)), QStringLiteral("0"));
    QCOMPARE(q(IntegerText(-1)), QStringLiteral("-1"));
    QCOMPARE(q(IntegerText(-32768)), QStringLiteral("-32768"));
    QCOMPARE(q(IntegerText(32767)), QStringLiteral("32767"));
}

// Creates a main() without an application object, which is enough here because nothing needs an
// event loop or a window.
QTEST_APPLESS_MAIN(TestNumeric)
#include "tst_numeric.moc"
