#include "shell/modewindows.h"

namespace cards {
QWidget *createWindow()
{
    return nullptr;
}
} // namespace cards
