// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_view.h"

#include "application.h"
#include "colours.h"
#include "field_text.h"
#include "platform.h"
#include "twips.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <cstring>

namespace dorvask {

// A field's text as the model holds it; where the model wrote it since it
// was last shown, with the model's caret and selection.
void ControlView::showField(QLineEdit *edit, const Control &c, const Shown &shown)
{
    const bool written = shown.written != c.written;
    if (!written && viewOf(edit->text()) == TextView(c.text))
        return;
    const QSignalBlocker blocker(edit);
    if (viewOf(edit->text()) != TextView(c.text))
        edit->setText(fromText(c.text));
    if (!written)
        return;
    if (c.anchor == c.cursor)
        edit->setCursorPosition(c.cursor);
    else
        edit->setSelection(c.anchor, c.cursor - c.anchor);  // the caret at its end, which may be the left one
}

namespace {

QComboBox *editableCombo(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setCompleter(nullptr);                 // typed text stays as typed
    combo->setInsertPolicy(QComboBox::NoInsert);  // Return adds nothing to the list
    // Left, or given Return, Qt's list picks the entry that its typed text
    // matches, which moves the caret and makes that entry the one that the
    // arrows go on from: an entry is picked only by a pick.
    QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
    return combo;
}

QStringList texts(const std::vector<Text> &items)
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(items.size()));
    for (const Text &t : items)
        out << fromText(t);
    return out;
}

bool sameItems(const QComboBox *combo, const std::vector<Text> &items)
{
    if (combo->count() != static_cast<int>(items.size()))
        return false;
    for (int i = 0; i < combo->count(); ++i)
        if (viewOf(combo->itemText(i)) != TextView(items[static_cast<std::size_t>(i)]))
            return false;
    return true;
}

QWidget *makeWidget(const Control &c, const Placement *p, QWidget *parent, const QIcon &picture)
{
    switch (c.kind) {
    case ControlKind::Group: {
        auto *frame = new QGroupBox(fromText(c.text), parent);
        // Qt names a widget without a name of its own after the group box
        // it sits in, a group box too: a group inside a group would be
        // heard by the outer one's title.
        frame->setAccessibleName(frame->title());
        return frame;
    }
    case ControlKind::Label: {
        auto *label = new QLabel(fromText(c.text), parent);
        label->setAlignment(Qt::AlignVCenter | (p && p->alignRight ? Qt::AlignRight : Qt::AlignLeft));
        label->setWordWrap(true);
        return label;
    }
    case ControlKind::Option:
        return new QRadioButton(fromText(c.text), parent);
    case ControlKind::TypedList:
        return editableCombo(parent);
    case ControlKind::List:
        return new QComboBox(parent);
    case ControlKind::Field:
    case ControlKind::Cell:
        return new QLineEdit(parent);
    case ControlKind::Picture: {
        auto *label = new QLabel(parent);
        // The 32-pixel picture, or its larger drawing on a high-dpi screen.
        label->setPixmap(picture.pixmap(QSize(32, 32), parent->devicePixelRatioF()));
        label->setAccessibleName(fromText(c.accessibleName));
        return label;
    }
    }
    return nullptr;
}

}  // namespace

