// The floor for the start-up figures: the least a Qt program needs to show a main window of
// Voya's size, its content area fixed at 490x415 below a menu bar with nothing in it.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setMenuBar(new QMenuBar);
    auto* content = new QWidget;
    content->setFixedSize(490, 415);
    window.setCentralWidget(content);
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.show();
    return app.exec();
}
