#include "window_helpers.h"

#include <QClipboard>

namespace testwin {

void paste(QWidget *field, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace testwin
