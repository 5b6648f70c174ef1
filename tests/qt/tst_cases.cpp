// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The table of cases that the page is held to as well (cases/windows.json):
// each row done to the Qt windows as a person does it, and what they then
// show compared with what the row expects.

#include "dorvask_config.h"
#include "frmDorvask.h"
#include "window_helpers.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>

using namespace testwin;

namespace {

// Reads the table compiled into the test as a Qt resource. A missing file stops the program at
// once through qFatal. Text that doesn't parse gives no error here: the null document yields an
// empty object and so an empty array, which cases_data() turns into a failure.
QJsonArray loadCases()
{
    QFile file(QStringLiteral(":/cases/windows.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the table of cases is not in the test");
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("cases")).toArray();
}

// A control of a window by its name; in the main window Text1 and Text2
// stand for their whole row.
QWidget *controlOf(QWidget *window, const QString &name)
{
    return window->findChild<QWidget *>(name);
}

// The line that takes typing in a control: the control itself, or the one inside an editable list.
// Null for a list that takes no typing, for a label and for a null widget; holdsNumber() relies on
// that.
QLineEdit *lineOf(QWidget *w)
{
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(w);
}

// Whether a control holds a number, written with the run's separator.
bool holdsNumber(QWidget *w)
{
    return lineOf(w) != nullptr;
}

// Spelled as expected() spells a JSON boolean, since the two sides are compared as strings.
QString yesNo(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// What the windows show, for the keys a row asks about: "key" for a text,
// "items:key", "enabled:key", "checked:key", "caret:key", "focus", "about".
using Shown = QMap<QString, QString>;

// Looks up just the keys that the row names, so that the result can be compared whole with
// expected(). It reads the window as it is now, hence run() calls it only once the steps are done.
void observe(QWidget *window, const QJsonObject &row, Shown &shown)
{
    const auto texts = [window](const QString &key) {
        // The speed/time window has single fields with these same names, so the window's name
        // decides whether a key means a row of cells, joined by spaces, or one field.
        if (window->objectName() == u"frmDorvask" && (key == u"Text1" || key == u"Text2"))
            return cells(window, key == u"Text1" ? "Text1" : "Text2").join(u' ');
        QWidget *w = controlOf(window, key);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->currentText();
        if (auto *line = qobject_cast<QLineEdit *>(w))
            return line->text();
        if (auto *label = qobject_cast<QLabel *>(w))
            return label->text();
        // A wrong name in the table, or a kind of control not handled above, ends up as this text
        // in the comparison instead of stopping the run.
        return QStringLiteral("(no control %1)").arg(key);
    };
    const QJsonObject expect = row.value(QStringLiteral("expect")).toObject();
    for (auto it = expect.begin(); it != expect.end(); ++it)
        shown.insert(it.key(), texts(it.key()));
    const QJsonObject items = row.value(QStringLiteral("items")).toObject();
    // The local object `items` hides the helper function of that name, hence the qualified call.
    for (auto it = items.begin(); it != items.end(); ++it)
        shown.insert(QStringLiteral("items:") + it.key(), testwin::items(find<QComboBox>(window, it.key())).join(u' '));
    const QJsonObject enabled = row.value(QStringLiteral("enabled")).toObject();
    for (auto it = enabled.begin(); it != enabled.end(); ++it)
        shown.insert(QStringLiteral("enabled:") + it.key(), yesNo(find<QWidget>(window, it.key())->isEnabled()));
    const QJsonObject checked = row.value(QStringLiteral("checked")).toObject();
    for (auto it = checked.begin(); it != checked.end(); ++it)
        shown.insert(QStringLiteral("checked:") + it.key(),
                     yesNo(find<QRadioButton>(window, it.key())->isChecked()));
    const QJsonObject caret = row.value(QStringLiteral("caret")).toObject();
    for (auto it = caret.begin(); it != caret.end(); ++it)
        shown.insert(QStringLiteral("caret:") + it.key(), QString::number(lineOf(find<QWidget>(window, it.key()))->cursorPosition()));
    const QJsonObject selection = row.value(QStringLiteral("selection")).toObject();
    for (auto it = selection.begin(); it != selection.end(); ++it) {
        const QLineEdit *line = lineOf(find<QWidget>(window, it.key()));
        // With nothing selected QLineEdit gives -1 as the start, so both ends fall back to the
        // caret: a caret after the third character gives "3 3", the first four characters selected
        // give "0 4".
        const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        const int end = line->hasSelectedText() ? line->selectionEnd() : line->cursorPosition();
        shown.insert(QStringLiteral("selection:") + it.key(), QStringLiteral("%1 %2").arg(start).arg(end));
    }
    if (row.contains(QStringLiteral("focus"))) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && !qobject_cast<QComboBox *>(focus) && qobject_cast<QComboBox *>(focus->parentWidget()))
            focus = focus->parentWidget();  // the field inside a list that takes typing
        shown.insert(QStringLiteral("focus"), focus ? focus->objectName() : QStringLiteral("(none)"));
    }
}

