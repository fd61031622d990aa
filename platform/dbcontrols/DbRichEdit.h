#pragma once
// A rich-text box bound to a Memo field that holds RTF. Plain text in the
// column shows as plain text; the box writes RTF back only when the user
// changed it. Read-only while the record is not being edited; a key that
// would change the text first asks the data source to start editing.

#include "dbcontrols/DbControl.h"

#include <QTextEdit>

namespace crix {

class DbRichEdit : public DbControl<QTextEdit> {
    Q_OBJECT
public:
    explicit DbRichEdit(QWidget* parent = nullptr, const QString& name = QString());

    // For tools that change the text from outside (a format bar): asks for
    // edit mode like a key stroke does. True when the text may now change.
    bool startEdit();
    // False when the field's text did not read as RTF (what could be read is shown).
    bool loadedCleanly() const { return m_loaded; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void stateChange() override;
    void dataChange() override;
    void updateData() override;

    bool m_loaded = true;
};

} // namespace crix
