// The attack patterns that Enemy2, Enemy4 and Enemy5 share, chosen by the
// enemy's pattern number and tuned by the difficulty.
#pragma once

class Enemy;

// Patterns 0 to 6, fired from the enemy's position when its frame counter
// says so; any other number fires nothing. Plain shots use *speedFactor.
void FireOrdinaryPattern(const Enemy& enemy, int pattern, int colour, double* speedFactor);
