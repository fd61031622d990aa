#pragma once
// The modal message dialog of the desktop: once installed it shows every
// messageDlg() (see core/MessageDlg.h) that no test script answers. Help
// opens the help topic and leaves the dialog open. It opens over the window
// it is given, or over a window on top that this window has open, such as a
// run's progress window (dialogs/DialogOwner.h).

#include "core/MessageDlg.h"

namespace crix {

// Makes messageDlg() show this dialog. The application object does it at
// start; a test that wants the real dialog calls it itself.
void installMessageDialog();

} // namespace crix