ControlView::ControlView(const std::vector<Control> &controls, const std::vector<Placement> &layout,
                         const std::vector<const char *> &focusOrder, QWidget *client, const QIcon &picture)
    : m_controls(controls), m_focusOrder(focusOrder), m_widgets(controls.size()),
      m_shown(controls.size())
{
    std::vector<const Placement *> placed(controls.size());
    for (const Placement &p : layout)
        placed[static_cast<std::size_t>(p.id)] = &p;

    for (std::size_t id = 0; id < controls.size(); ++id) {
        const Control &c = controls[id];
        QWidget *parent = c.parent >= 0 ? m_widgets[static_cast<std::size_t>(c.parent)] : client;
        QWidget *w = makeWidget(c, placed[id], parent, picture);
        w->setObjectName(QLatin1String(c.name));
        if (!c.toolTip.empty())
            w->setToolTip(fromText(c.toolTip));
        if (const Placement *p = placed[id])
            w->setGeometry(twipsRect(*p));
        // A caption that wraps onto a second line in its box, drawn for a
        // font with tighter lines than the dialog font, grows downwards
        // until both lines show whole.
        if (auto *label = qobject_cast<QLabel *>(w); label && label->wordWrap()
            && label->heightForWidth(label->width()) > label->height())
            label->resize(label->width(), label->heightForWidth(label->width()));
        if (c.colour) {
            // Its own colour, in a shade that reads on what it is drawn on.
            const bool onField = c.kind == ControlKind::TypedList || c.kind == ControlKind::Field;
            ShowTextReadably(w, toQColor(*c.colour), onField ? QPalette::Text : QPalette::WindowText,
                             onField ? QPalette::Base : QPalette::Window);
        }
        m_widgets[id] = w;
    }

    QList<QWidget *> order;
    for (const char *name : m_focusOrder)
        order << m_widgets[static_cast<std::size_t>(ControlIndex(m_controls, name))];
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    show();
}

void ControlView::connectHandlers(Handlers handlers)
{
    m_handlers = std::move(handlers);
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const int id = static_cast<int>(i);
        QWidget *w = m_widgets[i];
        switch (m_controls[i].kind) {
        case ControlKind::TypedList:
        case ControlKind::List: {
            // A list's click handler runs on a selection from code and on
            // every pick by the user, the entry already shown included (the
            // model says what that means): Qt raises currentIndexChanged for
            // the first and activated for the second, so a pick of another
            // entry is heard twice, on the same texts.
            auto *combo = static_cast<QComboBox *>(w);
            if (combo->isEditable()) {
                connect(combo, &QComboBox::editTextChanged, this, [this, id, combo] { typed(id, combo->lineEdit()); });
                // (The keys go to the list, which hands them to its field.)
                combo->installEventFilter(this);
            }
            connect(combo, &QComboBox::currentIndexChanged, this, [this, id](int index) { picked(id, index); });
            connect(combo, &QComboBox::activated, this, [this, id](int index) { picked(id, index); });
            break;
        }
        case ControlKind::Field: {
            auto *edit = static_cast<QLineEdit *>(w);
            connect(edit, &QLineEdit::textChanged, this, [this, id, edit] { typed(id, edit); });
            edit->installEventFilter(this);
            break;
        }
        case ControlKind::Option: {
            auto *option = static_cast<QRadioButton *>(w);
            connect(option, &QRadioButton::clicked, this, [this, id] { clicked(id); });
            // A screen reader's or a voice control's Toggle checks an option
            // without a click, and then no click handler runs: the mode is
            // set up for the checked option once the toggle is done, unless
            // a click set it up already.
            connect(option, &QRadioButton::toggled, this, [this, id, option](bool checked) {
                if (checked && option->isChecked() && !m_controls[static_cast<std::size_t>(id)].checked)
                    clicked(id);
            }, Qt::QueuedConnection);
            connect(option, &QRadioButton::toggled, this, &ControlView::showTabStops);
            break;
        }
        default:
            break;
        }
    }
    // Qt moves the Tab stop of an exclusive group to whichever button last
    // took the focus, which can be the unchecked one (a press on it that
    // is dragged away, or the first Shift+Tab into the group): the stops
    // are put back as the model has them on every change of focus too.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (qobject_cast<QRadioButton *>(now) && std::find(m_widgets.begin(), m_widgets.end(), now) != m_widgets.end())
            showTabStops();
    });
}

bool ControlView::eventFilter(QObject *watched, QEvent *event)
{
    // Left or Right with text selected puts the caret at that end of the
    // selection, as the desktops' own fields and the browsers' do; Qt's
    // own line edit would move it a character on from where it stands.
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    auto *combo = qobject_cast<QComboBox *>(watched);
    QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(watched);
    const bool left = key->key() == Qt::Key_Left;
    if (!edit || !edit->hasSelectedText() || key->modifiers() != Qt::NoModifier || (!left && key->key() != Qt::Key_Right))
        return false;
    edit->setCursorPosition(left ? edit->selectionStart() : edit->selectionEnd());
    return true;
}

