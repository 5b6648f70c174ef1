// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_helpers.h"

#include <QClipboard>
#include <QDir>

namespace testwin {

void paste(QWidget *field, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

bool savePicture(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("DORVASK_TEST_PICTURES");
    if (folder.isEmpty())
        return true;
    return QDir().mkpath(folder) && window->grab().save(QDir(folder).filePath(name));
}

}  // namespace testwin
