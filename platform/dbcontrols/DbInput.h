#pragma once
// Input rules shared by the data-aware controls: which key strokes would
// change a control's value, asking the data source to start editing before
// such a key or click reaches the control, and writing a change into the
// record without letting an error cross the event loop.

class QKeyEvent;
class QLineEdit;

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

// Writes the control's pending change into the field. A value the field (or a
// handler of the data source) refuses is reported through the application's
// handler; the control keeps showing it and it stays pending, so the post
// offers it again instead of saving the old value as if nothing were wrong.
void writePending(FieldLink& link);

// A choice made by a click or key (check box, list) is written at once. While
// the record cannot be changed, the control shows the field's value again: it
// never shows a state the record does not hold.
void writeChoice(FieldLink& link);

// Forgets the box's undo and redo steps, keeping its text, caret and
// selection. Called when the record's editing ends (saved, undone, read
// again): an undo from then on must never take the box back past the value
// it shows, which is the stored one. A read-only box hides its history
// from this test: call it while the box is still writable.
void forgetTyping(QLineEdit* box);

// Reports the exception being handled through the application's handler.
void reportCurrentError();

} // namespace crix
