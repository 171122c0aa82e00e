#pragma once

#include "testmode/testattempt.h"

#include <QWidget>

#include <memory>

class QButtonGroup;
class QTimer;

namespace Ui {
class TestWindow;
}

namespace testmode {

// The window of one test variant (frmTest1 … frmTest10). All ten variants share this form and
// these handlers; they differ only in the variant number and its questions.
class TestWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TestWindow(int variant, QWidget *parent = nullptr);
    ~TestWindow() override;

    int variant() const { return m_variant; }
    // The attempt as it stands: phase, question shown, chosen answers, clock.
    const TestAttempt &attempt() const { return m_attempt; }

public slots:
    // One second of the clock (Timer1's handler).
    void tick();

private:
    void chooseAnswer(int answer);
    void goBack();
    void goForward();
    void checkTest();

    void showQuestion();
    void colourLights();
    // Which controls respond, from the attempt's phase and the question shown.
    void applyState();

    std::unique_ptr<Ui::TestWindow> m_form;
    const int m_variant;
    TestAttempt m_attempt;
    QButtonGroup *m_options;
    QTimer *m_timer;
};

} // namespace testmode
