// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmDorvask.h"

#include "application.h"
#include "field_text.h"
#include "frmST.h"
#include "platform.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <cstdio>
#include <cstdlib>

using namespace dorvask;

namespace {

// The captions of the result rows and the given value are blue: pure blue,
// or on a dark desktop a blue that reads there.
const QColor PureBlue(0, 0, 255);

// The sprocket grid: two blocks of five columns, the lower block 1680
// twips below the upper, the columns 1080 apart.
constexpr int GridLeft = 1440;
constexpr int ColumnPitch = 1080;
constexpr int BlockDrop = 1680;
constexpr int CellWidth = 735;

QComboBox *editableCombo(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setCompleter(nullptr);                 // typed text stays as typed
    combo->setInsertPolicy(QComboBox::NoInsert);  // Return adds nothing to the list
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

}  // namespace

const std::vector<frmDorvask::Placement> &frmDorvask::Layout()
{
    static const std::vector<Placement> layout = [] {
        std::vector<Placement> l = {
            {Model::Frame4, 120, 0, 4695, 1815},
            {Model::Option1, 120, 240, 2295, 375},
            {Model::Option2, 120, 720, 2175, 315},
            {Model::Combo4, 3360, 480, 975, 420},
            {Model::Frame3, 120, 1080, 4335, 615},
            {Model::Combo2, 120, 240, 3015, 315},
            {Model::Text3, 3480, 240, 735, 285},
            {Model::Frame1, 4920, 0, 1575, 1815},
            {Model::Combo1, 360, 840, 735, 315},
            {Model::Frame2, 120, 1920, 6855, 3375},
            {Model::Label1, 120, 480, 1215, 255},
            {Model::Label14, 120, 840, 1215, 255},
            {Model::Label16, 360, 1200, 975, 255},
            {Model::Label2, 120, 2160, 1215, 255},
            {Model::Label18, 120, 2520, 1215, 255},
            {Model::Label19, 360, 2880, 975, 255},
            {Model::Image1, 6480, 600, 480, 480},
        };
        for (int j = 0; j < SprocketCount; ++j) {
            const int left = GridLeft + ColumnPitch * (j % 5);
            const int drop = BlockDrop * (j / 5);
            // Each number is centred over its column.
            l.push_back({Model::NumberLabel(j), left + 240, 240 + drop, 255, 255});
            l.push_back({Model::Sprocket(j), left, 480 + drop, CellWidth, 315});
            l.push_back({Model::Result(j), left, 840 + drop, CellWidth, 285});
            l.push_back({Model::Development(j), left, 1200 + drop, CellWidth, 285});
        }
        return l;
    }();
    return layout;
}

frmDorvask::frmDorvask(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint),
      m_model(localeSeparator())
{
    setObjectName(QStringLiteral("frmDorvask"));
    setWindowTitle(fromText(Model::Caption()));
    const QIcon bike = BikeIcon();
    setWindowIcon(bike);
    createControls(bike);
    createMenus();
    setFocusOrder();
    connectHandlers();
    // The client area is fixed; the menu bar sits above it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Combo4->setFocus();
}

frmDorvask::~frmDorvask()
{
    // ~QWidget hides the window and deletes the controls after this part of
    // the object is gone. On the way the focused combo box loses the focus
    // and may still select the item matching its text, which would run a
    // handler on a half-destroyed window: cut the controls off first.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
    disconnect(qApp, nullptr, this, nullptr);
}

void frmDorvask::createControls(const QIcon &bike)
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twipsRect(0, 0, 7080, 5385).size());
    setCentralWidget(client);

    std::array<const Placement *, Model::ControlCount> placed{};
    for (const Placement &p : Layout())
        placed[static_cast<std::size_t>(p.id)] = &p;

    for (int id = 0; id < Model::ControlCount; ++id) {
        const Control &c = m_model.control(id);
        QWidget *parent = c.parent >= 0 ? m_widgets[static_cast<std::size_t>(c.parent)] : client;
        QWidget *w = nullptr;
        switch (c.kind) {
        case ControlKind::Group: {
            auto *frame = new QGroupBox(fromText(c.text), parent);
            // Qt names a widget without a name of its own after the group
            // box it sits in, a group box too: a group inside a group would
            // be heard by the outer one's title.
            frame->setAccessibleName(frame->title());
            w = frame;
            break;
        }
        case ControlKind::Label:
            w = new QLabel(fromText(c.text), parent);
            break;
        case ControlKind::Option:
            w = new QRadioButton(fromText(c.text), parent);
            break;
        case ControlKind::TypedList:
            w = editableCombo(parent);
            break;
        case ControlKind::List:
            w = new QComboBox(parent);
            break;
        case ControlKind::Field:
        case ControlKind::Cell:
            w = new QLineEdit(parent);
            break;
        case ControlKind::Picture: {
            auto *picture = new QLabel(parent);
            // The 32-pixel picture, or its 64-pixel drawing on a high-dpi screen.
            picture->setPixmap(bike.pixmap(QSize(32, 32), devicePixelRatioF()));
            w = picture;
            break;
        }
        }
        w->setObjectName(QLatin1String(c.name));
        if (c.kind == ControlKind::Picture)
            w->setAccessibleName(fromText(c.accessibleName));
        if (!c.toolTip.empty())
            w->setToolTip(fromText(c.toolTip));
        if (const Placement *p = placed[static_cast<std::size_t>(id)])
            placeInTwips(w, p->left, p->top, p->width, p->height);
        m_widgets[static_cast<std::size_t>(id)] = w;
    }

    Option1 = static_cast<QRadioButton *>(m_widgets[Model::Option1]);
    Option2 = static_cast<QRadioButton *>(m_widgets[Model::Option2]);
    Combo4 = static_cast<QComboBox *>(m_widgets[Model::Combo4]);
    Combo2 = static_cast<QComboBox *>(m_widgets[Model::Combo2]);
    Text3 = static_cast<QLineEdit *>(m_widgets[Model::Text3]);
    Combo1 = static_cast<QComboBox *>(m_widgets[Model::Combo1]);
    for (int j = 0; j < SprocketCount; ++j)
        Combo6[static_cast<std::size_t>(j)] = static_cast<QComboBox *>(m_widgets[static_cast<std::size_t>(Model::Sprocket(j))]);

    Combo4->setFont(GivenValueFont());
    ShowTextReadably(Combo4, PureBlue, QPalette::Text, QPalette::Base);
    for (int id : {Model::Label1, Model::Label14, Model::Label16, Model::Label2, Model::Label18, Model::Label19}) {
        auto *row = static_cast<QLabel *>(m_widgets[static_cast<std::size_t>(id)]);
        row->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ShowTextReadably(row, PureBlue, QPalette::WindowText, QPalette::Window);
    }
    // The window as the design has it before it loads: placeholders and all.
    showModel();
}

