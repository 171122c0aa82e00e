#include "shell/modewindows.h"

#include "testmode/testwindow.h"

namespace testmode {
QWidget *createWindow(int variant)
{
    return new TestWindow(variant);
}
} // namespace testmode
