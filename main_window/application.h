#pragma once

class QApplication;

namespace dorvask {

// Application-wide settings every window relies on: the title, the
// version, the icon and the dialog font. Called once, before any window.
void SetUpApplication(QApplication &app);

}  // namespace dorvask