void ControlView::typed(int id, QLineEdit *edit)
{
    if (m_settling || !m_handlers.typed)
        return;  // the eat-back edit below, which the model made already
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const int anchor = !edit->hasSelectedText() ? cursor
                       : edit->selectionStart() == cursor ? edit->selectionEnd() : edit->selectionStart();
    const FieldEdit eaten = m_handlers.typed(id, viewOf(text), cursor, anchor);
    if (eaten.from < eaten.to) {
        // Taken out of the field as one edit, which leaves the caret where
        // the Backspaces would have left it.
        const QScopedValueRollback<bool> guard(m_settling, true);
        edit->setSelection(eaten.from, eaten.to - eaten.from);
        edit->del();
        // The widget shows that write of the model's now, caret and all.
        m_shown[static_cast<std::size_t>(id)].written = m_controls[static_cast<std::size_t>(id)].written;
    }
    show();
}

void ControlView::picked(int id, int index)
{
    if (m_handlers.picked)
        m_handlers.picked(id, index);
    show();
}

void ControlView::clicked(int id)
{
    if (m_handlers.clicked)
        m_handlers.clicked(id);
    show();
}

void ControlView::show()
{
    for (std::size_t id = 0; id < m_controls.size(); ++id)
        showControl(static_cast<int>(id));
    showTabStops();
}

void ControlView::showTabStops()
{
    // A widget that Tab passes over still takes a click.
    for (std::size_t id = 0; id < m_controls.size(); ++id)
        if (m_controls[id].kind == ControlKind::Option)
            m_widgets[id]->setFocusPolicy(IsTabStop(m_controls[id], m_focusOrder) ? Qt::StrongFocus : Qt::ClickFocus);
}

void ControlView::showControl(int id)
{
    // A pick or a click is written only when the model made it: inside a
    // list's own notification the widget is a step ahead of the model,
    // which hears of the pick next.
    const Control &c = m_controls[static_cast<std::size_t>(id)];
    QWidget *w = m_widgets[static_cast<std::size_t>(id)];
    Shown &shown = m_shown[static_cast<std::size_t>(id)];
    const auto remember = qScopeGuard([&] { shown = {c.selected, c.checked, c.itemsVersion, c.written}; });
    switch (c.kind) {
    case ControlKind::Group:
    case ControlKind::Picture:
        break;
    case ControlKind::Label:
        if (auto *label = static_cast<QLabel *>(w); viewOf(label->text()) != TextView(c.text))
            label->setText(fromText(c.text));
        break;
    case ControlKind::Option:
        if (auto *option = static_cast<QRadioButton *>(w); shown.checked != c.checked && option->isChecked() != c.checked) {
            const QSignalBlocker blocker(option);
            option->setChecked(c.checked);
        }
        break;
    case ControlKind::TypedList:
    case ControlKind::List: {
        auto *combo = static_cast<QComboBox *>(w);
        const QSignalBlocker blocker(combo);
        if (shown.itemsVersion != c.itemsVersion && !sameItems(combo, c.items)) {
            shown.selected = -2;  // whatever Qt selects now is put right below
            // Qt selects the first item appended to an empty list and puts
            // its text into an editable one: the selection and the text are
            // put back below.
            combo->clear();
            combo->addItems(texts(c.items));
            combo->setCurrentIndex(-1);
        }
        if (shown.selected != c.selected && combo->currentIndex() != c.selected)
            combo->setCurrentIndex(c.selected);
        if (combo->isEditable())
            showField(combo->lineEdit(), c, shown);
        if (!c.accessibleName.empty() && viewOf(combo->accessibleName()) != TextView(c.accessibleName))
            SetListName(combo, fromText(c.accessibleName));
        break;
    }
    case ControlKind::Field:
    case ControlKind::Cell: {
        auto *edit = static_cast<QLineEdit *>(w);
        showField(edit, c, shown);
        if (edit->isEnabled() != c.enabled)
            edit->setEnabled(c.enabled);
        if (viewOf(edit->accessibleName()) != TextView(c.accessibleName))
            edit->setAccessibleName(fromText(c.accessibleName));
        break;
    }
    }
}

}  // namespace dorvask
