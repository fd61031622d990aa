#pragma once
// The keyboard tables of the guided analysis window: the Ctrl keys of the
// page tool bars, the Tab walk across the field tabs by walk tag, F7 on the
// notes tabs, F10 as Save, and Enter moving on in the single-line editors;
// and the key-code map of ExecuteButton.

#include "KeyboardDispatcher.h"

#include <QStringList>

class QWidget;

namespace part2keys {

// The record pages and the pages with an Edit button (page set bits).
quint64 recordPages();
quint64 editPages();

// Every table but the Enter editors, which follow the pages built (see
// enterEditors()).
crix::keys::KeyTables tables();

// The single-line editors in which Enter moves the focus: every data-aware
// edit box, lookup list, document picker and check box of the window except
// the fields of a critical record, the site counts and the delivery and
// connection lists of page 26; and the description of an operating site.
QSet<QString> enterEditors(const QWidget* window);
// The editors left out, and the one rich editor taken in.
const QStringList& noEnterReplacement();
const QStringList& extraEnterEditors();

// ExecuteButton: 35 End, 36 Home, 37 Left, 39 Right turn the pages; on page 8
// only, 46 Delete, 69 E, 78 N, 83 S, 84 T, 90 Z click the record buttons and
// 535, 536, 537, 539 (End, Home, Left, Right + 500) the move buttons, each
// when enabled. Any other code does nothing.
void executeButton(crix::keys::KeyboardHost& host, int code);

} // namespace part2keys
