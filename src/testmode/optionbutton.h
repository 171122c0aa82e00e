#pragma once

#include <QRadioButton>

namespace testmode {

// An answer button that takes a click anywhere in its box, not only on the circle and the text:
// on a whiteboard the pupil aims at the whole line of the answer.
class OptionButton : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

} // namespace testmode
