/*
 * Builds and runs part 1's training window: a page control with the text sheet and one sheet per
 * quiz, a media tool bar for narration and quiz buttons, and a key hook on the whole window.
 * LoadPage drives each page: it settles the page number, fills rvPage from the module's string
 * table, enables and opens the narration when its file is usable, and shows the quiz sheet and
 * buttons that the page row asks for. Narration state is shared across pages: the folder read once
 * from the settings, the set of files that failed, and the no-sound-device notice all keep the
 * play buttons off. The Play, Mute and Stop state is read from the settings at construction and
 * written back in the destructor.
 */
#include "uPart1.h"

#include "KeyboardSpy.h"
#include "PageText.h"
#include "VolumeControl.h"
#include "crixSpeedButton.h"
#include "uCommon2.h"
#include "uPart1Pages.h"
#include "uQuizzes.h"
#include "uRVPopup.h"
#include "uRadioGroup.h"

#include "app/CrixApplication.h"
#include "app/Colours.h"
#include "app/Guard.h"
#include "app/TextPrinting.h"
#include "fonts/Fonts.h"
#include "audio/NarrationPlayer.h"
#include "core/CrixError.h"
#include "dialogs/MessageDialog.h"
#include "help/Help.h"
#include "hints/Hints.h"
#include "messages/PartMessages.h"
#include "resources/ModuleResources.h"
#include "richviews/RichView.h"
#include "settings/Settings.h"
#include "settings/UserNotices.h"

#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStackedWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// Set by the part registrar's create function and cleared by the destructor, but only while it
// still names that window.
TfrmPart1* frmPart1 = nullptr;

