#pragma once

class QApplication;
class QFont;

namespace dorvask {

// Application-wide settings every window relies on: the title, the
// version, the icon and the dialog font. Called once, before any window.
void SetUpApplication(QApplication &app);

// The narrow dialog face that the fixed layout was drawn for.
QFont DialogFont();

}  // namespace dorvask
