// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Qt side of the walk that holds the two front ends to each other
// (tests/web/walk.mjs): it reads one action a line on its input, does it
// to the Qt windows as a person does it, through the same events as the
// window tests, and answers each with one line that says what the open
// window then shows: every control's text, which control has the focus,
// and the caret and the selection of the field it is in.
//
// Actions (JSON): {"reset": true} a main window afresh; {"char": "5"} a key
// that types; {"key": "Shift+ArrowLeft"}; {"paste": TEXT}; {"pick": NAME,
// "entry": K} from a list's drop-down; {"click": NAME} on an option;
// {"open": true} the speed/time window from its menu; {"close": true}.

#include "average_window.h"
#include "frmDorvask.h"
#include "gear_window.h"
#include "window_helpers.h"

#include <QAbstractItemView>
#include <QAction>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

using namespace dorvask;
using namespace testwin;

namespace {

// The controls of a window, by name and kind, as the models have them.
struct Named {
    QString name;
    ControlKind kind;
};

std::vector<Named> namesOf(const std::vector<Control> &controls)
{
    std::vector<Named> out;
    for (const Control &c : controls)
        out.push_back({QLatin1String(c.name), c.kind});
    return out;
}

const std::vector<Named> &gearNames()
{
    static const std::vector<Named> names = namesOf(GearWindow(u',').controls());
    return names;
}

const std::vector<Named> &averageNames()
{
    static const std::vector<Named> names = namesOf(AverageWindow(u',').controls());
    return names;
}

QLineEdit *lineOf(QWidget *w)
{
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(w);
}

// The key of a name such as "Shift+ArrowLeft", and its modifiers.
bool keyOf(const QString &combo, Qt::Key &key, Qt::KeyboardModifiers &modifiers)
{
    static const QMap<QString, Qt::Key> keys = {
        {QStringLiteral("Backspace"), Qt::Key_Backspace}, {QStringLiteral("Delete"), Qt::Key_Delete},
        {QStringLiteral("Home"), Qt::Key_Home}, {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("ArrowLeft"), Qt::Key_Left}, {QStringLiteral("ArrowRight"), Qt::Key_Right},
        {QStringLiteral("ArrowUp"), Qt::Key_Up}, {QStringLiteral("ArrowDown"), Qt::Key_Down},
        {QStringLiteral("Tab"), Qt::Key_Tab}, {QStringLiteral("A"), Qt::Key_A},
    };
    QStringList parts = combo.split(u'+');
    const QString last = parts.takeLast();
    modifiers = {};
    for (const QString &m : parts)
        modifiers |= m == u"Shift" ? Qt::ShiftModifier : m == u"Control" ? Qt::ControlModifier : Qt::NoModifier;
    if (!keys.contains(last))
        return false;
    key = keys.value(last);
    if (key == Qt::Key_Tab && modifiers & Qt::ShiftModifier)
        key = Qt::Key_Backtab;
    return true;
}

// A list's drop-down opened by a click on its arrow, which gives the list
// the focus, and an entry taken from it.
void pickWithTheMouse(QComboBox *combo, int index)
{
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.subControls = QStyle::SC_All;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo);
    QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.center());
    QAbstractItemView *view = combo->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }))
        return;
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    (void)QTest::qWaitFor([view] { return !view->isVisible(); });
    // The window under the drop-down is the active one again, as a desktop
    // makes it once the drop-down has gone (offscreen, Qt is told so).
    combo->window()->activateWindow();
    (void)waitActive(combo->window());
}

class Walker : public QObject {
public:
    void start() { QTimer::singleShot(0, this, [this] { next(); }); }

private:
    QWidget *openWindow() const
    {
        QWidget *modal = QApplication::activeModalWidget();
        return modal ? modal : m_main.data();
    }