namespace {

CRIX_ERROR_CLASS(NarrationError)

const QString kModule = QStringLiteral(CRIX_MODULE);
const QString kPrintJob = QStringLiteral("Required Information for CRIX");
const QString kNoPrinter = QStringLiteral(
    "CRIX cannot find a printer to print the Required Information list.\rPlease install a printer and try again.");
constexpr int kMediaHelpContext = 20;
// Told once a session; once told, no page of this session offers narration.
const QString kNoSoundDevice = QStringLiteral("narration-no-sound-device");
const QString kNoSoundDeviceText = QStringLiteral(
    "The narration of Part 1 needs a sound device, and CRIX cannot find one on this computer.\r"
    "The training pages work as usual without it; the Play button stays off until CRIX is started again with a "
    "sound device connected.");
constexpr int kPrintHelpContext = 25;

// Empty unless setPrinterSetupForTesting has filled it; btnPrintClick copies it into every print
// job.
std::function<void(QPrinter&)>& printerSetup()
{
    static std::function<void(QPrinter&)> f;
    return f;
}

// Empty unless setPopupHandlerForTesting has filled it; when filled, showPopup passes the pop-up
// to it instead of running it modally.
std::function<void(QWidget*)>& popupHandler()
{
    static std::function<void(QWidget*)> f;
    return f;
}

// lastPage is inclusive: with a lastPage of 3, pages 0, 1, 2 and 3 go into the set.
TPartConstants part1Constants()
{
    TPartConstants c = TPartConstants::forPart(1, kModule);
    // Every page goes through this window's own loader.
    for (int i = 0; i <= c.lastPage; ++i)
        c.textPages.insert(i);
    return c;
}

// Pages 5 and 17 get the basics caption; every other page, 26 and 31 included, gets the key
// elements caption.
QString popupCaption(int pageNo)
{
    return pageNo == 5 || pageNo == 17 ? QStringLiteral("CRIX - Incident Management Basics")
                                       : QStringLiteral("CRIX - Key Elements of Incident Management");
}

// The pages on which pageLinkClicked opens the pop-up instead of following the link.
bool hasPopup(int pageNo)
{
    return pageNo == 5 || pageNo == 17 || pageNo == 26 || pageNo == 31;
}

QLabel* wrappedLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

// The colour of a label's text, by palette (the sheets are made with the
// window, and a style sheet on them would cost its start a style engine).
void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// Moves the focus along a list of controls, wrapping at both ends; nothing
// when none of them has the focus.
template <typename W>
void cycleFocus(const QList<W*>& controls, bool down)
{
    // Adding n - 1 steps back one place without a negative index: with 4 controls and the focus on
    // the first, down gives (0 + 1) % 4 = 1 and up gives (0 + 3) % 4 = 3, the last.
    const int n = static_cast<int>(controls.size());
    for (int i = 0; i < n; ++i) {
        if (controls.at(i)->hasFocus()) {
            controls.at((i + (down ? 1 : n - 1)) % n)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace

TfrmPart1::TfrmPart1(QWidget* parent) : TfrmPart(part1Constants(), parent)
{
    // The training window's page control holds the page text and the eight
    // test sheets; the pattern's data tab is not used by this part.
    PageControl1->setObjectName(QStringLiteral("PageControl"));
    // After tab1 leaves the page control, index 0 is the text sheet and buildQuizSheets inserts
    // quiz q at index q.
    PageControl1->removeWidget(tab1);
    tab1->setObjectName(QStringLiteral("tabData"));
    tab1->hide();
    tabs[0] = tab0;
    buildQuizSheets();

    // The previous and next buttons follow this part's own rules.
    btnPriorPage->disconnect(this);
    btnNextPage->disconnect(this);
    connect(btnPriorPage, &QAbstractButton::clicked, this, crix::guard(this, &TfrmPart1::btnPriorPageClick));
    connect(btnNextPage, &QAbstractButton::clicked, this, crix::guard(this, &TfrmPart1::btnNextPageClick));
    crix::setHint(btnFirstPage, QStringLiteral("First Page|Go to the first page of Part 1."));
    crix::setHint(btnPriorPage, QStringLiteral("Previous Page|Go to the previous page."));
    crix::setHint(btnNextPage, QStringLiteral("Next Page|Go to the next page."));
    crix::setHint(btnLastPage, QStringLiteral("Last Page|Go to the last page of Part 1."));

    // The player exists before the volume control takes its first value, so
    // that value reaches the player's output.
    MediaPlayer = crix::NarrationPlayer::create(this);
    MediaPlayer->setObjectName(QStringLiteral("MediaPlayer"));
    connect(MediaPlayer, &crix::NarrationPlayer::failed, this, crix::guard(this, &TfrmPart1::narrationFailed));
    connect(MediaPlayer, &crix::NarrationPlayer::noSoundDevice, this, crix::guard(this, &TfrmPart1::narrationWithoutSoundDevice));
    buildMediaToolBar();
    // Starts at full volume; readSettings runs last so that a saved Mute state can replace this
    // with 0.
    VolumeControl->setVolume(TVolumeControl::MaxVolume);
    // The tool bar goes at the top of the window's vertical layout, above the page control.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, MediaToolBar);

    // The spy is a child of this window, so it goes with the window and takes its application-wide
    // filter with it; if KeyboardSpyKeyDown does not finish, handled stays false and the key goes
    // on as usual.
    m_keyboardSpy = new KeyboardSpy(this, [this](QKeyEvent* e) {
        bool handled = false;
        crix::guarded([&] { handled = KeyboardSpyKeyDown(e); });
        return handled;
    });
    m_keyboardSpy->setObjectName(QStringLiteral("KeyboardSpy"));

    // The volume that releasing Mute brings back when no earlier Mute click has saved one, as when
    // the window starts muted.
    FSavedVolume = TVolumeControl::DefaultVolume;
    FPageCount = QString::number(part1::LastPage);
    PageControl1->setCurrentIndex(0);
    readSettings();
}

TfrmPart1::~TfrmPart1()
{
    // Stores the play state while the tool bar buttons still exist.
    crix::guarded([this] { writePlaySetting(); });
    if (frmPart1 == this)
        frmPart1 = nullptr;
}

void TfrmPart1::readSettings()
{
    // A Play value that is missing or out of range reads as the packaged
    // default (stopped), and the settings layer tells the user once.
    crix::Settings s;
    // The chosen narration folder, or the program's own narration folder when only that one holds
    // narration files.
    FMP3Location = narrationFolder(s.value(crix::setting::MP3Location), s.value(crix::setting::ProgramLocation));
    // The values match writePlaySetting: 1 Play, 2 Mute, 3 Stop; any other value leaves all three
    // released.
    switch (s.value(crix::setting::Play)) {
    case 1:
        btnPlay->setChecked(true);
        break;
    case 2:
        // Mute shown pressed means silence: the volume goes to 0, and
        // releasing Mute brings back the saved volume.
        btnMute->setChecked(true);
        VolumeControl->setVolume(0);
        break;
    case 3:
        btnStop->setChecked(true);
        break;
    default:
        break;
    }
}

void TfrmPart1::writePlaySetting()
{
    // Paused (none of the three down) leaves the setting as it was.
    const int play = btnPlay->isChecked() ? 1 : btnMute->isChecked() ? 2 : btnStop->isChecked() ? 3 : 0;
    crix::Settings s;
    // A value equal to the stored one is not written again, so the settings file is only touched
    // on a change.
    if (play == 0 || s.value(crix::setting::Play) == play)
        return;
    s.setValue(crix::setting::Play, play);
    // The page is saved right after this; a file that cannot be written is
    // told once, for both.
    if (!s.flush())
        crix::Settings::tellWriteFailure(
            QStringLiteral("CRIX could not save the page you were on and the state of the narration to your "
                           "settings file:\r%1\r\rThe next time CRIX starts, it opens as it was saved before."));
}

int TfrmPart1::pageHelpContext(int pageNo) const
{
    return part1::pageRow(pageNo).helpContext;
}

QString TfrmPart1::pageCaption(int pageNo) const
{
    return part1::pageRow(pageNo).caption;
}

void TfrmPart1::buildMediaToolBar()
{
    MediaToolBar = new QWidget(this);
    MediaToolBar->setObjectName(QStringLiteral("MediaToolBar"));
    MediaToolBar->setWindowTitle(QStringLiteral("Media Tool Bar"));
    crix::setHelpContext(MediaToolBar, kMediaHelpContext);
    auto* l = new QHBoxLayout(MediaToolBar);
    l->setContentsMargins(8, 2, 8, 2);
    l->setSpacing(2);

    // Each icon is the module image named after the button's object name. NoFocus keeps a click
    // from taking the focus away from the page or from a quiz control the arrow keys move through.
    auto makeButton = [this, l](const QString& name, const QString& hint, bool checkable) {
        auto* b = new QToolButton(MediaToolBar);
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setCheckable(checkable);
        b->setIcon(QPixmap::fromImage(crix::ModuleResources::image(kModule, name)));
        b->setIconSize(QSize(24, 24));
        b->setFocusPolicy(Qt::NoFocus);
        crix::setHint(b, hint);
        crix::setHelpContext(b, kMediaHelpContext);
        l->addWidget(b);
        return b;
    };
    btnPlay = makeButton(QStringLiteral("btnPlay"), QStringLiteral("Play Ctrl+P|Play the accompanying audio"), true);
    btnPause = makeButton(QStringLiteral("btnPause"), QStringLiteral("Pause|Pause the accompanying audio"), true);
    btnStop = makeButton(QStringLiteral("btnStop"), QStringLiteral("Stop|Stop the accompanying audio"), true);
    // An exclusive group: at most one of Play, Pause and Stop is down at any time; Mute stays
    // apart from it.
    m_playGroup = new QButtonGroup(this);
    m_playGroup->setExclusive(true);
    m_playGroup->addButton(btnPlay);
    m_playGroup->addButton(btnPause);
    m_playGroup->addButton(btnStop);

    auto* separator = new QFrame(MediaToolBar);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    l->addWidget(separator);

    btnMute = makeButton(QStringLiteral("btnMute"), QStringLiteral("Mute F8|Turn off the sound"), true);
    VolumeControl = new TVolumeControl(MediaToolBar);
    VolumeControl->setObjectName(QStringLiteral("VolumeControl"));
    VolumeControl->setFixedSize(TVolumeControl::DefaultWidth, TVolumeControl::DefaultHeight);
    crix::setHint(VolumeControl,
                  QStringLiteral("Volume Control|Slide the volume control to increase or decrease the audio volume. "
                                 "Use the Mute button to turn off the audio altogether."));
    crix::setHelpContext(VolumeControl, kMediaHelpContext);
    l->addWidget(VolumeControl);
    l->addSpacing(12);
    btnSubmit = makeButton(QStringLiteral("btnSubmit"),
                           QStringLiteral("Submit Answer Ctrl+S|Submit your answer to find out if you are right."), false);
    btnSubmit->setText(QStringLiteral("Submit Answer"));
    btnReset = makeButton(QStringLiteral("btnReset"), QStringLiteral("Reset Ctrl+Z|Reset the option boxes."), false);
    btnReset->setText(QStringLiteral("Reset"));
    btnPrint = makeButton(QStringLiteral("btnPrint"), QStringLiteral("Print|Print the required information list."),
                          false);
    btnPrint->setText(QStringLiteral("Print"));
    crix::setHelpContext(btnPrint, kPrintHelpContext);
    // These three are hidden here; LoadPage shows them only on the pages whose row asks for them.
    for (QToolButton* b : {btnSubmit, btnReset, btnPrint}) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->hide();
    }
    l->addStretch(1);

    connect(btnPlay, &QToolButton::clicked, this, crix::guard(this, &TfrmPart1::btnPlayClick));
    connect(btnPause, &QToolButton::clicked, this, crix::guard(this, &TfrmPart1::btnPauseClick));
    connect(btnStop, &QToolButton::clicked, this, crix::guard(this, &TfrmPart1::btnStopClick));
    connect(btnMute, &QToolButton::clicked, this, crix::guard(this, &TfrmPart1::btnMuteClick));
    connect(VolumeControl, &TVolumeControl::changed, this, crix::guard(this, &TfrmPart1::VolumeControlChange));
    connect(btnSubmit, &QToolButton::clicked, this, crix::guard(this, &TfrmPart1::btnSubmitClick));
    connect(btnReset, &QToolButton::clicked, this, crix::guard(this, &TfrmPart1::btnResetClick));
    connect(btnPrint, &QToolButton::clicked, this, crix::guard(this, &TfrmPart1::btnPrintClick));
    // Hidden until LoadPage shows it on any page after page 0.
    MediaToolBar->hide();
}

void TfrmPart1::buildQuizSheets()
{
    // The sheets hold their places in the page control from the start; what
    // is on a sheet is made when its test is first shown (ensureQuizSheet):
    // most starts show no test, and a sheet's wrapped texts are costly to lay
    // out when the window is first shown.
    for (int q = 1; q <= part1::QuizCount; ++q) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("tab%1").arg(q));
        sheet->setAutoFillBackground(true);
        crix::setHelpContext(sheet, part1::QuizHelpContext);
        tabs[q] = sheet;
        PageControl1->insertWidget(q, sheet);
    }
}

void TfrmPart1::ensureQuizSheet(int q)
{
    // fillQuizSheet gives the sheet its layout first, so a sheet that already has one is filled
    // and a second call does nothing; a quiz number outside 1 to QuizCount is ignored.
    if (q < 1 || q > part1::QuizCount || tabs[q]->layout())
        return;
    fillQuizSheet(q, tabs[q]);
}

void TfrmPart1::fillQuizSheet(int q, QWidget* sheet)
{
    const part1::QuizDef& def = part1::quiz(q);
    auto* l = new QVBoxLayout(sheet);
    l->setContentsMargins(24, 16, 24, 16);
    l->setSpacing(12);

    auto* question = wrappedLabel(QStringLiteral("lblQuestion%1").arg(q), def.question, sheet);
    question->setFont(crix::pixelFont(QStringLiteral("Verdana"), 16, true));
    setTextColour(question, QColor(0x00, 0x00, 0x80));
    l->addWidget(question);

    switch (def.kind) {
    case part1::QuizKind::ChooseThree: {
        auto* row = new QHBoxLayout;
        auto* boxes = new QVBoxLayout;
        for (int i = 1; i <= def.answers.size(); ++i) {
            auto* c = new QCheckBox(sheet);
            c->setObjectName(QStringLiteral("cbx%1").arg(i));
            boxes->addWidget(c);
            // cbx keeps the boxes in order, and SetQuestions gives box i the dealt item i.
            cbx.append(c);
        }
        boxes->addStretch(1);
        row->addLayout(boxes, 1);
        auto* picture = new QLabel(sheet);
        picture->setObjectName(QStringLiteral("iQuiz1"));
        picture->setPixmap(QPixmap::fromImage(crix::ModuleResources::image(kModule, QStringLiteral("iQuiz1"))));
        row->addWidget(picture, 0, Qt::AlignTop);
        l->addLayout(row);
        break;
    }
    case part1::QuizKind::ChooseOne:
    case part1::QuizKind::AllOfTheAbove: {
        auto* rg = new TRadioGroup(sheet);
        rg->setObjectName(QStringLiteral("rgTest%1").arg(q));
        // Empty until SetQuestions deals its items into it.
        rgTest[q] = rg;
        l->addWidget(rg);
        break;
    }
    case part1::QuizKind::Rank: {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(12);
        // One validator for every field of the sheet, owned by the sheet; with a maximum length of
        // 1 each field holds one digit or nothing.
        auto* validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), sheet);
        for (int i = 1; i <= def.answers.size(); ++i) {
            auto* e = new QLineEdit(sheet);
            e->setObjectName(QStringLiteral("eAnswer%1").arg(i));
            e->setMaxLength(1);
            e->setValidator(validator);
            e->setFixedWidth(32);
            e->setAlignment(Qt::AlignCenter);
            crix::setHint(e, QStringLiteral("Criticality Number|Enter a number between 1 and 4."));
            eAnswer.append(e);
            // Row i - 1 puts the field in column 0 and its answer text in column 1, which takes
            // all the spare width.
            grid->addWidget(e, i - 1, 0);
            grid->addWidget(wrappedLabel(QStringLiteral("lblFunction%1").arg(i), def.answers.at(i - 1), sheet),
                            i - 1, 1);
        }
        grid->setColumnStretch(1, 1);
        l->addLayout(grid);
        break;
    }
    }
    auto* instruction = wrappedLabel(QStringLiteral("lblInstruction%1").arg(q), def.instruction, sheet);
    setTextColour(instruction, crix::greyText());
    // The instruction is in the program's own font, in italics, whatever
    // font the window gives its pages.
    QFont italic = QApplication::font();
    italic.setItalic(true);
    // Marks every property of the font as set, so the label keeps this font instead of inheriting
    // parts of the sheet's font.
    italic.setResolveMask(QFont::AllPropertiesResolved);
    instruction->setFont(italic);
    l->addWidget(instruction);
    l->addStretch(1);
}

