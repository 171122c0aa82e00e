/*
 * Defines the test mode's window factory so that every call, whatever its number, returns null and
 * no window opens.
 */
#include "shell/modewindows.h"

namespace testmode {
QWidget *createWindow(int)
{
    return nullptr;
}
} // namespace testmode
