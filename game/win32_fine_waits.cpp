// The timer resolution of the Win32 port, asked for around a run.
#include <windows.h>
#include <mmsystem.h>

#include "game/win32_game_port.h"

namespace vetlomar::game {

void Win32GamePort::BeginFineWaits() { ::timeBeginPeriod(1); }

void Win32GamePort::EndFineWaits() { ::timeEndPeriod(1); }

}  // namespace vetlomar::game
