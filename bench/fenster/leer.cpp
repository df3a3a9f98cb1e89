// The yardstick for start-up time and memory: a bare Qt Widgets window of the table's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Leeres Vergleichsfenster"));
    w.setFixedSize(955, 637);
    w.show();
    return app.exec();
}