void frmDorvask::createMenus()
{
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    menuBar()->setAccessibleName(fromText(Model::MenuBarName()));
    const std::array<QAction **, 3> commands = {&mnuExit, &mnuST, &mnuAbout};
    std::size_t n = 0;
    for (const Model::Menu &m : Model::Menus()) {
        QMenu *menu = menuBar()->addMenu(fromText(m.caption));
        menu->setObjectName(QLatin1String(m.name));
        // The open menu is a window of its own, heard by its title.
        menu->setAccessibleName(menu->title());
        QAction *command = menu->addAction(fromText(m.commandCaption));
        command->setObjectName(QLatin1String(m.commandName));
        if (n < commands.size())
            *commands[n++] = command;
    }
}

void frmDorvask::setFocusOrder()
{
    QList<QWidget *> order;
    for (const char *name : Model::FocusOrder())
        order << m_widgets[static_cast<std::size_t>(ControlIndex(m_model.controls(), name))];
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    keepModeTabStopOnSelected();
}

void frmDorvask::keepModeTabStopOnSelected()
{
    // The option group is one Tab stop, at its selected button. Qt moves
    // the stop of an exclusive group to whichever button last took the
    // focus, which can be the other one (a press on it that is dragged
    // away, or the first Shift+Tab into the group), so the stop is put
    // back on the selected button after every change of mode and of focus.
    for (QRadioButton *option : {Option1, Option2})
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void frmDorvask::connectHandlers()
{
    // A list's click handler runs on a selection from code and on every pick
    // by the user, the entry already shown included; Qt raises
    // currentIndexChanged for the first and activated for the second, so a
    // pick of another entry recalculates twice, on the same texts.
    for (auto [id, combo] : {std::pair{Model::Combo1, Combo1}, std::pair{Model::Combo4, Combo4}}) {
        connect(combo, &QComboBox::editTextChanged, this, [this, id = id, combo = combo] { typed(id, combo->lineEdit()); });
        connect(combo, &QComboBox::currentIndexChanged, this, [this, id = id](int index) { picked(id, index); });
        connect(combo, &QComboBox::activated, this, [this, id = id](int index) { picked(id, index); });
    }
    connect(Text3, &QLineEdit::textChanged, this, [this] { typed(Model::Text3, Text3); });
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this](int index) { picked(Model::Combo2, index); });
    for (int j = 0; j < SprocketCount; ++j) {
        QComboBox *list = Combo6[static_cast<std::size_t>(j)];
        const int id = Model::Sprocket(j);
        connect(list, &QComboBox::currentIndexChanged, this, [this, id](int index) { picked(id, index); });
        connect(list, &QComboBox::activated, this, [this, id](int index) { picked(id, index); });
    }
    for (auto [id, option] : {std::pair{Model::Option1, Option1}, std::pair{Model::Option2, Option2}}) {
        connect(option, &QRadioButton::clicked, this, [this, id = id] { clicked(id); });
        // A screen reader's or a voice control's Toggle checks an option
        // without a click, and then no click handler runs: the mode is set
        // up for the checked option once the toggle is done, unless a click
        // set it up already.
        connect(option, &QRadioButton::toggled, this, [this, id = id, option = option](bool checked) {
            if (checked && option->isChecked() && !m_model.control(id).checked)
                clicked(id);
        }, Qt::QueuedConnection);
    }
    connect(Option1, &QRadioButton::toggled, this, &frmDorvask::keepModeTabStopOnSelected);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now == Option1 || now == Option2)
            keepModeTabStopOnSelected();
    });
    connect(mnuExit, &QAction::triggered, this, &frmDorvask::mnuExit_Click);
    connect(mnuST, &QAction::triggered, this, &frmDorvask::mnuST_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmDorvask::mnuAbout_Click);
}

