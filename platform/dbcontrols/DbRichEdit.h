#pragma once
// A rich-text box bound to a Memo field that holds RTF. Plain text in the
// column shows as plain text; the box writes RTF back only when the user
// really changed the text or its format, and an empty note as an empty value.
// Read-only while the record is not being edited; a key that would change the
// text first asks the data source to start editing.
//
// The box loads the field only when the record changes (another record, a
// cancel, a reload): entering edit mode keeps the text, the selection and the
// undo steps. A load itself is never an undo step, and the steps end with
// the edit: after a save, an undo or a reload there is nothing to undo. While the table has no
// record the box is disabled and typing cannot insert one.

#include "dbcontrols/DbControl.h"
#include "richviews/RichEdit.h"

#include <QVariant>

namespace crix {

class DbRichEdit : public DbControl<RichEdit> {
    Q_OBJECT
public:
    explicit DbRichEdit(QWidget* parent = nullptr, const QString& name = QString());

    // For typing: asks for edit mode as a key stroke does (the data source's
    // edit-on-typing flag applies). True when the text may now change.
    bool startEdit();
    // For the format bar and the spelling corrections: puts the record into
    // edit mode whatever the edit-on-typing flag says, keeping the selection.
    // False (nothing changed) while there is no record or the record refused;
    // an error of the dataset is reported.
    bool enterEdit();
    // True while there is a record to show (or one being inserted).
    bool hasRecord() const;
    // False when the field's text did not read as RTF (what could be read is shown).
    bool loadedCleanly() const { return m_loaded; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void stateChange() override;
    void dataChange() override;
    void updateData() override;

    bool m_loaded = true;
    bool m_everLoaded = false;
    bool m_writing = false; // the field is being given this box's text
    QString m_loadedText; // the field's text as last loaded or written
    QVariant m_loadedKey; // the record it belongs to
};

} // namespace crix
