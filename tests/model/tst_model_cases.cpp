// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The table of cases that both front ends are held to (cases/windows.json),
// run on the two window models alone: no widget, no browser. A typed field
// is a text with a caret and a selection, edited here as a line edit edits
// it, and told to the model after every keystroke; what the model eats
// back is taken out of it, as the front ends take it out.

#include "average_window.h"
#include "dorvask_config.h"
#include "gear_window.h"
#include "separators.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTest>

#include <memory>

using namespace dorvask;

namespace {

QJsonArray loadCases()
{
    QFile file(QStringLiteral(":/cases/windows.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the table of cases is not in the test");
    // A table that does not parse comes out as an empty array here, not as an error; cases_data()
    // stops on that.
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("cases")).toArray();
}

QString fromText(const Text &t) { return QString::fromStdU16String(t); }

// A single-line field as a person edits it: its text, the caret and the
// selection [anchor, caret) in either order.
struct Edit {
    QString text;
    int caret = 0;
    // Equal to the caret when nothing is selected.
    int anchor = 0;

    int selectionStart() const { return std::min(caret, anchor); }
    int selectionLength() const { return std::abs(caret - anchor); }
    // With nothing selected this inserts, and with an empty text it deletes. In "12.5" with anchor
    // 1 and caret 3, "7" takes the place of "2." and leaves "175" with the caret at 2.
    void replaceSelection(const QString &with)
    {
        const int from = selectionStart();
        text.replace(from, selectionLength(), with);
        caret = anchor = from + static_cast<int>(with.size());
    }
};

using Shown = QMap<QString, QString>;

// One row run on the models: the open window, the field under the person's
// hands, and what is looked at.
class Runner {
public:
    explicit Runner(char16_t separator) : m_separator(separator), m_gears(separator)
    {
        // The form is loaded before any step, so a row without steps looks at the window as it
        // starts.
        m_gears.Form_Load();
        m_focus = GearWindow::FocusOrder().front();
    }

    // Steps run strictly in order, and an opened or closed window decides where the names in later
    // steps are looked up.
    void run(const QJsonArray &steps)
    {
        for (const QJsonValue &value : steps) {
            const QJsonObject step = value.toObject();
            if (step.contains(QStringLiteral("open"))) {
                const QString command = step.value(QStringLiteral("open")).toString();
                if (command == u"mnuST") {
                    // While this object exists, controls() answers from it instead of from the
                    // gear window.
                    m_average = std::make_unique<AverageWindow>(m_separator);
                    m_focus = AverageWindow::FocusOrder().front();
                } else if (command == u"mnuAbout") {
                    // Line feeds, because expected() joins the lines of the table with them. The
                    // entry is made when the command runs, so a row that opens this box without
                    // stating its text fails on the extra key.
                    m_shown.insert(QStringLiteral("about"), fromText(GearWindow::AboutMessage()).replace(u'\r', u'\n'));
                    m_shown.insert(QStringLiteral("about title"), fromText(GearWindow::AboutTitle()));
                }
            } else if (step.contains(QStringLiteral("close"))) {
                m_average.reset();
            } else {
                act(step);
            }
        }
    }

    // Only what the row names is looked up, so that the result has the same keys as expected()
    // builds. A control that the row leaves out is not checked.
    void observe(const QJsonObject &row)
    {
        const QJsonObject expect = row.value(QStringLiteral("expect")).toObject();
        for (auto it = expect.begin(); it != expect.end(); ++it) {
            const QString key = it.key();
            // In the gear window these two keys stand for a whole array of cells, shown in index
            // order with a space between. An empty cell still takes its place: "1", "" and "3"
            // give two spaces between 1 and 3.
            if (!m_average && (key == u"Text1" || key == u"Text2")) {
                QStringList cells;
                for (int j = 0; j < SprocketCount; ++j)
                    cells << text(key + QStringLiteral("(%1)").arg(j));
                m_shown.insert(key, cells.join(u' '));
            } else {
                m_shown.insert(key, text(key));
            }
        }
        // The group goes in front of the control's name, as in "enabled:Label1", so that one
        // control can be looked at in several ways without its entries overwriting each other.
        const auto each = [&](const char *group, auto &&value) {
            const QJsonObject values = row.value(QLatin1String(group)).toObject();
            for (auto it = values.begin(); it != values.end(); ++it)
                m_shown.insert(QLatin1String(group) + u':' + it.key(), value(control(it.key()), it.key()));
        };
        each("items", [](const Control &c, const QString &) {
            QStringList items;
            for (const Text &item : c.items)
                items << fromText(item);
            return items.join(u' ');
        });
        each("enabled", [](const Control &c, const QString &) { return yesNo(c.enabled); });
        each("checked", [](const Control &c, const QString &) { return yesNo(c.checked); });
        // The caret is the one kept in m_edits, not the control's own cursor. A field that no step
        // has edited reads as 0.
        each("caret", [this](const Control &, const QString &name) { return QString::number(m_edits[name].caret); });
        // Start and end, not start and length: anchor 3 and caret 1 give "1 3". Without a
        // selection both numbers are the caret.
        each("selection", [this](const Control &, const QString &name) {
            const Edit &e = m_edits[name];
            return QStringLiteral("%1 %2").arg(e.selectionStart()).arg(e.selectionStart() + e.selectionLength());
        });
        if (row.contains(QStringLiteral("focus")))
            m_shown.insert(QStringLiteral("focus"), QLatin1String(m_focus));
    }