bool TfrmPart1::hasPage(int pageNo) const
{
    const part1::PageRow row = part1::pageRow(pageNo);
    // A quiz page exists only when its quiz number lies within the quiz count; any other page
    // depends on the text pages.
    if (row.quiz > 0)
        return row.quiz <= part1::QuizCount;
    return hasTextPage(pageNo);
}

void TfrmPart1::LoadPage(int pageId)
{
    // pageToShow may return another page than the one asked for; pageId is rebuilt from its answer
    // so that the text, the narration and the page row all name the same page.
    FPageNo = pageToShow(pageId - part1::BasePageId);
    pageId = part1::BasePageId + FPageNo;
    const QString mp3Name = part1::narrationFileName(pageId);
    // The narration is opened only when its file is usable; with Play down it starts at once, so
    // the narration goes on from page to page.
    if (LoadResourceAndMP3(pageId, mp3Name)) {
        MediaPlayer->open(narrationPath(mp3Name));
        if (btnPlay->isChecked())
            btnPlayClick();
    }
    const part1::PageRow row = part1::pageRow(FPageNo);
    if (!row.caption.isEmpty())
        setWindowTitle(row.caption);
    // The page control, the text sheet and the rich view all get the page's help context, so help
    // gives the page's topic whichever of them has the focus.
    for (QWidget* w : {static_cast<QWidget*>(PageControl1), tab0, static_cast<QWidget*>(rvPage)})
        crix::setHelpContext(w, row.helpContext);
    // Each visit to a quiz page deals the answers again and clears the earlier answer.
    if (row.quiz > 0)
        SetQuestions(row.quiz);
    btnSubmit->setVisible(row.submitReset);
    btnReset->setVisible(row.submitReset);
    btnPrint->setVisible(row.print);
    PageControl1->setCurrentIndex(row.sheet);
    // Page 0 shows no tool bar.
    MediaToolBar->setVisible(FPageNo > 0);
}

