#include "game/player/MyShip.h"

// The player's actions are not built yet: until they are, the player only
// walks (and in the shot game fires and freezes), and no status display is drawn.
void MyShip::Jump() {}
void MyShip::UseBom() {}
void MyShip::Decoy() {}
void MyShip::DrawStatus() {}