void frmDorvask::showEvent(QShowEvent *event)
{
    // The window loads on its first show, before anything is drawn, so that
    // the first picture already holds the whole table.
    if (!m_loaded) {
        m_loaded = true;
        m_model.Form_Load();
        showModel();
    }
    QMainWindow::showEvent(event);
}

void frmDorvask::typed(int id, QLineEdit *edit)
{
    if (m_settling)
        return;  // the eat-back edit below, which the model made already
    const QString text = edit->text();
    const FieldEdit eaten = m_model.TextChanged(id, viewOf(text), edit->cursorPosition(), edit->selectionStart(),
                                                edit->selectionLength());
    if (eaten.from < eaten.to) {
        const QScopedValueRollback<bool> guard(m_settling, true);
        edit->setSelection(eaten.from, eaten.to - eaten.from);
        edit->del();
    }
    showModel();
}

void frmDorvask::picked(int id, int index)
{
    m_model.Picked(id, index);
    showModel();
}

void frmDorvask::clicked(int id)
{
    m_model.Clicked(id);
    showModel();
}

void frmDorvask::showModel()
{
    for (int id = 0; id < Model::ControlCount; ++id)
        showControl(id);
}

void frmDorvask::showControl(int id)
{
    // What the model holds, written into the widget where it differs, with
    // the widget's notifications held back: the model has done already what
    // they would set off. A pick or a click is written only when the model
    // made it: inside a list's own notification the widget is a step ahead
    // of the model, which hears of the pick next.
    const Control &c = m_model.control(id);
    QWidget *w = m_widgets[static_cast<std::size_t>(id)];
    Shown &shown = m_shown[static_cast<std::size_t>(id)];
    const auto remember = qScopeGuard([&] { shown = {c.selected, c.checked, c.itemsVersion}; });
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
        if (combo->isEditable() && viewOf(combo->currentText()) != TextView(c.text))
            combo->setEditText(fromText(c.text));
        if (!c.accessibleName.empty() && viewOf(combo->accessibleName()) != TextView(c.accessibleName))
            SetListName(combo, fromText(c.accessibleName));
        break;
    }
    case ControlKind::Field:
    case ControlKind::Cell: {
        auto *edit = static_cast<QLineEdit *>(w);
        if (viewOf(edit->text()) != TextView(c.text)) {
            const QSignalBlocker blocker(edit);
            edit->setText(fromText(c.text));
        }
        if (edit->isEnabled() != c.enabled)
            edit->setEnabled(c.enabled);
        if (viewOf(edit->accessibleName()) != TextView(c.accessibleName))
            edit->setAccessibleName(fromText(c.accessibleName));
        break;
    }
    }
}

void frmDorvask::mnuExit_Click()
{
    // Ends the program at once, as a process exit: no window is closed and
    // nothing of the program runs afterwards. There is no data to save.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

void frmDorvask::mnuST_Click()
{
    frmST::showModal(this);
}

void frmDorvask::mnuAbout_Click()
{
    QMessageBox box(QMessageBox::Information, fromText(Model::AboutTitle()), fromText(Model::AboutMessage()),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("aboutBox"));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
