// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class AboutWindow;
}

namespace shell {

// The licences, with no-break spaces inside their names.
inline const QString termsOfUseNotice = QStringLiteral(
    "Программа распространяется свободно на условиях GNU\u00a0GPL версии\u00a03 или более поздней, "
    "рисунки \u2014 на условиях CC\u00a0BY-SA\u00a04.0. Их можно бесплатно устанавливать, копировать, "
    "изменять и передавать другим. Гарантий никаких не дается. Программа ничего не сохраняет "
    "и не собирает сведений об учениках.");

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
