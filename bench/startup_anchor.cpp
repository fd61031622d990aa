// The start-up benchmark's anchor: a bare Qt window with a tree, started as
// the program is, in a process that loads Qt Widgets and nothing of ours.
// Once its first paint is done it prints the steady clock and the processor
// time spent, the same way the program does, and quits.

#include "AnchorPainted.h"

#include <QApplication>
#include <QTreeWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    for (int i = 0; i < 30; ++i)
        tree.addTopLevelItem(new QTreeWidgetItem(QStringList(QStringLiteral("Node %1").arg(i))));
    tree.resize(1100, 760);
    AnchorPainted painted;
    tree.installEventFilter(&painted);
    tree.show();
    return app.exec();
}