bool TfrmPart1::LoadResourceAndMP3(int pageId, const QString& mp3Name)
{
    rvPage->clear();
    setPageLabel();
    const QString text = crix::ModuleResources::string(kModule, pageId);
    try {
        // The first pass throws on a figure that cannot be shown; the catch clears the half-filled
        // view and fills it again with the figure left out.
        part1::appendPageText(rvPage, kModule, text, part1::MissingFigure::Throw);
    } catch (const crix::ResourceError& e) {
        // The page is still worth reading without its picture.
        rvPage->clear();
        part1::appendPageText(rvPage, kModule, text, part1::MissingFigure::Skip);
        // The key holds the page id, so a missing figure is reported once per page for the life of
        // this window.
        reportOnce(QStringLiteral("figure %1").arg(pageId), e);
    }
    // The status bar text is loaded only after the page's help has loaded.
    if (LoadRichViewHelp(pageId))
        LoadStatusbarText(pageId);

    // The previous page's narration is closed before the new one is checked, so a page without
    // narration plays nothing.
    MediaPlayer->close();
    // After the no-sound-device notice has been given, the file is not even checked and the
    // buttons stay off.
    const bool exists = !crix::UserNotices::told(kNoSoundDevice) && narrationUsable(narrationPath(mp3Name));
    setMediaButtonsEnabled(exists);
    rvPage->format();
    return exists;
}