    Shown shown() const { return m_shown; }

    // Whether a control of the open window shows a number.
    bool holdsNumber(const QString &name) const
    {
        // Looked up in the window that is open at the time of the call, so expected() has to ask
        // after the steps have run.
        const ControlKind kind = control(name).kind;
        return kind == ControlKind::TypedList || kind == ControlKind::Field || kind == ControlKind::Cell;
    }

private:
    static QString yesNo(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

    const std::vector<Control> &controls() const { return m_average ? m_average->controls() : m_gears.controls(); }

    // The index of a control in the open window, which means nothing in the other one. A name that
    // is not there ends the whole test program, not just the row.
    int id(const QString &name) const
    {
        const int i = ControlIndex(controls(), name.toLatin1().constData());
        if (i < 0)
            qFatal("no control named %s", qPrintable(name));
        return i;
    }

    const Control &control(const QString &name) const { return controls()[static_cast<std::size_t>(id(name))]; }
    QString text(const QString &name) const { return fromText(control(name).text); }

    // The verb is the key of the step and the control is its value, as in {"type": "Combo4",
    // "text": "12"}.
    void act(const QJsonObject &step)
    {
        QString verb;
        for (const char *known : {"click", "pick", "type", "replace", "paste", "backspace", "keys"})
            if (step.contains(QLatin1String(known)))
                verb = QLatin1String(known);
        const QString name = step.value(verb).toString();
        // Typed text goes through the same conversion as the expected numbers in expected(), so
        // that one table serves each separator.
        const QString typed = testsep::localised(step.value(QStringLiteral("text")).toString(), m_separator);
        // The focus moves before the action, whatever the verb. The pointer is taken from the
        // control, since the bytes of the local name would be gone after this call.
        m_focus = controls()[static_cast<std::size_t>(id(name))].name;
        if (verb == u"click") {
            m_gears.Clicked(id(name));
        } else if (verb == u"pick") {
            m_gears.Picked(id(name), step.value(QStringLiteral("entry")).toInt());
        } else if (verb == u"type" || verb == u"replace" || verb == u"keys") {
            Edit &edit = focusField(name);
            // Replace selects everything, so the first character wipes the old text; type goes to
            // the end; keys leaves caret and selection where they were. On "12", typing "34" gives
            // "1234" and replacing gives "34", if the model keeps every character.
            if (verb == u"replace")
                edit.anchor = 0, edit.caret = static_cast<int>(edit.text.size());
            else if (verb == u"type")
                edit.anchor = edit.caret = static_cast<int>(edit.text.size());
            // One change for each character: changed() may rewrite the field and move the caret,
            // and the next character has to go in where that left it.
            for (QChar c : typed) {
                edit.replaceSelection(QString(c));
                changed(name, edit);
            }
        } else if (verb == u"paste") {
            Edit &edit = focusField(name);
            // A long text is written as a short one and a count: fill "9" with times 400 pastes
            // 400 nines. It is used as it stands, without the separator's conversion.
            const QString pasted = step.contains(QStringLiteral("fill"))
                                       ? step.value(QStringLiteral("fill")).toString().repeated(step.value(QStringLiteral("times")).toInt())
                                       : typed;
            edit.anchor = 0;
            edit.caret = static_cast<int>(edit.text.size());
            // The old text goes and the new one arrives in a single change, so the model is told
            // once, however long the paste is.
            edit.replaceSelection(pasted);
            changed(name, edit);
        } else if (verb == u"backspace") {
            Edit &edit = focusField(name);
            edit.anchor = edit.caret = static_cast<int>(edit.text.size());
            // In an empty field there is nothing to take away, and the model is not told.
            // Otherwise the last character is selected and replaced by nothing: "12" becomes "1".
            if (edit.caret > 0) {
                edit.anchor = edit.caret - 1;
                edit.replaceSelection(QString());
                changed(name, edit);
            }
        } else {
            QFAIL(qPrintable(QStringLiteral("a step that the table does not know: %1").arg(verb)));
        }
    }

    // The field under the person's hands, as the window shows it now.
    Edit &focusField(const QString &name)
    {
        Edit &edit = m_edits[name];
        // Only a differing text is taken over, for example after another control's action rewrote
        // this one. Where the texts agree, the caret and selection of the last step stay, and the
        // keys verb builds on them.
        if (edit.text != text(name))
            follow(name, edit);
        return edit;
    }

    void follow(const QString &name, Edit &edit) const
    {
        const Control &c = control(name);
        edit.text = fromText(c.text);
        edit.caret = c.cursor;
        edit.anchor = c.anchor;
    }

    // Hands the edited text to the open window, then takes back what that window made of it. The
    // caret and selection go along with the text, as they are after the edit.
    void changed(const QString &name, Edit &edit)
    {
        const std::u16string text = edit.text.toStdU16String();
        if (m_average)
            m_average->TextChanged(id(name), text, edit.caret, edit.anchor);
        else
            m_gears.TextChanged(id(name), text, edit.caret, edit.anchor);
        // Where the window wrote into the field, the caret and the
        // selection are where it put them.
        if (edit.text != this->text(name))
            follow(name, edit);
    }

    char16_t m_separator;
    GearWindow m_gears;
    std::unique_ptr<AverageWindow> m_average;
    const char *m_focus = nullptr;
    // Kept by control name alone, not by window, so focusField() compares an entry with the open
    // window before it is used.
    QMap<QString, Edit> m_edits;
    Shown m_shown;
};

// A value of the table as the runner shows it: true, 2, "0 1".
QString shownAs(const QJsonValue &v)
{
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble())
        return QString::number(v.toInt());
    // Pairs are selections: [0, 1] becomes "0 1", the form that observe() writes.
    if (v.isArray())
        return QStringLiteral("%1 %2").arg(v.toArray().at(0).toInt()).arg(v.toArray().at(1).toInt());
    return v.toString();
}

// What the row expects, in the separator of the run and with this build's facts.
Shown expected(const Runner &runner, const QJsonObject &row, char16_t separator)
{
    Shown out;
    const QJsonObject expect = row.value(QStringLiteral("expect")).toObject();
    // One such step anywhere in the row is enough, and the step has to equal this object as a
    // whole.
    const bool inSpeedTime = row.value(QStringLiteral("steps")).toArray().contains(QJsonObject{{"open", "mnuST"}});
    for (auto it = expect.begin(); it != expect.end(); ++it) {
        const QString key = it.key();
        // The prefix is tested first, so the array keys Text1 and Text2 do not reach
        // holdsNumber(), which looks a control up by its exact name.
        const bool number = inSpeedTime ? key.startsWith(u"Text") : key.startsWith(u"Text") || runner.holdsNumber(key);
        const QString value = it.value().toString();
        out.insert(key, number ? testsep::localised(value, separator) : value);
    }
    // The same groups as in observe(). One added on a single side would leave the two maps with
    // different keys.
    for (const char *group : {"items", "enabled", "checked", "caret", "selection"}) {
        const QJsonObject values = row.value(QLatin1String(group)).toObject();
        for (auto it = values.begin(); it != values.end(); ++it)
            out.insert(QLatin1String(group) + u':' + it.key(), shownAs(it.value()));
    }
    if (row.contains(QStringLiteral("focus")))
        out.insert(QStringLiteral("focus"), row.value(QStringLiteral("focus")).toString());
    if (row.contains(QStringLiteral("about"))) {
        QStringList lines;
        // The table holds placeholders for what differs between builds, filled in here from the
        // build's configuration.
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

}  // namespace

class TestModelCases : public QObject {
    Q_OBJECT
private slots:
    void cases_data();
    void cases();
};

void TestModelCases::cases_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<char16_t>("separator");
    const QJsonArray rows = loadCases();
    // Without this, an empty table would give no rows to check.
    QVERIFY(!rows.isEmpty());
    // Each case runs once for each separator, and the separator leads the row's name, so a failure
    // tells which run it was.
    for (char16_t sep : testsep::Separators)
        for (const QJsonValue &row : rows)
            QTest::addRow("%s, %s", qPrintable(testsep::name(sep)), qPrintable(row.toObject().value(QStringLiteral("name")).toString()))
                << row.toObject() << sep;
}

void TestModelCases::cases()
{
    QFETCH(QJsonObject, row);
    QFETCH(char16_t, separator);
    // A new runner for each row: no text, caret or open window carries over from the row before.
    Runner runner(separator);
    runner.run(row.value(QStringLiteral("steps")).toArray());
    runner.observe(row);
    // Whole maps are compared, so a key on one side only fails the row just as a wrong value does.
    QCOMPARE(runner.shown(), expected(runner, row, separator));
}

QTEST_GUILESS_MAIN(TestModelCases)
#include "tst_model_cases.moc"
