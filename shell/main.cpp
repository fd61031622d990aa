#include "app/CrixApplication.h"

#include <QMainWindow>

int main(int argc, char** argv)
{
    crix::CrixApplication app(argc, argv);
    app.setApplicationDisplayName(QStringLiteral("CRIX 3"));
    QMainWindow w;
    w.show();
    return app.exec();
}