QString TfrmPart1::narrationPath(const QString& mp3Name) const
{
    // Without a narration folder there is no narration (a bare name would be
    // looked up in whatever the current folder happens to be).
    if (FMP3Location.isEmpty())
        return QString();
    // A folder "narr" and a folder "narr/" both give "narr/a.mp3" for the name "a.mp3".
    return FMP3Location.endsWith(QLatin1Char('/')) ? FMP3Location + mp3Name : FMP3Location + QLatin1Char('/') + mp3Name;
}

bool TfrmPart1::narrationUsable(const QString& fileName) const
{
    // A file that failed once stays unusable for the life of this window, so a later visit to its
    // page does not try it again.
    if (fileName.isEmpty() || m_failedNarrations.contains(fileName))
        return false;
    const QFileInfo fi(fileName);
    // A file of zero bytes counts as no narration.
    return fi.isFile() && fi.size() > 0;
}

void TfrmPart1::setMediaButtonsEnabled(bool enabled)
{
    btnPlay->setEnabled(enabled);
    btnPause->setEnabled(enabled);
    btnStop->setEnabled(enabled);
}

void TfrmPart1::narrationFailed(const QString& fileName, const QString& message)
{
    m_failedNarrations.insert(fileName);
    // Only a failure of the open file closes the player; a failure of another file just marks that
    // file as failed.
    if (fileName == MediaPlayer->fileName()) {
        MediaPlayer->close();
        setMediaButtonsEnabled(false);
    }
    // Keyed by file name, so each failing file is reported once.
    reportOnce(QStringLiteral("narration %1").arg(fileName),
               NarrationError(QStringLiteral("The narration \"%1\" cannot be played: %2").arg(fileName, message)));
}

