#pragma once
// Opens a file in the desktop's own program for its kind, through xdg-open,
// and tells the caller when the desktop could not: xdg-open is not
// installed, or it found no program that takes the file. xdg-open gives up
// only after trying what it knows, and on a desktop without its own opener it
// runs the program it found until that program closes, so the failure is told
// when xdg-open ends, not when this returns.
//
// Tests put a fake xdg-open on the PATH.

#include <QString>

#include <functional>

class QObject;

namespace crix {

// failed runs once, on the GUI thread, when the file could not be opened and
// context still exists.
void openWithDesktop(const QString& path, QObject* context, std::function<void()> failed);

} // namespace crix
