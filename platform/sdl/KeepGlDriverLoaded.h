#pragma once
// Under AddressSanitizer only: keeps the GL driver the window loaded in memory until the process ends.
// SDL closes the display at exit and the driver is unloaded with it, before LeakSanitizer looks; the few
// blocks the driver keeps in its own globals then look leaked, from a library that can no longer be
// named. Kept loaded, its globals still point at them and nothing is reported, while every leak of the
// game's own still is. In other builds this does nothing.
namespace sdl {

void keepGlDriverLoaded();

}  // namespace sdl