void TfrmPart1::narrationWithoutSoundDevice()
{
    // Not a fault of the program or of the file: the user is told in plain
    // words, once, and the pages go on without narration.
    MediaPlayer->close();
    setMediaButtonsEnabled(false);
    // The notice is what LoadResourceAndMP3 checks, which keeps the buttons off on every later
    // page.
    crix::UserNotices::add(kNoSoundDevice, kNoSoundDeviceText);
}

QString TfrmPart1::narrationFolder(const QString& chosen, const QString& programFolder)
{
    // A folder holds narration when it lists at least one readable file that matches "res*.mp3".
    const auto holdsNarration = [](const QString& folder) {
        return !folder.isEmpty()
            && !QDir(folder).entryList({QStringLiteral("res*.mp3")}, QDir::Files | QDir::Readable).isEmpty();
    };
    if (holdsNarration(chosen))
        return chosen;
    // The fallback is the packaged default of the MP3 location, expanded against the program
    // folder; without a program folder there is no fallback.
    const QString own = programFolder.isEmpty()
        ? QString()
        : crix::expandDefault(QString::fromLatin1(crix::setting::MP3Location.def->packagedDefault), programFolder);
    // When neither folder holds narration the chosen folder is still returned, and narrationUsable
    // then finds no file in it.
    return holdsNarration(own) ? own : chosen;
}

void TfrmPart1::reportOnce(const QString& key, const std::exception& error)
{
    // The keys are kept per window, so a new window reports the same fault again.
    if (m_reported.contains(key))
        return;
    m_reported.insert(key);
    crix::CrixApplication::reportException(error);
}

void TfrmPart1::SetQuestions(int q)
{
    ensureQuizSheet(q);
    const part1::QuizDef& def = part1::quiz(q);
    // A ranking quiz has no dealt order: its answers stay in their fixed rows and only the fields
    // are cleared.
    if (def.kind == part1::QuizKind::Rank) {
        for (QLineEdit* e : eAnswer)
            e->clear();
        return;
    }
    // A test generator, when one is set, makes the deal repeatable; otherwise the global generator
    // is used.
    QRandomGenerator& rng = m_testRng ? *m_testRng : *QRandomGenerator::global();
    // dealOrder shuffles the positions of the answers, and dealtItems puts the answers in that
    // order.
    const QStringList items = part1::dealtItems(def, part1::dealOrder(static_cast<int>(def.answers.size()), rng));
    if (def.kind == part1::QuizKind::ChooseThree) {
        // A tick belongs to its word: dealing new captions clears the ticks.
        for (int i = 0; i < cbx.size(); ++i) {
            cbx.at(i)->setText(items.at(i));
            cbx.at(i)->setChecked(false);
        }
        return;
    }
    rgTest[q]->setItems(items);
    // An index of -1 leaves no answer selected after a new deal.
    rgTest[q]->setItemIndex(-1);
}

