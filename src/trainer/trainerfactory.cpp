#include "shell/modewindows.h"

namespace trainer {
QWidget *createWindow()
{
    return nullptr;
}
} // namespace trainer
