// Dorvask: creates the gear calculator window, which loads its defaults
// before it is first shown, and runs the event loop until it is closed.

#include "application.h"
#include "frmDorvask.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    dorvask::SetUpApplication(app);
    frmDorvask window;
    window.show();
    return app.exec();
}
