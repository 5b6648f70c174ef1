// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The eat-back rule on its own: the one-pass answer must land exactly
// where the literal one-Backspace-at-a-time cascade lands.

#include "separators.h"
#include "typed_filter.h"

#include <QRandomGenerator>
#include <QTest>

using namespace dorvask;

namespace {

// Works out what is left of a field's text after unacceptable input has been eaten back, in two
// ways that must agree. literalCascade deletes step by step and vets the text after each step;
// onePass asks EatBack for one range and cuts it out. Both return an Outcome, so text, caret and
// verdict can be compared side by side. Tables pin known answers for onePass, random texts set it
// against the cascade, and very long pastes check it against known results. KeystrokeText is
// tested separately at the end.
struct Outcome {
    Text text;
    int caret;
    bool acceptable;
};

// A character beyond U+FFFF takes two UTF-16 units, a high one followed by a low one: U+1F6B2 is
// D83D DEB2. Carets, selections and deletions must not split such a pair.
bool isLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// The cascade as a person would see it: vet, Backspace, vet again...
Outcome literalCascade(Text text, int caret, int selStart, int selLength, int maxLength, char16_t sep)
{
    // The loop ends because each turn either returns or deletes something: the selection at most
    // once, then text left of the caret until the caret reaches 0.
    for (;;) {
        // Vetting comes before any deletion, so text that is acceptable from the start comes back
        // whole, selection included.
        if (IsAcceptable(text, maxLength, sep))
            return {text, caret, true};
        // The first Backspace on a selection removes just the selection, and the caret lands where
        // it began. Only later turns eat characters to the left.
        if (selLength > 0) {
            text.erase(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selLength));
            caret = selStart;
            selLength = 0;
        } else if (caret == 0) {
            return {text, caret, false};  // the Backspace changed nothing: no more runs
        } else {
            // The test for caret >= 2 has to come first, as it keeps the index caret - 2 from
            // going below zero. Half a pair standing alone is deleted as a single unit.
            int n = (caret >= 2 && isLow(text[caret - 1]) && isHigh(text[caret - 2])) ? 2 : 1;
            caret -= n;
            text.erase(static_cast<std::size_t>(caret), static_cast<std::size_t>(n));
        }
    }
}

Outcome onePass(const Text &text, int caret, int selStart, int selLength, int maxLength, char16_t sep)
{
    // The range runs from end.from up to but not including end.to, counted in the text as it was
    // before any deletion.
    const EatBackEnd end = EatBack(text, caret, selStart, selLength, maxLength, sep);
    Text after = text;
    after.erase(static_cast<std::size_t>(end.from), static_cast<std::size_t>(end.to - end.from));
    // The start of the range doubles as the new caret, since the caret stands where the removed
    // text began.
    return {after, end.from, end.acceptable};
}

}  // namespace

class TestTypedFilter : public QObject {
    Q_OBJECT
private slots:
    void acceptable_data();
    void acceptable();
    void cases_data();
    void cases();
    void agreesWithLiteralCascadeOnRandomTexts();
    void fullLengthPastesEndWhereTheCascadeEnds();
    void aSeparatorKeyTypesTheFieldsSeparator();
};

void TestTypedFilter::acceptable_data()
{
    QTest::addColumn<std::u16string>("text");
    QTest::addColumn<char16_t>("sep");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("acceptable");

    struct Row { const char *name; const char *text; int maxLength; bool acceptable; };
    // Being a number is not enough: zero and negative values are refused at any length. So "5."
    // passes, but "0." and "-5." do not.
    const Row rows[] = {
        {"39 in the chainring", "39", 2, true},
        {"391 too long for the chainring", "391", 2, false},
        {"140 in the given value", "140", 3, true},
        {"2155 in the circumference", "2155", 4, true},
        {"fraction", "5.5", 3, true},
        {"typed up to the separator", "5.", 2, true},
        {"chainring up to the separator", "3.", 2, true},
        {"zero up to the separator", "0.", 2, false},
        {"negative up to the separator", "-5.", 3, false},
        {"lone separator", ".", 2, false},
        {"zero", "0", 2, false},
        {"zero with decimals", "0.0", 3, false},
        {"negative", "-5", 2, false},
        {"empty", "", 2, false},
        {"letter", "a", 2, false},
        {"the other separator", "5,5", 3, false},
    };
    for (char16_t sep : testsep::Separators)
        for (const Row &r : rows)
            QTest::addRow("%s: %s", qPrintable(testsep::name(sep)), r.name)
                << testsep::localise(r.text, sep) << sep << r.maxLength << r.acceptable;
}

