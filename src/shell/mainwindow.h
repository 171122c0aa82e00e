#pragma once

#include <QMainWindow>

#include <memory>

namespace Ui {
class MainWindow;
}

namespace shell {

class Launcher;

inline const QString quitTitle = QStringLiteral("Арифмик. Тренажер для учащихся 3 класса");
inline const QString quitText = QStringLiteral("Вы действительно хотите выйти из программы?");

// The main window: a background picture and the menu that opens every other window.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(Launcher *launcher, QWidget *parent = nullptr);
    ~MainWindow() override;

signals:
    // The quit question was answered Yes: the program ends at once.
    void quitConfirmed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::MainWindow> m_form;
    Launcher *m_launcher;
};

} // namespace shell
