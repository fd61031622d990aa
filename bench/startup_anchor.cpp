// The start-up benchmark's anchor: a bare Qt window with a tree, started as
// the program is, in a process that loads Qt Widgets and nothing of ours.
// It prints the steady clock once the window is painted and quits.

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    for (int i = 0; i < 30; ++i)
        tree.addTopLevelItem(new QTreeWidgetItem(QStringList(QStringLiteral("Node %1").arg(i))));
    tree.resize(1100, 760);
    tree.show();
    QTimer::singleShot(0, &app, [&] {
        tree.repaint();
        std::printf("painted %lld\n",
                    static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}
