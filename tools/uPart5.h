#pragma once
// The tools and preferences part's window: text pages, the preferences and
// file locations, compact, backup and restore of the plan database, the nine
// pick-list editors and the list of installed program files. It reads every
// setting when it is created and keeps its own connection to the plan
// database from the first page that needs it to its end (closed only around
// a compact or restore, and moved when the database folder changes).

#include "uPartWindow.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTextEdit;
class QToolBar;
class QToolButton;
class TPickListEditor;

class TfrmPart5 : public TfrmPart {
    Q_OBJECT
public:
    explicit TfrmPart5(QWidget* parent = nullptr);
    ~TfrmPart5() override;

    // The name of this window's connection to the plan database.
    static QString connectionName();

    void LoadPage(int pageId) override;
    // The text pages and the pages with a working panel.
    bool hasPage(int pageNo) const override;
    bool LoadPart5(int pageId);
    bool LoadData(int pageId);
    void CloseDataSets();
    void EnableControls(QWidget* sheet, bool on);
    void DisableControls();
    // Opens (or reopens) the connection by the connection rule; false when
    // the database could not be opened (the user was told).
    bool OpenConnection();
    void CloseConnection();
    bool connected() const { return m_connected; }

    // The tool bars of pages 3 to 6: mode 1 changes pending, 2 idle.
    void UpdateButtons3(int mode);
    void UpdateButtons4(int mode);
    void UpdateButtons5(int mode);
    void UpdateButtons6(int mode);

    // Page 3.
    void btnEdit3Click();
    void btnUndo3Click();
    void btnSave3Click();
    void cbxSaveMenuLocation3Click();
    void cboDictionary3Change(int index);
    void eNumLogSheets3Change();
    // Page 4.
    void btnEdit4Click();
    void btnUndo4Click();
    void btnSave4Click();
    void eReportLocation4Change();
    void browseLocation4(QLineEdit* edit);
    // Pages 5 and 6.
    void btnEdit5Click();
    void btnUndo5Click();
    void btnSave5Click();
    void btnEdit6Click();
    void btnUndo6Click();
    void btnSave6Click();
    void eBackupLocation5DblClick();
    void eRestoreLocation6DblClick();
    void btnCompact5Click();
    void btnBackup5Click();
    void btnRestore6Click();

    // The keyboard dispatcher; true when the key was handled.
    bool KeyboardSpyKeyDown(QWidget* sender, int key, Qt::KeyboardModifiers shift);

    // The pick-list editor of a page (9..17), null for other pages.
    TPickListEditor* pickList(int pageNo) const;

    bool FAutoEdit = false;
    QString FPostMessage;

    // Page 3.
    QToolBar* ToolBar3 = nullptr;
    QToolButton* btnEdit3 = nullptr;
    QToolButton* btnUndo3 = nullptr;
    QToolButton* btnSave3 = nullptr;
    QWidget* tab30 = nullptr;
    QLineEdit* eOrganization3 = nullptr;
    QCheckBox* cbxSaveMenuLocation3 = nullptr;
    QCheckBox* cbxFullCheck3 = nullptr;
    QCheckBox* cbxAutoEdit3 = nullptr;
    QCheckBox* cbxShowHint3 = nullptr;
    QComboBox* cboDictionary3 = nullptr;
    QSpinBox* udNumLogSheets3 = nullptr;
    // Page 4.
    QToolBar* ToolBar4 = nullptr;
    QToolButton* btnEdit4 = nullptr;
    QToolButton* btnUndo4 = nullptr;
    QToolButton* btnSave4 = nullptr;
    QWidget* tab40 = nullptr;
    QLineEdit* eReportLocation4 = nullptr;
    QLineEdit* eDatabaseLocation4 = nullptr;
    QLineEdit* eMP3Location4 = nullptr;
    QLineEdit* eUpdateLocation4 = nullptr;
    // Page 5.
    QToolBar* ToolBar5 = nullptr;
    QToolButton* btnEdit5 = nullptr;
    QToolButton* btnUndo5 = nullptr;
    QToolButton* btnSave5 = nullptr;
    QToolButton* btnBackup5 = nullptr;
    QWidget* tab50 = nullptr;
    QTextEdit* Memo1 = nullptr;
    QToolButton* btnCompact5 = nullptr;
    QLineEdit* eBackupLocation5 = nullptr;
    // Page 6.
    QToolBar* ToolBar6 = nullptr;
    QToolButton* btnEdit6 = nullptr;
    QToolButton* btnUndo6 = nullptr;
    QToolButton* btnSave6 = nullptr;
    QToolButton* btnRestore6 = nullptr;
    QWidget* tab60 = nullptr;
    QTextEdit* Memo2 = nullptr;
    QLineEdit* eRestoreLocation6 = nullptr;
    // Page 18.
    QPlainTextEdit* mVersionInfo = nullptr;

protected:
    void loadOtherPage(int pageId) override;
    void pageLinkClicked(const QString& target) override;
    void helpLinkClicked(const QString& target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildPreferences();
    void buildFileLocations();
    void buildBackup();
    void buildRestore();
    void buildPickLists();
    void buildVersionList();
    void readSettings();
    void openEndpoint(const QString& url);
    QWidget* pagePanel(int pageNo) const;
    QToolButton* pageButton(int pageNo, const char* role) const;
    QWidget* nextTabControl(QWidget* from, bool forward) const;

    QList<QWidget*> m_panels;            // by page number (null where none)
    QList<TPickListEditor*> m_pickLists; // pages 9..17
    QString m_programLocation;
    int m_dictionaryShown = 1;
    bool m_connected = false;
    bool m_loading = false;
};

extern TfrmPart5* frmPart5;