    // One action read and done, its answer written, and the next one asked
    // for from whichever event loop runs by then (the speed/time window's
    // own, while it is open).
    void next()
    {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QPointer<QWidget> modal = QApplication::activeModalWidget();
            if (modal)
                modal->close();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return;
        }
        const QJsonObject action = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        if (action.contains(QStringLiteral("open")) && !QApplication::activeModalWidget()) {
            // The command's handler returns only when the window closes:
            // it runs from the event loop, and the next action from the
            // window's own loop once the window is up.
            QAction *command = find<QAction>(m_main, QStringLiteral("mnuST"));
            QTimer::singleShot(0, command, &QAction::trigger);
            QTimer::singleShot(0, this, [this] { answerOnce([] { return QApplication::activeModalWidget() != nullptr; }); });
            return;
        }
        if (action.contains(QStringLiteral("close"))) {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                modal->close();
                QTimer::singleShot(0, this, [this] { answerOnce([] { return QApplication::activeModalWidget() == nullptr; }); });
                return;
            }
        } else if (action.contains(QStringLiteral("reset"))) {
            reset();
        } else {
            act(action);
        }
        answer();
        QTimer::singleShot(0, this, [this] { next(); });
    }

    // Answers once the window is as an opening or a closing leaves it, and
    // its focus has settled.
    template <typename Ready>
    void answerOnce(Ready ready)
    {
        (void)QTest::qWaitFor(ready, 10'000);
        // The window left open is the active one, as a desktop makes it
        // (offscreen, Qt is told so).
        if (QWidget *w = openWindow()) {
            w->window()->activateWindow();
            (void)waitActive(w->window());
        }
        answer();
        QTimer::singleShot(0, this, [this] { next(); });
    }

    void reset()
    {
        if (QPointer<QWidget> modal = QApplication::activeModalWidget())
            modal->close();
        delete m_main;
        m_main = new frmDorvask;
        if (!showActive(m_main))
            std::fprintf(stderr, "the main window did not become active\n");
    }

    void act(const QJsonObject &action)
    {
        QWidget *window = openWindow();
        QWidget *focus = QApplication::focusWidget();
        if (action.contains(QStringLiteral("char"))) {
            if (focus)
                typeText(focus, action.value(QStringLiteral("char")).toString());
        } else if (action.contains(QStringLiteral("key"))) {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            if (focus && keyOf(action.value(QStringLiteral("key")).toString(), key, modifiers))
                QTest::keyClick(focus, key, modifiers);
        } else if (action.contains(QStringLiteral("paste"))) {
            if (focus)
                paste(focus, action.value(QStringLiteral("paste")).toString());
        } else if (action.contains(QStringLiteral("pick"))) {
            if (auto *combo = window->findChild<QComboBox *>(action.value(QStringLiteral("pick")).toString()))
                pickWithTheMouse(combo, action.value(QStringLiteral("entry")).toInt());
        } else if (action.contains(QStringLiteral("click"))) {
            if (auto *option = window->findChild<QRadioButton *>(action.value(QStringLiteral("click")).toString()))
                clickOption(option);
        }
    }

    // What the open window shows.
    void answer()
    {
        QWidget *window = openWindow();
        const bool speedTime = window != m_main.data();
        QJsonObject texts;
        QJsonObject items;
        QJsonObject enabled;
        QJsonObject checked;
        for (const Named &n : speedTime ? averageNames() : gearNames()) {
            QWidget *w = window->findChild<QWidget *>(n.name);
            if (!w)
                continue;
            switch (n.kind) {
            case ControlKind::Label:
                texts.insert(n.name, static_cast<QLabel *>(w)->text());
                break;
            case ControlKind::Option:
                checked.insert(n.name, static_cast<QRadioButton *>(w)->isChecked());
                break;
            case ControlKind::TypedList:
            case ControlKind::List: {
                auto *combo = static_cast<QComboBox *>(w);
                texts.insert(n.name, combo->currentText());
                items.insert(n.name, testwin::items(combo).join(u' '));
                break;
            }
            case ControlKind::Field:
            case ControlKind::Cell:
                texts.insert(n.name, static_cast<QLineEdit *>(w)->text());
                enabled.insert(n.name, w->isEnabled());
                break;
            default:
                break;
            }
        }
        QWidget *focus = QApplication::focusWidget();
        if (focus && !qobject_cast<QComboBox *>(focus) && qobject_cast<QComboBox *>(focus->parentWidget()))
            focus = focus->parentWidget();  // the field inside a list that takes typing
        QString focusName;
        for (const Named &n : speedTime ? averageNames() : gearNames())
            if (focus && focus->objectName() == n.name && focus->window() == window->window())
                focusName = n.name;
        QJsonArray selection;
        if (QLineEdit *line = focusName.isEmpty() ? nullptr : lineOf(focus)) {
            const int cursor = line->cursorPosition();
            if (line->hasSelectedText())
                selection = {line->selectionStart(), line->selectionEnd(),
                             cursor == line->selectionStart() ? QStringLiteral("backward") : QStringLiteral("forward")};
            else
                selection = {cursor, cursor, QStringLiteral("none")};
        }
        const QJsonObject shown{{"window", speedTime ? "frmST" : "frmDorvask"}, {"focus", focusName}, {"texts", texts},
                                {"items", items}, {"enabled", enabled}, {"checked", checked}, {"selection", selection}};
        std::cout << QJsonDocument(shown).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    }

    QPointer<frmDorvask> m_main;
};

}  // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetUpApplication(app);
    if (!localeIsAsExpected())
        return 1;
    Walker walker;
    walker.start();
    return app.exec();
}