void TfrmPart1::btnSubmitClick()
{
    // Quiz 0 marks a page without a quiz, where Submit does nothing.
    const int q = part1::pageRow(FPageNo).quiz;
    if (q == 0)
        return;
    ensureQuizSheet(q);
    const part1::QuizDef& def = part1::quiz(q);
    part1::QuizAnswer answer;
    switch (def.kind) {
    case part1::QuizKind::ChooseThree:
        // The captions of the ticked boxes are collected, not their positions, because each deal
        // moves the words to other boxes.
        for (QCheckBox* c : cbx) {
            if (c->isChecked())
                answer.checked.append(c->text());
        }
        break;
    case part1::QuizKind::ChooseOne:
    case part1::QuizKind::AllOfTheAbove:
        answer.selected = rgTest[q]->selectedText();
        break;
    case part1::QuizKind::Rank:
        for (QLineEdit* e : eAnswer)
            answer.edits.append(e->text());
        break;
    }
    // The verdict chooses the message and its type, which is shown modally with this part's quiz
    // help context.
    const part1::Verdict verdict = part1::judge(def, answer);
    const part1::QuizMessage m = part1::message(def, verdict);
    crix::messageDlg(m.text, m.type, crix::mbOK | crix::mbHelp, part1::QuizHelpContext, this);
    if (verdict == part1::Verdict::Incomplete)
        eAnswer.first()->setFocus(Qt::OtherFocusReason);
}

void TfrmPart1::btnResetClick()
{
    const int q = part1::pageRow(FPageNo).quiz;
    if (q == 0)
        return;
    ensureQuizSheet(q);
    // The default covers ChooseOne and AllOfTheAbove, the two kinds that have a radio group.
    switch (part1::quiz(q).kind) {
    case part1::QuizKind::ChooseThree:
        for (QCheckBox* c : cbx)
            c->setChecked(false);
        break;
    case part1::QuizKind::Rank:
        for (QLineEdit* e : eAnswer)
            e->clear();
        break;
    default:
        rgTest[q]->setItemIndex(-1);
        break;
    }
}

void TfrmPart1::moveInQuiz(bool down)
{
    const int q = part1::pageRow(FPageNo).quiz;
    if (q == 0)
        return;
    ensureQuizSheet(q);
    switch (part1::quiz(q).kind) {
    case part1::QuizKind::ChooseThree:
        cycleFocus(cbx, down);
        break;
    case part1::QuizKind::Rank:
        cycleFocus(eAnswer, down);
        break;
    default:
        // In a radio group the arrows change the selected answer instead of moving the focus.
        if (down)
            rgTest[q]->selectNext();
        else
            rgTest[q]->selectPrevious();
        break;
    }
}

void TfrmPart1::btnPriorPageClick()
{
    // Page 1 is the lowest this button goes; FPageNo changes before the check, so the posted
    // message carries the new page number.
    if (FPageNo > 1)
        FPageNo = FPageNo - 1;
    if (part1::priorCrossesNode(FPageNo))
        crix::postPartMessage(crix::WM_PART_PRIORPAGE, 1, FPageNo);
    else
        LoadPage(part1::BasePageId + FPageNo);
}

void TfrmPart1::btnNextPageClick()
{
    // FPageNo stops at LastPage + 1; nextCrossesNode decides whether the new page is posted to the
    // part as a message or loaded here.
    if (FPageNo < part1::LastPage + 1)
        FPageNo = FPageNo + 1;
    if (part1::nextCrossesNode(FPageNo))
        crix::postPartMessage(crix::WM_PART_NEXTPAGE, 1, FPageNo);
    else
        LoadPage(part1::BasePageId + FPageNo);
}

void TfrmPart1::btnPlayClick()
{
    // LoadPage also calls this to resume playing a new page when Play is down.
    MediaPlayer->play();
}

void TfrmPart1::btnPauseClick()
{
    MediaPlayer->pause();
}

void TfrmPart1::btnStopClick()
{
    MediaPlayer->stop();
}

void TfrmPart1::btnMuteClick()
{
    // Pressing Mute saves the volume and sets 0; releasing it brings back the saved volume, held
    // within 0 to MaxVolume. Example: at volume 7 Mute saves 7 and sets 0, and releasing it sets 7
    // again.
    if (btnMute->isChecked()) {
        FSavedVolume = VolumeControl->volume();
        VolumeControl->setVolume(0);
    } else {
        VolumeControl->setVolume(qBound(0, FSavedVolume, TVolumeControl::MaxVolume));
    }
    // Mute stays the picture of the volume, also where the volume did not change.
    VolumeControlChange();
}

