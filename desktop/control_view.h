// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window's controls as Qt widgets, for either window: one widget for
// each of the model's control records, where the window's layout table
// puts it; what the model holds written into them; and what the person
// does to them handed to the model. The windows build themselves from it,
// and so does the start-up benchmark's window without logic.

#include "control.h"

#include <QObject>

#include <functional>
#include <vector>

class QIcon;
class QLineEdit;
class QWidget;

namespace dorvask {

class ControlView : public QObject {
public:
    // What the person did, once the widget has taken it.
    struct Handlers {
        // A typed field's new text, its caret and the other end of its
        // selection (the caret where nothing is selected); gives what the
        // model ate back of it.
        std::function<FieldEdit(int id, TextView text, int cursor, int anchor)> typed;
        // An entry picked from a list, and for a list that takes typing also
        // the entry that it shows already.
        std::function<void(int id, int index)> picked;
        // An option button clicked: it is checked now.
        std::function<void(int id)> clicked;
    };

    // Makes a widget for every control, inside `client` or the group it
    // sits in, placed by `layout`, with its name as objectName, shown as
    // the model holds it now. `picture` is what a picture control shows.
    // The view goes before the model it shows: a window keeps it as a
    // member after the model, so that its connections go first.
    ControlView(const std::vector<Control> &controls, const std::vector<Placement> &layout,
                const std::vector<const char *> &focusOrder, QWidget *client, const QIcon &picture);

    QWidget *widget(int id) const { return m_widgets[static_cast<std::size_t>(id)]; }
    template <typename T>
    T *widget(int id) const { return static_cast<T *>(widget(id)); }

    // From now on, what the person does to a control reaches the model
    // through these, and the widgets are brought up to date after each.
    void connectHandlers(Handlers handlers);

    // Writes what the model holds into the widgets where it differs, with
    // the widgets' notifications held back: the model has done already
    // what they would set off. Where the model wrote a field's text, the
    // caret and the selection are the model's too.
    void show();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Shown;
    void showControl(int id);
    void showField(QLineEdit *edit, const Control &c, const Shown &shown);
    void showTabStops();
    void typed(int id, QLineEdit *edit);
    void picked(int id, int index);
    void clicked(int id);

    const std::vector<Control> &m_controls;
    std::vector<const char *> m_focusOrder;
    std::vector<QWidget *> m_widgets;
    Handlers m_handlers;
    bool m_settling = false;  // a field's own eat-back edit is under way: the model made it already
    // The picks, checks and lists last written into the widgets.
    struct Shown {
        int selected = -1;
        bool checked = false;
        int itemsVersion = -1;  // the model's filling of the list that the widget holds
        int written = -1;       // the model's last write into the field that the widget shows
    };
    std::vector<Shown> m_shown;
};

}  // namespace dorvask
