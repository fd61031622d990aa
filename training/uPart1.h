#pragma once
// The training part's window: 58 pages of text with figures, a spoken
// narration for each page that has one, four pop-ups, eight tests and the
// printable list of the last page. The previous and next buttons load the
// pages inside a node themselves and go through the main window only where
// the navigation tree changes node.

#include "uPartWindow.h"

#include <QList>
#include <QSet>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPrinter;
class QRandomGenerator;
class QToolButton;
class KeyboardSpy;
class TRadioGroup;
class TVolumeControl;

namespace crix {
class NarrationPlayer;
}

class TfrmPart1 : public TfrmPart {
    Q_OBJECT
public:
    explicit TfrmPart1(QWidget* parent = nullptr);
    ~TfrmPart1() override;

    void LoadPage(int pageId) override;
    // The pages with a text of their own and the quiz pages with their sheet.
    bool hasPage(int pageNo) const override;
    int pageHelpContext(int pageNo) const override;
    QString pageCaption(int pageNo) const override;
    // Page text with its figure, help pane and status text; closes the player
    // and enables the media buttons when the narration file can be played.
    // True when it can.
    bool LoadResourceAndMP3(int pageId, const QString& mp3Name);
    // The folder the narration is played from: the chosen one (the
    // MP3Location setting) while it holds narration files, else the
    // program's own narration folder when that does: a chosen folder that is
    // empty or gone would otherwise silence every page.
    static QString narrationFolder(const QString& chosen, const QString& programFolder);
    // Deals test 1..8 afresh.
    void SetQuestions(int quiz);

    // Handlers.
    void btnPriorPageClick();
    void btnNextPageClick();
    void btnPlayClick();
    void btnPauseClick();
    void btnStopClick();
    void btnMuteClick();
    void VolumeControlChange();
    void btnSubmitClick();
    void btnResetClick();
    void btnPrintClick();
    bool KeyboardSpyKeyDown(QKeyEvent* event);

    // Fields of the window.
    QString FMP3Location;
    int FSavedVolume = 3;

    // Controls.
    QWidget* tabs[9] = {};
    QWidget* MediaToolBar = nullptr;
    QToolButton* btnPlay = nullptr;
    QToolButton* btnPause = nullptr;
    QToolButton* btnStop = nullptr;
    QToolButton* btnMute = nullptr;
    TVolumeControl* VolumeControl = nullptr;
    QToolButton* btnSubmit = nullptr;
    QToolButton* btnReset = nullptr;
    QToolButton* btnPrint = nullptr;
    crix::NarrationPlayer* MediaPlayer = nullptr;
    QList<QCheckBox*> cbx;       // cbx1 .. cbx5
    QList<QLineEdit*> eAnswer;   // eAnswer1 .. eAnswer4
    TRadioGroup* rgTest[9] = {}; // rgTest2, 3, 4, 5, 7, 8

    // Test seams: the generator that deals the tests (none: the system's),
    // the printer set-up that replaces the choice of printer, and what shows
    // a pop-up instead of running it modally.
    void setRandomGeneratorForTesting(QRandomGenerator* rng) { m_testRng = rng; }
    static void setPrinterSetupForTesting(std::function<void(QPrinter&)> setup);
    static void setPopupHandlerForTesting(std::function<void(QWidget* popup)> handler);

protected:
    void pageLinkClicked(const QString& target) override;

private:
    void buildMediaToolBar();
    void buildQuizSheets();
    // Makes what is on the sheet of test 1..8, once.
    void ensureQuizSheet(int quiz);
    void fillQuizSheet(int quiz, QWidget* sheet);
    void readSettings();
    void writePlaySetting();
    void showPopup();
    void narrationFailed(const QString& fileName, const QString& message);
    void narrationWithoutSoundDevice();
    void setMediaButtonsEnabled(bool enabled);
    QString narrationPath(const QString& mp3Name) const;
    bool narrationUsable(const QString& fileName) const;
    void reportOnce(const QString& key, const std::exception& error);
    void moveInQuiz(bool down);

    QButtonGroup* m_playGroup = nullptr;
    KeyboardSpy* m_keyboardSpy = nullptr;
    QRandomGenerator* m_testRng = nullptr;
    QSet<QString> m_failedNarrations;
    QSet<QString> m_reported;
};

extern TfrmPart1* frmPart1;
