#pragma once
// The window a dialog is shown over. A window that stays on top (the
// progress window of a generation run, a part window floating on its own)
// covers every ordinary window, so a message of the window beneath it would
// open underneath: the user would see neither its text nor its buttons, only
// a program that no longer answers. A dialog therefore goes over the
// stay-on-top window that its owner has open (the one the owner's window owns,
// innermost first), and a dialog over a window that stays on top stays on top
// itself, which window managers without stacking rules for owned windows
// (openbox, for one) need as well.

class QWidget;

namespace crix {

// The window to give a dialog as its parent, for the owner the caller names
// (none: the active window). Null when there is neither.
QWidget* dialogOwner(QWidget* requested);

// Whether a dialog over owner must stay on top.
bool dialogStaysOnTop(const QWidget* owner);

} // namespace crix
