#pragma once
// Input rules shared by the data-aware controls: which key strokes would
// change a control's value, and asking the data source to start editing
// before such a key or click reaches the control.

class QKeyEvent;

namespace crix {

class FieldLink;

// True for a key stroke that would change the text of an edit box: printable
// text, Backspace and Delete, and the cut, paste, undo and redo shortcuts;
// with multiLine also Return, Enter and Tab.
bool isEditingKey(const QKeyEvent* event, bool multiLine = false);

// Asks the link's data source to put the record into edit mode (on an empty
// table this inserts, so the new record's defaults are in place before the
// key lands). True when the control may now change its field. An error from
// the dataset's handlers is reported through the application's handler and
// counts as "not editable": an exception never crosses the event loop here.
bool startEditing(FieldLink& link);

// Reports the exception being handled through the application's handler.
void reportCurrentError();

} // namespace crix
