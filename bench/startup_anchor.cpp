// The start-up benchmark's anchor: a bare Qt window with a tree, started as
// the program is, in a process that loads Qt Widgets and nothing of ours.
// Once its first paint is done it prints the steady clock and the processor
// time spent, the same way the program does, and quits.

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <cstdio>
#include <ctime>

class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [] {
                timespec cpu{};
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
                std::printf("painted %lld cpu %lld\n",
                            static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()),
                            static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    for (int i = 0; i < 30; ++i)
        tree.addTopLevelItem(new QTreeWidgetItem(QStringList(QStringLiteral("Node %1").arg(i))));
    tree.resize(1100, 760);
    FirstPaint painted;
    tree.installEventFilter(&painted);
    tree.show();
    return app.exec();
}
