// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmDorvask.h"

#include "application.h"
#include "dorvask_config.h"
#include "field_text.h"
#include "frmST.h"
#include "platform.h"
#include "twips.h"
#include "typed_filter.h"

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
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <cstdio>
#include <cstdlib>

using namespace dorvask;

namespace {

// The captions of the result rows and the given value are blue: pure blue,
// or on a dark desktop a blue that reads there.
const QColor PureBlue(0, 0, 255);

// The longest text each typed field accepts.
constexpr int ChainringMaxLength = 2;
constexpr int GivenMaxLength = 3;
constexpr int CircumferenceMaxLength = 4;

// Given-value presets of the two modes, and the one each selects.
constexpr std::array<std::int16_t, 5> CadencePresets = {50, 70, 90, 120, 140};
constexpr int CadenceDefault = 2;
constexpr std::array<std::int16_t, 5> SpeedPresets = {10, 16, 25, 30, 45};
constexpr int SpeedDefault = 3;

// Wheel presets: rolling circumference in mm of Combo2's entries 0 to 3.
// Entry 4 lets the user type one, starting from 2155.
constexpr std::array<std::int16_t, 4> WheelCircumference = {1491, 1900, 2050, 2155};
constexpr int CustomWheel = 4;
constexpr std::int16_t CustomWheelStart = 2155;

constexpr std::array<std::int16_t, 15> Chainrings = {22, 24, 28, 32, 34, 38, 39, 40, 42, 44, 46, 48, 53, 55, 56};
constexpr int FirstSprocket = 11;
constexpr int LastSprocket = 36;

// The sprocket grid: two blocks of five columns, the lower block 1680
// twips below the upper, the columns 1080 apart.
constexpr int GridLeft = 1440;
constexpr int ColumnPitch = 1080;
constexpr int BlockDrop = 1680;
constexpr int CellWidth = 735;
// The number labels over the columns carry names that do not follow the
// columns: columns 1 to 3 are headed by Label6, Label5 and Label4.
constexpr std::array<int, SprocketCount> ColumnLabelNumber = {6, 5, 4, 7, 8, 9, 10, 11, 12, 13};

struct RowLabel {
    const char *name;
    int left, top, width;
    const char16_t *caption;
    QLabel *frmDorvask::*member;  // where the window keeps it, if it does
};

// "Шаг, м/об, звезда 8": what a cell holds, and for which column.
QString cellName(const QString &row, int index)
{
    return QStringLiteral("%1, звезда %2").arg(row).arg(index + 1);
}

QString arrayName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

template <typename Values>
QStringList integerTexts(const Values &values)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(std::size(values)));
    for (std::int16_t v : values)
        texts << fromText(IntegerText(v));
    return texts;
}

// Appends to a list as its owner expects: no notification, and no
// selection or text of Qt's own making (Qt selects the first item appended
// to an empty combo box and puts its text into an editable one).
void appendItems(QComboBox *combo, const QStringList &items)
{
    const QSignalBlocker blocker(combo);
    const int index = combo->currentIndex();
    const QString editText = combo->isEditable() ? combo->currentText() : QString();
    combo->addItems(items);
    combo->setCurrentIndex(index);
    if (combo->isEditable())
        combo->setEditText(editText);
}

QComboBox *editableCombo(QWidget *parent, const char *name, const QString &placeholder)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setCompleter(nullptr);                     // typed text stays as typed
    combo->setInsertPolicy(QComboBox::NoInsert);      // Return adds nothing to the list
    combo->setEditText(placeholder);
    return combo;
}

QLabel *label(QWidget *parent, const QString &name, const QString &caption)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(QLatin1String(name));
    // Qt names a widget without a name of its own after the group box it
    // sits in, a group box too: a group inside a group would be heard by the
    // outer one's title.
    f->setAccessibleName(caption);
    return f;
}

}  // namespace

