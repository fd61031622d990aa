#include "dialogs/MessageDialog.h"

#include "dialogs/DialogOwner.h"

#include "app/Guard.h"
#include "app/Screens.h"

#include "help/Help.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QtMath>
#include <QVBoxLayout>

namespace crix {

namespace {
QString title(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return QStringLiteral("Warning");
    case MsgType::Information: return QStringLiteral("Information");
    case MsgType::Confirmation: return QStringLiteral("Confirm");
    case MsgType::Error: return QStringLiteral("Error");
    }
    return {};
}

QStyle::StandardPixmap icon(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return QStyle::SP_MessageBoxWarning;
    case MsgType::Information: return QStyle::SP_MessageBoxInformation;
    case MsgType::Confirmation: return QStyle::SP_MessageBoxQuestion;
    case MsgType::Error: return QStyle::SP_MessageBoxCritical;
    }
    return QStyle::SP_MessageBoxInformation;
}

// Lines of a message wrap at about 70 characters: wide enough for a short
// message to stay on one line, narrow enough to read a long one, and well
// inside a 1024 x 768 screen with the icon and the buttons beside it.
int readableWidth(const QFontMetrics& metrics)
{
    return metrics.averageCharWidth() * 70;
}

// The message's text: read-only, selectable and copied exactly as it reads.
// A word longer than a line (a path, an address) breaks where it must,
// after a slash or anywhere, so that it wraps instead of being cut off;
// nothing is put into the text to let it break.
QTextEdit* messageText(const QString& text, int wrapWidth)
{
    auto* box = new QTextEdit;
    box->setObjectName(QStringLiteral("lblMessage"));
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setFocusPolicy(Qt::ClickFocus);
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setContextMenuPolicy(Qt::DefaultContextMenu);
    // It reads as a label: the window's colours, no box of its own.
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    pal.setColor(QPalette::Text, pal.color(QPalette::WindowText));
    box->setPalette(pal);
    box->viewport()->setAutoFillBackground(false);
    box->document()->setDocumentMargin(0);
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setPlainText(text);
    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // A short message keeps its line; a long one wraps at the readable width.
    const int width = qMin(widest, wrapWidth) + 2;
    // Wrapped at a width of its own, not the box's: the box has no size
    // until the dialog is shown, and its height is needed before.
    box->setLineWrapMode(QTextEdit::FixedPixelWidth);
    box->setLineWrapColumnOrWidth(width);
    box->document()->setTextWidth(width);
    box->setFixedSize(width, qCeil(box->document()->size().height()) + 2);
    box->setProperty("wraps", widest > wrapWidth);
    return box;
}

MsgResult showMessageDialog(const MessageRecord& message, QWidget* parent)
{
    const MsgType type = message.type;
    const int buttons = message.buttons;
    const int helpContext = message.helpContext;
    QDialog dlg(dialogOwner(parent));
    dlg.setObjectName(QStringLiteral("MessageDialog"));
    if (dialogStaysOnTop(dlg.parentWidget()))
        dlg.setWindowFlag(Qt::WindowStaysOnTopHint);
    dlg.setWindowTitle(QApplication::applicationDisplayName().isEmpty() ? title(type) : QApplication::applicationDisplayName());
    auto* iconLabel = new QLabel;
    const int size = dlg.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    iconLabel->setPixmap(dlg.style()->standardIcon(icon(type)).pixmap(size, size));
    const QFontMetrics metrics(dlg.font());
    const QRect area = availableGeometryAt(dlg.parentWidget() ? dlg.parentWidget()->window()->geometry().center()
                                                              : availableGeometry().center());
    // Never wider than what the screen leaves beside the icon and the frame.
    const int wrapWidth = area.isEmpty() ? readableWidth(metrics) : qMin(readableWidth(metrics), area.width() - size - 80);
    QTextEdit* textLabel = messageText(displayText(message.text), wrapWidth);
    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addWidget(textLabel, 1);
    auto* box = new QDialogButtonBox;
    MsgResult result = MsgResult::None;
    QPushButton* defaultButton = nullptr;
    auto add = [&](int flag, const QString& caption, MsgResult r) {
        if (!(buttons & flag))
            return;
        QPushButton* b = box->addButton(caption, QDialogButtonBox::ActionRole);
        b->setObjectName(QStringLiteral("btn") + QString(caption).remove(QLatin1Char('&')));
        if (flag == message.defaultButton) {
            b->setDefault(true);
            defaultButton = b;
        }
        QObject::connect(b, &QPushButton::clicked, &dlg, [&dlg, &result, r] {
            result = r;
            dlg.accept();
        });
    };
    add(mbYes, QStringLiteral("&Yes"), MsgResult::Yes);
    add(mbNo, QStringLiteral("&No"), MsgResult::No);
    add(mbRetry, QStringLiteral("&Retry"), MsgResult::Retry);
    add(mbOK, QStringLiteral("OK"), MsgResult::OK);
    add(mbCancel, QStringLiteral("Cancel"), MsgResult::Cancel);
    if (buttons & mbHelp) {
        QPushButton* b = box->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
        b->setObjectName(QStringLiteral("btnHelp"));
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, &dlg, guard([helpContext] { Help::showContext(helpContext); }));
    }
    auto* layout = new QVBoxLayout(&dlg);
    layout->addLayout(top);
    layout->addWidget(box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    dlg.adjustSize();
    if (!area.isEmpty()) {
        // Centred over its window as usual, but never across the screen's edge.
        QRect wanted(QPoint(), dlg.size());
        wanted.moveCenter(dlg.parentWidget() ? dlg.parentWidget()->window()->geometry().center() : area.center());
        placeWindow(&dlg, wanted, wanted.center());
    }
    if (defaultButton) {
        // The focus goes to it when the dialog opens (a hidden button cannot
        // take it), so Enter and Space both answer with it.
        dlg.setWindowModality(Qt::ApplicationModal);
        dlg.show();
        defaultButton->setFocus();
    }
    dlg.exec();
    return result;
}
} // namespace

void installMessageDialog()
{
    setMessagePresenter(&showMessageDialog);
}

} // namespace crix
