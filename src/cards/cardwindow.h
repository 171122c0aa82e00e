// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QButtonGroup;
class QLineEdit;
class QTimer;

namespace Ui {
class CardWindow;
}

namespace gui {
class FitLabel;
}

namespace cards {


// The task-card window: the pupil picks a card, solves its two equations line by line and its
// word problem with the on-screen keypad, and has the card checked.
class CardWindow : public QWidget
{
    Q_OBJECT

public:
    enum class State {
        NoCard,     // just opened: only the selector and the scratch line respond
        InProgress, // a card is loaded, the keypad writes and the clock runs
        Reviewed,   // checked: the pupil's work stands beside the right solution
    };

    explicit CardWindow(QWidget *parent = nullptr);
    ~CardWindow() override;

    State state() const { return m_state; }
    int activeField() const { return m_activeField; }
    qint64 elapsedSeconds() const { return m_elapsedSeconds; }
    bool clockRunning() const;

    // Numbered field 2..13, nullptr for any other number.
    QLineEdit *field(int number) const;
    // The expected-line label beside field 2..11, nullptr for any other number.
    gui::FitLabel *expectedLabel(int number) const;
    // The button group of the eighteen character keys, id = key index.
    QButtonGroup *characterKeys() const { return m_keys; }

public slots:
    // The one-second tick of the work clock.
    void tick();
    // "Карточка": loads the chosen card, card 1 when none is chosen.
    void loadCard();
    // "Проверка": judges the card, shows the right solution and the time taken.
    void checkCard();
    // The keypad: character key 0..17, "C" and "tab".
    void typeKey(int index);
    void removeLastCharacter();
    void moveToNextField();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyState(State state);
    void putCaretAtEnd(int number);
    void showVerdict(QWidget *verdictLabel, bool right);

    std::unique_ptr<Ui::CardWindow> m_form;
    QButtonGroup *m_keys = nullptr;
    QTimer *m_timer = nullptr;
    std::array<QLineEdit *, 14> m_fields{};    // index = field number, 2..13
    std::array<gui::FitLabel *, 12> m_expected{};   // index = field number, 2..11

    State m_state = State::NoCard;
    int m_activeField = 0;
    qint64 m_elapsedSeconds = 0;
    QString m_loadedAnswer1;
    QString m_loadedAnswer2;
    QString m_loadedProblemAnswer;
    QString m_loadedProblemText;
    QString m_loadedSolutionText;
};

} // namespace cards
