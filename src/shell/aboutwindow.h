#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class AboutWindow;
}

namespace shell {

inline const QString termsOfUseNotice = QStringLiteral(
    "Программа бесплатна для школ, учителей и родителей. Её можно копировать и передавать "
    "другим без изменений, но нельзя продавать. Программа ничего не сохраняет и не собирает "
    "никаких сведений об учениках. Замечания и пожелания присылайте по адресу, указанному выше.");

// The program's title, version and maker.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent = nullptr);
    ~AboutWindow() override;

private:
    std::unique_ptr<Ui::AboutWindow> m_form;
};

} // namespace shell
