#include "game/player/MyShip.h"

// The player's actions and the shot-game abilities are not built yet: until
// they are, the player only walks, and no status display is drawn.
void MyShip::Jump() {}
void MyShip::UseBom() {}
void MyShip::Decoy() {}
void MyShip::Shot() {}
void MyShip::IceAttack() {}
void MyShip::DrawStatus() {}
