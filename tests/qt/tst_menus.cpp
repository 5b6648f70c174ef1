// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The three menu commands: the About box, the speed/time window and exit.
// A check of a modal window records what it sees, closes the window, and
// only then asserts: a failure must not leave the modal loop running.

#include "dorvask_config.h"
#include "frmDorvask.h"
#include "frmST.h"
#include "window_helpers.h"

#include <QAction>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>

using namespace testwin;

class TestMenus : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aboutBox();
    void speedTimeWindowIsModalAndOpensEmpty();
    void exitEndsAtOnceWithoutClosingWindows();

private:
    void choose(const char *command) { find<QAction>(m_window, QLatin1String(command))->trigger(); }
    QPointer<frmDorvask> m_window;
};

void TestMenus::init()
{
    m_window = new frmDorvask;
    QVERIFY(showActive(m_window));
}

void TestMenus::cleanup()
{
    delete m_window;
}

void TestMenus::aboutBox()
{
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    Qt::WindowModality modality = Qt::NonModal;
    const bool opened = whileModal([this] { choose("mnuAbout"); }, [&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        modality = box->windowModality();
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(opened);

    const QString expected = QString::fromUtf8(
        "Программа расчёта скорости и частоты педалирования для различных дорвасков.\r"
        "По вопросам работы программы обращайтесь: " DORVASK_CONTACT_1 ", " DORVASK_CONTACT_2 "\r"
        "Разработчики Dorvask, версия:1.0.2");
    QCOMPARE(text.toUtf8(), expected.toUtf8());  // byte for byte: lone CRs, no LF
    QVERIFY(!text.contains(u'\n'));
    QCOMPARE(title, QStringLiteral("Dorvask"));
    QCOMPARE(icon, QMessageBox::Information);
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(modality, Qt::ApplicationModal);
}

void TestMenus::speedTimeWindowIsModalAndOpensEmpty()
{
    for (int round = 0; round < 2; ++round) {
        bool isSpeedTime = false;
        Qt::WindowModality modality = Qt::NonModal;
        bool hasIcon = true;
        QStringList texts;
        const bool opened = whileModal([this] { choose("mnuST"); }, [&](QWidget *modal) {
            auto *window = qobject_cast<frmST *>(modal);
            if (!window)
                return;
            isSpeedTime = true;
            modality = window->windowModality();
            hasIcon = !window->windowIcon().isNull();
            for (int n = 1; n <= 5; ++n)
                texts << find<QLineEdit>(window, QStringLiteral("Text%1").arg(n))->text();
            QTest::keyClicks(find<QLineEdit>(window, QStringLiteral("Text1")), QStringLiteral("42"));
        });
        QVERIFY(opened);
        QVERIFY(isSpeedTime);
        QCOMPARE(modality, Qt::ApplicationModal);  // the main window takes no input meanwhile
        QVERIFY(!hasIcon);  // not the bike of the main window that owns it
        QCOMPARE(texts, QStringList(5, QString()));  // empty again on the second opening
        QVERIFY(m_window->findChildren<frmST *>().isEmpty());  // discarded on closing
    }
    QCOMPARE(cells(m_window, "Text1"), localisedRow("21.60 23.87 25.22 26.68 28.35 30.24 32.40 34.94 37.80 41.26"));
}

void TestMenus::exitEndsAtOnceWithoutClosingWindows()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/exit_probe"), {});
    QVERIFY(child.waitForFinished(30000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(out.trimmed(), QStringLiteral("exiting"));  // no close event, nothing after
}

DORVASK_WINDOW_TEST_MAIN(TestMenus)

#include "tst_menus.moc"