frmDorvask::frmDorvask(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint),
      m_separator(localeSeparator())
{
    setObjectName(QStringLiteral("frmDorvask"));
    setWindowTitle(QStringLiteral("Дорваск"));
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

    Frame4 = frame(client, "Frame4", QStringLiteral("Задано"));
    placeInTwips(Frame4, 120, 0, 4695, 1815);
    Option1 = new QRadioButton(QStringLiteral("Частота педалирования, об/мин "), Frame4);
    Option1->setObjectName(QStringLiteral("Option1"));
    placeInTwips(Option1, 120, 240, 2295, 375);
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Скорость, км/ч"), Frame4);
    Option2->setObjectName(QStringLiteral("Option2"));
    placeInTwips(Option2, 120, 720, 2175, 315);

    Combo4 = editableCombo(Frame4, "Combo4", QStringLiteral("Combo3"));
    placeInTwips(Combo4, 3360, 480, 975, 420);
    Combo4->setFont(GivenValueFont());
    ShowTextReadably(Combo4, PureBlue, QPalette::Text, QPalette::Base);

    Frame3 = frame(Frame4, "Frame3", QStringLiteral("Ведущее колесо"));
    placeInTwips(Frame3, 120, 1080, 4335, 615);
    Combo2 = new QComboBox(Frame3);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    SetListName(Combo2, QStringLiteral("Ведущее колесо"));
    placeInTwips(Combo2, 120, 240, 3015, 315);
    Text3 = new QLineEdit(Frame3);
    Text3->setObjectName(QStringLiteral("Text3"));
    placeInTwips(Text3, 3480, 240, 735, 285);
    Text3->setToolTip(QStringLiteral("Длина окружности колеса, мм"));
    Text3->setAccessibleName(Text3->toolTip());

    Frame1 = frame(client, "Frame1", QStringLiteral("Ведущая звезда"));
    placeInTwips(Frame1, 4920, 0, 1575, 1815);
    Combo1 = editableCombo(Frame1, "Combo1", QStringLiteral("Combo1"));
    placeInTwips(Combo1, 360, 840, 735, 315);
    Combo1->setToolTip(QStringLiteral("Число зубьев ведущей звезды"));
    SetListName(Combo1, Combo1->toolTip());

    Frame2 = frame(client, "Frame2", QStringLiteral("Задние звёзды"));
    placeInTwips(Frame2, 120, 1920, 6855, 3375);
    for (int i = 0; i < SprocketCount; ++i) {
        const int left = GridLeft + ColumnPitch * (i % 5);
        const int drop = BlockDrop * (i / 5);
        auto *number = label(Frame2, QStringLiteral("Label%1").arg(ColumnLabelNumber[i]), QString::number(i + 1));
        placeInTwips(number, left + 240, 240 + drop, 255, 255);

        Combo6[i] = new QComboBox(Frame2);
        Combo6[i]->setObjectName(arrayName("Combo6", i));
        placeInTwips(Combo6[i], left, 480 + drop, CellWidth, 315);
        SetListName(Combo6[i], cellName(QStringLiteral("Число зубьев"), i));

        Text1[i] = new QLineEdit(Frame2);
        Text1[i]->setObjectName(arrayName("Text1", i));
        placeInTwips(Text1[i], left, 840 + drop, CellWidth, 285);
        Text1[i]->setEnabled(false);

        Text2[i] = new QLineEdit(Frame2);
        Text2[i]->setObjectName(arrayName("Text2", i));
        placeInTwips(Text2[i], left, 1200 + drop, CellWidth, 285);
        Text2[i]->setEnabled(false);
        Text2[i]->setAccessibleName(cellName(QStringLiteral("Шаг, м/об"), i));
    }
    const RowLabel rowLabels[] = {
        {"Label1", 120, 480, 1215, u"Число зубьев", nullptr},
        {"Label14", 120, 840, 1215, u"Скорость, км/ч", &frmDorvask::Label14},
        {"Label16", 360, 1200, 975, u"Шаг, м/об", nullptr},
        {"Label2", 120, 2160, 1215, u"Число зубьев", nullptr},
        {"Label18", 120, 2520, 1215, u"Скорость, км/ч", &frmDorvask::Label18},
        {"Label19", 360, 2880, 975, u"Шаг, м/об", nullptr},
    };
    for (const RowLabel &r : rowLabels) {
        auto *l = label(Frame2, QLatin1String(r.name), QString::fromUtf16(r.caption));
        placeInTwips(l, r.left, r.top, r.width, 255);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ShowTextReadably(l, PureBlue, QPalette::WindowText, QPalette::Window);
        if (r.member)
            this->*r.member = l;
    }

    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Велосипед"));
    placeInTwips(Image1, 6480, 600, 480, 480);
    // The 32-pixel picture, or its 64-pixel drawing on a high-dpi screen.
    Image1->setPixmap(bike.pixmap(QSize(32, 32), devicePixelRatioF()));
}

void frmDorvask::createMenus()
{
    const auto menu = [this](const char *name, const QString &caption, QMenu *&menuOut,
                             const char *commandName, const QString &commandCaption, QAction *&commandOut) {
        menuOut = menuBar()->addMenu(caption);
        menuOut->setObjectName(QLatin1String(name));
        // The open menu is a window of its own, heard by its title.
        menuOut->setAccessibleName(caption);
        commandOut = menuOut->addAction(commandCaption);
        commandOut->setObjectName(QLatin1String(commandName));
    };
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    // A menu bar shows no name of its own: it is heard by what it is.
    menuBar()->setAccessibleName(QStringLiteral("Главное меню"));
    menu("mnuFile", QStringLiteral("Файл"), mnuFile, "mnuExit", QStringLiteral("Выход"), mnuExit);
    menu("mnuRash", QStringLiteral("Расчёты"), mnuRash, "mnuST", QStringLiteral("Скорость/время"), mnuST);
    menu("mnuHelp", QStringLiteral("Помощь"), mnuHelp, "mnuAbout", QStringLiteral("О программе"), mnuAbout);
}