// What the row expects, in this run's separator and with this build's facts.
Shown expected(QWidget *main, const QJsonObject &row)
{
    // The keys built here must match those of observe() and Runner::open() letter for letter,
    // prefixes such as "caret:" included.
    Shown out;
    const QJsonObject expect = row.value(QStringLiteral("expect")).toObject();
    // Matches a step that is exactly this object; the same step with a further key in it would not
    // count.
    const bool inSpeedTime = row.value(QStringLiteral("steps")).toArray().contains(QJsonObject{{"open", "mnuST"}});
    for (auto it = expect.begin(); it != expect.end(); ++it) {
        const QString key = it.key();
        // The names of a row that goes into the speed/time window belong to that window, so they
        // aren't looked up in the main one and the prefix alone decides. In the main window an
        // editable list such as Combo4 counts as a number too, while a label's text stays as the
        // table has it.
        const bool number = inSpeedTime ? key.startsWith(u"Text")
                                        : key.startsWith(u"Text") || holdsNumber(controlOf(main, key));
        out.insert(key, number ? localised(it.value().toString()) : it.value().toString());
    }
    for (const char *group : {"items", "enabled", "checked", "caret", "selection"}) {
        const QJsonObject values = row.value(QLatin1String(group)).toObject();
        for (auto it = values.begin(); it != values.end(); ++it) {
            const QJsonValue v = it.value();
            // Brings each JSON type to the string that observe() makes of it: true becomes "true",
            // 3 becomes "3" and [0, 4] becomes "0 4".
            out.insert(QLatin1String(group) + u':' + it.key(),
                       v.isBool() ? (v.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                       : v.isDouble() ? QString::number(v.toInt())
                       : v.isArray() ? QStringLiteral("%1 %2").arg(v.toArray().at(0).toInt()).arg(v.toArray().at(1).toInt())
                                     : v.toString());
        }
    }
    if (row.contains(QStringLiteral("focus")))
        out.insert(QStringLiteral("focus"), row.value(QStringLiteral("focus")).toString());
    // Runner::open() records the text and title of any message box it meets, asked for or not, so
    // a row that opens one needs an "about" entry to compare equal.
    if (row.contains(QStringLiteral("about"))) {
        QStringList lines;
        for (const QJsonValue &line : row.value(QStringLiteral("about")).toArray())
            lines << line.toString()
                         .replace(QStringLiteral("{contact1}"), QStringLiteral(DORVASK_CONTACT_1))
                         .replace(QStringLiteral("{contact2}"), QStringLiteral(DORVASK_CONTACT_2))
                         .replace(QStringLiteral("{version}"), QStringLiteral(DORVASK_VERSION));
        out.insert(QStringLiteral("about"), lines.join(u'\n'));
        out.insert(QStringLiteral("about title"), QStringLiteral(DORVASK_TITLE));
    }
    return out;
}

// Carries out one row. run() and open() call each other when a step opens a window, sharing one
// step index by reference, and whatever is seen on the way gathers in m_shown.
class Runner {
public:
    Runner(frmDorvask *main, const QJsonObject &row) : m_main(main), m_row(row) {}

    // Does the row's steps from `next` on in `window`, until a step closes
    // it; the windows are looked at after the last step, where they are.
    void run(QWidget *window, const QJsonArray &steps, qsizetype &next)
    {
        // With the steps open, type, close, click, the outer call stops at 0, the inner one does 1
        // and returns at 2, and the outer loop moves on to 3 in the main window. A row that ends
        // with "close" is therefore looked at in the main window.
        for (; next < steps.size(); ++next) {
            const QJsonObject step = steps[next].toObject();
            if (step.contains(QStringLiteral("close")))
                return;  // whileModal closes what is left open
            if (step.contains(QStringLiteral("open"))) {
                open(step.value(QStringLiteral("open")).toString(), steps, next);
                // The inner run() used up the steps and has already observed its own window; going
                // on would observe this one as well and overwrite those values.
                if (next >= steps.size())
                    return;  // looked at inside the window it opened
                continue;
            }
            act(window, step);
        }
        observe(window, m_row, m_shown);
    }

    Shown shown() const { return m_shown; }

private:
    void open(const QString &command, const QJsonArray &steps, qsizetype &next)
    {
        // Commands are looked up in the main window, whichever window the step was reached in.
        QAction *action = find<QAction>(m_main, command);
        const bool opened = whileModal([action] { action->trigger(); }, [&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                // Carriage returns become newlines because expected() joins its lines with
                // newlines.
                m_shown.insert(QStringLiteral("about"), box->text().replace(u'\r', u'\n'));
                m_shown.insert(QStringLiteral("about title"), box->windowTitle());
                // The index stays on the "open" step, so the caller's loop goes on with the step
                // after it, in its own window.
                return;
            }
            // Steps past "open" before the inner run(), which would otherwise meet the same step
            // again.
            ++next;
            // The window takes the focus once it is active.
            if (!waitActive(modal))
                m_shown.insert(QStringLiteral("open"), QStringLiteral("%1 did not become active").arg(command));
            run(modal, steps, next);
        });
        // Recorded rather than asserted: expected() adds no "open" entry of its own, so the final
        // comparison fails and shows this message.
        if (!opened)
            m_shown.insert(QStringLiteral("open"), QStringLiteral("%1 opened no window").arg(command));
    }

    // The QtTest macros in here return from this function only. By default a failed step marks the
    // test as failed, and run() still goes on to the next one.
    static void act(QWidget *window, const QJsonObject &step)
    {
        const auto target = [&](const char *verb) { return find<QWidget>(window, step.value(QLatin1String(verb)).toString()); };
        const QString text = localised(step.value(QStringLiteral("text")).toString());
        if (step.contains(QStringLiteral("click"))) {
            clickOption(qobject_cast<QRadioButton *>(target("click")));
        } else if (step.contains(QStringLiteral("pick"))) {
            QVERIFY(pick(qobject_cast<QComboBox *>(target("pick")), step.value(QStringLiteral("entry")).toInt()));
        } else if (step.contains(QStringLiteral("type"))) {
            QWidget *field = target("type");
            field->setFocus();
            // Drops any selection and puts the caret at the end, so the text is appended. "keys"
            // leaves this out and types wherever the focus has left the caret or selection.
            lineOf(field)->end(false);
            typeText(field, text);
        } else if (step.contains(QStringLiteral("keys"))) {
            QWidget *field = target("keys");
            field->setFocus();
            typeText(field, text);
        } else if (step.contains(QStringLiteral("replace"))) {
            selectAllAndType(target("replace"), text);
        } else if (step.contains(QStringLiteral("paste"))) {
            // "fill" builds long input without writing it out in the table: "9" with times 3
            // pastes "999". It is pasted as it stands, without the run's separator put in.
            const QString pasted = step.contains(QStringLiteral("fill"))
                                       ? step.value(QStringLiteral("fill")).toString().repeated(step.value(QStringLiteral("times")).toInt())
                                       : text;
            selectAllAndPaste(target("paste"), pasted);
        } else if (step.contains(QStringLiteral("backspace"))) {
            QWidget *field = target("backspace");
            field->setFocus();
            // From the end, with nothing selected, the key acts on the last character alone.
            lineOf(field)->end(false);
            QTest::keyClick(field, Qt::Key_Backspace);
        } else {
            QFAIL(qPrintable(QStringLiteral("a step that the table does not know: %1")
                                 .arg(QString::fromUtf8(QJsonDocument(step).toJson(QJsonDocument::Compact)))));
        }
    }

    // Not owned; it must outlive the runner, as the window in cases() does.
    frmDorvask *m_main;
    QJsonObject m_row;
    Shown m_shown;
};

}  // namespace

class TestCases : public QObject {
    Q_OBJECT
private slots:
    void cases_data();
    void cases();
};

void TestCases::cases_data()
{
    QTest::addColumn<QJsonObject>("row");
    const QJsonArray rows = loadCases();
    // An empty table would otherwise leave cases() with no row to check.
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue &row : rows)
        QTest::newRow(qPrintable(row.toObject().value(QStringLiteral("name")).toString())) << row.toObject();
}

// Each row gets a new main window, so no row depends on what an earlier one did. A row without
// steps checks the window as it opens.
void TestCases::cases()
{
    QFETCH(QJsonObject, row);
    frmDorvask main;
    QVERIFY(showActive(&main));
    Runner runner(&main, row);
    qsizetype next = 0;
    runner.run(&main, row.value(QStringLiteral("steps")).toArray(), next);
    // Compares the maps whole: a key found on one side only fails the row just as a differing
    // value does.
    QCOMPARE(runner.shown(), expected(&main, row));
}

DORVASK_WINDOW_TEST_MAIN(TestCases)
#include "tst_cases.moc"
