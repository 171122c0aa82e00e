#include "shell/modewindows.h"

#include "cards/cardwindow.h"

namespace cards {
QWidget *createWindow()
{
    return new CardWindow;
}
} // namespace cards