void frmDorvask::setFocusOrder()
{
    // Combo4 first, then the sprocket lists of columns 3, 2, 1 and 4 to 10,
    // the mode, the circumference, the wheel and the chainring.
    QList<QWidget *> order = {Combo4, Combo6[2], Combo6[1], Combo6[0]};
    for (int i = 3; i < SprocketCount; ++i)
        order << Combo6[i];
    order << Option1 << Option2 << Text3 << Combo2 << Combo1;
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
    connect(Combo1, &QComboBox::editTextChanged, this, &frmDorvask::Combo1_Change);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmDorvask::Combo1_Click);
    connect(Combo1, &QComboBox::activated, this, &frmDorvask::Combo1_Click);
    connect(Combo4, &QComboBox::editTextChanged, this, &frmDorvask::Combo4_Change);
    connect(Combo4, &QComboBox::currentIndexChanged, this, &frmDorvask::Combo4_Click);
    connect(Combo4, &QComboBox::activated, this, &frmDorvask::Combo4_Click);
    connect(Text3, &QLineEdit::textChanged, this, &frmDorvask::Text3_Change);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &frmDorvask::Combo2_Click);
    connect(Option1, &QRadioButton::clicked, this, &frmDorvask::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmDorvask::Option2_Click);
    for (int i = 0; i < SprocketCount; ++i) {
        connect(Combo6[i], &QComboBox::currentIndexChanged, this, [this, i] { Combo6_Click(i); });
        connect(Combo6[i], &QComboBox::activated, this, [this, i] { Combo6_Click(i); });
    }
    // A screen reader's or a voice control's Toggle checks an option
    // without a click, and then no click handler runs: the mode is set up
    // for the checked option once the toggle is done, unless a click set it
    // up already.
    for (QRadioButton *option : {Option1, Option2}) {
        connect(option, &QRadioButton::toggled, this, [this, option](bool checked) {
            if (checked && option->isChecked() && m_modeSetUp != option)
                option == Option1 ? Option1_Click() : Option2_Click();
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
        Form_Load();
    }
    QMainWindow::showEvent(event);
}

void frmDorvask::Form_Load()
{
    // The recalculations of the set-up below run on a window that is not
    // shown yet; their cells are written once, when it is done.
    m_loading = true;

    appendItems(Combo1, integerTexts(Chainrings));
    std::array<std::int16_t, LastSprocket - FirstSprocket + 1> teeth{};
    for (std::size_t k = 0; k < teeth.size(); ++k)
        teeth[k] = static_cast<std::int16_t>(FirstSprocket + k);
    const QStringList sprockets = integerTexts(teeth);
    for (QComboBox *list : Combo6)
        appendItems(list, sprockets);
    {
        const QSignalBlocker blocker(Combo2);
        Combo2->addItems({QStringLiteral("20' (bmx, Кама и т.д.)"),
                          QStringLiteral("24' ('Салют', 'Орлёнок')"),
                          QStringLiteral("26' (mtb)"),
                          QStringLiteral("28' (дорожные, шоссейные и т.д.)"),
                          QStringLiteral("Длина окружности колеса, мм")});
        Combo2->setCurrentIndex(-1);
    }

    Option1_Click();
    Combo2->setCurrentIndex(3);   // the 28-inch road wheel
    Combo1->setCurrentIndex(6);   // 39 teeth
    constexpr std::array<int, SprocketCount> DefaultSprocketIndex = {10, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    for (int i = 0; i < SprocketCount; ++i)
        Combo6[i]->setCurrentIndex(DefaultSprocketIndex[i]);  // 21 down to 11 teeth
    m_loading = false;
    showCells();
}

void frmDorvask::Option1_Click()
{
    m_modeSetUp = Option1;
    setUpMode(CadencePresets, CadenceDefault, QStringLiteral("Скорость, км/ч"),
              QStringLiteral("Частота педалирования, об/мин"));
}

void frmDorvask::Option2_Click()
{
    m_modeSetUp = Option2;
    setUpMode(SpeedPresets, SpeedDefault, QStringLiteral("Каденс, об/мин"), QStringLiteral("Скорость, км/ч"));
}

void frmDorvask::setUpMode(const std::array<std::int16_t, 5> &entries, int defaultIndex, const QString &caption,
                           const QString &givenName)
{
    {
        // Emptying raises nothing: the selection below sets the field anyway,
        // and vetting the empty text in between would do nothing but waste
        // a run of the filter.
        const QSignalBlocker blocker(Combo4);
        Combo4->clear();
    }
    appendItems(Combo4, integerTexts(entries));
    Combo4->setCurrentIndex(defaultIndex);  // recalculates through Combo4_Click
    Label14->setText(caption);
    Label18->setText(Label14->text());
    // A screen reader names the given value and the result cells by what
    // they hold in this mode.
    SetListName(Combo4, givenName);
    for (int i = 0; i < SprocketCount; ++i)
        Text1[i]->setAccessibleName(cellName(Label14->text(), i));
    CalcGears();
}

void frmDorvask::Combo2_Click()
{
    Text3->setEnabled(false);
    const int index = Combo2->currentIndex();
    if (index >= 0 && index < static_cast<int>(WheelCircumference.size())) {
        Text3->setText(fromText(IntegerText(WheelCircumference[static_cast<std::size_t>(index)])));
    } else if (index == CustomWheel) {
        Text3->setEnabled(true);
        Text3->setText(fromText(IntegerText(CustomWheelStart)));
    }
}

void frmDorvask::Combo1_Change()
{
    filterTypedField(Combo1->lineEdit(), ChainringMaxLength, m_settlingCombo1);
}

void frmDorvask::Combo4_Change()
{
    filterTypedField(Combo4->lineEdit(), GivenMaxLength, m_settlingCombo4);
}

void frmDorvask::Text3_Change()
{
    filterTypedField(Text3, CircumferenceMaxLength, m_settlingText3);
}

void frmDorvask::filterTypedField(QLineEdit *edit, int maxLength, bool &settling)
{
    if (settling)
        return;  // the eat-back edit below, already vetted
    const QString text = edit->text();
    if (IsAcceptable(viewOf(text), maxLength, m_separator)) {
        CalcGears();
        return;
    }
    // A rejected text is eaten back from the caret, one Backspace at a
    // time, until it is acceptable or nothing is left before the caret. The
    // whole cascade is worked out at once and applied as one edit: the same
    // text and caret, the table recalculated once if an acceptable text is
    // reached, but no nesting and no relayout per character.
    //
    // The Backspaces go to this field even when another control has the
    // focus: text dropped onto an unfocused field must not eat away the
    // value of the field the user is typing in.
    const EatBackEnd end = EatBack(viewOf(text), edit->cursorPosition(), edit->selectionStart(),
                                   edit->selectionLength(), maxLength, m_separator);
    if (end.from < end.to) {
        const QScopedValueRollback<bool> guard(settling, true);
        edit->setSelection(end.from, end.to - end.from);
        edit->del();
    }
    if (end.acceptable)
        CalcGears();
}

void frmDorvask::Combo1_Click()
{
    CalcGears();
}

void frmDorvask::Combo4_Click()
{
    CalcGears();
}

void frmDorvask::Combo6_Click(int /*index*/)
{
    CalcGears();  // every column, not only the one picked
}

void frmDorvask::CalcGears()
{
    GearFields &f = m_fields;
    assignText(f.chainring, Combo1->currentText());
    assignText(f.given, Combo4->currentText());
    f.cadenceGiven = Option1->isChecked();
    assignText(f.circumference, Text3->text());
    for (int j = 0; j < SprocketCount; ++j)
        assignText(f.sprocket[j], Combo6[j]->currentText());
    // Nothing but this routine writes the development and result cells, so
    // the record holds their texts already.
    dorvask::CalcGears(f, GearRatio, m_separator);
    if (!m_loading)
        showCells();
}

void frmDorvask::showCells()
{
    for (int j = 0; j < SprocketCount; ++j) {
        setTextIfChanged(Text2[j], m_fields.development[j]);
        setTextIfChanged(Text1[j], m_fields.result[j]);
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
    const QString message =
        QStringLiteral("Программа расчёта скорости и частоты педалирования для различных дорвасков.")
        + QChar(u'\r')
        + QStringLiteral("По вопросам работы программы обращайтесь: ")
        + QStringLiteral(DORVASK_CONTACT_1) + QStringLiteral(", ") + QStringLiteral(DORVASK_CONTACT_2)
        + QChar(u'\r')
        + QStringLiteral("Разработчики Dorvask, версия:" DORVASK_VERSION);
    QMessageBox box(QMessageBox::Information, QStringLiteral(DORVASK_TITLE), message,
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("aboutBox"));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
