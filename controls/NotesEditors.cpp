/*
 * Holds the notes-editor rows in one function-local static list, built on the first call, and
 * finds a row by editor name with a linear scan. The list lives for the whole program, so the row
 * pointer that findNotesEditor returns stays valid, and so do the string pointers inside each row.
 */
#include "NotesEditors.h"

#include <cstring>

const QList<NotesEditorDef>& notesEditors()
{
    // Some pages hold more than one notes tab on the same table. Page 13 has three, pages 23, 24
    // and 28 have two each, and page 29 has three. Their bar suffixes add the tab to the page, as
    // in "133" and "134", so each format bar gets its own control names. Pages with a single notes
    // tab use only the page number.
    static const QList<NotesEditorDef> rows = {
        {4, 1, "tab41", "Notes", "eNotes4", "Notes", "tblOrganisation4", "4", 41},
        {8, 4, "tab84", "Notes", "eNotes8", "Notes", "tblKeyStaff8", "8", 44},
        {11, 6, "tab116", "Notes", "eNotes11", "Notes", "tblKeyTechSupport11", "11", 47},
        {13, 3, "tab133", "Description", "eDescription13", "Description", "tblReserveSites13", "133", 49},
        {13, 4, "tab134", "Directions", "eDirections13", "Directions", "tblReserveSites13", "134", 49},
        {13, 5, "tab135", "Activation Process", "eActivationProcess13", "ActivationProcess", "tblReserveSites13", "135", 49},
        {17, 1, "tab171", "Description", "eDescription17", "Description", "tblIndIssues17", "17", 83},
        {18, 6, "tab186", "Notes", "eNotes18", "Notes", "tblKeyClients18", "18", 87},
        {19, 6, "tab196", "Notes", "eNotes19", "Notes", "tblKeyVendors19", "19", 88},
        {20, 1, "tab201", "Description", "eDescription20", "Description", "tblCriticalRecords20", "20", 89},
        {22, 1, "tab221", "Description", "eDescription22", "Description", "tblSoftware22", "22", 30},
        {23, 2, "tab232", "Peripherals", "eOther23", "Other", "tblLANServers23", "232", 31},
        {23, 3, "tab233", "Description", "eDescription23", "Description", "tblLANServers23", "233", 31},
        {24, 2, "tab242", "Peripherals", "eOther24", "Other", "tblWorkstations24", "242", 32},
        {24, 3, "tab243", "Description", "eDescription24", "Description", "tblWorkstations24", "243", 32},
        {26, 3, "tab263", "Description", "eDescription26", "Description", "tblOutsourcedResources26", "26", 34},
        {27, 1, "tab271", "Description", "eDescription27", "Description", "tblCommTechnologies27", "27", 35},
        {28, 1, "tab281", "Description", "eDescription28", "Description", "tblInternetResources28", "281", 36},
        {28, 2, "tab282", "IP Addresses", "eIPAddresses28", "IPAddresses", "tblInternetResources28", "282", 36},
        {29, 1, "tab291", "Description", "eDescription29", "Description", "tblBackups29", "291", 37},
        {29, 2, "tab292", "Backup Process", "eBackupProcess29", "BackupProcess", "tblBackups29", "292", 37},
        {29, 3, "tab293", "Restore Process", "eRestore29", "RestoreProcess", "tblBackups29", "293", 37},
    };
    return rows;
}

const NotesEditorDef* findNotesEditor(const char* editor)
{
    // Compares string contents with strcmp, so editor must be a non-null, NUL-terminated string.
    // Every editor name in the table is distinct, so at most one row can match; for example,
    // "eDescription13" returns the row for page 13, tab 3.
    for (const NotesEditorDef& d : notesEditors())
        if (std::strcmp(d.editor, editor) == 0)
            return &d;
    // Reached when no row matched, for example an empty string or a name that differs in case.
    return nullptr;
}
