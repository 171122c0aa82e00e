#include "shell/modewindows.h"

#include "trainer/trainerwindow.h"

namespace trainer {
QWidget *createWindow()
{
    return new TrainerWindow;
}
} // namespace trainer