void TestTypedFilter::acceptable()
{
    QFETCH(std::u16string, text);
    QFETCH(char16_t, sep);
    QFETCH(int, maxLength);
    QFETCH(bool, acceptable);
    QCOMPARE(IsAcceptable(text, maxLength, sep), acceptable);
}

void TestTypedFilter::cases_data()
{
    // String literals are streamed into the table as QString, so the text columns have that type
    // and cases() converts them to UTF-16 strings.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedCaret");
    QTest::addColumn<bool>("expectedAcceptable");

    QTest::newRow("letter behind 39") << "39a" << 3 << 0 << 0 << 2 << "39" << 2 << true;
    QTest::newRow("third digit behind 39") << "391" << 3 << 0 << 0 << 2 << "39" << 2 << true;
    QTest::newRow("fourth digit behind 140") << "1405" << 4 << 0 << 0 << 3 << "140" << 3 << true;
    QTest::newRow("lone 0") << "0" << 1 << 0 << 0 << 2 << "" << 0 << false;
    QTest::newRow("pasted -5") << "-5" << 2 << 0 << 0 << 2 << "" << 0 << false;
    QTest::newRow("three letters") << "abc" << 3 << 0 << 0 << 2 << "" << 0 << false;
    // Nothing stands left of the caret, so Backspace has nothing to delete and the unacceptable 0
    // stays.
    QTest::newRow("0 left of the caret at the start") << "0" << 0 << 0 << 0 << 2 << "0" << 0 << false;
    // Only the a goes; the 9 right of the caret stays, and "39" fits.
    QTest::newRow("letter typed in the middle") << "3a9" << 2 << 0 << 0 << 2 << "39" << 1 << true;
    QTest::newRow("selection goes first") << "3x9" << 3 << 1 << 1 << 2 << "39" << 1 << true;
    // Once x is gone the caret is at 0, yet "123" is still over the limit of 2. Text right of the
    // caret is out of reach, so the outcome is not acceptable.
    QTest::newRow("tail too long to ever fit") << "x123" << 1 << 0 << 0 << 2 << "123" << 0 << false;
    // The separator counts towards the length: "12.5" has four characters, and deleting the 5
    // leaves "12.", which just fits 3.
    QTest::newRow("decimal past the given value's limit") << "12.5" << 4 << 0 << 0 << 3 << "12." << 3 << true;
    QTest::newRow("separator past the circumference's limit") << "2155." << 5 << 0 << 0 << 4 << "2155" << 4 << true;
    // Deleting the separator leaves "0", which is refused as well, so the cascade goes on to the
    // empty text.
    QTest::newRow("zero and separator") << "0." << 2 << 0 << 0 << 2 << "" << 0 << false;
    // The symbol takes two units, hence caret 4 for three visible characters. Both units must go
    // in one step, back to caret 2.
    QTest::newRow("surrogate pair goes whole") << QString::fromUtf16(u"12\U0001F6B2") << 4 << 0 << 0 << 2 << "12" << 2 << true;
}

void TestTypedFilter::cases()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, maxLength);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedCaret);
    QFETCH(bool, expectedAcceptable);

    const Outcome got = onePass(text.toStdU16String(), caret, selStart, selLength, maxLength, u'.');
    QCOMPARE(QString::fromStdU16String(got.text), expectedText);
    QCOMPARE(got.caret, expectedCaret);
    QCOMPARE(got.acceptable, expectedAcceptable);
}

