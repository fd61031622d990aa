#pragma once
// The guided analysis part's window: seven text pages and 24 data pages. A
// data page is opened from its row of the page table (Part2Pages.h): the
// data module's datasets of the page, its tool bar in its first state, the
// inner page control on its first tab with that tab's editors enabled. The
// panels are made from their descriptions (Part2Panels.h) the first time
// their page is shown and bound to the data module's sources by name.
//
// Without a usable plan database the data pages show empty and disabled; the
// data module has told the user once, and the next data page connects as
// soon as the file is where the settings say.

#include "AnalysisPageViews.h"
#include "uPartWindow.h"
#include "udCRIXData.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTextCharFormat>
#include <map>
#include <memory>

class QTabWidget;
class QTextEdit;
class RecordToolbar;
class Part2RecordPage;
struct Part2Panel;

namespace crix {
class SpellChecker;
namespace keys {
class KeyboardDispatcher;
class KeyboardHost;
} // namespace keys
} // namespace crix

// The six options of the spelling check and the dictionary, as the window
// read them at creation.
struct Part2SpellSettings {
    bool alwaysSuggest = true;
    bool checkSpellingAsYouType = true;
    bool suggestFromMainDictionaryOnly = false;
    bool ignoreUpperCase = true;
    bool ignoreAlphaNumeric = true;
    bool ignoreInternetAddresses = true;
    int dictionary = 1;       // 0 US, 1 UK, 2 Spanish, 3 French, 4 German; any other value UK
    QString mainDictionary;   // the language of the main dictionary ("en_GB")
    QString customDictionary; // ProgramLocation + "dictionaries/CRIX.dic"
};

class TfrmPart2 : public TfrmPart, public ICRIXDataModuleHost, public AnalysisPageHost {
    Q_OBJECT
public:
    explicit TfrmPart2(QWidget* parent = nullptr);
    ~TfrmPart2() override;

    // The text pages and the data pages of the page table.
    bool hasPage(int pageNo) const override;
    // Opens a data page; returns what the intro loader returned.
    bool LoadData(int pageId);
    // Closes every table and query of the data module.
    void CloseDataSets();
    // Switches the editors of every tab of the page table off (creation).
    void DisableControls();
    // Switches the plain data-aware editors placed directly on a tab sheet.
    void EnableControls(QWidget* tabSheet, bool enabled);
    // The fonts of this machine for the format bars, and the notes' default
    // text: Verdana 11 pt black.
    void GetFontNames();
    // The text attributes the format bars act on: the selection's, or what
    // the editor types next.
    static QTextCharFormat CurrText(const QTextEdit* editor);
    // Points the spelling check at the editor the shown page and tab show;
    // returns it (null where the page leaves the target alone).
    QWidget* currentSpellTarget();
    QWidget* spellTarget() const { return FSpellTarget; }
    // The window's one spelling checker (Part2Spelling.cpp): the Dictionary
    // setting's language, the shipped custom list, the user's own word list
    // and the six options of FSpell. Every format bar's Spelling button and
    // underlines use it.
    crix::SpellChecker* spellChecker() const { return m_spellChecker.get(); }

    // The window's keyboard (Part2Keyboard.cpp): the page commands, page
    // turns, the Tab walk, F7, F10 and Enter, in this window and its add
    // dialogs.
    crix::keys::KeyboardDispatcher* keyboard() const { return m_keyboard.get(); }
    // Clicks the button of a key code for callers outside the window: 35
    // End, 36 Home, 37 Left, 39 Right turn the pages; on page 8 the record
    // commands and moves.
    void ExecuteButton(int code);

    // The panel of a data page, made on first use (null for a text page).
    Part2Panel* panel(int page);
    RecordToolbar* toolbar(int page);
    QTabWidget* pageControl(int page);
    // A control of a data page by name (the panel is made when needed).
    QWidget* control(int page, const QString& name);
    Part2RecordPage* recordPage(int page) const;
    // Whether the data pages can read the plan database.
    bool databaseUsable() const;

    // ICRIXDataModuleHost
    bool autoEdit() const override { return FAutoEdit; }
    void setOtherIndustryVisible(bool visible) override;
    QWidget* dialogParent() const override { return const_cast<TfrmPart2*>(this); }

    // AnalysisPageHost: the short tool bar and FEditMode of a selection page.
    void showPageState(int page, const AnalysisPageState& state) override;
    // The view of a selection or summary page (9, 10, 15, 16, 25); null for
    // any other page or before the data module exists.
    QWidget* analysisView(int page) const;

    // Fields of the window.
    QString FProgramLocation;
    bool FAutoEdit = false;
    bool FFullCheck = true;
    bool FShowHint = true;
    bool FFormatSync = false;
    Part2SpellSettings FSpell;
    QStringList FFontNames;

protected:
    void prepareLeavingPage() override;
    void loadOtherPage(int pageId) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void readSettings();
    void ensureDataModule();
    bool openPageDatasets(int page);
    void runPageLoader(int page);
    void switchOnOpen(int page, bool enabled);
    void switchOnLeave(int page);
    // After Edit: a focus left outside the page's fields (a page or tool-bar
    // button, the navigation tree) goes to the first field of the tab shown.
    void focusFirstField(int page);
    void releasePage(int page);
    void setupNotesEditor(QTextEdit* editor);
    // Spelling and keyboard (Part2Spelling.cpp, Part2Keyboard.cpp): made at
    // creation, and given to each panel when it is made.
    void setupSpelling();
    void connectSpelling(Part2Panel& panel);
    void followSpellOptions();
    void setupKeyboard();
    void connectKeyboard(Part2Panel& panel);
    void shutDownSpellingAndKeyboard();
    // The views of the analysis pages (Part2AnalysisViews.cpp).
    void attachAnalysisView(Part2Panel& panel);
    bool loadAnalysisView(int page);
    void releaseAnalysisView(int page);
    void showAnalysisViewState(int page);

    std::map<int, std::unique_ptr<Part2Panel>> m_panels;
    std::map<int, std::unique_ptr<Part2RecordPage>> m_recordPages;
    std::map<int, QWidget*> m_analysisViews;
    bool m_loadingAnalysisView = false;
    QPointer<QWidget> FSpellTarget;
    std::unique_ptr<crix::SpellChecker> m_spellChecker;
    std::unique_ptr<crix::keys::KeyboardHost> m_keyHost;
    std::unique_ptr<crix::keys::KeyboardDispatcher> m_keyboard;
    // The database the module last failed to connect to, so a later page
    // retries only once the file has come (or the setting changed).
    QString m_failedPath;
    QString m_failedStamp;
    bool m_otherIndustryVisible = false;
};

extern TfrmPart2* frmPart2;
