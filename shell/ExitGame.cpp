/*
 * Quits the engine directly, without asking again or saving anything here.
 */
#include "shell/ExitGame.h"

#include "engine/Engine.h"

void ExitGame::GameExit() { engine().quit(); }