void TestTypedFilter::agreesWithLiteralCascadeOnRandomTexts()
{
    // Texts made of the characters that matter: digits, zeros, minus,
    // both separators, a letter and a surrogate pair; any caret and
    // selection; every field's limit; both separators.
    const char16_t alphabet[] = {u'0', u'1', u'5', u'9', u'0', u'-', u'.', u',', u'x', 0xD83D};
    // A fixed seed repeats the same texts on every run. The alphabet lists 0 twice, so zeros turn
    // up twice as often as any other character.
    QRandomGenerator rng(20261212);
    int compared = 0;
    for (int round = 0; round < 200000; ++round) {
        Text text;
        const int length = static_cast<int>(rng.bounded(9));
        for (int i = 0; i < length; ++i) {
            const char16_t c = alphabet[rng.bounded(static_cast<int>(std::size(alphabet)))];
            text += c;
            // The low half follows its high half at once, so no text holds half a pair.
            if (c == 0xD83D)
                text += char16_t(0xDEB2);
        }
        const int size = static_cast<int>(text.size());
        int caret = static_cast<int>(rng.bounded(size + 1));
        if (caret > 0 && caret < size && isLow(text[caret]))
            --caret;  // a caret never stands inside a pair
        int selStart = 0, selLength = 0;
        if (rng.bounded(4) == 0 && caret < size) {
            selStart = caret;
            // The length is at least 1 and at most what remains after the caret. The selection
            // begins at the caret, so the selected text and the text eaten to its left form one
            // unbroken range.
            selLength = static_cast<int>(rng.bounded(size - caret)) + 1;
            // A selection that would end inside a pair grows by one unit to take in the low half.
            if (selStart + selLength < size && isLow(text[selStart + selLength]))
                ++selLength;
        }
        const int maxLength = 2 + static_cast<int>(rng.bounded(3));
        const char16_t sep = rng.bounded(2) ? u'.' : u',';
        if (IsAcceptable(text, maxLength, sep))
            continue;  // no cascade starts
        const Outcome want = literalCascade(text, caret, selStart, selLength, maxLength, sep);
        const Outcome got = onePass(text, caret, selStart, selLength, maxLength, sep);
        if (got.text != want.text || got.caret != want.caret || got.acceptable != want.acceptable)
            QFAIL(qPrintable(QStringLiteral("differs on \"%1\" caret %2 selection %3+%4 limit %5")
                                 .arg(QString::fromStdU16String(text)).arg(caret).arg(selStart)
                                 .arg(selLength).arg(maxLength)));
        ++compared;
    }
    // Acceptable texts are skipped above, so without this count the test could pass having
    // compared next to nothing.
    QVERIFY(compared > 100000);
}

void TestTypedFilter::fullLengthPastesEndWhereTheCascadeEnds()
{
    // The longest paste a field takes, of each kind that ends differently.
    const int n = 32767;
    const Text letters(n, u'x');
    const Text nines(n, u'9');
    Text negative(n, u'7');
    negative[0] = u'-';
    // No part of these letters is acceptable, so all go. The nines stop at the first two, which
    // fit the limit, and the negative number is refused at every length down to nothing.
    QCOMPARE(onePass(letters, n, 0, 0, 2, u'.').text, Text());
    QCOMPARE(onePass(nines, n, 0, 0, 2, u'.').text, Text(u"99"));
    QCOMPARE(onePass(negative, n, 0, 0, 3, u'.').text, Text());
    // The caret stands after the last x, with the 9 to its right. All 32767 letters must go while
    // both digits stay, which leaves the caret at 1.
    const Outcome middle = onePass(u"3" + letters + u"9", n + 1, 0, 0, 2, u'.');
    QCOMPARE(middle.text, Text(u"39"));
    QCOMPARE(middle.caret, 1);
}

void TestTypedFilter::aSeparatorKeyTypesTheFieldsSeparator()
{
    // Under every separator, either separator's key types the field's own,
    // and every other key itself.
    for (char16_t sep : testsep::Separators) {
        QCOMPARE(KeystrokeText(u'.', sep), sep);
        QCOMPARE(KeystrokeText(u',', sep), sep);
        // The Arabic separator counts as an ordinary key here: only '.' and ',' are turned into
        // the field's separator, while this one is typed as it is.
        for (char16_t key : {u'5', u'0', u'x', u'-', u' ', testsep::ArabicSeparator})
            QCOMPARE(KeystrokeText(key, sep), key == sep ? sep : key);
    }
}

// The .moc include has to stay below, because the class with Q_OBJECT is defined in a source file
// and its generated code is compiled in from there.
QTEST_APPLESS_MAIN(TestTypedFilter)
#include "tst_typed_filter.moc"
