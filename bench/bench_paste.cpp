// How long the window takes to settle after the longest paste a field
// takes, beside a plain line edit taking the same paste (the cost of the
// text itself) and a literal one-Backspace-per-character cascade on a
// shorter paste (the cost that the one-pass eat-back avoids).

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
