/*
 * Reaches play/Plumora.h through app/Timer.h; main() does nothing and returns 0.
 */
#include "app/Timer.h"
#include "play/Game.h"
int main() {}