void TfrmPart1::VolumeControlChange()
{
    // A volume of 0 presses Mute and any other volume releases it, so sliding to 0 counts as
    // muting; releasing Mute with a saved volume of 0 presses it again.
    btnMute->setChecked(VolumeControl->volume() == 0);
}

void TfrmPart1::btnPrintClick()
{
    crix::TextPrintJob job;
    job.docName = kPrintJob;
    // The printer chosen under Page Setup, while it is installed.
    job.preferredPrinter = crix::Settings().value(crix::setting::PrinterName);
    job.marginMm = 20;
    job.setup = printerSetup();
    // Prints the text of the current page; only the NoPrinter result shows a message.
    if (crix::printTextDocument(*rvPage->document(), job) == crix::TextPrintResult::NoPrinter)
        crix::messageDlg(kNoPrinter, crix::MsgType::Warning, crix::mbOK | crix::mbHelp, kPrintHelpContext, this);
}

void TfrmPart1::setPrinterSetupForTesting(std::function<void(QPrinter&)> setup)
{
    // The hook is a static, so it applies to every window of this class until it is replaced.
    printerSetup() = std::move(setup);
}

void TfrmPart1::setPopupHandlerForTesting(std::function<void(QWidget*)> handler)
{
    popupHandler() = std::move(handler);
}

void TfrmPart1::pageLinkClicked(const QString& target)
{
    // On the pages with a pop-up every link opens it, whatever it names.
    if (hasPopup(FPageNo)) {
        showPopup();
        return;
    }
    // On every other page the link goes to the shared page-link handler.
    uCommon2::OpenPageTextLink(target);
}

void TfrmPart1::showPopup()
{
    // The pop-up is deleted when this method returns, on every path, a failed load included.
    const std::unique_ptr<TfrmPopup> popup(new TfrmPopup(this));
    frmPopup = popup.get();
    popup->setWindowTitle(popupCaption(FPageNo));
    // The pop-up's resource id is 300 plus the page number: page 26 loads resource 326.
    if (!popup->LoadResource(300 + FPageNo))
        return;
    // Centres the pop-up on the primary screen's free area, when there is a primary screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        popup->move(screen->availableGeometry().center() - popup->rect().center());
    if (popupHandler())
        popupHandler()(popup.get());
    else
        popup->exec();
}

bool TfrmPart1::KeyboardSpyKeyDown(QKeyEvent* event)
{
    const int key = event->key();
    // With Shift, End, Home, Left and Right click the navigation buttons; every other key held
    // with Shift, except Backtab, is also marked handled and goes no further.
    if (event->modifiers() & Qt::ShiftModifier) {
        switch (key) {
        case Qt::Key_End: btnLastPage->click(); break;
        case Qt::Key_Home: btnFirstPage->click(); break;
        case Qt::Key_Left: btnPriorPage->click(); break;
        case Qt::Key_Right: btnNextPage->click(); break;
        // Shift+Tab keeps moving the focus backwards.
        case Qt::Key_Backtab: return false;
        default: break;
        }
        return true;
    }
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Up and Down are always marked handled, also off the quiz pages, where moveInQuiz does
        // nothing.
        moveInQuiz(key == Qt::Key_Down);
        return true;
    case Qt::Key_P:
        // Only a page with a narration has anything to play or pause.
        if (btnPlay->isEnabled()) {
            if (btnPlay->isChecked())
                btnPause->setChecked(true);
            else
                btnPlay->setChecked(true);
            if (btnPlay->isChecked())
                btnPlayClick();
            else
                btnPauseClick();
        }
        return true;
    case Qt::Key_S:
        // Submit, Reset, Mute and the volume keys return false, so the key still goes on to the
        // focused control.
        btnSubmitClick();
        return false;
    case Qt::Key_Z:
        btnResetClick();
        return false;
    case Qt::Key_F8:
        // Flips Mute by hand and then runs its click handler, which setChecked alone would not
        // run.
        btnMute->setChecked(!btnMute->isChecked());
        btnMuteClick();
        return false;
    case Qt::Key_F9:
        // F9 and F10 step the volume down or up by 1, never below 0 or above MaxVolume.
        if (VolumeControl->volume() > 0)
            VolumeControl->setVolume(VolumeControl->volume() - 1);
        return false;
    case Qt::Key_F10:
        if (VolumeControl->volume() < TVolumeControl::MaxVolume)
            VolumeControl->setVolume(VolumeControl->volume() + 1);
        return false;
    default:
        return false;
    }
}
