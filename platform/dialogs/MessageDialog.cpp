#include "dialogs/MessageDialog.h"

#include "app/Guard.h"

#include "help/Help.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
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

MsgResult showMessageDialog(const MessageRecord& message, QWidget* parent)
{
    const MsgType type = message.type;
    const int buttons = message.buttons;
    const int helpContext = message.helpContext;
    QDialog dlg(parent ? parent : QApplication::activeWindow());
    dlg.setObjectName(QStringLiteral("MessageDialog"));
    dlg.setWindowTitle(QApplication::applicationDisplayName().isEmpty() ? title(type) : QApplication::applicationDisplayName());
    auto* iconLabel = new QLabel;
    const int size = dlg.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    iconLabel->setPixmap(dlg.style()->standardIcon(icon(type)).pixmap(size, size));
    auto* textLabel = new QLabel(displayText(message.text));
    textLabel->setObjectName(QStringLiteral("lblMessage"));
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setWordWrap(false);
    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addWidget(textLabel, 1);
    auto* box = new QDialogButtonBox;
    MsgResult result = MsgResult::None;
    auto add = [&](int flag, const QString& caption, MsgResult r) {
        if (!(buttons & flag))
            return;
        QPushButton* b = box->addButton(caption, QDialogButtonBox::ActionRole);
        b->setObjectName(QStringLiteral("btn") + QString(caption).remove(QLatin1Char('&')));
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
    dlg.exec();
    return result;
}
} // namespace

void installMessageDialog()
{
    setMessagePresenter(&showMessageDialog);
}

} // namespace crix
