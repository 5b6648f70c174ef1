// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window under typing. A keystroke in the given value, from the key
// event to the table recalculated and the window repainted, beside the same
// keystroke in a plain line edit of the same size. And how long the window
// takes to settle after the longest paste a field takes, beside a plain line
// edit taking the same paste (the cost of the text itself) and a literal
// one-Backspace-per-character cascade on a shorter paste (the cost that the
// one-pass eat-back avoids).

#include "application.h"
#include "frmDorvask.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

constexpr int FullLength = 32767;

void pasteInto(QWidget *field, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// A digit typed behind "9" and taken back: two keystrokes, each followed by
// the repaint it asks for.
void typeAndTakeBack(QWidget *field, QWidget *window)
{
    QTest::keyClick(field, Qt::Key_5);
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    QTest::keyClick(field, Qt::Key_Backspace);
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}

void BM_KeystrokePlainLineEdit(benchmark::State &state)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(0, 0, 65, 28);  // the size of Combo4
    edit->setText(QStringLiteral("9"));
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    for (auto _ : state)
        typeAndTakeBack(edit, &window);
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_KeystrokePlainLineEdit)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeInGivenValue(benchmark::State &state)
{
    frmDorvask window;
    window.show();
    QApplication::setActiveWindow(&window);
    auto *given = window.findChild<QComboBox *>(QStringLiteral("Combo4"));
    auto *firstSpeed = window.findChild<QLineEdit *>(QStringLiteral("Text1(0)"));
    given->setFocus();
    given->lineEdit()->setText(QStringLiteral("9"));
    for (auto _ : state)
        typeAndTakeBack(given, &window);
    state.SetItemsProcessed(2 * state.iterations());
    if (firstSpeed->text() != QLocale::system().toString(2.16, 'f', 2))  // 9 rev/min on 4.00 m
        state.SkipWithError("the table did not follow the keys");
}
BENCHMARK(BM_KeystrokeInGivenValue)->Unit(benchmark::kMicrosecond);

void BM_PastePlainLineEdit(benchmark::State &state)
{
    QLineEdit edit;
    edit.show();
    edit.setFocus();
    const QString text(FullLength, u'x');
    for (auto _ : state) {
        state.PauseTiming();
        edit.clear();
        state.ResumeTiming();
        pasteInto(&edit, text);
    }
}
BENCHMARK(BM_PastePlainLineEdit)->Unit(benchmark::kMillisecond);

void BM_PasteIntoChainring(benchmark::State &state)
{
    frmDorvask window;
    window.show();
    QApplication::setActiveWindow(&window);
    auto *combo = window.findChild<QComboBox *>(QStringLiteral("Combo1"));
    combo->setFocus();
    const QString text(FullLength, state.range(0) ? u'9' : u'x');
    for (auto _ : state) {
        state.PauseTiming();
        combo->lineEdit()->clear();
        state.ResumeTiming();
        pasteInto(combo, text);
    }
    if (combo->currentText().size() > 2)
        state.SkipWithError("the paste was not eaten back");
}
BENCHMARK(BM_PasteIntoChainring)->Arg(0)->Arg(1)->ArgName("digits")->Unit(benchmark::kMillisecond);

// The cascade run literally: each rejected text sends one Backspace, which
// re-enters the handler.
class LiteralCascade : public QLineEdit {
public:
    LiteralCascade()
    {
        connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (!text.isEmpty() && (text.size() > 2 || !text.at(0).isDigit())) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
                QCoreApplication::sendEvent(this, &press);
            }
        });
    }
};

void BM_LiteralCascade(benchmark::State &state)
{
    LiteralCascade edit;
    edit.show();
    edit.setFocus();
    const QString text(static_cast<int>(state.range(0)), u'x');
    for (auto _ : state) {
        state.PauseTiming();
        edit.clear();
        state.ResumeTiming();
        pasteInto(&edit, text);
    }
}
// Much longer pastes overflow the stack of a literal cascade.
BENCHMARK(BM_LiteralCascade)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    dorvask::SetUpApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
