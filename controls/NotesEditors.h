#pragma once
// The 22 rich-text notes editors of the guided analysis, one row each: the
// page, the tab that holds it (its index in the page's page control), its
// name, the column and master table it is bound to, the suffix of its format
// bar and its help context. The page builder makes one editor and one
// FormatBar per row; the keyboard's F7 table is read from the same rows.

#include <QList>

struct NotesEditorDef {
    int page;
    int tab;
    const char* sheet;      // "tab84"
    const char* caption;    // "Notes"
    const char* editor;     // "eNotes8"
    const char* column;     // "Notes"
    const char* table;      // "tblKeyStaff8"
    const char* barSuffix;  // "8": FormatToolBar8, cboFontName8, btnSpellCheck8, ...
    int helpContext;
};

const QList<NotesEditorDef>& notesEditors();
// The row of an editor by name; nullptr when there is none.
const NotesEditorDef* findNotesEditor(const char* editor);
